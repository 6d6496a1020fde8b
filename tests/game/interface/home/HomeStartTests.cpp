/*
 * Starts the home scene on a chosen saved record and checks what start-up leaves behind: the
 * stored coins and fighters, the outcome of the login gate, and the decoration that plays around
 * the home view. The fixtures begin from HomeTestBase's reset, so a test installs a login, or sets
 * what the SDK answers, before it loads the scene. The starting-fighter tests also move the
 * resource root to a private copy of the assets, so that one file can be damaged without touching
 * the originals. The fireball test counts frames and so depends on the fixed step.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/ParticleSystem.h"
#include "foundation/configs/FighterConfigs.h"
#include "game/interface/home/HomeTestSupport.h"

namespace Varnholt::HomeTest {
namespace {

// ---- The first run's record and the login gate

class HomeStartTest : public HomeTestBase {};

TEST_F(HomeStartTest, FirstRunSavesInitialCoinsEveryFreeFighterAndTheFirstTank) {
    InstallLogin();
    // A record left by another test would keep the first run from happening, and the expectations
    // below would then describe old data.
    ASSERT_FALSE(PlayerDataHandler::HasData());
    ASSERT_TRUE(OpenHome());
    ASSERT_TRUE(PlayerDataHandler::HasData());

    EXPECT_EQ(PlayerDataHandler::GetTotalCoin(), Coins()->InitialCoins());
    // The comparison above would also hold if both sides were 0, so the amount is checked by
    // itself.
    EXPECT_GT(Coins()->InitialCoins(), 0) << "the shipped coin settings give a new player coins";
    EXPECT_EQ(PlayerDataHandler::GetCurrentLevel(), 1);
    EXPECT_EQ(PlayerDataHandler::GetCurrentADs(), 0);
    EXPECT_FALSE(PlayerDataHandler::IsWatchedTutorial());

    // Expected from the shipped assets, in the first-run kind order.
    std::vector<FighterData> expected;
    // The vectors are compared element by element, so the order of kinds here is part of the
    // expectation. A fighter is expected when unlocking it costs nothing, or when it is the first
    // tank, whatever that costs.
    for (FighterID kind :
         {FighterID::Hangun_Soldier, FighterID::Melee_Soldier, FighterID::Rifle_Soldier,
          FighterID::Machinegun_Soldier, FighterID::Shotgun_Soldier, FighterID::Rocket_Soldier,
          FighterID::Gatlinggun_Soldier, FighterID::Flamethrower_Soldier, FighterID::Tank_Vehicle,
          FighterID::Drone_Vehicle, FighterID::Rocket_Vehicle, FighterID::Nuclear_Vehicle})
        for (const PlayerFighterAsset& asset : FighterConfigs::LoadAllPlayers(kind))
            if (asset.config->CashAmountToUnlock() == 0 || asset.fighterName == HomeManager::FirstTankName)
                expected.emplace_back(asset.fighterName, kind, 1);
    EXPECT_EQ(PlayerDataHandler::GetUnlockedFighters(), expected);
    EXPECT_TRUE(PlayerDataHandler::IsUnlockedFighter(HomeManager::FirstTankName));
    // Named outright because the list above is built from the same assets: a price put on this
    // soldier would drop it from the expectation without a word.
    EXPECT_TRUE(PlayerDataHandler::IsUnlockedFighter("Player_Handgun_Soldier_0"));
    EXPECT_TRUE(Shown(ViewType::HOME_VIEW));
    EXPECT_EQ(engine::Application::targetFrameRate, HomeManager::TargetFrameRate);
}

TEST_F(HomeStartTest, SecondVisitLeavesTheRecordAlone) {
    InstallLogin();
    ASSERT_TRUE(OpenHome());
    PlayerDataHandler::UpdateTotalCoin(1234);
    // Level 3 differs from the level 1 that a first run gives, so a record built afresh would show
    // in the comparison below.
    PlayerDataHandler::UpdateUnlockedFighter("Player_Rifle_Soldier_0", FighterID::Rifle_Soldier, 3);
    const std::vector<FighterData> before = PlayerDataHandler::GetUnlockedFighters();

    ASSERT_TRUE(OpenHome());
    EXPECT_EQ(PlayerDataHandler::GetTotalCoin(), 1234);
    EXPECT_EQ(PlayerDataHandler::GetUnlockedFighters(), before);
    EXPECT_TRUE(Shown(ViewType::HOME_VIEW));
}

// A record made while a starting fighter's asset was broken lacks that fighter; each start of the
// home scene gives it once the asset loads again, and takes or lowers nothing.
class StartingFighterTest : public HomeTestBase {
protected:
    // Relative to a resource root, so the same path serves to read the original and to write the
    // copy.
    static constexpr const char* HandgunAsset =
        "SoldierConfigs/HandgunSoldiers/Player_Handgun_Soldier_0.json";

    void SetUp() override {
        HomeTestBase::SetUp();
        InstallLogin();
        // Read before the root changes: it is the source of the copy and the value that TearDown
        // puts back.
        previousRoot = engine::Resources::Root();
        // The process id keeps test processes that run side by side out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("varnholt-starters-" + std::to_string(::getpid()));
        // A folder left by an earlier process with the same id has to go first, since a plain
        // recursive copy reports an error on files that already exist.
        std::filesystem::remove_all(folder);
        std::filesystem::copy(previousRoot, folder, std::filesystem::copy_options::recursive);
        engine::Resources::SetRoot(folder.string());
    }
    void TearDown() override {
        // The root is put back before the folder is deleted, so it never names a folder that is
        // gone.
        engine::Resources::SetRoot(previousRoot);
        // With an error code the removal does not throw, so the base class's reset below runs even
        // when the folder cannot be deleted.
        std::error_code error;
        std::filesystem::remove_all(folder, error);
        HomeTestBase::TearDown();
    }

    // The handgun soldier's asset cut short, as a bad edit leaves it; or whole again.
    void BreakHandgunAsset(bool broken) {
        // The text comes from the original root and not from the copy. Mending therefore works
        // after any number of cuts, and a second cut does not halve a file that is already halved.
        std::ifstream in(std::filesystem::path(previousRoot) / HandgunAsset);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (broken) text.resize(text.size() / 2);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the root is set again and the scene can load the file.
        std::ofstream(folder / HandgunAsset, std::ios::trunc) << text;
        engine::Resources::SetRoot(folder.string());
    }

    std::string previousRoot;
    std::filesystem::path folder;
};

// Only a piece of the log line, found by substring search, so the rest of its wording may change
// freely.
constexpr const char* GrantedLog = "lacked starting fighters";

struct StartingCase {
    // Also the suffix of the generated test's name, so it has to consist of letters and digits and
    // be unique within the table.
    const char* name;
    bool brokenAsset;
    // Equal saved and expected lists mean that nothing is given; the test derives the expected
    // number of log lines from that.
    std::vector<FighterData> saved;
    std::vector<FighterData> expected;
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name in a
// failure message instead of the object's bytes.
void PrintTo(const StartingCase& c, std::ostream* out) {
    *out << c.name;
}

class StartingFighterTable : public StartingFighterTest,
                             public ::testing::WithParamInterface<StartingCase> {};

TEST_P(StartingFighterTable, TheHomeStartGivesWhatTheRecordLacksAndKeepsWhatItHas) {
    const StartingCase& c = GetParam();
    // Has to come before the scene is opened, because start-up is what reads the asset.
    BreakHandgunAsset(c.brokenAsset);
    PlayerData record;
    record.TotalCoins = 77;
    record.CurrentLevel = 9;
    record.ListUnlockedFighter = c.saved;
    PlayerDataHandler::SaveData(record);
    // Capturing begins before start-up so that the grant's line is caught.
    engine::LogCapture log;
    ASSERT_TRUE(OpenHome());
    EXPECT_EQ(PlayerDataHandler::GetUnlockedFighters(), c.expected);
    EXPECT_EQ(PlayerDataHandler::GetTotalCoin(), 77);
    EXPECT_EQ(PlayerDataHandler::GetCurrentLevel(), 9);
    // The lines are counted rather than looked for: LacksBoth is given two fighters and still
    // expects one line, so a line per fighter would fail.
    auto grantLines = std::count_if(log.Lines().begin(), log.Lines().end(), [](const auto& line) {
        return line.level == engine::LogLevel::Info && line.text.find(GrantedLog) != std::string::npos;
    });
    EXPECT_EQ(grantLines, c.saved == c.expected ? 0 : 1) << "one information line when anything is given";
    EXPECT_TRUE(Shown(ViewType::HOME_VIEW));

    // A second start finds nothing more to give.
    log.Clear();
    ASSERT_TRUE(OpenHome());
    EXPECT_EQ(PlayerDataHandler::GetUnlockedFighters(), c.expected);
    EXPECT_FALSE(log.Contains(GrantedLog));
}

// The levels 3, 5 and 2 lie above the starting level 1, so a fighter that is given again or
// lowered shows in the comparison.
const FighterData Rifle3{"Player_Rifle_Soldier_0", FighterID::Rifle_Soldier, 3};
const FighterData Handgun5{"Player_Handgun_Soldier_0", FighterID::Hangun_Soldier, 5};
const FighterData Tank2{"Player_Tank_Vehicle_0", FighterID::Tank_Vehicle, 2};

// Order is part of each row: saved fighters keep their places and given ones follow at the end,
// the handgun soldier before the tank. With {Handgun5} saved, the result is {Handgun5, Tank}, the
// tank at level 1. AssetStillBroken leaves {Tank2} as it is, because the missing soldier cannot be
// loaded.
INSTANTIATE_TEST_SUITE_P(
    Records, StartingFighterTable,
    ::testing::Values(StartingCase{"LacksTheFreeFighter", false, {Tank2, Rifle3}, {Tank2, Rifle3, Handgun}},
                      StartingCase{"LacksTheFirstTank", false, {Handgun5}, {Handgun5, Tank}},
                      StartingCase{"LacksBoth", false, {}, {Handgun, Tank}},
                      StartingCase{
                          "HasThemUpgraded", false, {Rifle3, Tank2, Handgun5}, {Rifle3, Tank2, Handgun5}},
                      StartingCase{"AssetStillBroken", true, {Tank2}, {Tank2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartingFighterTest, ARecordMadeWhileTheAssetWasBrokenGetsTheFighterOnceItIsMended) {
    BreakHandgunAsset(true);
    ASSERT_TRUE(OpenHome());
    EXPECT_FALSE(PlayerDataHandler::IsUnlockedFighter(Handgun.FighterName))
        << "the first run could not give it";
    EXPECT_TRUE(PlayerDataHandler::IsUnlockedFighter(Tank.FighterName));
    // The upgrade between the two starts shows that mending the record adds the soldier without
    // setting the tank back to level 1.
    PlayerDataHandler::UpdateUnlockedFighter(Tank.FighterName, FighterID::Tank_Vehicle, 4);

    BreakHandgunAsset(false);
    ASSERT_TRUE(OpenHome());
    EXPECT_EQ(PlayerDataHandler::GetUnlockedFighters(),
              (std::vector<FighterData>{{Tank.FighterName, FighterID::Tank_Vehicle, 4}, Handgun}));
}

// The gate through the real login utility and the platform SDK's stand-in.
struct GateCase {
    const char* name;
    const char* accountQuery;  // sdk_account_query
    const char* login;         // sdk_login
    // The test derives every outcome from this one value: quit request, shown view, both log lines
    // and the finished flag.
    bool passes;
};

void PrintTo(const GateCase& c, std::ostream* out) {
    *out << c.name;
}

class LoginGateTest : public HomeTestBase, public ::testing::WithParamInterface<GateCase> {};

// No scripted login is installed here, so the utility's own path through the SDK settings is what
// decides.
TEST_P(LoginGateTest, OnlyASignedInAccountReachesTheHomeView) {
    const GateCase& c = GetParam();
    engine::Settings::Set("sdk_account_query", c.accountQuery);
    engine::Settings::Set("sdk_login", c.login);
    engine::LogCapture log;
    engine::SceneManager::LoadScene(HomeManager::SceneName);
    // A fixed number of rounds, because OpenHome waits for StartUpFinished, which stays false when
    // the gate refuses. Thirty frames are half a second.
    for (int i = 0; i < 30; i++) {
        engine::PlatformSdk::WaitIdle();
        engine::Runtime::Step(frame);
    }
    EXPECT_TRUE(PlayerDataHandler::HasData()) << "the record is written before the gate";
    EXPECT_EQ(engine::Application::IsQuitRequested(), !c.passes);
    EXPECT_EQ(Shown(ViewType::HOME_VIEW), c.passes);
    EXPECT_EQ(log.Contains(HomeManager::LoginFailedLog), !c.passes);
    EXPECT_EQ(log.Contains(HomeManager::LoginPassedLog), c.passes);
    HomeManager* home = FindHomeManager();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->StartUpFinished(), c.passes);
}

// SignedIn pairs a present account with a login that would fail, so it passes only if the account
// check is enough by itself. QueryFailsLoginFails shows that an account check which fails does not
// let the player in.
INSTANTIATE_TEST_SUITE_P(Outcomes, LoginGateTest,
                         ::testing::Values(GateCase{"SignedIn", "present", "failure", true},
                                           GateCase{"LoginSucceeds", "absent", "success", true},
                                           GateCase{"LoginFails", "absent", "failure", false},
                                           GateCase{"LoginCancelled", "absent", "cancelled", false},
                                           GateCase{"QueryFailsLoginFails", "failing", "failure", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The decoration

TEST_F(HomeStartTest, OnlyTheForestIsShown) {
    InstallLogin();
    ASSERT_TRUE(OpenHome());
    HomeManager* home = FindHomeManager();
    // The count comes first, because the filter below cannot tell a hidden object from one missing
    // in the list.
    ASSERT_EQ(home->environmentObjects.size(), 5u);
    std::vector<std::string> shown;
    for (const engine::ObjectRef& object : home->environmentObjects)
        if (object->ActiveSelf()) shown.push_back(object->Name());
    EXPECT_EQ(shown, std::vector<std::string>{"Forest"});
}

TEST_F(HomeStartTest, FireballsFlyFortyOneFramesExplodeAndReturn) {
    InstallLogin();
    ASSERT_TRUE(OpenHome());
    HomeManager* home = FindHomeManager();
    engine::GameObject& player = home->playerFireBallEffect->Owner();
    engine::GameObject& enemy = home->enemyFireBallEffect->Owner();
    const glm::vec3 playerStart = player.GetTransform().localPosition;
    EXPECT_FALSE(player.ActiveSelf()) << "the first player flight of a visit runs hidden";
    EXPECT_TRUE(home->playerFlamwthrowerMuzzle->IsPlaying());
    EXPECT_TRUE(home->enemyFlamwthrowerMuzzle->IsPlaying());

    // The enemy's fireball leaves 0.2 s later and is shown; its flight ends 41 frames later.
    ASSERT_TRUE(engine::Runtime::StepUntil([&] { return enemy.ActiveSelf(); }, 30, frame));
    // Read in the frame in which the enemy becomes active; 0.2 s is 12 frames, well within the 30
    // allowed. It serves as the reference for the sideways check and as the place the fireball
    // must be back at.
    const glm::vec3 enemyStart = home->enemyFireBallEffect->Owner().GetTransform().localPosition;
    engine::Runtime::StepFrames(HomeManager::FireballPathSteps, frame);  // one point per frame
    glm::vec3 landing = enemy.GetTransform().localPosition;
    EXPECT_NEAR(landing.z, HomeManager::FireballTargetZ, 0.01f);
    EXPECT_NEAR(landing.y, 0.0f, 0.01f);
    EXPECT_NEAR(landing.x, enemyStart.x, 0.01f);
    // Found by position as the fireball's last child, so a child added behind it in the scene
    // would make this test look at the wrong object.
    engine::GameObject& explosion =
        enemy.GetTransform().GetChild(enemy.GetTransform().ChildCount() - 1)->Owner();
    engine::Runtime::Step(frame);
    EXPECT_TRUE(explosion.ActiveSelf());
    // One second of explosion and one of fading, then it is put back and hidden.
    engine::Runtime::StepFrames(125, frame);
    // Two seconds are 120 frames; the 125 stepped leave a few spare for the frames in which one
    // stage hands over to the next.
    EXPECT_FALSE(enemy.ActiveSelf());
    EXPECT_FALSE(explosion.ActiveSelf());
    EXPECT_EQ(enemy.GetTransform().localPosition, enemyStart);
    EXPECT_EQ(player.GetTransform().localPosition, playerStart);
}

TEST(HomeBezierTest, QuadraticPointsRunFromStartThroughTheArcToTheEnd) {
    glm::vec3 from(1, 2, 0), middle(1, 8, 15), to(1, 0, 30);
    // The ends can be compared exactly, since there one weight is 1 and the other two are 0.
    EXPECT_EQ(HomeManager::CalculateQuadraticBezierPoint(0, from, middle, to), from);
    EXPECT_EQ(HomeManager::CalculateQuadraticBezierPoint(1, from, middle, to), to);
    glm::vec3 half = HomeManager::CalculateQuadraticBezierPoint(0.5f, from, middle, to);
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25, so y is 0.5 + 4 + 0 = 4.5 and z is 0 + 7.5 +
    // 7.5 = 15.
    EXPECT_FLOAT_EQ(half.y, 0.25f * 2 + 0.5f * 8 + 0.25f * 0);
    EXPECT_FLOAT_EQ(half.z, 15);
}

}  // namespace
}  // namespace Varnholt::HomeTest
