/*
 * Plays short battles frame by frame and checks what moves them on: maps being cleared, a level
 * being won or lost, survivors being carried forward, and fighters or skills being dropped from a
 * drag. A test builds a battle from test pools and a JSON level band, steps it so that enemies get
 * placed, then kills or places fighters and steps again before looking. Results are read from the
 * flow, from the stored player data and from the calls the recording views kept.
 */
#include "SpineTestSupport.h"

#include "battle/HeavyTemplates.h"
#include "battle/skills/SkillSpawner.h"
#include "engine/Camera.h"

namespace Varnholt::SpineTest {
namespace {

// The upper bounds are one above the wanted counts because the tests rely on getting exactly the
// lower ones: Maps(3, 2) has to give two enemies on the first map, not three.
nlohmann::json Maps(int maps, int enemiesPerMap) {
    return {{"minMapAmount", maps},
            {"maxMapAmount", maps + 1},
            {"minEnemyPerMap", enemiesPerMap},
            {"maxEnemyPerMap", enemiesPerMap + 1}};
}

// The band is taken by value, so the caller's copy stays as it was. A key present in both takes
// its value from `more`.
nlohmann::json With(nlohmann::json band, const nlohmann::json& more) {
    for (auto it = more.begin(); it != more.end(); ++it) band[it.key()] = it.value();
    return band;
}

int Count(const std::vector<RecordingBattleViews::Count>& calls, int first, int second) {
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const RecordingBattleViews::Count& call) {
            return call.first == first && call.second == second;
        }));
}

class ProgressTest : public BattleFixture {};

TEST_F(ProgressTest, LastEnemiesFallingTogetherMoveTheBattleOnce) {
    IngameManager* flow = StartBattle(TestPools(), MakeBand(Maps(3, 2)));
    // The first enemy is placed at once and the next one a frame later, so the map needs these
    // steps before both stand.
    Step(2);
    auto enemies = ActiveEnemies();
    ASSERT_EQ(enemies.size(), 2u);
    // Both die before another frame runs, so one emptied map can be reported twice. Acting on each
    // report would move the battle from map 0 to map 2.
    for (TestFighter* enemy : enemies) enemy->Kill();
    Step(2);
    EXPECT_EQ(flow->MapIndex(), 1);
    EXPECT_EQ(flow->BridgeIndex(), 1);
    EXPECT_EQ(Count(Views().destroyedEnemy, 0, 0), 1) << "the second report belongs to a map already left";
    EXPECT_TRUE(flow->ListMapController()[1]->EnemiesCreated());
    EXPECT_FALSE(flow->ListMapController()[2]->EnemiesCreated()) << "no map is skipped";
    // The camera rig needs about a second to travel, so it is checked only after its move has
    // ended.
    StepSeconds(1.2f);
    const CameraParentController* rig = flow->CameraParentController();
    EXPECT_FALSE(rig->IsMoving);
    // The comparison is exact: the rig has to end on the target itself, not merely close to it.
    EXPECT_EQ(rig->GetTransform().Position(),
              flow->ListBridgeGround()[1]->MapPosition() + glm::vec3(0, 0, 15));
}

TEST_F(ProgressTest, LastEnemiesOfTheLastMapCompleteTheLevelOnce) {
    PlayerDataHandler::UpdateUserName("Ada");
    // With a frequency of 1.0 each kill drops cash, so the two enemies of the only map must give
    // two effects.
    IngameManager* flow = StartBattle(TestPools(), MakeBand(With(Maps(1, 2), {{"cashItemFrequency", 1.0}})));
    Step(2);
    for (TestFighter* enemy : ActiveEnemies()) enemy->Kill();
    Step(2);
    EXPECT_EQ(flow->IngameState(), IngameState::Ingame_CompleteLevel);
    EXPECT_EQ(PlayerDataHandler::GetCurrentLevel(), 2);
    EXPECT_EQ(Views().leaderboardPosts, 1);
    EXPECT_EQ(Views().cashEffects.size(), 2u) << "the completing kills still drop cash";
    EXPECT_EQ(Shown(ViewType::ENDGAME_VIEW), 0) << "the end-game view waits a second";
    StepSeconds(1.1f);
    EXPECT_EQ(Shown(ViewType::ENDGAME_VIEW), 1);
    EXPECT_TRUE(engine::GameObject::Find("Confetti")) << "the confetti is shown";
}

