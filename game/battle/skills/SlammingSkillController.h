#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/Behaviour.h"
#include "engine/LayerMask.h"
#include "engine/Routine.h"

namespace engine {
class Collider;
class ParticleSystem;
}  // namespace engine

namespace Varnholt {

// The pooled ground slam: a fireball drops from 10 units above the battle camera onto the drop point
// along a 41-point curve, one point per frame, and hurts every enemy whose own collider lies within
// 6 units of it. The object frees itself 2 s after the impact.
class SlammingSkillController : public engine::Behaviour {
public:
    static constexpr int PathSegments = 40;  // the path has PathSegments + 1 points
    static constexpr float PathRise = 6.0f;  // the middle point above the midpoint
    static constexpr float AboveCamera = 10.0f;
    // Without a battle camera the fireball starts this far straight above the drop point.
    static constexpr float FallbackHeight = 30.0f;
    static constexpr float ImpactRadius = 6.0f;
    static constexpr float ImpactSeconds = 2.0f;

    // Scene fields.
    engine::ParticleSystem* fireballEffect = nullptr;
    engine::ParticleSystem* groundSlamEffect = nullptr;
    engine::LayerMask enemyFighterLayer;

    void OnInit(float damage);

    static glm::vec3 CalculateQuadraticBezierPoint(float t, const glm::vec3& from, const glm::vec3& middle,
                                                   const glm::vec3& to);

    // The current flight's points and the index of the last one reached; whether it has landed.
    const std::vector<glm::vec3>& PathPoints() const { return listPos; }
    int PathIndex() const { return pathIndex; }
    bool Landed() const { return landed; }

private:
    engine::Routine CRMoveFireball(glm::vec3 targePos, float damage);
    void PutBack(engine::ParticleSystem* effect);
    glm::vec3 StartPoint() const;

    std::vector<glm::vec3> listPos;       // kept between casts so a cast does not allocate
    std::vector<engine::Collider*> hits;  // reused by every impact
    int pathIndex = 0;
    bool landed = false;
};

}  // namespace Varnholt
