#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "foundation/Enums.h"

namespace Varnholt {

class AdmobController;
class AdNetworkController;

enum class BannerAdType : std::int32_t { NONE = 0, ADMOB = 1, AD_NETWORK = 2 };
enum class InterstitialAdType : std::int32_t { AD_NETWORK = 0, ADMOB = 1 };
enum class RewardedAdType : std::int32_t { AD_NETWORK = 0, ADMOB = 1 };
enum class RewardedAdTarget : std::int32_t { GET_FREE_COINS = 0, GET_DOUBLE_COIN = 1, REVIVE_PLAYER = 2 };

// When to show an interstitial: on every n-th entry into a level state, after a delay.
class InterstitialAdConfiguration {
public:
    IngameState IngameStateWhenShowingAd() const { return ingameStateWhenShowingAd; }
    int IngameStateAmountWhenShowingAd() const { return ingameStateAmountWhenShowingAd; }
    float DelayTimeWhenShowingAd() const { return delayTimeWhenShowingAd; }
    const std::vector<InterstitialAdType>& ListInterstitialAdType() const { return listInterstitialAdType; }

    IngameState ingameStateWhenShowingAd = IngameState::Ingame_CompleteLevel;
    int ingameStateAmountWhenShowingAd = 3;                  // [Limit: >= 1]
    float delayTimeWhenShowingAd = 2;                        // seconds [Limit: >= 0]
    std::vector<InterstitialAdType> listInterstitialAdType;  // networks to try, in order
};

// Picks which network shows the banner, the interstitials and the rewarded ads, from the
// designers' settings. A rewarded result reaches the frame loop through two atomic flags.
class AdManager : public engine::Behaviour {
public:
    BannerAdType bannerAdType = BannerAdType::NONE;
    float delayTimeWhenShowingBannerAd = 0.5f;  // seconds [Limit: >= 0]
    std::vector<InterstitialAdConfiguration> listInterstitialAdConfiguration;
    float delayTimeWhenShowingRewardedAd = 0.25f;  // seconds [Limit: >= 0]
    float delayTimeWhenRewardingCoins = 0.5f;      // seconds [Limit: >= 0]
    std::vector<RewardedAdType> listRewardedAdType;
    AdmobController* admobController = nullptr;          // scene reference
    AdNetworkController* adNetworkController = nullptr;  // scene reference
    std::vector<int> listIngameStateAmount;              // one countdown per interstitial configuration
    RewardedAdType readyAdType = RewardedAdType::AD_NETWORK;
    RewardedAdTarget rewardedAdTarget = RewardedAdTarget::GET_FREE_COINS;

    void OnEnable() override {}
    void Start() override;
    void Update() override;
    void OnDisable() override {}

    void IngameManager_IngameStateChanged(IngameState state);
    bool IsRewardedAdReady();
    void ShowRewardedAd(RewardedAdTarget target);
    // Any thread: the result is applied by the next Update.
    void OnRewardedAdClosed(bool isCompleted);

private:
    void ApplyRewardedResult(bool rewarded);

    std::atomic<bool> isCalledback{false};
    std::atomic<bool> isRewarded{false};
};

}  // namespace Varnholt
