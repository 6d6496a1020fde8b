#pragma once

#include <vector>

#include "battle/fighters/vehicles/VehicleController.h"
#include "engine/LayerMask.h"

namespace Varnholt {

// The nuclear launcher: one rocket at a time from its launchers in turn, at half the side's speed;
// it stops while a fighter of playerFighterLayer stands 6 units ahead, and a launcher pushed above
// height 1 is put back on the ground at the next path refresh.
class NuclearVehicleController : public VehicleController {
public:
    static constexpr float SpeedFactor = 0.5f;
    static constexpr float BlockAhead = 6.0f;   // the way is probed this far ahead ...
    static constexpr float BlockRadius = 1.0f;  // ... with this radius
    static constexpr float MaxGroundHeight = 1.0f;

    NuclearVehicleController() : VehicleController(2, SpeedFactor) {}
    FighterID GetFighterID() const override { return FighterID::Nuclear_Vehicle; }
    const FighterParams& Stats() const override { return nuclearParams; }

    // Scene fields.
    std::vector<engine::Transform*> launcherTrans;
    std::vector<engine::ParticleSystem*> muzzleEffects;  // one per launcher, same order
    std::vector<engine::MeshRenderer*> launcherMeshRenderers;
    engine::LayerMask playerFighterLayer;  // fighters that block its way

    NuclearVehicleParams nuclearParams;

    // Launchers in use: the launcher list, cut to the muzzle list when that is shorter.
    int LauncherCount() const;
    int LauncherIndex() const { return launcherIndex; }

    // Checks the three lists once, so a template with fewer muzzles than launchers is reported.
    void Awake() override;

protected:
    bool LoadParams() override;
    int PerMinute() const override { return nuclearParams.RocketPerMinute(); }
    void PlayAttackSound() override;
    void Shoot(FighterController& target) override;
    void SetFlashMaterial(const engine::Material& material) override;
    void CreateExplodeEffect(glm::vec3 center) override;
    void OnInitExtras() override;
    bool WayIsClear() const override;
    void OnRepath() override;

private:
    std::vector<GunRestPose> launcherPoses;
    int launcherIndex = 0;
};

}  // namespace Varnholt
