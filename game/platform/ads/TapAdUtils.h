#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "engine/AdSdk.h"

namespace Varnholt {

// Talks to the platform's ad SDK: initialises it, loads a rewarded video, plays it once loaded and
// passes the reward verdict on. The SDK calls back from a thread of its own; every callback is
// handed to the main thread before it touches anything of the game.
class TapAdUtils {
public:
    static TapAdUtils& Instance();
    // The thread that created the instance: the main thread.
    static std::thread::id MainThreadId();
    // Placement ids of the rewarded videos (settings ad_landscape_reward_id, ad_portrait_reward_id).
    static std::int64_t LandscapeRewardId();
    static std::int64_t PortraitRewardId();

    void Init();
    void RequestPermission();
    // Returns at once: initialises the SDK on demand, then loads; the video plays when loaded.
    void LoadRewardVideoAd(bool horizontal);
    // Shows the loaded video (the load listener calls this).
    void PlayRewardVideoAd();

    // The video of the last request, or none.
    const std::shared_ptr<engine::RewardVideoAd>& CurrentAd() const { return _tapRewardAd; }
    // True from a show until that video closes or fails.
    bool IsVideoShowing() const { return showingAd != nullptr; }

    static void ResetForTests();

private:
    class LoadListener;
    class InteractionListener;

    TapAdUtils();
    void WaitForInitialisation(bool horizontal, std::uint64_t request);
    void CreateAndLoad(bool horizontal);
    void OnLoaded(const std::shared_ptr<engine::RewardVideoAd>& ad);
    void OnVideoEnded(const std::shared_ptr<engine::RewardVideoAd>& ad);

    std::shared_ptr<engine::RewardVideoAd> _tapRewardAd;
    std::shared_ptr<engine::RewardVideoAd> showingAd;
    std::uint64_t requestCount = 0;
};

}  // namespace Varnholt
