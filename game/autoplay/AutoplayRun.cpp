/*
 * Plays a whole headless run of the game: it loads the home scene, presses play, lets an
 * AutoplayBot fight each battle, then claims the coins, buys what they cover and returns home for
 * the next one. Play drives this loop and hands every battle to PlayLoadedLevel and then
 * LeaveEndGame, so each round has to end on the home view for the next to start. Game time
 * advances only through frames of the fixed length FrameSeconds, and the random generator is
 * seeded before the first scene loads, so a run can be repeated. Results gather in a RunTotals,
 * which becomes the closing summary line, and the return value tells a caller whether the run went
 * through.
 */
#include "autoplay/AutoplayRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "autoplay/AutoplaySteps.h"
#include "autoplay/MenuAutoplay.h"
#include "battle/BattleScene.h"
#include "battle/BattleViews.h"
#include "battle/IngameManager.h"
#include "battle/PoolManager.h"
#include "battle/fighters/FighterController.h"
#include "battle/world/CameraParentController.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Debug.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Loop.h"
#include "engine/PlatformSdk.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ScrollRect.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "foundation/CoinManager.h"
#include "foundation/CoreArchitecture.h"
#include "foundation/PlayerDataHandler.h"
#include "foundation/ServicesManager.h"
#include "foundation/TemporaryStore.h"
#include "foundation/configs/FighterConfigs.h"
#include "interface/scenes/FighterManager.h"
#include "interface/scenes/FighterScene.h"
#include "interface/scenes/HomeManager.h"
#include "interface/scenes/HomeScene.h"
#include "interface/scenes/LoadingManager.h"
#include "interface/views/EndGameViewController.h"
#include "interface/views/IngameViewController.h"
#include "interface/views/ReviveViewController.h"
#include "interface/views/ViewManager.h"
#include "interface/widgets/FighterSlotController.h"
#include "interface/widgets/SkillButtonController.h"
#include "platform/gift/ITapGiftUtils.h"

