#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "GunTestSupport.h"
#include "autoplay/AutoplayBot.h"
#include "battle/BattleScene.h"
#include "battle/world/BridgeGroundController.h"
#include "battle/world/CameraParentController.h"
#include "battle/world/FighterSpawner.h"
#include "battle/world/MapController.h"
#include "engine/Camera.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "foundation/LevelConfiguration.h"

using namespace Varnholt;

namespace {

constexpr float Frame = 1.0f / 60.0f;
const std::string Handgun = "Player_Handgun_Soldier_0";

// The whole battle scene with its real templates, real gun soldiers on both sides, and a level band
// of the test's own. The player's handgun is at its highest level, so a few of them win.
class ScriptedLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        engine::Debug::SetConsoleLevel(engine::LogLevel::Error);
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        engine::Runtime::Reset();
        Varnholt::testing::ResetBattleSingletons();
        engine::Random::InitState(11);
    }

    static LevelConfiguration Band(const nlohmann::json& changes) {
        nlohmann::json band = {
            {"minLevel", 1},
            {"maxLevel", 1000},
            {"environmentType", 0},
            {"listInitFighterName", nlohmann::json::array()},
            {"minDeployFighter", 6},
            {"maxDeployFighter", 7},
            {"minEnemyFighterSpeed", 3.0},
            {"maxEnemyFighterSpeed", 3.0},
            {"minPlayerFighterSpeed", 4.0},
            {"maxPlayerFighterSpeed", 4.0},
            {"minMapAmount", 3},
            {"maxMapAmount", 4},
            {"minEnemyPerMap", 2},
            {"maxEnemyPerMap", 3},
            {"listFighterConfiguration",
             {{{"fighterID", 0},
               {"listEnemyConfiguration",
                {{{"enemyName", "Enemy_Handgun_Soldier_0"}, {"frequency", 1.0}}}}}}},
            {"cashItemFrequency", 0.0},
            {"minCashAmount", 1},
            {"maxCashAmount", 2},
        };
        for (auto it = changes.begin(); it != changes.end(); ++it) band[it.key()] = it.value();
        LevelConfiguration result;
        engine::AssetReader reader(band, "test band");
        EXPECT_TRUE(result.Read(reader));
        return result;
    }

    // Builds the battle for a record that unlocked `unlocked` and steps until play has begun and
    // the camera has arrived at the first map.
    IngameManager* StartLevel(const nlohmann::json& band, std::vector<FighterData> unlocked) {
        PlayerData record;
        record.WatchedTutorial = 1;
        record.ListUnlockedFighter = std::move(unlocked);
        PlayerDataHandler::SaveData(record);
        IngameManager* flow = BattleScene::Build(BattleScene::RegisterTemplates());
        flow->listLevelConfiguration = {Band(band)};
        engine::Runtime::Step(Frame);
        EXPECT_TRUE(engine::Runtime::StepUntil(
            [flow] {
                return flow->IngameState() == IngameState::Ingame_Playing &&
                       !flow->CameraParentController()->IsMoving;
            },
            300, Frame));
        return flow;
    }

    // The screen point of a point on the ground, as a finger would touch it.
    static glm::vec2 Screen(glm::vec3 world) {
        glm::vec3 screen = engine::Camera::Main()->WorldToScreenPoint(world);
        EXPECT_GT(screen.z, 0);
        return {screen.x, screen.y};
    }
    // A point of the current map's ground, in metres from its anchor.
    static glm::vec3 MapPoint(IngameManager& flow, float x, float z) {
        glm::vec3 anchor = flow.ListBridgeGround()[flow.BridgeIndex()]->MapPosition();
        return {anchor.x + x, 0.0f, anchor.z + z};
    }
    static bool Deploy(IngameManager& flow, glm::vec3 ground, const std::string& name = Handgun) {
        glm::vec2 touch = Screen(ground);
        flow.OnSlotDrag(touch, name, FighterID::Hangun_Soldier);
        return flow.OnSlotEndDrag(touch, name, FighterID::Hangun_Soldier);
    }
    static std::vector<FighterController*> Players() {
        return PoolManager::Instance()->FindActivePlayerFighters();
    }
    static void Step(int frames) { engine::Runtime::StepFrames(frames, Frame); }
};

