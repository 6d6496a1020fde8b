#pragma once

#include "battle/fighters/vehicles/VehicleController.h"

namespace Varnholt {

// The rocket launcher: rockets from its left and right muzzles in turn, the left one first in every
// life; both muzzles flash and the launcher kicks back at each launch.
class RocketVehicleController : public VehicleController {
public:
    RocketVehicleController() : VehicleController(3, 1) {}
    FighterID GetFighterID() const override { return FighterID::Rocket_Vehicle; }
    const FighterParams& Stats() const override { return rocketParams; }

    // Scene fields.
    engine::Transform* launcherTrans = nullptr;
    engine::MeshRenderer* launcherMeshRenderer = nullptr;
    engine::ParticleSystem* rightMuzzleEffect = nullptr;
    engine::ParticleSystem* leftMuzzleEffect = nullptr;

    RocketVehicleParams rocketParams;

    // 0: the left launcher fires next, 1: the right one.
    int LauncherTurn() const { return launcherTurn; }

    void Awake() override;

protected:
    bool LoadParams() override;
    int PerMinute() const override { return rocketParams.RocketPerMinute(); }
    void PlayAttackSound() override;
    void Shoot(FighterController& target) override;
    void SetFlashMaterial(const engine::Material& material) override;
    void CreateExplodeEffect(glm::vec3 center) override;
    void OnInitExtras() override;

private:
    GunRestPose launcherPose;
    int launcherTurn = 0;
};

}  // namespace Varnholt