// A disk that fills during play: the next battle still plays the level after the one won, and the
// level reaches the store once it takes writes again.
TEST_F(ProgressTest, ALevelWonWhileTheStoreTakesNoWriteStillAdvances) {
    IngameManager* flow = StartBattle(TestPools(), MakeBand(Maps(1, 2)));
    // The fault starts only after the battle has been built, so the setup still writes normally
    // and the win is the first thing that fails to reach the store.
    engine::PlayerPrefs::InjectFaultForTests(engine::PlayerPrefs::Fault::DiskFull);
    Step(2);
    for (TestFighter* enemy : ActiveEnemies()) enemy->Kill();
    Step(2);
    EXPECT_EQ(flow->IngameState(), IngameState::Ingame_CompleteLevel);
    EXPECT_EQ(PlayerDataHandler::GetCurrentLevel(), 2);
    // The level in memory and the stored one differ here: play goes on with 2 while the store
    // still holds 1.
    EXPECT_EQ(PlayerData::FromJson(engine::PlayerPrefs::GetString(PlayerDataHandler::PLAYER_DATA))
                  .data.CurrentLevel,
              1);
    EXPECT_TRUE(PlayerDataHandler::TakeCannotSaveNotice());

    // The fault has to be lifted before SaveUnsaved is called, since that call is expected to
    // succeed and bring the store up to level 2.
    engine::PlayerPrefs::InjectFaultForTests(engine::PlayerPrefs::Fault::None);
    EXPECT_TRUE(PlayerDataHandler::SaveUnsaved());
    EXPECT_EQ(PlayerData::FromJson(engine::PlayerPrefs::GetString(PlayerDataHandler::PLAYER_DATA))
                  .data.CurrentLevel,
              2);
}

TEST_F(ProgressTest, TestLevelIsNeitherSavedNorPosted) {
    // The name is set as in the test that does expect a leaderboard post, which leaves the test
    // level as the reason for no post here.
    PlayerDataHandler::UpdateUserName("Ada");
    // The scene is built by hand because the band and testLevel must be in place before the first
    // step, after which CurrentLevel already reads 7.
    IngameManager* flow = BattleScene::Build(TestPools());
    // A single band is listed although the level is 7, so the flow must still find a band to play
    // with.
    flow->listLevelConfiguration = {MakeBand(Maps(1, 1))};
    flow->testLevel = 7;
    Step();
    EXPECT_EQ(flow->CurrentLevel(), 7);
    flow->StartGame();
    Step();
    ActiveEnemies().front()->Kill();
    Step(2);
    EXPECT_EQ(flow->IngameState(), IngameState::Ingame_CompleteLevel);
    EXPECT_EQ(PlayerDataHandler::GetCurrentLevel(), 1);
    EXPECT_EQ(Views().leaderboardPosts, 0);
}

// A late kill (a skill still striking) must not turn a lost level into a won one.
TEST_F(ProgressTest, NoProgressAfterGameOver) {
    IngameManager* flow = StartBattle(TestPools(), MakeBand(Maps(1, 1)));
    Step();
    // The countdown's end is called directly, which loses the level while an enemy is still alive
    // to be killed afterwards.
    flow->HandleCountdownFinished();
    ASSERT_EQ(flow->IngameState(), IngameState::Ingame_GameOver);
    ActiveEnemies().front()->Kill();
    // This is longer than the one-second wait of the end-game view, so a second showing caused by
    // the late kill would be counted below.
    StepSeconds(1.5f);
    EXPECT_EQ(flow->IngameState(), IngameState::Ingame_GameOver);
    EXPECT_EQ(PlayerDataHandler::GetCurrentLevel(), 1);
    EXPECT_EQ(Shown(ViewType::ENDGAME_VIEW), 1);
}

// Killing the only enemy placed so far leaves the map empty for a moment. A check for living
// enemies alone would take it as cleared, so the flow must also ask whether placing has finished.
TEST_F(ProgressTest, MapIsClearOnlyOnceItsSpawnersPlacedEverything) {
    IngameManager* flow = StartBattle(TestPools(), MakeBand(Maps(2, 3)));
    ASSERT_EQ(ActiveEnemies().size(), 1u) << "the first enemy is placed at once";
    ActiveEnemies().front()->Kill();
    Step(2);
    EXPECT_EQ(flow->MapIndex(), 0) << "two enemies are still to come";
    // Placing goes on at one enemy per frame, so these steps bring in the remaining two.
    Step(3);
    auto enemies = ActiveEnemies();
    ASSERT_EQ(enemies.size(), 2u);
    for (TestFighter* enemy : enemies) enemy->Kill();
    Step(2);
    EXPECT_EQ(flow->MapIndex(), 1);
}

TEST_F(ProgressTest, MapsWithoutSpawnersAreClearedOnEntry) {
    // The capture has to exist before the battle starts, because the missing spawners are logged
    // during the start.
    engine::LogCapture log;
    IngameManager* flow = StartBattle(TestPools({}), MakeBand(Maps(2, 3)));
    EXPECT_TRUE(log.Contains("has no enemy spawner", engine::LogLevel::Error));
    // No kill can ever clear such a map, so the flow has to move on by itself; a few frames per
    // map are enough.
    Step(3);
    EXPECT_EQ(flow->MapIndex(), 1);
    Step(3);
    EXPECT_EQ(flow->IngameState(), IngameState::Ingame_CompleteLevel) << "the level never locks";
}

