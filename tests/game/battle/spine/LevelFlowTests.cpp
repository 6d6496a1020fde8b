/*
 * Runs whole levels through the IngameManager and checks what it builds and which state it ends
 * in. The first tests build shipped level bands and follow the chain of bridge grounds and maps.
 * The table then drives the state machine through quit, continue, timeout and start, counting how
 * often each view was shown. The last tests cover the automatic start, the revive, a failed build
 * and loading the scene by name. Player data must be set before the call that depends on it: the
 * level before the build, the tickets before the quit.
 */
#include "SpineTestSupport.h"

namespace Varnholt::SpineTest {
namespace {

// --- The chain built from the shipped level bands.

struct BandCase {
    int level;
};
void PrintTo(const BandCase& c, std::ostream* os) {
    *os << "level " << c.level;
}

class ShippedBandTest : public BattleFixture, public ::testing::WithParamInterface<BandCase> {};

TEST_P(ShippedBandTest, ChainHoldsTheBandsMapsJoinedByBridgeGrounds) {
    PoolTemplates pools;
    BattleScene::RegisterWorldTemplates(pools);
    PlayerDataHandler::UpdateCurrentLevel(GetParam().level);
    IngameManager* flow = BattleScene::Build(pools);
    Step(2);
    const LevelConfiguration* band = flow->CurrentLevelConfigs();
    ASSERT_NE(band, nullptr);
    EXPECT_TRUE(band->Contains(GetParam().level)) << "every level has its band";
    EXPECT_EQ(flow->CurrentLevel(), GetParam().level);

    const auto& maps = flow->ListMapController();
    const auto& bridges = flow->ListBridgeGround();
    EXPECT_GE(static_cast<int>(maps.size()), band->MinMapAmount());
    // Upper bounds for maps, enemies and deploys are exclusive, the one for speed is inclusive: a
    // minimum of 2 and a maximum of 3 give exactly 2 maps.
    EXPECT_LT(static_cast<int>(maps.size()), band->MaxMapAmount());
    // A chain of two maps reads bridge, map, bridge, map, bridge, so there is one bridge ground
    // more than maps and bridges[i + 1] below is in range for the last map too.
    ASSERT_EQ(bridges.size(), maps.size() + 1);
    EXPECT_EQ(bridges.front()->GetTransform().Position(), glm::vec3(0.0f));
    for (std::size_t i = 0; i < maps.size(); i++) {
        EXPECT_EQ(maps[i]->EnvironmentType(), band->EnvironmentType());
        EXPECT_EQ(maps[i]->GetTransform().Position(), bridges[i]->MapPosition());
        EXPECT_EQ(bridges[i + 1]->GetTransform().Position(), maps[i]->BridgePosition());
        EXPECT_GE(maps[i]->TotalEnemyAmount, band->MinEnemyPerMap());
        EXPECT_LT(maps[i]->TotalEnemyAmount, band->MaxEnemyPerMap());
        EXPECT_FALSE(maps[i]->FindSpawners().empty());
    }
    EXPECT_GE(flow->TotalDeployFighter(), band->MinDeployFighter());
    EXPECT_LT(flow->TotalDeployFighter(), band->MaxDeployFighter());
    EXPECT_EQ(flow->CurrentDeployedFighter(), flow->TotalDeployFighter());
    EXPECT_GE(flow->EnemyFighterSpeed(), band->MinEnemyFighterSpeed());
    EXPECT_LE(flow->EnemyFighterSpeed(), band->MaxEnemyFighterSpeed());
    EXPECT_EQ(flow->IngameState(), IngameState::Ingame_GameOver) << "no play before the start";
    EXPECT_EQ(Shown(ViewType::INGAME_VIEW), 1);
}

// Level 5000 lies far beyond the others and still has to find a band, so the bands may not run out
// at the top.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedBandTest,
                         ::testing::Values(BandCase{1}, BandCase{3}, BandCase{4}, BandCase{9}, BandCase{20},
                                           BandCase{39}, BandCase{40}, BandCase{5000}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// The shipped bands keep every share within the slots of the shipped maps, so no warning at set-up.
TEST_F(BattleFixture, ShippedMapsFitEveryShippedShare) {
    for (int level : {1, 5, 10, 20, 30, 45}) {
        ResetAll();
        PoolTemplates pools;
        BattleScene::RegisterWorldTemplates(pools);
        PlayerDataHandler::UpdateCurrentLevel(level);
        // Made anew in each round after the templates are registered, so that the log holds just
        // what this level's build and first frame wrote.
        engine::LogCapture log;
        BattleScene::Build(pools);
        Step();
        EXPECT_FALSE(log.Contains("slots for kind")) << "level " << level;
        EXPECT_FALSE(log.Contains("no enemy spawner")) << "level " << level;
    }
}

// --- The state machine: quit (the countdown's end), continue (the revive taken) and the revive
// view's timeout, with their double presses.

enum class Act { Quit, Continue, Timeout, Start, Wait };

// The view counts cover the whole test, set-up and first revive included. A plain level shows the
// in-game view once and a revive shows it again, hence the 2 in the rows with a revive.
struct FlowCase {
    const char* name;
    bool started;
    // Goes through a complete quit and continue before the acts, so that the level's one revive is
    // already spent.
    bool revivedFirst;
    int tickets;
    std::vector<Act> acts;
    IngameState state;
    bool revived;
    int reviveViews;
    int endViews;
    int ingameViews;
};
void PrintTo(const FlowCase& c, std::ostream* os) {
    *os << c.name;
}

class FlowTest : public BattleFixture, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(FlowTest, StateFollowsTheTable) {
    const FlowCase& c = GetParam();
    IngameManager* flow = BuildBattle(TestPools(), MakeBand());
    if (c.started) flow->StartGame();
    if (c.revivedFirst) {
        PlayerDataHandler::UpdateCurrentAD(1);
        flow->HandleCountdownFinished();
        flow->SetContinueGame();
        StepSeconds(0.2f);
        ASSERT_EQ(flow->IngameState(), IngameState::Ingame_Playing);
    }
    // Set after the optional first revive, so the table's number is what the acts find.
    // QuitAfterReviveEndsLevel has 2 tickets and still ends, which shows that the spent revive
    // decides.
    PlayerDataHandler::UpdateCurrentAD(c.tickets);
    // No frame is stepped between acts unless the row has a Wait, so {Quit, Quit} is a double
    // press within one frame and {Quit, Wait, Quit} a press while the revive is already on offer.
    for (Act act : c.acts) switch (act) {
            case Act::Quit:
                flow->HandleCountdownFinished();
                break;
            case Act::Continue:
                flow->SetContinueGame();
                break;
            case Act::Timeout:
                flow->GameOver();
                break;
            case Act::Start:
                flow->StartGame();
                break;
            case Act::Wait:
                StepSeconds(0.2f);
                break;
        }
    // Continue takes effect after a delay, so the outcome is read 0.2 s later. In {Quit, Continue,
    // Timeout} the timeout arrives while the continue is pending and must not end the level.
    StepSeconds(0.2f);
    EXPECT_EQ(flow->IngameState(), c.state);
    EXPECT_EQ(flow->IsRevived(), c.revived);
    EXPECT_EQ(Shown(ViewType::REVIVE_VIEW), c.reviveViews);
    EXPECT_EQ(Shown(ViewType::ENDGAME_VIEW), c.endViews);
    EXPECT_EQ(Shown(ViewType::INGAME_VIEW), c.ingameViews);
    // A revive shows the in-game view again, which must not add the map's item a second time.
    EXPECT_LE(Views().mapItems.size(), 1u) << "one map, one item";
}

using enum Act;
const IngameState Playing = IngameState::Ingame_Playing;
const IngameState Revive = IngameState::Ingame_Revive;
const IngameState Over = IngameState::Ingame_GameOver;

INSTANTIATE_TEST_SUITE_P(
    Table, FlowTest,
    ::testing::Values(
        // name, started, revivedFirst, tickets, acts, state, revived, revive/end/ingame views
        FlowCase{"QuitWithTicketOffersRevive", true, false, 1, {Quit}, Revive, false, 1, 0, 1},
        FlowCase{"QuitWithoutTicketEndsLevel", true, false, 0, {Quit}, Over, false, 0, 1, 1},
        FlowCase{"QuitAfterReviveEndsLevel", true, true, 2, {Quit}, Over, true, 1, 1, 2},
        FlowCase{"QuitBeforeStartEndsLevel", false, false, 1, {Quit}, Over, false, 0, 1, 1},
        FlowCase{"DoubleQuitOffersOneRevive", true, false, 1, {Quit, Quit}, Revive, false, 1, 0, 1},
        FlowCase{
            "QuitWhileReviveIsOfferedIsIgnored", true, false, 1, {Quit, Wait, Quit}, Revive, false, 1, 0, 1},
        FlowCase{"ContinueRestartsPlay", true, false, 1, {Quit, Continue}, Playing, true, 1, 0, 2},
        FlowCase{
            "DoubleContinueRestartsOnce", true, false, 1, {Quit, Continue, Continue}, Playing, true, 1, 0, 2},
        FlowCase{"TimeoutWhileContinuePendingIsIgnored",
                 true,
                 false,
                 1,
                 {Quit, Continue, Timeout},
                 Playing,
                 true,
                 1,
                 0,
                 2},
        FlowCase{"TimeoutEndsLevel", true, false, 1, {Quit, Timeout}, Over, false, 1, 1, 1},
        FlowCase{"DoubleTimeoutEndsOnce", true, false, 1, {Quit, Timeout, Timeout}, Over, false, 1, 1, 1},
        FlowCase{
            "ContinueAfterTimeoutIsIgnored", true, false, 1, {Quit, Timeout, Continue}, Over, false, 1, 1, 1},
        FlowCase{"ContinueWhilePlayingIsIgnored", true, false, 1, {Continue}, Playing, false, 0, 0, 1},
        FlowCase{"QuitAfterGameOverIsIgnored", true, false, 0, {Quit, Wait, Quit}, Over, false, 0, 1, 1},
        FlowCase{"StartWhilePlayingIsIgnored", true, false, 0, {Start, Start}, Playing, false, 0, 0, 1},
        FlowCase{"StartAfterGameOverIsIgnored", false, false, 0, {Quit, Start}, Over, false, 0, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleFixture, WatchedTutorialStartsPlayAfterAShortDelay) {
    PlayerDataHandler::UpdateWatchedTutorial();
    IngameManager* flow = BuildBattle(
        TestPools(), MakeBand({{"listInitFighterName", nlohmann::json::array({" " + PlayerSoldier + " "})}}));
    std::vector<IngameState> changes;
    // Listening starts after the build, so the list holds one change, the delayed start; a second
    // start would show up as an extra entry.
    IngameManager::IngameStateChanged.Add([&](IngameState state) { changes.push_back(state); });
    EXPECT_EQ(flow->IngameState(), IngameState::Ingame_GameOver);
    StepSeconds(0.2f);
    EXPECT_EQ(flow->IngameState(), IngameState::Ingame_Playing);
    EXPECT_EQ(changes, std::vector<IngameState>{IngameState::Ingame_Playing});
    ASSERT_EQ(ActivePlayers().size(), 1u) << "names are trimmed before the lookup";
    EXPECT_EQ(ActivePlayers().front()->attackStarts, 1);
    ASSERT_EQ(Views().deployedFighter.size(), 1u);
    // The initial soldier is already in, yet both numbers are 5: fighters that come with the level
    // use up no deploys.
    EXPECT_EQ(Views().deployedFighter.front().first, 5);
    EXPECT_EQ(Views().deployedFighter.front().second, 5);
    EXPECT_EQ(Views().skillButtons.size(), 1u);
}

// After the revive the initial fighters come in again at the current bridge ground and the
// deploys are full again.
TEST_F(BattleFixture, ReviveBringsTheInitialFightersBackAndRefillsDeploys) {
    IngameManager* flow =
        StartBattle(TestPools(), MakeBand({{"listInitFighterName", nlohmann::json::array({PlayerSoldier})},
                                           {"minMapAmount", 2},
                                           {"maxMapAmount", 3},
                                           {"minEnemyPerMap", 1},
                                           {"maxEnemyPerMap", 2}}));
    StepSeconds(1.5f);
    // Ranges of 2 to 3 maps and 1 to 2 enemies with exclusive ends give two maps with one enemy
    // each, so this single kill clears the first map and moves the index to 1.
    ActiveEnemies().front()->Kill();
    StepSeconds(0.1f);
    ASSERT_EQ(flow->MapIndex(), 1);
    StepSeconds(1.5f);
    ActivePlayers().front()->Kill();
    // Without a ticket the quit would end the level instead of offering the revive that
    // SetContinueGame takes.
    PlayerDataHandler::UpdateCurrentAD(1);
    flow->HandleCountdownFinished();
    flow->SetContinueGame();
    StepSeconds(0.2f);
    ASSERT_EQ(ActivePlayers().size(), 1u);
    // Index 1 is the bridge ground between the two maps, where the level had got to; a restart
    // from the beginning would use index 0.
    const BridgeGroundController* bridge = flow->ListBridgeGround()[1];
    EXPECT_EQ(ActivePlayers().front()->GetTransform().Position(),
              bridge->GetTransform().Position() + bridge->GetTransform().Forward() * 50.0f);
    EXPECT_EQ(Views().deployedFighter.back().first, flow->TotalDeployFighter());
}

TEST_F(BattleFixture, LevelThatCannotBeBuiltEndsAsLost) {
    PoolTemplates pools = TestPools();
    pools.mapTemplates.clear();
    engine::LogCapture log;
    IngameManager* flow = BuildBattle(pools, MakeBand());
    EXPECT_TRUE(log.Contains("no map template", engine::LogLevel::Error));
    // The level counts as ended as soon as BuildBattle returns; the end view is looked for one
    // frame later.
    EXPECT_TRUE(flow->HasEnded());
    Step();
    EXPECT_EQ(Shown(ViewType::ENDGAME_VIEW), 1);
}

}  // namespace
}  // namespace Varnholt::SpineTest

namespace Varnholt::SpineTest {
namespace {

// The scene by its name, with every kind's templates, as the loading scene reaches it.
TEST_F(BattleFixture, IngameSceneLoadsByNameWithEveryTemplate) {
    // LoadScene finds the scene by its name, so it has to be registered first; the two frames
    // after the load let the scene come up before its instances are read.
    BattleScene::Register();
    engine::SceneManager::LoadScene(BattleScene::SceneName);
    Step(2);
    IngameManager* flow = IngameManager::Instance();
    ASSERT_NE(flow, nullptr);
    EXPECT_FALSE(flow->ListMapController().empty());
    EXPECT_NE(flow->skillSpawner, nullptr);
    EXPECT_NE(flow->fighterSpawner, nullptr);
    ASSERT_NE(PoolManager::Instance(), nullptr);
    EXPECT_TRUE(
        PoolManager::Instance()->HasFighterTemplate("Player_Handgun_Soldier_0", FighterType::Player_Fighter));
    EXPECT_TRUE(
        PoolManager::Instance()->HasFighterTemplate("Enemy_Tank_Vehicle_0", FighterType::Enemy_Fighter));
    EXPECT_NE(EffectManager::Instance(), nullptr);
}

}  // namespace
}  // namespace Varnholt::SpineTest
