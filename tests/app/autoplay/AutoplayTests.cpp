// The headless autoplay: the whole run from a fresh record, and the bot's finger on the battle
// screens (deploy bar, skill buttons, tutorial, revive, pause) in levels started from "Home".

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "autoplay/AutoplayRun.h"
#include "autoplay/MenuAutoplay.h"
#include "battle/BattleScene.h"
#include "battle/PoolManager.h"
#include "battle/fighters/FighterController.h"
#include "engine/LocalNotifications.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "foundation/configs/FighterConfigs.h"
#include "game/interface/home/HomeTestSupport.h"
#include "interface/views/EndGameViewController.h"
#include "interface/views/IngameViewController.h"
#include "interface/views/ReviveViewController.h"
#include "interface/widgets/FighterSlotController.h"
#include "platform/gift/ITapGiftUtils.h"

namespace Varnholt::AutoplayTest {
namespace {

using HomeTest::Coins;
using HomeTest::Shown;

// Every reset of the home tests, with the files a run writes (its record store, the scheduled
// notifications) kept in a folder of this test process, so parallel tests never share them.
class AutoplayTestBase : public HomeTest::HomeTestBase {
protected:
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() / ("varnholt-autoplay-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        ::setenv("VARNHOLT_DATA_DIR", folder.c_str(), 1);
        engine::LocalNotifications::ResetForTests();
        HomeTest::HomeTestBase::SetUp();
    }
    void TearDown() override {
        HomeTest::HomeTestBase::TearDown();
        engine::LocalNotifications::ResetForTests();
        ::unsetenv("VARNHOLT_DATA_DIR");
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
};

// ---- The whole run

class AutoplayRunTest : public AutoplayTestBase {
protected:
    // The run's text with the wall-clock figures taken out, and its exit code.
    static std::string Run(int levels, std::uint32_t seed, int& exitCode) {
        HomeTest::ResetAll();
        engine::LocalNotifications::ResetForTests();
        std::ostringstream out;
        AutoplayOptions options;
        options.levels = levels;
        options.seed = seed;
        exitCode = AutoplayRun::Play(options, out);
        return std::regex_replace(out.str(), std::regex("wall [0-9.]+ s"), "wall -");
    }
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(AutoplayRunTest, SameSeedPlaysTheSameRunFromHomeWithLinesPerLevelAndASummary) {
    int first = -1, second = -1;
    const std::string a = Run(2, 3, first);
    const std::string b = Run(2, 3, second);
    EXPECT_EQ(first, 0) << a;
    EXPECT_EQ(second, 0);
    EXPECT_EQ(a, b);

    const std::regex level(
        "battle [12], level [0-9]+: (won|lost|stuck), maps cleared [0-9]+/[0-9]+, fighters deployed "
        "[1-9][0-9]*, enemies "
        "destroyed [0-9]+, game [0-9.]+ s, wall -");
    const std::regex afterwards(
        "  coins claimed [0-9]+( \\(doubled\\))?, total [0-9]+(; home|(; (unlocked|upgraded) [A-Za-z_0-9 ]+ "
        "for [0-9]+ coins)+)");
    const std::vector<std::string> lines = Lines(a);
    ASSERT_EQ(lines.size(), 6u) << a;
    for (int played = 0; played < 2; played++) {
        EXPECT_TRUE(std::regex_match(lines[2 * played], level)) << lines[2 * played];
        EXPECT_TRUE(std::regex_match(lines[2 * played + 1], afterwards)) << lines[2 * played + 1];
    }
    EXPECT_EQ(lines[0].rfind("battle 1, level 1: ", 0), 0u) << "a fresh record starts at level 1";
    EXPECT_EQ(lines[2].rfind("battle 2, ", 0), 0u) << lines[2];
    const std::string& summary = lines[4];
    EXPECT_EQ(summary.rfind("summary: 2 battles, ", 0), 0u) << summary;
    EXPECT_TRUE(std::regex_search(summary, std::regex(", reached level [0-9]+, "))) << summary;
    EXPECT_NE(summary.find("skills used"), std::string::npos) << summary;
    EXPECT_TRUE(std::regex_search(summary, std::regex(", coins [0-9]+, "))) << summary;
    EXPECT_NE(summary.find("engine errors 0"), std::string::npos) << summary;
    // The new player's fighters with their levels, and nothing bought that the coins could not cover.
    EXPECT_TRUE(std::regex_match(
        lines[5],
        std::regex("unlocked fighters: Player_Handgun_Soldier_0 lv[0-9]+, Player_Tank_Vehicle_0 lv[0-9]+")))
        << lines[5];
}

TEST_F(AutoplayRunTest, ARefusedLoginEndsTheRunWithAnError) {
    engine::Settings::Set("sdk_account_query", "absent");
    engine::Settings::Set("sdk_login", "failure");
    engine::LogCapture log;
    std::ostringstream out;
    EXPECT_EQ(AutoplayRun::Play({}, out), 1);
    EXPECT_TRUE(log.Contains("the login was refused", engine::LogLevel::Error));
    EXPECT_NE(out.str().find("summary: 0 battles,"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("engine errors 1"), std::string::npos) << out.str();
}

// ---- The bot on the battle screens

// The run's gift-code service stays quiet as well, so only the bot's own errors are counted.
class QuietGift : public ITapGiftUtils {
public:
    engine::Routine StartRequest(std::string) override { co_return; }
    engine::Routine SyncServerTimeOnly() override { co_return; }
};

// A level entered from "Home" with the play button, its bot added as the run adds it.
class BotOnViewsTest : public AutoplayTestBase {
protected:
    void SetUp() override {
        AutoplayTestBase::SetUp();
        CoreArchitecture::Interface().RegisterUtility<ITapGiftUtils>(std::make_shared<QuietGift>());
        BattleScene::Register();
        engine::Random::InitState(7);
    }

    // Saves a record owning `fighters` (every kind when empty), the tutorial seen.
    static void SaveRecord(std::vector<FighterData> fighters, int tickets) {
        PlayerData data;
        data.WatchedTutorial = 1;
        data.CurrentADs = tickets;
        data.ListUnlockedFighter = std::move(fighters);
        if (data.ListUnlockedFighter.empty())
            for (int id = 0; id < FighterIDCount; id++)
                for (const PlayerFighterAsset& asset :
                     FighterConfigs::LoadAllPlayers(static_cast<FighterID>(id)))
                    data.ListUnlockedFighter.push_back({asset.fighterName, static_cast<FighterID>(id), 1});
        PlayerDataHandler::SaveData(data);
    }

    void Enter() {
        engine::SceneManager::LoadScene(HomeManager::SceneName);
        ASSERT_TRUE(MenuAutoplay::PlayFromHome());
        flow = IngameManager::Instance();
        view = ViewManager::Instance()->IngameViewController();
        ASSERT_NE(flow, nullptr);
        ASSERT_NE(view, nullptr);
        bot = engine::GameObject::Create("AutoplayBot")->AddComponent<AutoplayBot>();
    }

    // Steps until the level flow has ended, calling `each` after every frame.
    template <class Each>
    bool PlayToTheEnd(Each each, int maxFrames = 60 * 600) {
        for (int frame = 0; frame < maxFrames && !flow->HasEnded(); frame++) {
            engine::PlatformSdk::WaitIdle();
            engine::Runtime::Step(HomeTest::frame);
            each();
        }
        return flow->HasEnded();
    }
    bool PlayToTheEnd() {
        return PlayToTheEnd([] {});
    }

    static void KillEveryPlayerFighter() {
        if (PoolManager* pools = PoolManager::Instance())
            for (FighterController* fighter : pools->FindActivePlayerFighters()) fighter->OnTakeDamage(1e6f);
    }

    // The kinds whose slot a finger cannot reach without scrolling the bar.
    std::set<FighterID> HiddenKinds() const {
        std::set<FighterID> hidden;
        glm::vec2 point;
        for (FighterSlotController* slot : view->ListActiveSlot())
            if (!IngameViewController::TouchPoint(slot, point)) hidden.insert(slot->FighterID());
        return hidden;
    }

    IngameManager* flow = nullptr;
    IngameViewController* view = nullptr;
    AutoplayBot* bot = nullptr;
};

TEST_F(BotOnViewsTest, AFreshPlayerClosesTheTutorialAndWinsTheFirstLevelThroughTheScreens) {
    engine::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(Enter());
    EXPECT_TRUE(view->tutorialPanelTrans->Owner().ActiveSelf()) << "a new player sees the tutorial first";
    ASSERT_TRUE(PlayToTheEnd());

    EXPECT_TRUE(PlayerDataHandler::IsWatchedTutorial()) << "closed with its own button";
    EXPECT_EQ(flow->IngameState(), IngameState::Ingame_CompleteLevel);
    EXPECT_GT(bot->FightersDeployed(), 0);
    EXPECT_EQ(bot->FightersDeployed(), flow->TotalDeployFighter() - flow->CurrentDeployedFighter())
        << "every deploy it counted is one the level flow spent";
    EXPECT_GT(bot->SkillsDropped(), 0);
    EXPECT_EQ(bot->DeploysByKind()[static_cast<int>(FighterID::Hangun_Soldier)] +
                  bot->DeploysByKind()[static_cast<int>(FighterID::Tank_Vehicle)],
              bot->FightersDeployed());
    // The real screen took the level flow's calls; the recording stand-in heard nothing.
    EXPECT_TRUE(BattleViews::StandIn().deployedFighter.empty());
    EXPECT_TRUE(BattleViews::StandIn().mapItems.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    // Cash labels still in flight land before the claim, so the claim is read off the line.
    std::string line;
    const int before = PlayerDataHandler::GetTotalCoin();
    ASSERT_TRUE(AutoplayRun::LeaveEndGame(line));
    std::smatch claim;
    ASSERT_TRUE(std::regex_match(
        line, claim,
        std::regex("  coins claimed ([0-9]+), total ([0-9]+); upgraded Player_Handgun_Soldier_0 to level 2 "
                   "for 150 coins")))
        << line << " (the fresh record's coins cover the handgun's first upgrade, the cheapest step)";
    const int claimed = std::stoi(claim[1]);
    EXPECT_GT(claimed, 0);
    EXPECT_EQ(std::stoi(claim[2]), before + claimed);
    EXPECT_EQ(PlayerDataHandler::GetTotalCoin(), before + claimed - 150);
    EXPECT_EQ(PlayerDataHandler::GetFighterLevel("Player_Handgun_Soldier_0"), 2);
    EXPECT_TRUE(Shown(ViewType::HOME_VIEW));
}

TEST_F(BotOnViewsTest, SlotsOutsideTheBarsViewAreScrolledInAndDeployed) {
    SaveRecord({}, 0);
    ASSERT_NO_FATAL_FAILURE(Enter());
    ASSERT_EQ(static_cast<int>(view->ListActiveSlot().size()), FighterIDCount);
    const std::set<FighterID> hidden = HiddenKinds();
    ASSERT_FALSE(hidden.empty()) << "twelve slots are wider than the bar";

    // Every fighter falls at once, so the bot deploys round the bar until the count is spent.
    ASSERT_TRUE(PlayToTheEnd(KillEveryPlayerFighter));
    EXPECT_GT(bot->BarScrolls(), 0);
    EXPECT_EQ(flow->CurrentDeployedFighter(), 0);
    EXPECT_EQ(bot->FightersDeployed(), flow->TotalDeployFighter());
    int hiddenDeployed = 0;
    for (FighterID kind : hidden) hiddenDeployed += bot->DeploysByKind()[static_cast<int>(kind)];
    EXPECT_GT(hiddenDeployed, 0) << "a kind first out of view went into battle";
    // With no ticket the all-lost countdown ends the level.
    EXPECT_EQ(flow->IngameState(), IngameState::Ingame_GameOver);
}

TEST_F(BotOnViewsTest, TheReviveOfferIsDeclinedAndTheDoubledCoinsClaimed) {
    SaveRecord({HomeTest::Handgun, HomeTest::Tank}, 2);
    ASSERT_NO_FATAL_FAILURE(Enter());
    int offerFrames = 0;
    ASSERT_TRUE(PlayToTheEnd([&] {
        KillEveryPlayerFighter();
        offerFrames += Shown(ViewType::REVIVE_VIEW);
    }));
    EXPECT_GT(offerFrames, 0);
    EXPECT_LT(offerFrames, (ReviveViewController::StartDelaySeconds + flow->ReviveWaitTime()) * 60 / 2)
        << "closed with its button long before the offer runs out";
    EXPECT_TRUE(ViewManager::Instance()->ReviveViewController()->HasDecided());
    EXPECT_EQ(flow->IngameState(), IngameState::Ingame_GameOver);
    EXPECT_FALSE(flow->IsRevived());
    EXPECT_EQ(PlayerDataHandler::GetCurrentADs(), 2) << "no ticket spent";

    // Fighters that never lived long enough to earn anything; a few coins stand in.
    Coins()->AddCollectedCoins(40, 0);
    const int before = PlayerDataHandler::GetTotalCoin();
    std::string line;
    ASSERT_TRUE(AutoplayRun::LeaveEndGame(line));
    EXPECT_EQ(line.rfind("  coins claimed 80 (doubled), total " + std::to_string(before + 80) + ";", 0), 0u)
        << line;
}

TEST_F(BotOnViewsTest, AStalledBattleIsQuitFromThePausePanel) {
    SaveRecord({HomeTest::Handgun, HomeTest::Tank}, 0);
    ASSERT_NO_FATAL_FAILURE(Enter());
    bot->stallSeconds = 1.0f;
    bool paused = false;
    ASSERT_TRUE(PlayToTheEnd([&] { paused |= view->IsGamePaused(); }));
    EXPECT_TRUE(bot->QuitAStalledBattle());
    EXPECT_TRUE(paused) << "Escape brought up the pause panel first";
    EXPECT_EQ(flow->IngameState(), IngameState::Ingame_GameOver);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "quitting lets time run again";
}

}  // namespace
}  // namespace Varnholt::AutoplayTest
