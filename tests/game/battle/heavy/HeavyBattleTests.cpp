#include "HeavyTestSupport.h"

#include <array>

#include <nlohmann/json.hpp>

#include "autoplay/AutoplayBot.h"
#include "battle/BattleScene.h"
#include "battle/fighters/MeleeAttackSoldierController.h"
#include "battle/fighters/vehicles/NuclearVehicleController.h"
#include "battle/skills/SkillSpawner.h"
#include "battle/world/BridgeGroundController.h"
#include "battle/world/CameraParentController.h"
#include "engine/Camera.h"
#include "foundation/LevelConfiguration.h"

namespace Varnholt::HeavyTest {
namespace {

// 1/60 has no exact binary form, unlike the 1/64 s frame of the other heavy tests, so timers here
// may land a frame off. Checks on time leave a margin for that instead of naming one exact frame.
constexpr float BattleFrame = 1.0f / 60.0f;

// The whole battle scene with every real template and a level band of the test's own.
class HeavyBattleTest : public ::testing::Test {
protected:
    // The reset runs before and after each test, so neither leftovers from another fixture nor
    // this scene leak across. It also seeds the random generator with the same value each time,
    // which keeps runs repeatable.
    void SetUp() override { ResetHeavySingletons(); }
    void TearDown() override { ResetHeavySingletons(); }

    // Starts from a complete band covering levels 1 to 1000, with equal minimum and maximum speeds
    // so that speed checks have one known answer: 4.0 for the player, 3.0 for the enemy.
    static LevelConfiguration Band(const nlohmann::json& enemies, const nlohmann::json& changes = {}) {
        nlohmann::json band = {
            {"minLevel", 1},
            {"maxLevel", 1000},
            {"environmentType", 0},
            {"listInitFighterName", nlohmann::json::array()},
            {"minDeployFighter", 8},
            {"maxDeployFighter", 9},
            {"minEnemyFighterSpeed", 3.0},
            {"maxEnemyFighterSpeed", 3.0},
            {"minPlayerFighterSpeed", 4.0},
            {"maxPlayerFighterSpeed", 4.0},
            {"minMapAmount", 1},
            {"maxMapAmount", 2},
            {"minEnemyPerMap", 4},
            {"maxEnemyPerMap", 5},
            {"listFighterConfiguration", enemies},
            {"cashItemFrequency", 0.0},
            {"minCashAmount", 1},
            {"maxCashAmount", 2},
            {"healingSkillCooldown", 1.0},
            {"slammingSkillCooldown", 1.0},
            {"lightningSkillCooldown", 1.0},
        };
        // Overrides replace whole top-level values: {"minEnemyPerMap", 2} turns the 4 above into
        // 2. The default argument is a null JSON value, which iterates as empty, so the band then
        // stays as written. Anything else passed must be an object, since key() throws for an
        // array.
        for (auto it = changes.begin(); it != changes.end(); ++it) band[it.key()] = it.value();
        LevelConfiguration result;
        engine::AssetReader reader(band, "test band");
        // gtest's ASSERT macros need a function returning void. A failed read is therefore only
        // recorded here, and the test carries on with whatever was read.
        EXPECT_TRUE(result.Read(reader));
        return result;
    }
    static nlohmann::json Enemies(const std::vector<std::pair<int, std::string>>& kinds) {
        nlohmann::json list = nlohmann::json::array();
        // The extra pair of braces around the name and frequency makes a one-element array holding
        // one object, so each fighter ID is offered with a single asset name.
        for (const auto& [id, name] : kinds)
            list.push_back(
                {{"fighterID", id}, {"listEnemyConfiguration", {{{"enemyName", name}, {"frequency", 1.0}}}}});
        return list;
    }

