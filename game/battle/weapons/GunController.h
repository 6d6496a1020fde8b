#pragma once

#include <glm/vec3.hpp>

#include "battle/weapons/GunParams.h"
#include "engine/Behaviour.h"
#include "foundation/Enums.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Varnholt {

class FighterController;

// Base of the seven guns. A soldier hands its gun a record and itself once per life, calls GunAttack
// on every frame its target is in range and GunReset whenever it stops attacking to walk.
class GunController : public engine::Behaviour {
public:
    // The gun copies what it needs; a record of another kind is refused with an error and the gun
    // stays silent for that life.
    virtual void OnInit(const GunParams& /*gunParams*/, FighterController& /*soldierParent*/) {}
    virtual void GunAttack(BulletType /*bulletType*/) {}
    virtual void GunReset() {}

    // The spread rule shared by the bullet guns and the vehicles: a = max(0, 100 - accuracy), r drawn
    // in [-a/300, a/300] and added to the world x axis. Returns the unit flight direction,
    // normalize(f + normalize(f + (r, 0, 0))); a zero muzzle direction gives zero.
    static glm::vec3 SpreadDirection(const glm::vec3& muzzleForward, float accuracyAmount);

    // Takes a pooled bullet, puts it at the muzzle turned along the spread, activates it and sends it
    // off. Does nothing without a pool or muzzle.
    static void FireBullet(const engine::ParticleSystem* muzzle, float accuracyAmount, BulletType bulletType,
                           float damageAmount);

protected:
    // Reports a record of the wrong kind once per life; the soldier must pass its gun's own kind.
    void RefuseParams(const char* expected) const;
};

// The gun model's rest pose, taken once, so recoils that overlap or are cut short by a death never
// leave the gun pushed back: every kick starts from and returns to the same place.
class GunRestPose {
public:
    // Takes the rest pose on the first call and puts the gun back on every call.
    void Restore(engine::Transform* gunTrans);
    // The rest pose moved `distance` back along the gun's own z axis.
    void Kick(engine::Transform* gunTrans, float distance);

private:
    glm::vec3 restLocalPosition{0.0f};
    bool captured = false;
};

}  // namespace Varnholt
