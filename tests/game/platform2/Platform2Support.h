#pragma once

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>
#include <unistd.h>

#include "battle/BattleViews.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Http.h"
#include "engine/LocalNotifications.h"
#include "engine/Loop.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "engine/ShareSheet.h"
#include "foundation/DailyRewardConfiguration.h"
#include "foundation/PlayerDataHandler.h"
#include "foundation/ServicesManager.h"
#include "platform/DailyRewardManager.h"
#include "platform/LeaderboardManager.h"
#include "platform/NotificationManager.h"
#include "platform/ShareManager.h"
#include "platform/gift/TapGiftUtils.h"
#include "platform/login/TapSDKUtils.h"

namespace Varnholt::platform2 {

inline constexpr float frame = 1.0f / 60.0f;
inline constexpr std::int64_t localOffset = 8 * 3600;  // the phone is at UTC+8

// Unix seconds of a local date and time on the test phone.
inline std::int64_t Local(int year, int month, int day, int hour, int minute, int second) {
    return engine::CivilTime::DaysFromDate(year, month, day) * 86400 + hour * 3600 + minute * 60 + second -
           localOffset;
}

// The data folder of this test process, so no test touches the player's own files.
inline std::filesystem::path DataFolder() {
    return std::filesystem::temp_directory_path() / ("varnholt-platform2-" + std::to_string(::getpid()));
}

// Everything these services touch, back to a fresh start; the device clock stands at `now`.
inline void ResetAll() {
    setenv("VARNHOLT_DATA_DIR", DataFolder().c_str(), 1);
    engine::Http::Shutdown();
    engine::Runtime::Reset();
    engine::Settings::Reset();
    engine::Clock::Reset();
    engine::PlayerPrefs::ResetForTests();
    engine::LocalNotifications::ResetForTests();
    engine::ShareSheet::ResetForTests();
    engine::Device::ResetForTests();
    PlayerDataHandler::ResetForTests();
    TapSDKUtils::ResetForTests();
    TapGiftUtils::ResetForTests();
    ServicesManager::ResetForTests();
    BattleViews::ResetForTests();
}

// The device (and so, with no server time known, the server) clock, set by the test.
class ClockedTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        engine::Clock::SetFixedLocalOffset(localOffset);
        engine::Clock::SetUtcNow([this] { return now; });
    }
    void TearDown() override {
        ResetAll();
        std::error_code error;
        std::filesystem::remove_all(DataFolder(), error);
    }

    std::int64_t now = Local(2024, 5, 1, 12, 0, 0);
};

// The six-service object as the scene wires it, with the shipped reward days.
struct Services {
    DailyRewardManager* dailyReward = nullptr;
    LeaderboardManager* leaderboard = nullptr;
    NotificationManager* notification = nullptr;
    ShareManager* share = nullptr;
};

inline Services CreateServices() {
    engine::GameObject* object = engine::GameObject::Create("ServicesManager");
    Services services;
    services.dailyReward = object->AddComponent<DailyRewardManager>();
    if (auto days = engine::Resources::Load<DailyRewardConfigurations>(DailyRewardConfigurations::AssetName))
        services.dailyReward->SetDailyRewardConfigurations(days->ListDailyRewardConfiguration());
    services.leaderboard = object->AddComponent<LeaderboardManager>();
    services.notification = object->AddComponent<NotificationManager>();
    services.share = object->AddComponent<ShareManager>();
    object->AddComponent<ServicesManager>()->SetServices({.shareManager = services.share,
                                                          .dailyRewardManager = services.dailyReward,
                                                          .leaderboardManager = services.leaderboard,
                                                          .notificationManager = services.notification});
    return services;
}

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

}  // namespace Varnholt::platform2
