#pragma once

#include <glm/vec3.hpp>

#include "battle/fighters/BodyTurn.h"
#include "battle/fighters/FighterController.h"
#include "battle/weapons/GunParams.h"
#include "engine/Material.h"
#include "engine/NavMesh.h"
#include "engine/Routine.h"
#include "foundation/configs/FighterParams.h"

namespace engine {
class CharacterController;
class Image;
class MeshRenderer;
class NavMeshObstacle;
class Transform;
}  // namespace engine

namespace Varnholt {

class GunController;

// How a soldier points its gun at a target in range.
enum class AimStyle {
    Body,         // the body turns towards the target's full position and carries the gun
    LevelPivot,   // the body turns, then the gun pivot points level at the target
    RaisedPivot,  // the pivot points at the target (ground targets 7 above), the body turns level
};

// The seven gun soldiers: every half second the closest foe is looked up; while it is out of range
// the soldier walks towards it along the navigation mesh, in range it stands, turns and fires. A hit
// flashes it white for a moment; at zero health it explodes, reports its death and deactivates.
// Both sides use the same classes; fighterType picks the stats and the foes.
class GunSoldierController : public FighterController {
public:
    static constexpr float FindTargetSeconds = 0.5f;
    static constexpr float FindPathSeconds = 0.1f;
    static constexpr float NavSampleDistance = 50.0f;
    static constexpr float MinScaleFactor = 1.0f;
    static constexpr float MaxScaleFactor = 1.1f;
    static constexpr float SquashPerSecond = 0.6f;
    static constexpr float FlashSeconds = 0.05f;
    static constexpr float GroundAimHeight = 1.0f;  // rocket soldiers aim above targets lower than this
    static constexpr float GroundAimRaise = 7.0f;

    // Scene fields.
    engine::Image* healthSlider = nullptr;
    engine::Transform* aimParentTrans = nullptr;  // the gun pivot of the pivot-aiming kinds
    engine::Transform* characterTrans = nullptr;  // the model, squashed while walking
    engine::MeshRenderer* bodyMeshRenderer = nullptr;
    engine::MeshRenderer* leftHandMeshRenderer = nullptr;
    engine::MeshRenderer* rightHandMeshRenderer = nullptr;
    engine::NavMeshObstacle* navMeshObstacle = nullptr;
    engine::CharacterController* characterController = nullptr;
    GunController* gunController = nullptr;
    engine::Material normalMaterial;
    engine::Material whiteMaterial;

    void OnInit() override;
    void AttackTarget() override;
    void OnTakeDamage(float damage) override;
    void OnReceiveHealth(float amount) override;
    void ActiveMovement(bool active) override;

    // This life's full health and reach.
    float HealthAmount() const { return SoldierStats().HealthAmount(); }
    float RangeAmount() const { return SoldierStats().RangeAmount(); }
    // The foe of the last search; it stays the target until the next one even if it falls meanwhile.
    FighterController* Target() const { return targetController.ThisLife(); }
    float MovementSpeed() const { return movementSpeed; }
    float RotateSpeed() const { return rotateSpeed; }
    AimStyle Aim() const { return aimStyle; }
    const engine::NavMeshPath& NavPath() const { return navMeshPath; }

    virtual const FighterParams& SoldierStats() const = 0;
    virtual const GunParams& GunRecord() const = 0;

protected:
    GunSoldierController(float rotateSpeed, AimStyle aimStyle)
        : rotateSpeed(rotateSpeed), aimStyle(aimStyle) {}

    bool IsEnemy() const { return fighterType == Varnholt::FighterType::Enemy_Fighter; }
    // The stats of this life: an enemy's drawn from its asset, a player's for its saved level. Fills
    // the gun's record from them. False (the asset was missing or broken, already reported) leaves
    // zero stats: the soldier stands, never fires and falls to the first hit.
    virtual bool LoadParams() = 0;
    // The saved level of a player soldier.
    int SavedLevel() const;

private:
    engine::Routine CRFindAndAttackTarget();
    engine::Routine CRTakeDamage(float damage);
    void AttackInRange(FighterController& target, float dt);
    void WalkTowards(FighterController& target, float dt);
    void Squash(float dt);
    // Turns the body a step towards `direction`; a zero direction leaves it as it is.
    void TurnBody(const glm::vec3& direction, float dt);
    // Points the gun pivot along `direction`; a zero direction keeps its rotation.
    void PointPivot(const glm::vec3& direction);
    void SetMaterial(const engine::Material& material);
    void ShowHealth();
    float SideSpeed() const;

    FighterHandle targetController;  // a handle: the foe may be freed or reused between searches
    engine::NavMeshPath navMeshPath;
    engine::NavMeshHit navMeshHit;
    float movementSpeed = 0;
    float rotateSpeed;
    BodyTurn bodyTurn;
    float movementY = 0;
    AimStyle aimStyle;

    // The find-and-attack routine's own state.
    float findTargetRate = 0;
    float findPathRate = 0;
    float scaleFactor = 1;
    float switchFactor = 1;
};

}  // namespace Varnholt
