#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "battle/BattleViews.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Http.h"
#include "engine/Input.h"
#include "engine/Loop.h"
#include "engine/PlatformSdk.h"
#include "engine/PlayerPrefs.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "foundation/CoinManager.h"
#include "foundation/CoreArchitecture.h"
#include "foundation/DailyRewardConfiguration.h"
#include "foundation/PlayerDataHandler.h"
#include "foundation/ServicesManager.h"
#include "foundation/SoundManager.h"
#include "interface/scenes/LoadingManager.h"
#include "interface/views/BaseViewController.h"
#include "interface/views/EndGameViewController.h"
#include "interface/views/FighterViewController.h"
#include "interface/views/HomeViewController.h"
#include "interface/views/IngameViewController.h"
#include "interface/views/LoadingViewController.h"
#include "interface/views/ReviveViewController.h"
#include "interface/views/ViewManager.h"
#include "platform/DailyRewardManager.h"
#include "platform/LeaderboardManager.h"
#include "platform/login/ILoginUtils.h"
#include "platform/login/TapSDKUtils.h"

namespace Varnholt::MenuTest {

inline constexpr float frame = 1.0f / 60.0f;
inline constexpr std::int64_t localOffset = 8 * 3600;  // the phone is at UTC+8

// Unix seconds of a local date and time on the test phone.
inline std::int64_t Local(int year, int month, int day, int hour, int minute, int second) {
    return engine::CivilTime::DaysFromDate(year, month, day) * 86400 + hour * 3600 + minute * 60 + second -
           localOffset;
}

// Everything the two menus touch, back to a fresh start.
inline void ResetAll() {
    engine::Http::Shutdown();
    engine::PlatformSdk::ResetForTests();
    engine::Runtime::Reset();
    engine::Input::Reset();
    engine::Settings::Reset();
    engine::Clock::Reset();
    engine::PlayerPrefs::ResetForTests();
    engine::Screen::SetSize(engine::Screen::defaultWidth, engine::Screen::defaultHeight);
    PlayerDataHandler::ResetForTests();
    CoreArchitecture::ResetForTests();
    TapSDKUtils::ResetForTests();
    ServicesManager::ResetForTests();
    ViewManager::ResetForTests();
    LoadingManager::ResetForTests();
    BattleViews::ResetForTests();
}

// Answers every platform call at once, so the view manager starts without the SDK stand-in.
class QuietLogin : public ILoginUtils {
public:
    void InitSDK() override {}
    std::shared_ptr<engine::Task<bool>> Login() override { return Done(true); }
    std::shared_ptr<engine::Task<engine::PlatformAccessToken>> GetAccessToken() override {
        auto task = engine::Task<engine::PlatformAccessToken>::Create();
        task->SetResult({});
        return task;
    }
    std::shared_ptr<engine::Task<bool>> CheckLoginStateAndUserData() override { return Done(true); }
    void Logout() override {}

private:
    static std::shared_ptr<engine::Task<bool>> Done(bool value) {
        auto task = engine::Task<bool>::Create();
        task->SetResult(value);
        return task;
    }
};

// The views other than the two menus, as bare views that only (de)activate.
class BareView : public BaseViewController {
public:
    void OnClose() override { Owner().SetActive(false); }
};

inline void RegisterBareViews() {
    const char* names[] = {HomeViewController::TemplateName,    LoadingViewController::TemplateName,
                           IngameViewController::TemplateName,  ReviveViewController::TemplateName,
                           EndGameViewController::TemplateName, FighterViewController::TemplateName};
    for (const char* name : names)
        engine::Templates::Register(name, [](engine::GameObject& root) { root.AddComponent<BareView>(); });
}

// The service object as the scene wires it, with the shipped reward days and coin settings.
struct Services {
    SoundManager* sound = nullptr;
    CoinManager* coins = nullptr;
    DailyRewardManager* dailyReward = nullptr;
    LeaderboardManager* leaderboard = nullptr;
};

inline Services CreateServices() {
    engine::GameObject* object = engine::GameObject::Create("ServicesManager");
    Services services;
    auto* soundSource = object->AddComponent<engine::AudioSource>();
    auto* musicSource = object->AddComponent<engine::AudioSource>();
    soundSource->playOnAwake = false;
    musicSource->playOnAwake = false;
    services.sound = object->AddComponent<SoundManager>();
    services.sound->Configure(soundSource, musicSource, SoundClips::LoadFromResources());
    services.coins = object->AddComponent<CoinManager>();
    if (auto settings = engine::Resources::Load<CoinSettings>(CoinSettings::AssetName))
        services.coins->Configure(*settings);
    services.dailyReward = object->AddComponent<DailyRewardManager>();
    if (auto days = engine::Resources::Load<DailyRewardConfigurations>(DailyRewardConfigurations::AssetName))
        services.dailyReward->SetDailyRewardConfigurations(days->ListDailyRewardConfiguration());
    services.leaderboard = object->AddComponent<LeaderboardManager>();
    object->AddComponent<ServicesManager>()->SetServices({.soundManager = services.sound,
                                                          .coinManager = services.coins,
                                                          .dailyRewardManager = services.dailyReward,
                                                          .leaderboardManager = services.leaderboard});
    return services;
}

// A fresh engine with the phone's clock at `now`, the services, and a view manager whose two
// menus are the real ones.
class MenuTestBase : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        engine::Debug::SetConsoleLevel(engine::LogLevel::Warning);
        engine::Clock::SetFixedLocalOffset(localOffset);
        engine::Clock::SetUtcNow([this] { return now; });
        CoreArchitecture::Interface().RegisterUtility<ILoginUtils>(std::make_shared<QuietLogin>());
    }
    void TearDown() override {
        ResetAll();
        engine::Debug::SetConsoleLevel(engine::LogLevel::Info);
    }

    // Call after the test has saved what the services read at their start.
    void CreateGame() {
        services = CreateServices();
        RegisterBareViews();
        views = ViewManager::PlaceInScene()->GetComponent<ViewManager>();
        engine::Runtime::Step(frame);
    }

    // A tap (press and release in one frame) on the middle of a widget, through the event system.
    static void Tap(engine::Component* widget) {
        engine::Canvas::ForceUpdateCanvases();
        glm::vec2 point = widget->Owner().GetComponent<engine::RectTransform>()->ScreenRect().Center();
        engine::Input::InjectPointer(point, true);
        engine::Input::InjectPointer(point, false);
        engine::Runtime::Step(frame);
    }

    std::int64_t now = Local(2024, 5, 1, 12, 0, 0);
    Services services;
    ViewManager* views = nullptr;
};

// Waits (on the wall clock, bounded) until every HTTP answer reached the main thread, then runs
// frames so the callbacks and the routines waiting for them run.
inline bool SettleHttp(double wallSeconds = 10) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (engine::Http::PendingCount() > 0) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    engine::Runtime::StepFrames(2, frame);
    return true;
}

}  // namespace Varnholt::MenuTest
