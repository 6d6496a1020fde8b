#pragma once

#include <glm/vec3.hpp>

#include "battle/fighters/BodyTurn.h"
#include "battle/fighters/FighterController.h"
#include "battle/weapons/GunController.h"
#include "engine/Material.h"
#include "engine/NavMesh.h"
#include "engine/Routine.h"
#include "foundation/configs/FighterParams.h"

namespace engine {
class CharacterController;
class Image;
class MeshRenderer;
class NavMeshObstacle;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Varnholt {

// What the four vehicles share: a find-and-attack routine of their own (no gun component) that
// searches the closest foe every 0.5 s, drives towards it while it is out of range, and in range
// turns, aims and fires at the kind's rate; hits flash the vehicle white for 0.05 s, and at zero
// health it explodes, reports its death and deactivates.
//
// Shots come max(60 / per-minute rate, 0.08) - 0.075 s apart, counted in whole frames, and never
// more than one a frame.
class VehicleController : public FighterController {
public:
    static constexpr float FindTargetSeconds = 0.5f;
    static constexpr float FindPathSeconds = 0.1f;
    static constexpr float NavSampleDistance = 50.0f;
    static constexpr float MinShotSeconds = 0.08f;
    static constexpr float ShotLeadSeconds = 0.075f;  // the shot counter restarts this much short
    static constexpr float FlashSeconds = 0.05f;
    static constexpr float RecoilDistance = 0.2f;
    static constexpr float RecoilSeconds = 0.075f;
    static constexpr float AimFollowRate = 10.0f;  // per second, the aim pivot following the body

    // Scene fields shared by the four.
    engine::Image* healthSlider = nullptr;
    engine::Transform* aimParent = nullptr;
    engine::MeshRenderer* bodyMeshRenderer = nullptr;  // its centre is where the explosion plays
    engine::NavMeshObstacle* navMeshObstacle = nullptr;
    engine::CharacterController* characterController = nullptr;  // none for the drone
    engine::Material normalMaterial;
    engine::Material whiteMaterial;

    void OnInit() override;
    void AttackTarget() override;
    void OnTakeDamage(float damage) override;
    void OnReceiveHealth(float amount) override;
    void ActiveMovement(bool active) override;

    // Seconds from one shot to the next for a per-minute rate, before rounding up to whole frames.
    static float ShotInterval(int perMinute);

    virtual const FighterParams& Stats() const = 0;
    float HealthAmount() const { return Stats().HealthAmount(); }
    float RangeAmount() const { return Stats().RangeAmount(); }
    // The foe of the last search; it stays the target until the next one even if it falls meanwhile.
    FighterController* Target() const { return targetController.ThisLife(); }
    float MovementSpeed() const { return movementSpeed; }
    float RotateSpeed() const { return rotateSpeed; }
    float FireRateCount() const { return fireRateCount; }
    const engine::NavMeshPath& NavPath() const { return navMeshPath; }
    // Shots of this life, and the muzzle the last one left from.
    int ShotCount() const { return shotCount; }
    const engine::ParticleSystem* LastMuzzle() const { return lastMuzzle; }

protected:
    // speedFactor scales the side's speed (the nuclear launcher drives at half).
    VehicleController(float rotateSpeed, float speedFactor)
        : rotateSpeed(rotateSpeed), speedFactor(speedFactor) {}

    bool IsEnemy() const { return fighterType == Varnholt::FighterType::Enemy_Fighter; }
    BulletType Side() const { return static_cast<BulletType>(fighterType); }
    int SavedLevel() const;

    // This life's stats: an enemy's drawn from its asset, a player's for its saved level. False
    // (already reported) leaves zero stats: the vehicle stands, never fires and falls to the first hit.
    virtual bool LoadParams() = 0;
    virtual int PerMinute() const = 0;
    virtual void PlayAttackSound() = 0;
    // Launches the kind's shot at the target and plays its firing effect.
    virtual void Shoot(FighterController& target) = 0;
    // The renderers that flash on a hit.
    virtual void SetFlashMaterial(const engine::Material& material) = 0;
    virtual void CreateExplodeEffect(glm::vec3 center) = 0;
    // The kind's extras at the end of OnInit.
    virtual void OnInitExtras() {}

    // Range test: the straight distance to the target.
    virtual bool InRange(const glm::vec3& target) const;
    // Where the body turns while attacking: the target at the vehicle's own height.
    virtual glm::vec3 TurnPoint(const glm::vec3& target) const;
    // Where the aim pivot looks: the target at height 10.
    virtual glm::vec3 AimPoint(const glm::vec3& target) const;
    // Out of range: the path refresh and the drive along it, on the character mover.
    virtual void Drive(FighterController& target, float dt);
    // Whether the way ahead is clear for this frame's drive.
    virtual bool WayIsClear() const { return true; }
    // Runs whenever the path is recomputed.
    virtual void OnRepath() {}
    // Every attacking frame, after the aim and before the shot.
    virtual void OnAttackFrame(float /*dt*/) {}
    // Every routine frame; `first` on the routine's first.
    virtual void OnRoutineFrame(bool /*first*/, float /*dt*/) {}

    // A step of `rotateSpeed` × dt towards `direction`; a zero direction leaves the body alone.
    void Turn(const glm::vec3& direction, float dt);
    // The aim pivot's forward eases towards the body's.
    void FollowAim(float dt);
    // Takes a pooled rocket, puts it at the muzzle facing its forward axis and sends it at the target.
    void LaunchRocket(RocketBulletType type, engine::ParticleSystem* muzzle, FighterController& target,
                      float damage, float radius);
    // A pooled bullet from the muzzle with the accuracy's spread.
    void FireBullet(engine::ParticleSystem* muzzle, float accuracy, float damage);
    // Plays the muzzle and kicks the model back for a moment; `pose` keeps its rest place, so
    // kicks that overlap (a shot every frame) never push the model further back.
    engine::Routine CRPlayFiringEffect(engine::ParticleSystem* muzzle, engine::Transform* recoiler,
                                       GunRestPose& pose);

    float SideSpeed() const;

    FighterHandle targetController;  // a handle: the foe may be freed or reused between searches
    engine::NavMeshPath navMeshPath;
    engine::NavMeshHit navMeshHit;
    float movementSpeed = 0;
    float rotateSpeed;
    BodyTurn bodyTurn;
    float movementY = 0;
    float findPathRate = 0;  // seconds to the next path computation

private:
    engine::Routine CRFindAndAttackTarget();
    engine::Routine CRTakeDamage(float damage);
    void Attack(FighterController& target, float dt);
    void Fire(FighterController& target);
    void ShowHealth();

    float speedFactor;
    float findTargetRate = 0;
    float fireRateCount = 0;
    int shotCount = 0;
    const engine::ParticleSystem* lastMuzzle = nullptr;
};

}  // namespace Varnholt
