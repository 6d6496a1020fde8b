#include "ScreenshotTour.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

#include "autoplay/MenuAutoplay.h"
#include "battle/BattleScene.h"
#include "battle/IngameManager.h"
#include "engine/Button.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Loop.h"
#include "engine/PlatformSdk.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "foundation/CoinManager.h"
#include "foundation/CoreArchitecture.h"
#include "foundation/PlayerDataHandler.h"
#include "foundation/ServicesManager.h"
#include "foundation/configs/FighterConfigs.h"
#include "interface/panels/UpgradePanelController.h"
#include "interface/scenes/HomeManager.h"
#include "interface/scenes/LoadingManager.h"
#include "interface/views/DailyRewardViewController.h"
#include "interface/views/EndGameViewController.h"
#include "interface/views/FighterViewController.h"
#include "interface/views/HomeViewController.h"
#include "interface/views/IngameViewController.h"
#include "interface/views/LeaderboardViewController.h"
#include "interface/views/LoadingViewController.h"
#include "interface/views/ReviveViewController.h"
#include "interface/views/ViewManager.h"
#include "interface/widgets/FighterUIItemController.h"
#include "platform/gift/ITapGiftUtils.h"

namespace Varnholt {
namespace {

constexpr float Frame = ScreenshotTour::FrameSeconds;
constexpr int ScreenFrameLimit = 1200;       // 20 s of game time for any screen to come up
constexpr float LoadingShotAmount = 0.5f;    // the bar half-way
constexpr float BattleSettleSeconds = 3.0f;  // the camera arrives and the first fighters come in
constexpr float FadeSeconds = 1.0f;          // the views' fades and slides are over by then
constexpr float EndGameSeconds = 1.6f;       // the end screen's coin panel fades in after 0.75 s for 0.5 s
constexpr int ShownCoins = 120;              // a battle's worth, so the end screen shows its coin panel

// Neither a gift code nor the clock sync goes out: the walk needs no network, and an answer
// arriving at some frame would make two walks differ.
class SilentGiftUtils : public ITapGiftUtils {
public:
    engine::Routine StartRequest(std::string) override { co_return; }
    engine::Routine SyncServerTimeOnly() override { co_return; }
};

ViewManager* Views() {
    return ViewManager::Instance();
}

bool Showing(ViewType type) {
    ViewManager* views = Views();
    return views && views->IsShowing(type);
}

// The platform SDK answers from its own thread; waiting for it makes every walk take the same frames.
void StepSeconds(float seconds) {
    for (int frame = 0; frame < static_cast<int>(std::lround(seconds / Frame)); frame++) {
        engine::PlatformSdk::WaitIdle();
        engine::Runtime::Step(Frame);
    }
}

bool StepUntil(const std::function<bool()>& condition) {
    for (int frame = 0; frame < ScreenFrameLimit; frame++) {
        if (condition()) return true;
        engine::PlatformSdk::WaitIdle();
        engine::Runtime::Step(Frame);
    }
    return condition();
}

bool LoadingViewAtLeast(float amount) {
    if (!Showing(ViewType::LOADING_VIEW)) return false;
    LoadingViewController* loading = Views()->LoadingViewController();
    return loading && loading->loadingSliderImage && loading->loadingSliderImage->fillAmount >= amount;
}

bool BattleShown() {
    return engine::SceneManager::ActiveSceneName() == BattleScene::SceneName &&
           Showing(ViewType::INGAME_VIEW) && IngameManager::Instance() &&
           IngameManager::Instance()->IngameState() == IngameState::Ingame_Playing;
}

CoinManager* Coins() {
    ServicesManager* services = ServicesManager::Instance();
    return services ? services->CoinManager() : nullptr;
}

// The first locked fighter of the list whose price the coins do not cover, else the first locked
// one, else none: the fighter screen then shows its out-of-reach price.
FighterUIItemController* LockedEntry(FighterViewController& view) {
    FighterUIItemController* anyLocked = nullptr;
    const int coins = Coins() ? Coins()->TotalCoins() : PlayerDataHandler::GetTotalCoin();
    for (FighterUIItemController* entry : view.FighterItems()) {
        if (!entry->Owner().ActiveSelf() || PlayerDataHandler::IsUnlockedFighter(entry->FighterName()))
            continue;
        auto config = FighterConfigs::LoadPlayer(entry->FighterID(), entry->FighterName());
        if (config && config->CashAmountToUnlock() > coins) return entry;
        if (!anyLocked) anyLocked = entry;
    }
    return anyLocked;
}

class Walk {
public:
    explicit Walk(const std::function<bool(const char* file)>& atScreen) : atScreen(atScreen) {}

