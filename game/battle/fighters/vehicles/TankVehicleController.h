#pragma once

#include "battle/fighters/vehicles/VehicleController.h"

namespace Varnholt {

// The tank: bullets with spread from one muzzle, the turret kicking back; it never targets drones.
class TankVehicleController : public VehicleController {
public:
    TankVehicleController() : VehicleController(4, 1) {}
    FighterID GetFighterID() const override { return FighterID::Tank_Vehicle; }
    const FighterParams& Stats() const override { return tankParams; }

    // Scene fields.
    engine::Transform* turretTrans = nullptr;
    engine::MeshRenderer* turretMeshRenderer = nullptr;
    engine::ParticleSystem* muzzleEffect = nullptr;

    TankVehicleParams tankParams;

protected:
    bool LoadParams() override;
    int PerMinute() const override { return tankParams.BulletPerMinute(); }
    void PlayAttackSound() override;
    void Shoot(FighterController& target) override;
    void SetFlashMaterial(const engine::Material& material) override;
    void CreateExplodeEffect(glm::vec3 center) override;
    void OnInitExtras() override;
    // The tank turns towards the target's full position and aims 1 above it.
    glm::vec3 TurnPoint(const glm::vec3& target) const override { return target; }
    glm::vec3 AimPoint(const glm::vec3& target) const override {
        return target + glm::vec3(0.0f, 1.0f, 0.0f);
    }

private:
    GunRestPose turretPose;
};

}  // namespace Varnholt
