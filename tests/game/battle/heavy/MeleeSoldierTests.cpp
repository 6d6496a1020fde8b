#include "HeavyTestSupport.h"

#include "battle/fighters/MeleeAttackSoldierController.h"
#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/CharacterController.h"
#include "engine/Debug.h"
#include "engine/NavMesh.h"
#include "engine/NavMeshSource.h"
#include "foundation/PlayerData.h"
#include "foundation/SoundManager.h"

namespace Varnholt::HeavyTest {
namespace {

const std::string PlayerMelee = "Player_Melee_Soldier_0";
const std::string EnemyMelee = "Enemy_Melee_Soldier_0";

class MeleeTest : public HeavyFixture {
protected:
    void SetUp() override {
        HeavyFixture::SetUp();
        Ground();
    }
    MeleeAttackSoldierController* Melee(FighterType side = FighterType::Player_Fighter,
                                        glm::vec3 position = {}) {
        return BringIn<MeleeAttackSoldierController>(
            side == FighterType::Player_Fighter ? PlayerMelee : EnemyMelee, side, position);
    }
};

struct ReachCase {
    const char* name;
    float range;
    float distance;
    bool strikes;
};
void PrintTo(const ReachCase& c, std::ostream* os) {
    *os << c.name;
}

class MeleeReach : public MeleeTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(MeleeReach, StrikesOnlyWithinReach) {
    const ReachCase& c = GetParam();
    Dummy(FighterType::Enemy_Fighter, {0, 0, c.distance});
    MeleeAttackSoldierController* melee = Melee();
    ASSERT_NE(melee, nullptr);
    ASSERT_EQ(melee->Position(), glm::vec3(0, 0, 0));  // set on the ground by its probe
    melee->soldierParams.SetRangeAmount(c.range);
    melee->AttackTarget();
    Step(2);
    EXPECT_EQ(melee->StrikeCount(), c.strikes ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Distances, MeleeReach,
    ::testing::Values(
        // Reach is 0.4 × range, centre to centre.
        ReachCase{"ExactlyAtReach", 10, 4.0f, true}, ReachCase{"JustBeyondReach", 10, 4.05f, false},
        // A short range still strikes a foe whose body touches its own (0.4 + 0.5 + margin).
        ReachCase{"BodiesTouching", 1.8f, 1.05f, true}, ReachCase{"BodiesApart", 1.8f, 1.2f, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A strike lands its damage 0.3 s after it starts and lasts 0.8 s; the next one starts on the first
// frame after it with the target still in reach.
TEST_F(MeleeTest, StrikeTiming) {
    DummyFighter* foe = Dummy(FighterType::Enemy_Fighter, {0, 0, 2});
    MeleeAttackSoldierController* melee = Melee();
    melee->soldierParams.SetRangeAmount(10);
    melee->AttackTarget();
    Step(1);  // the first search and the first strike
    ASSERT_EQ(melee->StrikeCount(), 1);
    ASSERT_TRUE(melee->IsAttacking());
    const std::string first = melee->characterAnimator->CurrentStateName();
    EXPECT_EQ(first.rfind("WTD_Attack", 0), 0u) << first;

    // Started in frame 1 (1/64 s): the damage is due 0.3 s later, in frame 21.
    Step(19);
    EXPECT_TRUE(foe->damageTaken.empty());
    Step(1);
    EXPECT_EQ(foe->damageTaken, std::vector<float>{melee->soldierParams.DamageAmount()});

    // The strike ends 0.5 s after its hit (frame 53); the next starts in the frame after.
    Step(31);
    EXPECT_TRUE(melee->IsAttacking());
    Step(1);
    EXPECT_FALSE(melee->IsAttacking());
    EXPECT_EQ(melee->StrikeCount(), 1);
    Step(1);
    EXPECT_EQ(melee->StrikeCount(), 2);
}

TEST_F(MeleeTest, StrikeHitsEachFoeColliderInTheSphereButNeverFriends) {
    DummyFighter* foe = Dummy(FighterType::Enemy_Fighter, {0, 0, 1.5f});
    foe->Owner().AddComponent<engine::SphereCollider>(engine::SphereColliderDesc{{0, 1, 0}, 0.3f, false});
    DummyFighter* friendly = Dummy(FighterType::Player_Fighter, {0.5f, 0, 1.8f});
    MeleeAttackSoldierController* melee = Melee();
    melee->soldierParams.SetRangeAmount(10);
    melee->AttackTarget();
    Step(21);
    EXPECT_EQ(foe->damageTaken.size(), 2u);
    EXPECT_TRUE(friendly->damageTaken.empty());
}

// The swing and the hit come from the soldier's own source, yet follow the player's effects setting,
// also when it changes during the battle.
TEST_F(MeleeTest, SwingAndHitAreSilentWhileTheEffectsAreOff) {
    PlayerData record;
    record.SoundState = 0;
    PlayerDataHandler::SaveData(record);
    engine::GameObject* services = engine::GameObject::Create("Services");
    auto* effects = services->AddComponent<engine::AudioSource>();
    effects->playOnAwake = false;
    auto* sound = services->AddComponent<SoundManager>();
    sound->Configure(effects, nullptr, {});
    services->AddComponent<ServicesManager>()->SetServices({.soundManager = sound});
    Step(2);  // the service applies the saved setting a frame after it starts
    ASSERT_TRUE(sound->EffectsMuted());

    Dummy(FighterType::Enemy_Fighter, {0, 0, 1.5f});
    MeleeAttackSoldierController* melee = Melee();
    melee->soldierParams.SetRangeAmount(10);
    auto meleeVolumes = [] {
        std::vector<float> volumes;
        for (const engine::AudioCall& call : engine::Audio::Recorded())
            if (call.action == engine::AudioAction::Play && call.clip.rfind("melee", 0) == 0)
                volumes.push_back(call.volume);
        engine::Audio::ClearRecorded();
        return volumes;
    };
    engine::Audio::ClearRecorded();
    melee->AttackTarget();
    Step(21);  // swing and hit of the first strike
    EXPECT_EQ(meleeVolumes(), (std::vector<float>{0, 0}));

    sound->ToggleSound();
    Step(53);  // the second strike
    EXPECT_EQ(meleeVolumes(), (std::vector<float>{1, 1}));
}

// The killing hit plays the death, the soldier stays for 1 s taking no hit and starting no strike,
// then it is freed once; nothing brings it back before its next life.
TEST_F(MeleeTest, DyingSoldierStrikesNoMoreAndIsFreedOnce1sLater) {
    Dummy(FighterType::Player_Fighter, {0, 0, 1});
    MeleeAttackSoldierController* melee = Melee(FighterType::Enemy_Fighter);
    ASSERT_NE(melee, nullptr);
    auto* counter = melee->Owner().AddComponent<DisableCounter>();
    melee->soldierParams.SetRangeAmount(10);
    melee->AttackTarget();
    Step(Frames(0.9f));  // one strike done, the next under way
    const int strikes = melee->StrikeCount();
    ASSERT_GE(strikes, 1);

    melee->OnTakeDamage(melee->CurrentHealth + 5);
    EXPECT_EQ(melee->CurrentHealth, 0.0f);
    EXPECT_TRUE(melee->IsDying());
    EXPECT_EQ(melee->characterAnimator->CurrentStateName(), MeleeAttackSoldierController::DieState);
    melee->OnTakeDamage(50);      // dropped
    melee->OnReceiveHealth(100);  // no refill either
    EXPECT_EQ(melee->CurrentHealth, 0.0f);
    Step(Frames(1.0f) - 1);
    EXPECT_TRUE(melee->Owner().ActiveSelf());
    EXPECT_EQ(melee->StrikeCount(), strikes);
    EXPECT_EQ(counter->disables, 0);
    Step(1);
    EXPECT_FALSE(melee->Owner().ActiveSelf());
    EXPECT_EQ(counter->disables, 1);

    // A bullet landing on the freed soldier starts no second death.
    melee->OnTakeDamage(50);
    EXPECT_TRUE(melee->IsTakingDamage);
    Step(Frames(1.5f));
    EXPECT_EQ(counter->disables, 1);
    EXPECT_FALSE(melee->Owner().ActiveSelf());
}

TEST_F(MeleeTest, TwoHitsInOneFrameOnALiveSoldierBothCount) {
    MeleeAttackSoldierController* melee = Melee(FighterType::Enemy_Fighter);
    const float full = melee->CurrentHealth;
    melee->OnTakeDamage(10);
    melee->OnTakeDamage(10);
    EXPECT_FLOAT_EQ(melee->CurrentHealth, full - 20);
    // A hit does not wake an idle melee enemy.
    EXPECT_FALSE(melee->IsAttacked);
    melee->OnReceiveHealth(1000);
    EXPECT_FLOAT_EQ(melee->CurrentHealth, melee->HealthAmount());
}

TEST_F(MeleeTest, ProbePutsTheSoldierOnTheGroundOrAtASafeHeight) {
    MeleeAttackSoldierController* melee = Melee(FighterType::Player_Fighter, {3, 4, 3});
    EXPECT_EQ(melee->Position(), glm::vec3(3, 0, 3));
    melee->GetTransform().SetPosition({300, -5, 300});  // beyond the ground
    melee->ForceGroundPosition();
    EXPECT_EQ(melee->Position(), glm::vec3(300, MeleeAttackSoldierController::SafeHeight, 300));
}

int CountLines(const engine::LogCapture& log, std::string_view fragment) {
    int count = 0;
    for (const auto& line : log.Lines()) count += line.text.find(fragment) != std::string::npos;
    return count;
}

// Causes that come back every check or every hit for the same soldier are logged once a life, and
// again in the soldier's next life.
TEST_F(MeleeTest, RepeatingLinesAreLoggedOnceALife) {
    engine::LogCapture log;
    MeleeAttackSoldierController* idle = Melee(FighterType::Enemy_Fighter, {0, 0, 20});
    Step(Frames(10.0f));  // an idle soldier stands still, never grounded by its mover
    EXPECT_EQ(CountLines(log, "强制贴合地面"), 1);
    EXPECT_TRUE(idle->Logged(MeleeAttackSoldierController::RepeatedLine::Regrounded));

    // The level flow turns movement off while a soldier walks: the walk turns it back on each time.
    engine::GameObject* walkable = engine::GameObject::Create("Walkable");
    walkable->AddComponent<engine::NavMeshSource>(glm::vec3(10, -0.5f, 30), glm::vec3(10, 1, 80));
    ASSERT_TRUE(engine::NavMesh::BakeWorld({walkable}));
    Dummy(FighterType::Enemy_Fighter, {10, 0, 60});
    MeleeAttackSoldierController* walker = Melee(FighterType::Player_Fighter, {10, 0, 0});
    walker->AttackTarget();
    for (int i = 0; i < 5; i++) {
        Step(5);
        walker->ActiveMovement(false);
    }
    Step(5);
    EXPECT_EQ(CountLines(log, "未启用，正在激活..."), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);

    // Bullets landing on a dying soldier: the first is told, the rest are not.
    idle->OnTakeDamage(idle->CurrentHealth + 1);
    log.Clear();
    for (int i = 0; i < 6; i++) idle->OnTakeDamage(5);
    EXPECT_EQ(CountLines(log, "受到伤害"), 1);

    // A new life tells each cause again.
    Step(Frames(1.5f));
    ASSERT_FALSE(idle->Owner().ActiveSelf());
    idle->Owner().SetActive(true);
    idle->OnInit();
    EXPECT_FALSE(idle->Logged(MeleeAttackSoldierController::RepeatedLine::Regrounded));
    log.Clear();
    Step(Frames(5.0f));
    EXPECT_EQ(CountLines(log, "强制贴合地面"), 1);
}

}  // namespace
}  // namespace Varnholt::HeavyTest
