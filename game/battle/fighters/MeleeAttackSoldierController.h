#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "battle/fighters/BodyTurn.h"
#include "battle/fighters/FighterController.h"
#include "engine/NavMesh.h"
#include "engine/Routine.h"
#include "foundation/configs/FighterParams.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class CharacterController;
class Collider;
class Image;
class NavMeshObstacle;
class Transform;
}  // namespace engine

namespace Varnholt {

// The soldier without a gun: it walks up to its target and strikes it with a hit sphere in front of
// it, one animated strike at a time. It keeps itself on the ground with a downward probe and a
// watchdog, switches targets only for a clearly closer foe, has no hit flash, and dies with an
// animation: the death is reported 1 s after the killing hit.
//
// A dying soldier starts no new strike and takes no further hit, and its death is reported once.
// A foe whose body touches the soldier's is in reach whatever the soldier's range: bodies never
// pass into each other, so a reach shorter than the two bodies would never let it strike.
class MeleeAttackSoldierController : public FighterController {
public:
    static constexpr float ReachFactor = 0.4f;   // reach = this × RangeAmount
    static constexpr float SwitchFactor = 0.8f;  // a new target must be this much closer
    static constexpr float TargetCheckInterval = 1.0f;
    static constexpr float FindTargetSeconds = 0.5f;
    static constexpr float FindPathSeconds = 0.1f;
    static constexpr float NavSampleDistance = 50.0f;
    static constexpr float StrikeHitSeconds = 0.3f;  // the damage lands this long into a strike
    static constexpr float StrikeRestSeconds = 0.5f;
    static constexpr float StrikeExtraSeconds = 0.5f;  // when the animation is still running
    static constexpr float DeathSeconds = 1.0f;
    static constexpr float GroundCheckSeconds = 0.5f;
    static constexpr float MaxAirSeconds = 1.0f;
    static constexpr float ProbeAbove = 0.5f;
    static constexpr float ProbeLength = 10.0f;
    static constexpr float SafeHeight = 0.1f;
    static constexpr float MaxScaleFactor = 1.1f;
    static constexpr float GroundedFallSpeed = -2.0f;
    static constexpr float ContactMargin = 0.2f;  // beyond the two bodies' radii

    static constexpr const char* StandState = "WTD_Stand";
    static constexpr const char* DieState = "WTD_Die";

    // Scene fields.
    engine::Image* healthSlider = nullptr;
    engine::Transform* characterTrans = nullptr;
    engine::Animator* characterAnimator = nullptr;
    engine::NavMeshObstacle* navMeshObstacle = nullptr;
    engine::CharacterController* characterController = nullptr;
    engine::Transform* attackHitPoint = nullptr;
    float attackRadius = 1.5f;  // metres [Limit: >= 0]
    engine::AudioSource* audioSource = nullptr;
    std::shared_ptr<const engine::AudioClip> attackSound;
    std::shared_ptr<const engine::AudioClip> hitSound;

    MeleeAttackSoldierParams soldierParams;

    const std::array<std::string, 3> attackAnimations{"WTD_AttackA", "WTD_AttackB", "WTD_AttackC"};

    FighterID GetFighterID() const override { return FighterID::Melee_Soldier; }
    void OnInit() override;
    void AttackTarget() override;
    void OnTakeDamage(float damage) override;
    void OnReceiveHealth(float amount) override;
    void ActiveMovement(bool active) override;

    // Puts the soldier on the ground below it (the mover's foot on the hit point), or at least 0.1 up.
    void ForceGroundPosition();

    // Lines that would repeat every check or every hit for the same cause: each is logged once a life.
    enum class RepeatedLine { Regrounded, MoverOffAtInit, MoverOffWalking, HitWhileDying, Count };
    bool Logged(RepeatedLine line) const { return repeatedLinesLogged[static_cast<int>(line)]; }

    float HealthAmount() const { return soldierParams.HealthAmount(); }
    float Reach() const { return ReachFactor * soldierParams.RangeAmount(); }
    // Whether the target stands within reach, or close enough that the two bodies touch.
    bool InReach(const FighterController& target) const;
    FighterController* Target() const { return targetController.Get(); }
    float MovementSpeed() const { return movementSpeed; }
    bool IsAttacking() const { return isAttacking; }
    bool IsDying() const { return dying; }
    // Strikes started in this life.
    int StrikeCount() const { return strikeCount; }

private:
    engine::Routine GroundCheckRoutine();
    engine::Routine CRFindAndAttackTarget();
    engine::Routine PerformMeleeAttack();
    void PlayOwnSound(const std::shared_ptr<const engine::AudioClip>& clip);
    engine::Routine CRTakeDamage(float damage);

    bool IsEnemy() const { return fighterType == Varnholt::FighterType::Enemy_Fighter; }
    float SideSpeed() const;
    bool LoadParams();
    FighterController* FindTarget() const;
    void Turn(const glm::vec3& direction, float dt);
    void ShowHealth();
    void Squash(float dt);
    const std::string& Name() const;
    // True the first time in this life; the caller logs its line only then.
    bool FirstTime(RepeatedLine line);
    void ForceGroundPosition(bool logIt);

    FighterHandle targetController;
    engine::NavMeshPath navMeshPath;
    engine::NavMeshHit navMeshHit;
    float movementSpeed = 0;
    float rotateSpeed = 5;
    BodyTurn bodyTurn;
    float movementY = 0;
    bool isAttacking = false;
    bool dying = false;
    int strikeCount = 0;
    std::array<bool, static_cast<int>(RepeatedLine::Count)> repeatedLinesLogged{};

    // Find-and-attack state.
    float findTargetRate = 0;
    float findPathRate = 0;
    float lastTargetCheckTime = 0;
    float scaleFactor = 1;
    float switchFactor = 1;
    glm::vec3 moveDirection{0.0f};
    glm::vec3 motion{0.0f};

    // Ground watchdog state.
    bool wasInAir = false;
    float airTime = 0;
    engine::RoutineId groundCheck;

    std::vector<engine::Collider*> hits;  // reused by every strike
};

}  // namespace Varnholt
