#pragma once

#include <functional>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "foundation/Enums.h"
#include "foundation/FighterKinds.h"

namespace engine {
class CharacterController;
class Image;
class NavMeshObstacle;
}  // namespace engine

// The pieces both fighter template builders (FighterTemplates, HeavyTemplates) are made of.
namespace Varnholt {

engine::GameObject* AddChild(const char* name, engine::GameObject& parent, glm::vec3 localPosition);
engine::MeshRenderer* AddMesh(engine::GameObject& parent, const char* name, engine::PrimitiveType mesh,
                              glm::vec3 localPosition, glm::vec3 localScale, engine::Material material);

// A health bar over a fighter, in metres; the fill takes the side's colour.
struct HealthBarLook {
    float height = 2.3f;  // above the fighter's pivot
    float width = 1.2f;
    float thickness = 0.15f;
    glm::vec4 backColor{0.1f, 0.1f, 0.1f, 0.8f};
    glm::vec4 playerColor{0.3f, 0.9f, 0.3f, 1.0f};
    glm::vec4 enemyColor{0.95f, 0.3f, 0.25f, 1.0f};
};
// The bar of either builder's settings, which name its fields alike.
template <class Settings>
HealthBarLook HealthBarOf(float height, const Settings& settings) {
    return {height,
            settings.healthBarWidth,
            settings.healthBarThickness,
            settings.healthBackColor,
            settings.playerHealthColor,
            settings.enemyHealthColor};
}
// A world-space bar facing the camera; gives its fill, which the fighter's health drives.
engine::Image* AddHealthBar(engine::GameObject& root, const HealthBarLook& look, FighterType fighterType);

// A soldier's body, in metres: a capsule that walks, standing on the fighter's pivot.
struct WalkerBody {
    float radius = 0.4f;
    float height = 1.8f;
    float skinWidth = 0.05f;
    float obstacleRadius = 0.5f;  // of the navmesh obstacle it becomes while it stands to fight
};
// Adds the body's character mover and its navmesh obstacle, switched off until the soldier stands.
void AddWalkerBody(engine::GameObject& root, const WalkerBody& body, engine::CharacterController*& mover,
                   engine::NavMeshObstacle*& obstacle);

// One particle effect's look; everything here is a look, none of it is read by the battle.
struct EffectLook {
    float duration = 0.3f;
    bool looping = false;
    float lifetime = 0.6f;
    float speed = 3.0f;
    float size = 0.5f;
    glm::vec4 color{1.0f};
    float rate = 0.0f;
    int burst = 0;
    engine::ParticleSystemShapeType shape = engine::ParticleSystemShapeType::Sphere;
    float radius = 0.5f;
    float angle = 25.0f;  // a cone's half-opening, degrees
    int maxParticles = 200;
    // Over its life each particle grows to endSize times its size and its colour turns to endColor
    // times its own; glowing ones add their light.
    engine::ParticleLookModule life{1.6f, {1.0f, 1.0f, 1.0f, 0.0f}, true};
};

engine::ParticleSystem* AddEffect(engine::GameObject& object, const EffectLook& look);

// Calls add with the fighter name and side of every configuration asset of the kind: players, then
// enemies, each by asset name.
void ForEachFighterAsset(FighterID kind,
                         const std::function<void(const std::string& fighterName, FighterType side)>& add);

// The controller the kind table names for a kind of `Family`; Fallback's for any other kind.
template <class Base, FighterFamily Family, class Fallback>
Base* AddKindController(engine::GameObject& root, FighterID fighterID) {
    Base* added = nullptr;
    FighterKinds::VisitClasses(fighterID, [&](auto classes) {
        using Classes = decltype(classes);
        if constexpr (FighterKindTable[static_cast<int>(Classes::id)].family == Family)
            added = root.AddComponent<typename Classes::Controller>();
    });
    return added ? added : root.AddComponent<Fallback>();
}

}  // namespace Varnholt
