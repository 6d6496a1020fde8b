#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {
class ParticleSystem;
}

namespace Varnholt {

// The battle's one-shot particle effects, one pool per kind.
enum class EffectKind {
    FighterInit,
    BulletExplode,
    SoldierExplode,
    TankExplode,
    DroneExplode,
    RocketExplode,
    NuclearExplode,
};
inline constexpr int EffectKindCount = 7;

// Hands out pooled particle effects: each creator takes the first inactive instance of its kind
// (making one from the kind's template when all are playing), moves it to the position and plays
// it for 2 s, after which it goes back to its pool.
class EffectManager : public engine::Behaviour {
public:
    static constexpr float PlaySeconds = 2.0f;

    static EffectManager* Instance();

    // Scene field: per kind, in EffectKind order, the engine::Templates name of an object that carries
    // a particle system on its root.
    std::array<std::string, EffectKindCount> effectTemplates;

    void CreateFighterInitEffect(glm::vec3 pos) { Create(EffectKind::FighterInit, pos); }
    void CreateBulletExplodeEffect(glm::vec3 pos) { Create(EffectKind::BulletExplode, pos); }
    void CreateSoldierExplodeEffect(glm::vec3 pos) { Create(EffectKind::SoldierExplode, pos); }
    void CreateTankExplodeEffect(glm::vec3 pos) { Create(EffectKind::TankExplode, pos); }
    void CreateDroneExplodeEffect(glm::vec3 pos) { Create(EffectKind::DroneExplode, pos); }
    void CreateRocketExplodeEffect(glm::vec3 pos) { Create(EffectKind::RocketExplode, pos); }
    void CreateNuclearExplodeEffect(glm::vec3 pos) { Create(EffectKind::NuclearExplode, pos); }

    // The instance used, or nullptr (logged) when the kind has no template.
    engine::ParticleSystem* Create(EffectKind kind, glm::vec3 pos);

    // Every instance of a kind made and not destroyed, in creation order.
    const std::vector<engine::ParticleSystem*>& EffectList(EffectKind kind) const {
        return lists[static_cast<int>(kind)];
    }

    void Awake() override;
    void OnDestroy() override;

    static void ResetForTests();

private:
    engine::Routine CRPlayParticle(engine::ParticleSystem* par);

    std::array<std::vector<engine::ParticleSystem*>, EffectKindCount> lists;
    // Beside each list, its instances' objects: one destroyed all the same leaves the list at the next
    // hand-out instead of being read, or handed out, after it is freed.
    std::array<std::vector<engine::ObjectRef>, EffectKindCount> objects;
    // Per kind, engine::Runtime::Destructions() when its lists were last cleared of destroyed instances.
    std::array<std::uint64_t, EffectKindCount> destructionsSeen{};

    static inline EffectManager* instance = nullptr;
    static inline engine::ObjectRef instanceObject;
};

}  // namespace Varnholt
