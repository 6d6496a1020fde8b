#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "engine/AdNetwork.h"
#include "engine/AdSdk.h"
#include "engine/Behaviour.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Http.h"
#include "engine/Loop.h"
#include "engine/PlatformSdk.h"
#include "engine/PlayerPrefs.h"
#include "engine/Settings.h"
#include "foundation/CoreArchitecture.h"
#include "foundation/PlayerDataHandler.h"
#include "platform/ads/TapAdUtils.h"
#include "platform/gift/TapGiftUtils.h"
#include "platform/login/TapSDKUtils.h"

namespace Varnholt::testing {

inline constexpr float frame = 1.0f / 60.0f;

// Puts every platform service, its stand-in and the engine back to a fresh start.
inline void ResetPlatform() {
    engine::PlatformSdk::ResetForTests();
    engine::AdSdk::ResetForTests();
    engine::AdNetwork::ResetForTests();
    engine::Http::Shutdown();
    engine::Runtime::Reset();
    engine::Settings::Reset();
    engine::Clock::Reset();
    engine::PlayerPrefs::ResetForTests();
    PlayerDataHandler::ResetForTests();
    CoreArchitecture::ResetForTests();
    TapSDKUtils::ResetForTests();
    TapGiftUtils::ResetForTests();
    TapAdUtils::ResetForTests();
}

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override { ResetPlatform(); }
    void TearDown() override { ResetPlatform(); }
};

// Lets every SDK stand-in send what it was asked for and the main thread take it in, a few hops
// deep (a continuation may ask the SDK again). The SDK threads run on their own; this only
// waits for them, it does not sleep.
inline void SettleSdks(int hops = 6) {
    for (int i = 0; i < hops; i++) {
        engine::PlatformSdk::WaitIdle();
        engine::AdSdk::WaitIdle();
        engine::AdNetwork::WaitIdle();
        engine::Runtime::Step(frame);
    }
}

// Waits (on the wall clock, bounded) until every HTTP answer reached the main thread, then runs
// one frame so the callbacks run.
inline bool WaitForHttp(double wallSeconds = 10) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (engine::Http::PendingCount() > 0) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    engine::Runtime::Step(frame);
    return true;
}

// A component to start routines on, as a view would.
class RoutineHost : public engine::Behaviour {};

inline RoutineHost* MakeHost(const char* name = "Host") {
    return engine::GameObject::Create(name)->AddComponent<RoutineHost>();
}

}  // namespace Varnholt::testing