    // The walk is at the screen of `file`.
    bool Reached(const char* file) { return atScreen(file); }

    bool Fail(const std::string& what) {
        engine::Debug::LogError("Screenshots: " + what);
        return false;
    }

    bool Menus();
    bool Battle();

private:
    const std::function<bool(const char* file)>& atScreen;
};

bool Walk::Menus() {
    LoadingManager::SetTargetScene(HomeManager::SceneName);
    engine::SceneManager::LoadScene(LoadingManager::SceneName);
    if (!StepUntil([] { return LoadingViewAtLeast(LoadingShotAmount); }))
        return Fail("the loading view did not come up");
    if (!Reached("loading.png")) return false;

    if (!MenuAutoplay::WaitForHome(ScreenFrameLimit, Frame)) return Fail("the home view did not come up");
    StepSeconds(FadeSeconds);
    if (!Reached("home.png")) return false;
    HomeViewController* home = Views()->HomeViewController();

    if (!MenuAutoplay::Tap(home->settingButton, Frame)) return Fail("the settings button was not pressed");
    StepSeconds(FadeSeconds);
    // Copying the id brings up a notice, so the picture shows one too.
    MenuAutoplay::Tap(home->copyOpenIdButton, Frame);
    if (!Reached("settings.png")) return false;
    MenuAutoplay::Tap(home->settingButton, Frame);
    StepSeconds(FadeSeconds);

    if (!MenuAutoplay::Tap(home->requireGiftButton, Frame))
        return Fail("the gift-code button was not pressed");
    StepSeconds(Frame);
    if (!Reached("giftcode.png")) return false;
    MenuAutoplay::Tap(home->closeGiftButton, Frame);

    // The home view opens the daily reward only once it knows the server's time, which this walk
    // never asks for; the screen itself is shown as the home view would show it.
    Views()->OnShowView(ViewType::DAILY_REWARD_VIEW);
    StepSeconds(FadeSeconds);
    if (!Showing(ViewType::DAILY_REWARD_VIEW)) return Fail("the daily reward view did not come up");
    if (!Reached("dailyreward.png")) return false;
    if (!MenuAutoplay::Tap(Views()->DailyRewardViewController()->closeButton, Frame))
        return Fail("the daily reward's close button was not pressed");

    // With no user name saved the board asks for one first, with no call to the service.
    if (!MenuAutoplay::WaitForHome(ScreenFrameLimit, Frame) ||
        !MenuAutoplay::Tap(home->leaderboardButton, Frame))
        return Fail("the leaderboard button was not pressed");
    StepSeconds(FadeSeconds);
    if (!Showing(ViewType::LEADERBOARD_VIEW)) return Fail("the leaderboard view did not come up");
    if (!Reached("leaderboard.png")) return false;
    if (!MenuAutoplay::Tap(Views()->LeaderboardViewController()->closeButton, Frame))
        return Fail("the leaderboard's close button was not pressed");

    if (!MenuAutoplay::WaitForHome(ScreenFrameLimit, Frame) ||
        !MenuAutoplay::OpenFighterFromHome(ScreenFrameLimit, Frame))
        return Fail("the fighter view did not come up");
    FighterViewController* fighters = Views()->FighterViewController();
    if (FighterUIItemController* locked = LockedEntry(*fighters)) {
        MenuAutoplay::Tap(locked, Frame);
        StepSeconds(FadeSeconds);
        // A press on the price the coins do not cover, so the picture shows what it says.
        if (UpgradePanelController* panel = fighters->Panel(locked->FighterID()))
            MenuAutoplay::Tap(panel->unlockShortCatcher, Frame);
    }
    StepSeconds(Frame);
    if (!Reached("fighter.png")) return false;
    if (!MenuAutoplay::CloseFighterView(ScreenFrameLimit, Frame))
        return Fail("the fighter view did not close");
    return true;
}

bool Walk::Battle() {
    if (!MenuAutoplay::PlayFromHome(ScreenFrameLimit, Frame) || !StepUntil(BattleShown))
        return Fail("the battle did not show its view");
    StepSeconds(BattleSettleSeconds);
    if (!Reached("battle.png")) return false;

    IngameViewController* ingame = Views()->IngameViewController();
    if (!MenuAutoplay::Tap(ingame->pauseButton, Frame)) return Fail("the pause button was not pressed");
    StepSeconds(Frame);
    if (!Reached("pause.png")) return false;

    // Quitting with a ticket in hand offers the revive.
    if (!MenuAutoplay::Tap(ingame->quitButton, Frame) ||
        !StepUntil([] { return Showing(ViewType::REVIVE_VIEW); }))
        return Fail("the revive view did not come up");
    StepSeconds(FadeSeconds);
    if (!Reached("revive.png")) return false;

    if (CoinManager* coins = Coins()) coins->AddCollectedCoins(ShownCoins, 0);
    if (!MenuAutoplay::Tap(Views()->ReviveViewController()->closeButton, Frame) ||
        !StepUntil([] { return Showing(ViewType::ENDGAME_VIEW); }))
        return Fail("the end-game view did not come up after the loss");
    StepSeconds(EndGameSeconds);
    if (!Reached("endgame-lost.png")) return false;

    if (!MenuAutoplay::Tap(Views()->EndGameViewController()->replayLevelButton, Frame) || !StepUntil([] {
            return engine::SceneManager::ActiveSceneName() == BattleScene::SceneName && BattleShown();
        }))
        return Fail("the replay did not lead into a battle");
    StepSeconds(FadeSeconds);
    if (CoinManager* coins = Coins()) coins->AddCollectedCoins(ShownCoins, 0);
    IngameManager::Instance()->CompletedLevel();
    if (!StepUntil([] { return Showing(ViewType::ENDGAME_VIEW); }))
        return Fail("the end-game view did not come up after the win");
    StepSeconds(EndGameSeconds);
    return Reached("endgame-won.png");
}

}  // namespace

int ScreenshotTour::Run(engine::Renderer& renderer, const std::filesystem::path& folder) {
    // Draws the next frame into the file; false, logged, when it is not there afterwards.
    return Visit([&renderer, &folder](const char* file) {
        const std::filesystem::path path = folder / file;
        std::error_code error;
        std::filesystem::remove(path, error);
        renderer.CaptureScreenshot(path.string());
        engine::PlatformSdk::WaitIdle();
        engine::Runtime::Step(Frame);
        if (std::filesystem::is_regular_file(path, error)) return true;
        engine::Debug::LogError(std::string("Screenshots: ") + file + " was not written");
        return false;
    });
}

int ScreenshotTour::Visit(const std::function<bool(const char* file)>& atScreen) {
    CoreArchitecture::Interface().RegisterUtility<ITapGiftUtils>(std::make_shared<SilentGiftUtils>());
    Walk walk(atScreen);
    return walk.Menus() && walk.Battle() ? 0 : 1;
}

}  // namespace Varnholt