namespace Varnholt {

namespace {

// The limit is a number of frames, so the 20 s holds for a step of 1/60 s and shifts if
// FrameSeconds changes.
constexpr int ScreenFrames = 1200;      // for a screen to come up: 20 s of game time
constexpr double QuitWaitSeconds = 60;  // for a quit level to reach its end
// The record's file in a data folder, as the game names it there.
constexpr const char* StoreFileName = "prefs.sqlite3";

using autoplay::Showing;
using autoplay::TotalCoins;

// Every frame gets the same length whatever the machine's speed, which keeps game time independent
// of wall time.
void StepFrame() {
    autoplay::StepFrame(AutoplayRun::FrameSeconds);
}

template <class Condition>
bool StepUntil(Condition condition, int maxFrames = ScreenFrames) {
    return autoplay::StepUntil(condition, maxFrames, AutoplayRun::FrameSeconds);
}

// A gift-code service that never answers: the headless run needs no network, and an answer (or a
// failure) arriving at a frame that depends on the network would make two runs differ.
class OfflineGiftUtils : public ITapGiftUtils {
public:
    // The co_return makes this a coroutine that finishes without doing anything; the request text
    // is dropped.
    engine::Routine StartRequest(std::string) override { co_return; }
    engine::Routine SyncServerTimeOnly() override { co_return; }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// The run.

namespace {

// The per-battle result type doubles as the accumulator. Only its counts and game seconds are
// summed; battle, level, result and wallSeconds keep their defaults in sum.
struct RunTotals {
    AutoplayLevelResult sum;
    int won = 0, lost = 0, stuck = 0;
    std::set<FighterID> kindsOffered;  // kinds that had a slot in some deploy bar
};

// The fighter scene is worth a visit when the coins cover the step the menu player saves for.
bool WorthAFighterVisit() {
    const MenuPurchase step = MenuAutoplay::NextStep();
    // A price equal to the coins counts as covered. The kind is tested first because with no step
    // left there is nothing to price.
    return step.kind != MenuPurchase::Kind::None && step.price <= TotalCoins();
}

// Polled once per frame by LeaveEndGame, so that the buttons are pressed only after the panels
// have slid in and the groups have faded in.
bool EndGameAtRest() {
    if (!Showing(ViewType::ENDGAME_VIEW)) return false;
    const EndGameViewController* view = ViewManager::Instance()->EndGameViewController();
    // A panel rests within half a unit of anchored height 0: a y of -0.4 passes, 12 does not. A
    // panel that is not set must not hold up the wait, so null passes.
    auto rests = [](const engine::RectTransform* rect) {
        return !rect || std::abs(rect->anchoredPosition.y) < 0.5f;
    };
    // A missing or switched-off group passes too, since its alpha may never reach 1 and the wait
    // would run to its limit.
    auto opaque = [](const engine::CanvasGroup* group) {
        return !group || !group->Owner().ActiveSelf() || group->alpha >= 1.0f;
    };
    return rests(view->topPanelTrans) && rests(view->bottomPanelTrans) && opaque(view->mainCanvasGroup) &&
           opaque(view->collectedCoinsCanvasGroup);
}

bool Shown(const engine::Component* element) {
    return element && element->Owner().ActiveInHierarchy();
}

// Any result other than "won" or "lost" lands in stuck, which makes the run's exit code 1.
void Tally(RunTotals& totals, const AutoplayLevelResult& result) {
    if (result.result == "won")
        totals.won++;
    else if (result.result == "lost")
        totals.lost++;
    else
        totals.stuck++;
    AutoplayLevelResult& sum = totals.sum;
    sum.mapsCleared += result.mapsCleared;
    sum.mapCount += result.mapCount;
    sum.fightersDeployed += result.fightersDeployed;
    sum.enemiesDestroyed += result.enemiesDestroyed;
    // The array is indexed by the FighterID value, the same way the bot fills it.
    for (int kind = 0; kind < FighterIDCount; kind++) sum.deploysByKind[kind] += result.deploysByKind[kind];
    for (int skill = 0; skill < 3; skill++) sum.skillsByType[skill] += result.skillsByType[skill];
    sum.gameSeconds += result.gameSeconds;
}

// The scenes the run passes through, and a gift-code service that stays off the network.
void SetUpGame() {
    // Has to run before the first LoadScene, so that the scenes are known and the offline service
    // is in place when the home scene starts.
    BattleScene::Register();
    LoadingManager::RegisterScene();
    HomeScene::Register();
    FighterScene::Register();
    CoreArchitecture::Interface().RegisterUtility<ITapGiftUtils>(std::make_shared<OfflineGiftUtils>());
}

// "summary: 3 battles, 3 won, ..."
std::string Summary(const RunTotals& totals, int played, double wallSeconds, int errors) {
    const AutoplayLevelResult& total = totals.sum;
    int kindsUsed = 0;
    // Adds 1 for each offered kind deployed at least once. Only offered kinds are looked at, so
    // the first number of "kinds deployed" cannot exceed the second.
    for (FighterID kind : totals.kindsOffered) kindsUsed += total.deploysByKind[static_cast<int>(kind)] > 0;
    // Counts skill types, not drops: drops of {4, 0, 1} give 2 of 3.
    const int skillsUsed = static_cast<int>(
        std::count_if(total.skillsByType.begin(), total.skillsByType.end(), [](int n) { return n > 0; }));
    char summary[512];
    std::snprintf(summary, sizeof summary,
                  "summary: %d battle%s, %d won, %d lost, %d stuck, reached level %d, maps cleared %d/%d, "
                  "fighters deployed %d, kinds deployed %d/%d, skills used %d/3, enemies destroyed %d, "
                  "coins %d, game %.1f s, wall %.2f s, engine errors %d",
                  played, played == 1 ? "" : "s", totals.won, totals.lost, totals.stuck,
                  PlayerDataHandler::GetCurrentLevel(), total.mapsCleared, total.mapCount,
                  total.fightersDeployed, kindsUsed, static_cast<int>(totals.kindsOffered.size()), skillsUsed,
                  total.enemiesDestroyed, PlayerDataHandler::GetTotalCoin(), total.gameSeconds, wallSeconds,
                  errors);
    return summary;
}

}  // namespace

// Returns true only with the home view back. The line is filled as soon as the coins are claimed,
// so after a later failure it still tells the caller how far things went.
bool AutoplayRun::LeaveEndGame(std::string& line) {
    if (!StepUntil(EndGameAtRest)) {
        engine::Debug::LogError("Autoplay: the end-game view did not come up");
        return false;
    }
    EndGameViewController* view = ViewManager::Instance()->EndGameViewController();
    // Read before either button is pressed, so the difference covers the claim and any doubling:
    // 100 before and 160 after is reported as 60.
    const int before = TotalCoins();
    bool doubled = false;
    // Doubling is optional: a tap that fails only leaves doubled false. The claim button is looked
    // up afterwards, and if it is showing, failing to press it ends the run.
    if (Shown(view->doubleCoinButton))
        doubled = MenuAutoplay::Tap(view->doubleCoinButton, AutoplayRun::FrameSeconds);
    if (Shown(view->claimButton) && !MenuAutoplay::Tap(view->claimButton, AutoplayRun::FrameSeconds)) {
        engine::Debug::LogError("Autoplay: the claim button could not be pressed");
        return false;
    }
    line = "  coins claimed " + std::to_string(TotalCoins() - before) + (doubled ? " (doubled)" : "") +
           ", total " + std::to_string(TotalCoins());

    // Asked after the claim, so the coins just won count towards the next step.
    if (!WorthAFighterVisit()) {
        if (!MenuAutoplay::Tap(view->homeButton, AutoplayRun::FrameSeconds) || !MenuAutoplay::WaitForHome()) {
            engine::Debug::LogError("Autoplay: the home view did not come back");
            return false;
        }
        line += "; home";
        return true;
    }
    if (!MenuAutoplay::Tap(view->characterButton, AutoplayRun::FrameSeconds) ||
        !MenuAutoplay::WaitForFighterView()) {
        engine::Debug::LogError("Autoplay: the fighter view did not come up");
        return false;
    }
    // Keeps buying while the coins cover the next step: 900 coins against steps of 400, 400 and
    // 500 buy two. A purchase of kind None has to break out, because the condition could stay true
    // with nothing bought and the loop would not end.
    do {
        MenuPurchase purchase = MenuAutoplay::BuyOne();
        if (purchase.kind == MenuPurchase::Kind::None) break;
        line += "; " + MenuAutoplay::Describe(purchase);
    } while (WorthAFighterVisit());
    if (!MenuAutoplay::CloseFighterView()) {
        engine::Debug::LogError("Autoplay: the home view did not come back from the fighter view");
        return false;
    }
    return true;
}

// Expects the battle scene to be loaded already. The battle number is left at 0 for the caller to
// fill in.
AutoplayLevelResult AutoplayRun::PlayLoadedLevel(const AutoplayOptions& options) {
    AutoplayLevelResult result;
    const auto wallStart = std::chrono::steady_clock::now();
    const double gameStart = engine::Time::ScaledTime();
    IngameManager* flow = IngameManager::Instance();
    if (!flow) {
        engine::Debug::LogError("Autoplay: the loaded scene has no level flow");
        result.result = "stuck";
        return result;
    }
    // A new bot for each battle, so its counters start at zero. Its pointer is used until the end
    // of this method, before LeaveEndGame moves on to another scene.
    AutoplayBot* bot = engine::GameObject::Create("AutoplayBot")->AddComponent<AutoplayBot>();
    // At least one frame runs before the end is tested. The limit is in game time, so a slow
    // machine gets the same number of frames.
    do {
        StepFrame();
    } while (!flow->HasEnded() && engine::Time::ScaledTime() - gameStart < options.maxLevelSeconds);
    // Remembered before quitting, because quitting also ends the battle and it would then pass for
    // a lost one.
    const bool stuck = !flow->HasEnded();
    if (stuck) {
        // A level that never ends is left the way a player leaves it: pause, then quit.
        if (IngameViewController* view =
                ViewManager::Instance() ? ViewManager::Instance()->IngameViewController() : nullptr) {
            // Press and release each get a frame of their own, so the key is seen going down and
            // then up before the quit button is tapped.
            engine::Input::InjectKey(engine::KeyCode::Escape, true);
            StepFrame();
            engine::Input::InjectKey(engine::KeyCode::Escape, false);
            StepFrame();
            MenuAutoplay::Tap(view->quitButton, FrameSeconds);
        }
        const double quitStart = engine::Time::ScaledTime();
        while (!flow->HasEnded() && engine::Time::ScaledTime() - quitStart < QuitWaitSeconds) StepFrame();
    }

    result.level = flow->CurrentLevel();
    result.mapCount = static_cast<int>(flow->ListMapController().size());
    // The index of the current map equals the number of maps behind it: a battle lost on the
    // second of three maps has index 1 and counts 1/3.
    result.mapsCleared = flow->MapIndex();
    // Stuck is tested first: a battle the bot gave up has ended as well, and without this order it
    // would be reported as lost.
    if (stuck || bot->QuitAStalledBattle())
        result.result = "stuck";
    else if (flow->IngameState() == IngameState::Ingame_CompleteLevel)
        result.result = "won";
    else
        result.result = "lost";
    // The index need not move past the last map on a win, so the full count is set here.
    if (result.result == "won") result.mapsCleared = result.mapCount;
    result.fightersDeployed = bot->FightersDeployed();
    result.enemiesDestroyed = bot->EnemiesDestroyed();
    result.deploysByKind = bot->DeploysByKind();
    result.skillsByType = bot->SkillsByType();
    // Includes the time spent quitting a stuck level.
    result.gameSeconds = engine::Time::ScaledTime() - gameStart;
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return result;
}

std::string AutoplayRun::FormatBattle(const AutoplayLevelResult& r) {
    char line[256];
    // Output longer than the buffer is cut off, not written past its end.
    std::snprintf(line, sizeof line,
                  "battle %d, level %d: %s, maps cleared %d/%d, fighters deployed %d, enemies destroyed %d, "
                  "game %.1f s, wall %.2f s",
                  r.battle, r.level, r.result.c_str(), r.mapsCleared, r.mapCount, r.fightersDeployed,
                  r.enemiesDestroyed, r.gameSeconds, r.wallSeconds);
    return line;
}

// Returns 0 for a run that went through and 1 otherwise.
int AutoplayRun::Play(const AutoplayOptions& options, std::ostream& out) {
    engine::Application::isHeadless = true;
    // The error counter is shared by the whole process, so only the growth from here on counts: 2
    // now and 5 at the end are 3 errors.
    const int errorsBefore = engine::Debug::ErrorCount();

    // A fresh record of this run's own, so the same seed plays the same levels whatever was saved;
    // or, given a data folder, the record saved there, played on and saved to.
    // The home scene writes a new player's record into an empty store on its first start.
    const bool ownStore = options.dataDirectory.empty();
    const std::filesystem::path store = ownStore
                                            ? TemporaryStore::PathFor("autoplay")
                                            : std::filesystem::path(options.dataDirectory) / StoreFileName;
    // Removed before opening as well as at the end, so a file left by an interrupted run cannot
    // leak into this one.
    if (ownStore) TemporaryStore::Remove(store);
    engine::PlayerPrefs::Open(store.string());

    // Seeded before any scene loads, so draws made while a scene starts belong to the seeded
    // sequence too.
    engine::Random::InitState(options.seed);
    SetUpGame();

    RunTotals totals;
    bool journeyBroken = false;
    int played = 0;
    const auto wallStart = std::chrono::steady_clock::now();
    engine::SceneManager::LoadScene(HomeManager::SceneName);
    // A refused login quits the game at the home scene's start; the run ends there too.
    StepUntil([] { return engine::Application::IsQuitRequested() || MenuAutoplay::WaitForHome(0); });
    // The wait above also ends on a quit request or at its frame limit, so the home view is
    // checked once more.
    if (!MenuAutoplay::WaitForHome(0)) {
        engine::Debug::LogError(engine::Application::IsQuitRequested()
                                    ? "Autoplay: the game quit before its home view (the login was refused)"
                                    : "Autoplay: the home view did not come up");
        journeyBroken = true;
    }
    // A battle that was fought counts even if leaving its end-game view fails, since the increment
    // still runs; the breaks skip it. With three levels asked for, a failure after the second
    // battle and a play button that fails before the third both report 2 played.
    for (; !journeyBroken && played < options.levels; played++) {
        if (engine::Application::IsQuitRequested()) {
            engine::Debug::LogError("Autoplay: the game quit in the middle of the run");
            journeyBroken = true;
            break;
        }
        if (!MenuAutoplay::PlayFromHome()) {
            engine::Debug::LogError("Autoplay: the play button did not lead into a battle");
            journeyBroken = true;
            break;
        }
        // Gathered before each battle, since purchases between battles can unlock more kinds; the
        // set keeps each kind once.
        for (const FighterData& fighter : PlayerDataHandler::GetUnlockedFighters())
            totals.kindsOffered.insert(fighter.FighterID);
        AutoplayLevelResult result = PlayLoadedLevel(options);
        result.battle = played + 1;
        out << FormatBattle(result) << std::endl;
        Tally(totals, result);
        std::string afterwards;
        // A false return ends the loop through its condition, after the line below has been
        // printed.
        journeyBroken = !LeaveEndGame(afterwards);
        if (!afterwards.empty()) out << afterwards << std::endl;
    }
    // Covers the menus as well as the battles, whereas the summary's game seconds add up battles
    // only.
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const int errors = engine::Debug::ErrorCount() - errorsBefore;

    // Both closing lines read the player's data, so they are written before the store is closed.
    out << Summary(totals, played, wallSeconds, errors) << std::endl;
    out << "unlocked fighters: " << MenuAutoplay::UnlockedFightersText() << std::endl;

    // Closed before the file is removed, so the database is no longer open when its file goes.
    engine::PlayerPrefs::Close();
    if (ownStore) TemporaryStore::Remove(store);
    // Lost battles do not fail the run; errors, stuck battles and a broken journey do.
    return errors > 0 || totals.stuck > 0 || journeyBroken ? 1 : 0;
}

}  // namespace Varnholt
