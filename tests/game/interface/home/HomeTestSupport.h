/*
 * Gives the home and fighter scene tests a common start: a full reset, scripted login and ad
 * utilities, scene opening that steps frames until a view is ready, and taps sent through the
 * input system. HomeTestBase resets, points the gift service at a closed port and registers the
 * scenes; a test then installs its utilities or saves a record, and opens a scene last, since
 * start-up reads both. The finders look objects up anew on each call and give null while nothing
 * is there.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleViews.h"
#include "battle/IngameManager.h"
#include "engine/AdNetwork.h"
#include "engine/AdSdk.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Http.h"
#include "engine/Input.h"
#include "engine/Loop.h"
#include "engine/PlatformSdk.h"
#include "engine/PlayerPrefs.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/Text.h"
#include "foundation/CoinManager.h"
#include "foundation/CoreArchitecture.h"
#include "foundation/PlayerDataHandler.h"
#include "foundation/ServicesManager.h"
#include "game/platform/GiftServer.h"
#include "interface/panels/UpgradePanelController.h"
#include "interface/scenes/FighterManager.h"
#include "interface/scenes/FighterScene.h"
#include "interface/scenes/HomeManager.h"
#include "interface/scenes/HomeScene.h"
#include "interface/scenes/LoadingManager.h"
#include "interface/views/FighterViewController.h"
#include "interface/views/HomeViewController.h"
#include "interface/views/ViewManager.h"
#include "interface/widgets/FighterUIItemController.h"
#include "platform/ads/IAdUtils.h"
#include "platform/ads/TapAdUtils.h"
#include "platform/gift/TapGiftUtils.h"
#include "platform/login/ILoginUtils.h"
#include "platform/login/TapSDKUtils.h"

namespace Varnholt::HomeTest {

// Frame counts in the tests turn into time through this step: 30 frames are half a second, 180 are
// three.
inline constexpr float frame = 1.0f / 60.0f;

// The engine, the stand-ins and every singleton the scenes touch, back to a fresh start.
inline void ResetAll() {
    // Tests in one process share these statics, so a singleton that the scenes begin to use needs
    // its own line here, or its state leaks into the next test. The function runs before and after
    // each test and so has to work whether or not a scene was opened.
    engine::PlatformSdk::ResetForTests();
    engine::AdSdk::ResetForTests();
    engine::AdNetwork::ResetForTests();
    engine::Http::Shutdown();
    engine::Runtime::Reset();
    engine::Settings::Reset();
    engine::Clock::Reset();
    engine::PlayerPrefs::ResetForTests();
    engine::Device::ResetForTests();
    engine::Input::Reset();
    engine::Application::Reset();
    engine::Screen::SetSize(engine::Screen::defaultWidth, engine::Screen::defaultHeight);
    PlayerDataHandler::ResetForTests();
    CoreArchitecture::ResetForTests();
    TapSDKUtils::ResetForTests();
    TapGiftUtils::ResetForTests();
    TapAdUtils::ResetForTests();
    ViewManager::ResetForTests();
    ServicesManager::ResetForTests();
    LoadingManager::ResetForTests();
    BattleViews::ResetForTests();
    IngameManager::ResetForTests();
}

// A login utility whose account check and login answer as told, at once.
class ScriptedLogin : public ILoginUtils {
public:
    // Both answers are read when the call comes, so a test may change them through the pointer it
    // got from InstallLogin.
    bool signedIn = true;
    bool loginSucceeds = true;
    int checks = 0;
    int logins = 0;

    void InitSDK() override {}
    std::shared_ptr<engine::Task<bool>> Login() override {
        logins++;
        return Answer(loginSucceeds);
    }
    std::shared_ptr<engine::Task<engine::PlatformAccessToken>> GetAccessToken() override {
        auto task = engine::Task<engine::PlatformAccessToken>::Create();
        // The task is complete with a default-built token, so a caller that waits for it is not
        // held up.
        task->SetResult({});
        return task;
    }
    std::shared_ptr<engine::Task<bool>> CheckLoginStateAndUserData() override {
        checks++;
        return Answer(signedIn);
    }
    void Logout() override {}

private:
    // The result is set before the task is handed out, so the gate's outcome does not depend on
    // how many frames an SDK would take.
    static std::shared_ptr<engine::Task<bool>> Answer(bool value) {
        auto task = engine::Task<bool>::Create();
        task->SetResult(value);
        return task;
    }
};

// Counts the rewarded videos asked for.
class CountingAds : public IAdUtils {
public:
    int videos = 0;
    void RequestPermission() override {}
    void InitAdSDK() override {}
    // Nothing is played and no verdict follows; a test that needs a verdict sends the event
    // itself.
    void LoadAndPlayRewardVideoAd() override { videos++; }
};

// Call it after the reset and before the scene opens. The architecture and the test share the
// object, so the test can still steer it and read its counters.
inline std::shared_ptr<ScriptedLogin> InstallLogin() {
    auto login = std::make_shared<ScriptedLogin>();
    CoreArchitecture::Interface().RegisterUtility<ILoginUtils>(login);
    return login;
}

inline std::shared_ptr<CountingAds> InstallAds() {
    auto ads = std::make_shared<CountingAds>();
    CoreArchitecture::Interface().RegisterUtility<IAdUtils>(ads);
    return ads;
}

// LoadScene goes by name, so the scenes have to be registered before a test opens one.
inline void RegisterScenes() {
    HomeScene::Register();
    FighterScene::Register();
    LoadingManager::RegisterScene();
}

// Null when the object or its component is missing. Don't keep the result across a scene load,
// which brings a new manager.
inline HomeManager* FindHomeManager() {
    engine::GameObject* object = engine::GameObject::Find("HomeManager");
    return object ? object->GetComponent<HomeManager>() : nullptr;
}

inline FighterManager* FindFighterManager() {
    engine::GameObject* object = engine::GameObject::Find("FighterManager");
    return object ? object->GetComponent<FighterManager>() : nullptr;
}

inline HomeViewController* HomeView() {
    return ViewManager::Instance() ? ViewManager::Instance()->HomeViewController() : nullptr;
}

inline FighterViewController* FighterView() {
    return ViewManager::Instance() ? ViewManager::Instance()->FighterViewController() : nullptr;
}

// The manager's record of the active view is not enough: the view's object has to be active along
// with its parents, so a view under a hidden parent counts as not shown.
inline bool Shown(ViewType type) {
    ViewManager* views = ViewManager::Instance();
    if (!views || views->ActiveViewType() != type) return false;
    BaseViewController* view = views->View(type);
    return view && view->Owner().ActiveInHierarchy();
}

// Loads "Home" and steps until its start-up has shown the home view.
inline bool OpenHome(int maxFrames = 120) {
    engine::SceneManager::LoadScene(HomeManager::SceneName);
    // False when the frames run out, 120 of them being two seconds; a refused login ends that way,
    // because start-up then never finishes.
    return engine::Runtime::StepUntil(
        [] {
            HomeManager* home = FindHomeManager();
            return home && home->StartUpFinished();
        },
        maxFrames, frame);
}

// Loads "Fighter" directly and steps until its view has a selection (or the frames run out).
inline bool OpenFighter(int maxFrames = 60) {
    engine::SceneManager::LoadScene(FighterManager::SceneName);
    // The default 60 frames are one second; false means that the fighter view was not shown in
    // that time.
    return engine::Runtime::StepUntil([] { return Shown(ViewType::FIGHTER_VIEW); }, maxFrames, frame);
}

inline CoinManager* Coins() {
    return ServicesManager::Instance() ? ServicesManager::Instance()->CoinManager() : nullptr;
}

// A finger's press and release on the middle of the element, one frame each.
inline void Tap(const engine::Component* element) {
    auto* rect = element->Owner().GetComponent<engine::RectTransform>();
    // A fatal assertion ends only Tap and not the test that called it, which goes on with its next
    // line.
    ASSERT_NE(rect, nullptr);
    glm::vec2 point = rect->ScreenRect().Center();
    // Press and release each need their own step, or the input system would not see them as two
    // states. A tap thus costs two frames, which tests that count time have to allow for.
    engine::Input::InjectPointer(point, true);
    engine::Runtime::Step(frame);
    engine::Input::InjectPointer(point, false);
    engine::Runtime::Step(frame);
}

// A port on 127.0.0.1 where nothing listens, so the start-up's clock sync fails at once and
// never leaves the machine.
inline void UseNoGiftService() {
    engine::Settings::Set("gift_code_service_url", "http://127.0.0.1:" + std::to_string(RefusingPort()));
}

class HomeTestBase : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        // Has to follow ResetAll, which resets the settings and would wipe the address.
        UseNoGiftService();
        // This limits the console only: the tests still find information lines through LogCapture.
        engine::Debug::SetConsoleLevel(engine::LogLevel::Error);
        RegisterScenes();
    }
    void TearDown() override {
        // Resetting here as well leaves nothing behind for tests that do not use this base.
        ResetAll();
        engine::Debug::SetConsoleLevel(engine::LogLevel::Info);
    }
};

}  // namespace Varnholt::HomeTest

namespace Varnholt::HomeTest {

// The fighter list as the player sees it: the active entries in order.
inline std::vector<FighterUIItemController*> ActiveEntries() {
    // Stays empty when there is no fighter view, so callers need no null check.
    std::vector<FighterUIItemController*> entries;
    if (FighterViewController* view = FighterView())
        for (FighterUIItemController* entry : view->FighterItems())
            if (entry->Owner().ActiveSelf()) entries.push_back(entry);
    return entries;
}

inline std::vector<std::string> ActiveEntryNames() {
    std::vector<std::string> names;
    for (FighterUIItemController* entry : ActiveEntries()) names.push_back(entry->FighterName());
    return names;
}

// Searches the active entries only, so a fighter that the list currently hides gives null just
// like an unknown one.
inline FighterUIItemController* EntryOf(const std::string& fighterName) {
    for (FighterUIItemController* entry : ActiveEntries())
        if (entry->FighterName() == fighterName) return entry;
    return nullptr;
}

inline std::vector<UpgradePanelController*> ActivePanels() {
    std::vector<UpgradePanelController*> shown;
    if (FighterViewController* view = FighterView())
        for (UpgradePanelController* panel : view->panels)
            if (panel && panel->Owner().ActiveSelf()) shown.push_back(panel);
    return shown;
}

// A saved record owning exactly these fighters (level 1 unless given), with `coins`.
inline void SaveRecord(std::vector<FighterData> fighters, int coins) {
    // Fields not set here keep PlayerData's defaults, and the save replaces the record as a whole.
    PlayerData data;
    data.TotalCoins = coins;
    data.ListUnlockedFighter = std::move(fighters);
    PlayerDataHandler::SaveData(data);
}

// The fighter scene opened for a record, with a coin count that has settled.
class FighterTestBase : public HomeTestBase {
protected:
    void OpenWith(std::vector<FighterData> fighters, int coins) {
        // The record has to be in place before the scene loads, as the scene builds its list from
        // it.
        SaveRecord(std::move(fighters), coins);
        ASSERT_TRUE(OpenFighter());
        view = FighterView();
        driver = FindFighterManager();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(driver, nullptr);
        // Fifty frames are a little over 0.8 s.
        engine::Runtime::StepFrames(50, frame);  // the fade-in and the first camera move end
    }

    // Both pointers are null until OpenWith has run and belong to the scene it opened; loading
    // another scene leaves them stale.
    FighterViewController* view = nullptr;
    FighterManager* driver = nullptr;
};

// Level 1 is what a fighter has when it is given, so these two stand for fresh grants in the
// expected lists.
inline const FighterData Handgun{"Player_Handgun_Soldier_0", FighterID::Hangun_Soldier, 1};
inline const FighterData Tank{"Player_Tank_Vehicle_0", FighterID::Tank_Vehicle, 1};

}  // namespace Varnholt::HomeTest
