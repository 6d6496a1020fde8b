#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "battle/fighters/FighterController.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/Routine.h"
#include "foundation/Enums.h"

namespace engine {
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Varnholt {

// The pooled rocket of the rocket soldier's gun, the rocket launcher and the nuclear launcher. The
// shooter takes one of its kind from the pool, puts it at the muzzle facing the muzzle's forward
// axis, activates it and calls OnInit. A target hovering above the ground is homed at under physics
// and blown up on contact; a ground target gets a fixed arc of 41 points to its spot on the ground.
// The blast hurts every foe within the radius with the full damage, and 2 s later the rocket goes
// back to its pool.
class RocketBulletController : public engine::Behaviour {
public:
    static constexpr float RocketSpeed = 15.0f;     // homing speed, units per second
    static constexpr float RotateSpeed = 200.0f;    // homing turn rate, degrees per second
    static constexpr float AirTargetHeight = 1.0f;  // targets above this are homed at
    static constexpr int ArcSegments = 40;          // the arc has ArcSegments + 1 points
    static constexpr float ArcRise = 6.0f;          // the arc's middle point above the midpoint
    static constexpr float ContactAhead = 0.4f;     // the contact probe sits this far ahead ...
    static constexpr float ContactRadius = 0.15f;   // ... with this radius
    static constexpr float ExplodeSeconds = 2.0f;   // effects play this long before the rocket is free
    // A homing rocket that meets nothing gives up after this long and blows up where it is.
    static constexpr float HomingLimitSeconds = 6.0f;
    // explodeEffects: element 0 is played, 1 to 6 are parts of it scaled by the radius.
    static constexpr int ExplodeEffectCount = 7;

    enum class Flight { Idle, Homing, Arc, Exploded };

    // Scene fields.
    engine::Transform* meshTrans = nullptr;
    engine::Rigidbody* rigidbody3D = nullptr;
    engine::ParticleSystem* trailEffect = nullptr;
    Varnholt::RocketBulletType rocketBulletType = Varnholt::RocketBulletType::Soldier_Bullet;
    engine::LayerMask fighterLayer;  // fighters whose contact sets off a homing rocket
    std::vector<engine::ParticleSystem*> explodeEffects;

    Varnholt::RocketBulletType RocketBulletType() const { return rocketBulletType; }

    // The shooter has placed, turned and activated the rocket. A target already gone gets the arc
    // to its last spot; a missing target blows the rocket up where it is.
    void OnInit(BulletType type, engine::Transform* target, float damage, float radius);

    static glm::vec3 CalculateQuadraticBezierPoint(float t, const glm::vec3& from, const glm::vec3& middle,
                                                   const glm::vec3& to);
    // Sizes the parts of an explosion for a blast radius (negative radii count as 0).
    static void ScaleExplodeEffects(const std::vector<engine::ParticleSystem*>& effects, float radius);

    Flight CurrentFlight() const { return flight; }
    Varnholt::BulletType GetBulletType() const { return bulletType; }
    // The arc's points of the current flight, and the index of the last one reached.
    const std::vector<glm::vec3>& ArcPoints() const { return listPos; }
    int ArcIndex() const { return arcIndex; }

    // Checks the template's effect list once, so a short list is reported where it is made.
    void Awake() override;

private:
    engine::Routine CRMoveRocket(float damage, float radius);
    engine::Routine CRHoming();
    engine::Routine CRArc();
    engine::Routine CRExplode(float damage, float radius);
    bool TargetGone() const;
    glm::vec3 TargetPosition() const;
    void Steer(float dt);
    void SetKinematic(bool kinematic);
    static void SetObjectActive(engine::ParticleSystem* effect, bool active);

    Varnholt::BulletType bulletType = Varnholt::BulletType::Player_Bullet;
    // The target by handles only: it may be freed or, as a pooled fighter, reused during the flight.
    engine::ObjectRef targetObject;
    FighterHandle targetFighter;  // set when the target is a fighter: its death or reuse ends the chase
    bool hasTarget = false;       // launched at something, even if it is gone by now
    bool targetIsFighter = false;
    glm::vec3 lastTargetPosition{0.0f};
    Flight flight = Flight::Idle;
    std::vector<glm::vec3> listPos;  // kept between flights so a launch does not allocate
    int arcIndex = 0;
};

}  // namespace Varnholt