// Survivors are set down one per second ahead of the next bridge ground; one whose pooled instance a
// fresh deploy took in the meantime is left where the deploy put it.
TEST_F(ProgressTest, SurvivorsAreMovedOncePerLife) {
    // One enemy per map, so the single kill below clears the map and sends the survivors forward.
    IngameManager* flow = StartBattle(TestPools(), MakeBand(Maps(2, 1)));
    TestFighter* flyer = BringIn(PlayerSoldier, FighterType::Player_Fighter, {2, 3, 20});
    TestFighter* walker = BringIn(PlayerSoldier, FighterType::Player_Fighter, {-2, 0, 20});
    ActiveEnemies().front()->Kill();
    Step(2);
    const BridgeGroundController* bridge = flow->ListBridgeGround()[1];
    // Survivors are set down 50 units ahead of the next bridge ground, measured along the way it
    // faces.
    const glm::vec3 target = bridge->GetTransform().Position() + bridge->GetTransform().Forward() * 50.0f;
    EXPECT_EQ(flyer->GetTransform().Position(), glm::vec3(target.x, 7.0f, target.z))
        << "a flyer keeps flying";
    // The flyer was stopped and, once set down, released again. The walker has only been stopped,
    // because its turn comes a second later.
    EXPECT_EQ(flyer->movementCalls, (std::vector<bool>{false, true}));
    EXPECT_EQ(walker->movementCalls, (std::vector<bool>{false}));

    // The walker dies while its move is still pending, and the next fighter reuses its object. A
    // pending move that remembered only the pointer would drag the new fighter along.
    walker->Kill();
    TestFighter* deployed = BringIn(PlayerSoldier, FighterType::Player_Fighter, {5, 0, 5});
    ASSERT_EQ(deployed, walker) << "the pool hands the same instance out again";
    // Long enough for the walker's turn to come up, so a wrong move would show in the position and
    // in the movement calls.
    StepSeconds(1.5f);
    EXPECT_EQ(deployed->GetTransform().Position(), glm::vec3(5, 0, 5));
    EXPECT_TRUE(deployed->movementCalls.empty());
}

TEST_F(ProgressTest, PlayersLostTogetherStartOneCountdown) {
    IngameManager* flow = StartBattle(
        TestPools(),
        MakeBand({{"listInitFighterName", nlohmann::json::array({PlayerSoldier, PlayerSoldier})}}));
    // Gives both initial fighters time to arrive, since they are not both checked for at once.
    StepSeconds(1.1f);
    ASSERT_EQ(ActivePlayers().size(), 2u);
    for (TestFighter* player : ActivePlayers()) player->Kill();
    StepSeconds(0.2f);
    EXPECT_EQ(Views().allPlayerFighterDestroyed, 1);

    PlayerDataHandler::UpdateCurrentAD(1);
    flow->HandleCountdownFinished();
    flow->SetContinueGame();
    // Fighters have to be back by now. If none were, the loop below would kill nobody and the
    // count would stay at 1.
    StepSeconds(1.2f);
    for (TestFighter* player : ActivePlayers()) player->Kill();
    StepSeconds(0.2f);
    EXPECT_EQ(Views().allPlayerFighterDestroyed, 2) << "fighters brought in since allow a new countdown";
}

TEST_F(ProgressTest, EveryEnemyDropsCashAtItsPlaceWhenTheBandSaysSo) {
    StartBattle(TestPools(), MakeBand(With(Maps(2, 3), {{"cashItemFrequency", 1.0}})));
    Step();
    TestFighter* enemy = ActiveEnemies().front();
    // The place is copied before the kill, so the check does not depend on where the dead
    // fighter's object ends up.
    const glm::vec3 where = enemy->GetTransform().Position();
    enemy->Kill();
    Step();
    ASSERT_EQ(Views().cashEffects.size(), 1u);
    EXPECT_EQ(Views().cashEffects.front().amount, 3);
    EXPECT_EQ(Views().cashEffects.front().worldPos, where);
}