    // Builds the battle for a record with `unlocked` and steps until play has begun at the first map.
    IngameManager* StartLevel(const LevelConfiguration& band, std::vector<FighterData> unlocked) {
        // The record has to be saved before the scene is built and stepped, so that the flow
        // starts from this test's fighters and not from a default record.
        PlayerData record;
        record.WatchedTutorial = 1;
        record.ListUnlockedFighter = std::move(unlocked);
        PlayerDataHandler::SaveData(record);
        IngameManager* flow = BattleScene::Build(BattleScene::RegisterTemplates());
        // The band replaces the scene's own list before the first frame is stepped.
        flow->listLevelConfiguration = {band};
        engine::Runtime::Step(BattleFrame);
        // Waits at most 300 frames, 5 s of game time. Playing alone is not enough: while the
        // camera still moves, a touch computed from a ground point would soon point elsewhere.
        EXPECT_TRUE(engine::Runtime::StepUntil(
            [flow] {
                return flow->IngameState() == IngameState::Ingame_Playing &&
                       !flow->CameraParentController()->IsMoving;
            },
            300, BattleFrame));
        return flow;
    }
    // Uses the main camera's pose at the moment of the call, so the result is good only until the
    // camera moves.
    static glm::vec2 Screen(glm::vec3 world) {
        glm::vec3 screen = engine::Camera::Main()->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    // Offsets count from the anchor of the map being played, so the same numbers work on any map.
    // With an anchor at x 10, z 30, the offsets 2 and 4 give (12, 0, 34); the anchor's own height
    // is ignored.
    static glm::vec3 MapPoint(IngameManager& flow, float x, float z) {
        glm::vec3 anchor = flow.ListBridgeGround()[flow.BridgeIndex()]->MapPosition();
        return {anchor.x + x, 0.0f, anchor.z + z};
    }
    // Drags and releases at the same touch, in the order a finger would, and passes on the result
    // of the release.
    static bool Deploy(IngameManager& flow, glm::vec3 ground, const std::string& name, FighterID id) {
        glm::vec2 touch = Screen(ground);
        flow.OnSlotDrag(touch, name, id);
        return flow.OnSlotEndDrag(touch, name, id);
    }
    static bool Drop(IngameManager& flow, glm::vec3 ground, SkillType skill) {
        glm::vec2 touch = Screen(ground);
        flow.OnSkillDrag(touch, skill);
        return flow.OnSkillEndDrag(touch, skill);
    }
    // Filters the pool's active fighters of one side by controller class. The result is a
    // snapshot: fighters that become active or inactive later do not change it, so loops ask again
    // each frame.
    template <class T>
    static std::vector<T*> Active(FighterType side) {
        std::vector<T*> result;
        for (FighterController* fighter : side == FighterType::Player_Fighter
                                              ? PoolManager::Instance()->FindActivePlayerFighters()
                                              : PoolManager::Instance()->FindActiveEnemyFighters())
            if (T* kind = dynamic_cast<T*>(fighter)) result.push_back(kind);
        return result;
    }
    static void Step(int frames) { engine::Runtime::StepFrames(frames, BattleFrame); }
};

const std::string PlayerNuclear = "Player_Nuclear_Vehicle_0";

TEST_F(HeavyBattleTest, NuclearLauncherDrivesAtHalfTheSidesSpeedAndKeepsItAfterAStop) {
    IngameManager* flow = StartLevel(Band(Enemies({{0, "Enemy_Handgun_Soldier_0"}})),
                                     {{PlayerNuclear, FighterID::Nuclear_Vehicle, 1}});
    ASSERT_TRUE(Deploy(*flow, MapPoint(*flow, 0, 6), PlayerNuclear, FighterID::Nuclear_Vehicle));
    auto nuclear = Active<NuclearVehicleController>(FighterType::Player_Fighter);
    ASSERT_EQ(nuclear.size(), 1u);
    EXPECT_FLOAT_EQ(nuclear[0]->MovementSpeed(), 0.5f * flow->PlayerFighterSpeed());
    nuclear[0]->ActiveMovement(false);
    EXPECT_EQ(nuclear[0]->MovementSpeed(), 0.0f);
    nuclear[0]->ActiveMovement(true);
    // The band's 4.0 times 0.5. A factor applied again on restart would give 1.0.
    EXPECT_FLOAT_EQ(nuclear[0]->MovementSpeed(), 2.0f);
}

// The level flow hears of a melee enemy's death once, a second after the killing hit.
TEST_F(HeavyBattleTest, MeleeEnemyDeathIsReportedOnce1sAfterTheKillingHit) {
    IngameManager* flow = StartLevel(Band(Enemies({{11, "Enemy_Melee_Soldier_0"}})), {});
    auto enemies = Active<MeleeAttackSoldierController>(FighterType::Enemy_Fighter);
    // One enemy must outlive the kill; otherwise the map would be cleared and the checks on the
    // remaining count and the map index would mean something else.
    ASSERT_GE(enemies.size(), 2u);
    const std::size_t reportsBefore = BattleViews::StandIn().destroyedEnemy.size();
    enemies[0]->OnTakeDamage(1e6f);
    // A second hit inside the one-second delay must not lead to a second report.
    enemies[0]->OnTakeDamage(1e6f);
    Step(59);
    EXPECT_EQ(BattleViews::StandIn().destroyedEnemy.size(), reportsBefore);
    Step(3);  // the death at 1 s, the flow's update a frame later
    ASSERT_EQ(BattleViews::StandIn().destroyedEnemy.size(), reportsBefore + 1);
    EXPECT_EQ(BattleViews::StandIn().destroyedEnemy.back().second, static_cast<int>(enemies.size()) - 1);
    // A hit after the report, followed by 2 s of play, twice the death delay, would bring out a
    // late duplicate.
    enemies[0]->OnTakeDamage(1e6f);
    Step(120);
    EXPECT_EQ(BattleViews::StandIn().destroyedEnemy.size(), reportsBefore + 1);
    EXPECT_EQ(flow->MapIndex(), 0);
}

// Every heavy kind in one battle, deployed by the autoplay bot, with the three skills dropped on the
// fight: the level comes to its end and nothing is reported as an error on the way.
TEST_F(HeavyBattleTest, MixedArmiesPlayALevelToItsEnd) {
    std::vector<FighterData> unlocked = {
        {"Player_Tank_Vehicle_0", FighterID::Tank_Vehicle, 1},
        {"Player_Rocket_Vehicle_0", FighterID::Rocket_Vehicle, 1},
        {"Player_Drone_Vehicle_0", FighterID::Drone_Vehicle, 1},
        {PlayerNuclear, FighterID::Nuclear_Vehicle, 1},
        {"Player_Melee_Soldier_0", FighterID::Melee_Soldier, 1},
        {"Player_Rocket_Soldier_0", FighterID::Rocket_Soldier, 1},
    };
    // Capturing starts before the level is built, so errors from registering templates and
    // building the scene count too.
    engine::LogCapture log;
    IngameManager* flow = StartLevel(Band(Enemies({{11, "Enemy_Melee_Soldier_0"},
                                                   {7, "Enemy_Tank_Vehicle_0"},
                                                   {9, "Enemy_Drone_Vehicle_0"},
                                                   {8, "Enemy_Rocket_Vehicle_0"},
                                                   {10, "Enemy_Nuclear_Vehicle_0"}}),
                                          {{"minDeployFighter", 14},
                                           {"maxDeployFighter", 15},
                                           {"minEnemyPerMap", 6},
                                           {"maxEnemyPerMap", 7}}),
                                     unlocked);
    auto* bot = engine::GameObject::Create("AutoplayBot")->AddComponent<AutoplayBot>();
    std::array<int, 3> skills{};
    // The cap of 24000 frames, 400 s of game time, keeps a level that never ends from hanging the
    // run.
    for (int frame = 0; frame < 60 * 400 && !flow->HasEnded(); frame++) {
        Step(1);
        // Skills are tried at frames 60, 180, 300 and so on, every 2 s, and a turn is skipped
        // while the camera travels.
        if (frame % 120 != 60 || flow->CameraParentController()->IsMoving) continue;
        auto foes = PoolManager::Instance()->FindActiveEnemyFighters();
        auto friends = PoolManager::Instance()->FindActivePlayerFighters();
        for (SkillType skill :
             {SkillType::Lightning_Skill, SkillType::Slamming_Skill, SkillType::Healing_Skill}) {
            auto& group = skill == SkillType::Healing_Skill ? friends : foes;
            if (group.empty()) continue;
            glm::vec3 at = group.front()->GetTransform().Position();
            // A successful drop adds 1 and a refused one 0. The skill's enum value is the index,
            // so the three values must stay within 0 to 2.
            skills[static_cast<int>(skill)] += Drop(*flow, {at.x, 0, at.z}, skill);
        }
    }
    EXPECT_TRUE(flow->HasEnded());
    for (int skill = 0; skill < 3; skill++) EXPECT_GT(skills[skill], 0) << skill;
    for (const FighterData& fighter : unlocked)
        EXPECT_GT(bot->DeploysByKind()[static_cast<int>(fighter.FighterID)], 0) << fighter.FighterName;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// Melee against melee on the real map: they walk up to each other along the navigation mesh,
// stand body to body and strike until one side is gone.
TEST_F(HeavyBattleTest, MeleeSoldiersWalkUpAndStrike) {
    const std::string melee = "Player_Melee_Soldier_0";
    IngameManager* flow = StartLevel(
        Band(Enemies({{11, "Enemy_Melee_Soldier_0"}}),
             {{"minMapAmount", 1}, {"maxMapAmount", 2}, {"minEnemyPerMap", 2}, {"maxEnemyPerMap", 3}}),
        {{melee, FighterID::Melee_Soldier, 10}});
    for (float x : {-2.0f, 0.0f, 2.0f, 4.0f})
        ASSERT_TRUE(Deploy(*flow, MapPoint(*flow, x, 4), melee, FighterID::Melee_Soldier));
    int strikes = 0;
    float worstEnemyHealth = 1e9f;
    for (int frame = 0; frame < 60 * 120 && !flow->HasEnded(); frame++) {
        Step(1);
        // Fighters leave the active list when they die, so the highest strike count and the lowest
        // health share are gathered every frame instead of being read at the end.
        for (auto* fighter : Active<MeleeAttackSoldierController>(FighterType::Player_Fighter))
            strikes = std::max(strikes, fighter->StrikeCount());
        for (auto* enemy : Active<MeleeAttackSoldierController>(FighterType::Enemy_Fighter))
            worstEnemyHealth = std::min(worstEnemyHealth, enemy->CurrentHealth / enemy->HealthAmount());
    }
    EXPECT_GT(strikes, 0);
    // The start value of 1e9 makes this fail if no enemy was ever seen. An enemy at 30 of 120
    // health gives 0.25 and passes.
    EXPECT_LT(worstEnemyHealth, 1.0f);
    EXPECT_TRUE(flow->HasEnded());
}

}  // namespace
}  // namespace Varnholt::HeavyTest