TEST_F(ScriptedLevelTest, DeploysClearEveryMapInOrderMoveSurvivorsOnePerSecondAndSaveTheNextLevel) {
    IngameManager* flow = StartLevel({}, {{Handgun, FighterID::Hangun_Soldier, 10}});
    ASSERT_NE(flow, nullptr);
    ASSERT_EQ(flow->ListMapController().size(), 3u);
    const int total = flow->TotalDeployFighter();

    // A deploy where the finger is: the fighter stands on that ground point.
    glm::vec3 spot = MapPoint(*flow, 0, 4);
    ASSERT_TRUE(Deploy(*flow, spot));
    EXPECT_EQ(flow->CurrentDeployedFighter(), total - 1);
    ASSERT_EQ(Players().size(), 1u);
    // It may already have taken its first step towards the enemies.
    EXPECT_LT(glm::distance(Players()[0]->GetTransform().Position(), spot), 0.1f);
    EXPECT_EQ(BattleViews::StandIn().deployedFighter.back().first, total - 1);

    // The same spot again: the marker turns red, the release deploys nothing and spends nothing.
    glm::vec2 taken = Screen(spot);
    flow->OnSlotDrag(taken, Handgun, FighterID::Hangun_Soldier);
    EXPECT_EQ(flow->fighterSpawner->maskSprite->color, flow->fighterSpawner->redColor);
    EXPECT_FALSE(flow->OnSlotEndDrag(taken, Handgun, FighterID::Hangun_Soldier));
    EXPECT_FALSE(flow->fighterSpawner->Owner().ActiveSelf());
    EXPECT_EQ(flow->CurrentDeployedFighter(), total - 1);

    // A skill needs no free spot: dropped right on top of the fighter.
    if (flow->skillSpawner) {
        flow->OnSkillDrag(taken, SkillType::Healing_Skill);
        EXPECT_TRUE(flow->OnSkillEndDrag(taken, SkillType::Healing_Skill));
    }

    ASSERT_TRUE(Deploy(*flow, MapPoint(*flow, -3, 4)));
    ASSERT_TRUE(Deploy(*flow, MapPoint(*flow, 3, 4)));

    // Play on, noting each map change and each survivor's jump to the next bridge ground.
    std::vector<int> mapOrder{flow->MapIndex()};
    struct Jump {
        int map;
        double time;
    };
    std::vector<Jump> jumps;
    std::vector<std::pair<FighterController*, glm::vec3>> last;
    for (int frame = 0; frame < 60 * 600 && !flow->HasEnded(); frame++) {
        last.clear();
        for (FighterController* player : Players())
            last.push_back({player, player->GetTransform().Position()});
        Step(1);
        if (flow->MapIndex() != mapOrder.back()) mapOrder.push_back(flow->MapIndex());
        for (auto& [player, before] : last)
            if (player->Owner().ActiveSelf() &&
                glm::distance(player->GetTransform().Position(), before) > 5.0f)
                jumps.push_back({flow->MapIndex(), engine::Time::ScaledTime()});
    }

    ASSERT_EQ(flow->IngameState(), IngameState::Ingame_CompleteLevel);
    EXPECT_EQ(mapOrder, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(PlayerDataHandler::GetCurrentLevel(), 2);
    // Every map's progress item reached 0 before the next began.
    for (int map = 0; map < 3; map++) {
        bool cleared = false;
        for (const auto& update : BattleViews::StandIn().destroyedEnemy)
            cleared |= update.first == map && update.second == 0;
        EXPECT_TRUE(cleared) << "map " << map;
    }
    // Survivors were set down one per second at each move, ahead of the bridge ground before maps 1 and 2.
    for (int map : {1, 2})
        EXPECT_GE(
            std::count_if(jumps.begin(), jumps.end(), [map](const Jump& jump) { return jump.map == map; }), 2)
            << "map " << map;
    for (std::size_t i = 1; i < jumps.size(); i++)
        if (jumps[i].map == jumps[i - 1].map) {
            EXPECT_NEAR(jumps[i].time - jumps[i - 1].time, 1.0, 0.02);
        }
    // The end-game view follows a second later.
    Step(70);
    EXPECT_EQ(BattleViews::StandIn().shownViews.back(), ViewType::ENDGAME_VIEW);
}

// The all-lost countdown of the in-game view, played by the autoplay bot (which has no deploy slot
// here, so every deploy is the test's own).
class CountdownTest : public ScriptedLevelTest {
protected:
    IngameManager* StartWithBot() {
        IngameManager* flow = StartLevel({{"minMapAmount", 1}, {"maxMapAmount", 2}}, {});
        bot = engine::GameObject::Create("AutoplayBot")->AddComponent<AutoplayBot>();
        return flow;
    }
    static void KillAllPlayers() {
        for (FighterController* player : Players()) player->OnTakeDamage(1e6f);
    }
    static int Warnings() { return BattleViews::StandIn().allPlayerFighterDestroyed; }

    AutoplayBot* bot = nullptr;
};

TEST_F(CountdownTest, LosingEveryFighterTogetherStartsOneCountdownThatEndsTheLevel) {
    IngameManager* flow = StartWithBot();
    ASSERT_TRUE(Deploy(*flow, MapPoint(*flow, -2, 1)));
    ASSERT_TRUE(Deploy(*flow, MapPoint(*flow, 2, 1)));
    KillAllPlayers();
    Step(3);
    EXPECT_EQ(Warnings(), 1);
    EXPECT_TRUE(bot->CountdownRunning());
    Step(static_cast<int>(AutoplayBot::CountdownSeconds * 60) - 10);
    EXPECT_EQ(flow->IngameState(), IngameState::Ingame_Playing);
    Step(20);
    // No ad ticket on the record: the countdown's end is game over.
    EXPECT_EQ(flow->IngameState(), IngameState::Ingame_GameOver);
    EXPECT_EQ(Warnings(), 1);
}

TEST_F(CountdownTest, DeployDuringTheCountdownEndsItAndTheNextLossStartsAnother) {
    IngameManager* flow = StartWithBot();
    ASSERT_TRUE(Deploy(*flow, MapPoint(*flow, 0, 1)));
    KillAllPlayers();
    Step(3);
    ASSERT_TRUE(bot->CountdownRunning());
    Step(120);
    ASSERT_TRUE(Deploy(*flow, MapPoint(*flow, 4, 1)));
    Step(1);
    EXPECT_FALSE(bot->CountdownRunning());
    Step(60 * 8);
    EXPECT_EQ(flow->IngameState(), IngameState::Ingame_Playing);
    EXPECT_EQ(Warnings(), 1);
    KillAllPlayers();
    Step(3);
    EXPECT_EQ(Warnings(), 2);
    EXPECT_TRUE(bot->CountdownRunning());
}

TEST_F(ScriptedLevelTest, NoDeployWhenTheCountIsSpentOrTheNameHasNoTemplate) {
    IngameManager* flow = StartLevel({{"minDeployFighter", 1}, {"maxDeployFighter", 2}}, {});
    ASSERT_EQ(flow->CurrentDeployedFighter(), 1);
    EXPECT_FALSE(Deploy(*flow, MapPoint(*flow, 0, 1), "Player_Nobody_0"));
    EXPECT_EQ(flow->CurrentDeployedFighter(), 1);
    EXPECT_TRUE(Players().empty());
    ASSERT_TRUE(Deploy(*flow, MapPoint(*flow, 0, 1)));
    EXPECT_EQ(flow->CurrentDeployedFighter(), 0);
    EXPECT_FALSE(Deploy(*flow, MapPoint(*flow, 5, 1)));
    EXPECT_EQ(flow->CurrentDeployedFighter(), 0);
    EXPECT_EQ(Players().size(), 1u);
}

}  // namespace