// The deploy path from a drag: the marker follows the ground under the pointer and a release on a
// free spot spends one deploy; nothing is spent once none is left.
TEST_F(ProgressTest, ReleasingASlotOnFreeGroundDeploysOnce) {
    // The maximum is again one above the wanted count: 1 and 2 give exactly one deploy, which is
    // why the count below drops to 0 after a single release.
    IngameManager* flow =
        StartBattle(TestPools(), MakeBand({{"minDeployFighter", 1}, {"maxDeployFighter", 2}}));
    StepSeconds(1.2f);
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const glm::vec3 ground(3.0f, 0.0f, flow->GetZPositon() + 5.0f);
    // The pointer position is worked out from the camera as it stands now. Stepping the battle
    // between this line and the drag could move the camera and make the same pixel mean another
    // spot.
    const glm::vec2 screen(camera->WorldToScreenPoint(ground));

    EXPECT_FALSE(flow->OnSlotEndDrag(screen, PlayerSoldier, FighterID::Hangun_Soldier))
        << "never dragged out";
    flow->OnSlotDrag(screen, PlayerSoldier, FighterID::Hangun_Soldier);
    EXPECT_TRUE(flow->OnSlotEndDrag(screen, PlayerSoldier, FighterID::Hangun_Soldier));
    EXPECT_EQ(flow->CurrentDeployedFighter(), 0);
    EXPECT_TRUE(flow->IsDeployedAllFighters());
    ASSERT_EQ(ActivePlayers().size(), 1u);
    // The point goes from world to screen and back through floats, so a small tolerance is needed.
    EXPECT_NEAR(glm::distance(ActivePlayers().front()->GetTransform().Position(), ground), 0.0f, 0.05f);
    EXPECT_EQ(Views().deployedFighter.back().first, 0);

    // Six units to the side keeps the fighter just deployed out of the way, so the refusal comes
    // from the spent count and not from an occupied spot.
    const glm::vec2 elsewhere(camera->WorldToScreenPoint(ground + glm::vec3(6, 0, 0)));
    flow->OnSlotDrag(elsewhere, PlayerSoldier, FighterID::Hangun_Soldier);
    EXPECT_FALSE(flow->OnSlotEndDrag(elsewhere, PlayerSoldier, FighterID::Hangun_Soldier));
    EXPECT_EQ(flow->CurrentDeployedFighter(), 0) << "the count never goes below zero";
    EXPECT_EQ(ActivePlayers().size(), 1u);
}

// Skills need no free spot: any ground point outside the interface takes them.
TEST_F(ProgressTest, ReleasingASkillOnGroundDropsItAndOffTheGroundDoesNot) {
    PoolTemplates pools = TestPools();
    // The skill templates have to be in the pools before the battle is started with them.
    HeavyTemplates::Register(pools);
    IngameManager* flow = StartBattle(pools, MakeBand());
    StepSeconds(1.2f);
    ASSERT_NE(flow->skillSpawner, nullptr);
    engine::Camera* camera = engine::Camera::Main();
    const glm::vec3 ground(-4.0f, 0.0f, flow->GetZPositon() + 8.0f);
    const glm::vec2 screen(camera->WorldToScreenPoint(ground));

    EXPECT_FALSE(flow->OnSkillEndDrag(screen, SkillType::Healing_Skill)) << "never held over the ground";
    flow->OnSkillDrag(screen, SkillType::Healing_Skill);
    // The marker is active only while the skill is held over ground, and the release hides it
    // again.
    EXPECT_TRUE(flow->skillSpawner->Owner().ActiveSelf());
    EXPECT_TRUE(flow->OnSkillEndDrag(screen, SkillType::Healing_Skill));
    EXPECT_FALSE(flow->skillSpawner->Owner().ActiveSelf());
    engine::GameObject* healing = engine::GameObject::Find(HeavyTemplates::HealingTemplateName);
    ASSERT_NE(healing, nullptr);
    EXPECT_NEAR(glm::distance(healing->GetTransform().Position(), ground), 0.0f, 0.05f);

    // The first drag shows the marker over valid ground. Without it, the hidden marker checked
    // below would prove nothing, as it could simply never have been shown.
    flow->OnSkillDrag(screen, SkillType::Lightning_Skill);
    flow->CameraParentController()->GetTransform().SetPosition({500, 0, 0});  // over no ground at all
    flow->OnSkillDrag(screen, SkillType::Lightning_Skill);
    EXPECT_FALSE(flow->skillSpawner->Owner().ActiveSelf()) << "no ground under the pointer hides the marker";
    EXPECT_FALSE(flow->OnSkillEndDrag(screen, SkillType::Lightning_Skill));
}

TEST_F(ProgressTest, CooldownLookupFallsBackToTheFirstEntry) {
    IngameManager* flow = BuildBattle(TestPools(), MakeBand());
    ASSERT_FALSE(flow->listCooldownConfiguration.empty());
    const CooldownConfiguration& first = flow->listCooldownConfiguration.front();
    EXPECT_EQ(flow->GetCooldownTime("Player_Tank_Vehicle_0"), 10.0f);
    // Names are compared with case, so the lower-case spelling finds no entry and gets the first
    // one's time, just as an unknown name does.
    EXPECT_EQ(flow->GetCooldownTime("player_tank_vehicle_0"), first.CooldownTime());
    EXPECT_EQ(flow->GetCooldownTime("Nobody"), first.CooldownTime());
}

}  // namespace
}  // namespace Varnholt::SpineTest
