#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleViews.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/PlatformSdk.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "foundation/CoreArchitecture.h"
#include "foundation/PlayerDataHandler.h"
#include "interface/scenes/LoadingManager.h"
#include "interface/views/ViewManager.h"
#include "platform/login/ILoginUtils.h"
#include "platform/login/TapSDKUtils.h"
#include "support/ListeningServer.h"

namespace Varnholt::FrameTest {

inline constexpr float frame = 1.0f / 60.0f;

// Puts the engine, the platform stand-ins and every singleton the views touch back to a fresh start.
inline void ResetAll() {
    engine::PlatformSdk::ResetForTests();
    engine::Runtime::Reset();
    engine::Settings::Reset();
    engine::PlayerPrefs::ResetForTests();
    // A test that needs another screen shape has to set it after the base SetUp, or this line puts
    // the default size back.
    engine::Screen::SetSize(engine::Screen::defaultWidth, engine::Screen::defaultHeight);
    PlayerDataHandler::ResetForTests();
    CoreArchitecture::ResetForTests();
    TapSDKUtils::ResetForTests();
    ViewManager::ResetForTests();
    LoadingManager::ResetForTests();
    BattleViews::ResetForTests();
}

// Counts the platform calls the view manager makes; answers every task at once.
class CountingLogin : public ILoginUtils {
public:
    void InitSDK() override { calls.push_back("InitSDK"); }
    std::shared_ptr<engine::Task<bool>> Login() override {
        calls.push_back("Login");
        auto task = engine::Task<bool>::Create();
        // The result is set before the task is returned, so whoever receives it finds it already
        // finished and no frame is spent waiting for a platform.
        task->SetResult(true);
        return task;
    }
    std::shared_ptr<engine::Task<engine::PlatformAccessToken>> GetAccessToken() override {
        calls.push_back("GetAccessToken");
        auto task = engine::Task<engine::PlatformAccessToken>::Create();
        task->SetResult({});
        return task;
    }
    std::shared_ptr<engine::Task<bool>> CheckLoginStateAndUserData() override {
        calls.push_back("CheckLoginStateAndUserData");
        auto task = engine::Task<bool>::Create();
        task->SetResult(true);
        return task;
    }
    void Logout() override { calls.push_back("Logout"); }

    // Method names in call order, with repeats kept.
    std::vector<std::string> calls;
};

// Replaces the architecture's login utility with a counting one.
inline std::shared_ptr<CountingLogin> InstallCountingLogin() {
    auto login = std::make_shared<CountingLogin>();
    // The architecture and the caller share one object, so calls made through the interface show
    // up in the caller's list.
    CoreArchitecture::Interface().RegisterUtility<ILoginUtils>(login);
    return login;
}

class FrameTestBase : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        // ResetAll does not set the console level itself, so it is raised here and put back in
        // TearDown.
        engine::Debug::SetConsoleLevel(engine::LogLevel::Warning);
    }
    void TearDown() override {
        ResetAll();
        engine::Debug::SetConsoleLevel(engine::LogLevel::Info);
    }
};

}  // namespace Varnholt::FrameTest
