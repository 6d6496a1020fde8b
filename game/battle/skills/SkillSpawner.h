#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Behaviour.h"
#include "foundation/Enums.h"

namespace engine {
class SpriteRenderer;
}

namespace Varnholt {

// The coloured ground marker under the finger while a skill button is dragged, and the one place
// that puts a dropped skill's pooled object on the battlefield. The level flow owns the drag: it
// shows the spawner at the ground point, calls UpdateSkill, and on release moves it there and calls
// the matching Spawn... operation.
class SkillSpawner : public engine::Behaviour {
public:
    struct MarkerLook {
        glm::vec4 color{1.0f};
        glm::vec3 scale{1.0f};
    };

    // Scene field: the marker, laid flat on the ground.
    engine::SpriteRenderer* spawnerRenderer = nullptr;

    // Healing green and slamming red at 6.5; lightning, and any other value, cyan at 6.
    static MarkerLook LookOf(SkillType type);

    // Shows the marker with the skill's look.
    void UpdateSkill(SkillType type);
    // Each hides the marker and starts a pooled skill at the spawner's position. Without a pool or
    // template nothing starts (the pool reports it).
    void SpawnHealingSkill(float amountPerSec, float activeTime);
    void SpawnSlammingSkill(float damage);
    void SpawnLightningSkill(float damage);

private:
    void HideMarker();
    // Puts a pooled skill object at the spawner and activates it.
    void Place(engine::Behaviour& skill) const;
};

}  // namespace Varnholt
