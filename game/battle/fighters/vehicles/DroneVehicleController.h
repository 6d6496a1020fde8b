#pragma once

#include <vector>

#include "battle/fighters/vehicles/VehicleController.h"
#include "engine/LayerMask.h"

namespace Varnholt {

// The drone: hovers 7 units above where it is placed, moves its object directly along paths found
// on the ground plane, measures range across the ground only and fires bullets with spread.
//
// Its bob is an offset around the hover height, a sine of the game time; a frame in which no time
// passes moves nothing, and the drone never sinks to the height at which rockets take it for a
// ground target.
class DroneVehicleController : public VehicleController {
public:
    static constexpr float HoverHeight = 7.0f;      // raised this much above where it is placed
    static constexpr float MinFlyingHeight = 1.5f;  // rockets arc at targets of height 1 or less
    static constexpr float BobFrequency = 4.0f;     // radians per second of game time
    static constexpr float DronePathSeconds = 0.5f;
    static constexpr float BlockAhead = 3.0f;
    static constexpr float BlockRadius = 0.5f;
    static constexpr float RotorDegreesPerStep = 300.0f;  // per fixed physics step, every frame

    DroneVehicleController() : VehicleController(3, 1) {}
    FighterID GetFighterID() const override { return FighterID::Drone_Vehicle; }
    const FighterParams& Stats() const override { return droneParams; }

    // Scene fields.
    engine::Transform* weaponTrans = nullptr;
    engine::MeshRenderer* weaponMeshRenderer = nullptr;
    engine::ParticleSystem* muzzleEffect = nullptr;
    engine::LayerMask fighterLayer;             // fighters that block its way
    std::vector<engine::Transform*> wingTrans;  // the rotors

    DroneVehicleParams droneParams;

    // Per-frame bob step of the original rule; the bob's size is what that rule gives at 60 frames
    // per second, now the same at every frame rate.
    float FloatFactor() const { return floatFactor; }
    float BobAmplitude() const { return floatFactor * 60.0f / BobFrequency; }
    // The height the drone bobs around, and its offset from it now.
    float HoverBase() const { return Position().y - bobOffset; }
    float BobOffset() const { return bobOffset; }

protected:
    bool LoadParams() override;
    int PerMinute() const override { return droneParams.BulletPerMinute(); }
    void PlayAttackSound() override;
    void Shoot(FighterController& target) override;
    void SetFlashMaterial(const engine::Material& material) override;
    void CreateExplodeEffect(glm::vec3 center) override;
    void OnInitExtras() override;

    bool InRange(const glm::vec3& target) const override;
    glm::vec3 AimPoint(const glm::vec3& target) const override;
    void Drive(FighterController& target, float dt) override;
    void OnAttackFrame(float dt) override { Bob(dt); }
    void OnRoutineFrame(bool first, float dt) override;

private:
    // Puts the drone at its hover base plus this moment's offset; nothing when no time passes.
    void Bob(float dt);

    GunRestPose weaponPose;
    float floatFactor = 0.03f;
    float bobOffset = 0;
};

}  // namespace Varnholt
