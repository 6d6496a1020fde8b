/*
 * Routes ads to the two network controllers and turns rewarded results into coins, a revive or a
 * game over. Start fills one countdown per interstitial configuration and starts the chosen
 * banner; level state changes run those countdowns down. For rewarded ads, IsRewardedAdReady picks
 * the network, and ShowRewardedAd stores the target and uses that pick. The result comes back
 * through OnRewardedAdClosed, and the next Update applies it to the stored target.
 */
#include "platform/ads/AdManager.h"

#include "battle/BattleViews.h"
#include "foundation/CoinManager.h"
#include "foundation/ServicesManager.h"
#include "platform/ads/AdNetworkController.h"
#include "platform/ads/AdmobController.h"

namespace Varnholt {

void AdManager::Start() {
    for (const InterstitialAdConfiguration& configuration : listInterstitialAdConfiguration)
        listIngameStateAmount.push_back(configuration.IngameStateAmountWhenShowingAd());

    switch (bannerAdType) {
        case BannerAdType::ADMOB:
            if (admobController) admobController->ShowBannerAd(delayTimeWhenShowingBannerAd);
            break;
        case BannerAdType::AD_NETWORK:
            if (adNetworkController)
                adNetworkController->StartRoutine(
                    adNetworkController->CRShowBannerAd(delayTimeWhenShowingBannerAd));
            break;
        case BannerAdType::NONE:
            break;
    }
}

void AdManager::Update() {
    // The exchange takes the report and lowers the flag in one step. Its acquire pairs with the
    // release store in OnRewardedAdClosed, which makes the isRewarded value written before that
    // store visible here.
    if (!isCalledback.exchange(false, std::memory_order_acquire)) return;
    ApplyRewardedResult(isRewarded.load(std::memory_order_relaxed));
}

void AdManager::OnRewardedAdClosed(bool isCompleted) {
    // The result must be stored before the flag is raised; the other way round, Update could see
    // the flag and read an old result.
    isRewarded.store(isCompleted, std::memory_order_relaxed);
    isCalledback.store(true, std::memory_order_release);
}

void AdManager::ApplyRewardedResult(bool rewarded) {
    ServicesManager* services = ServicesManager::Instance();
    CoinManager* coins = services ? services->CoinManager() : nullptr;
    ILevelFlow* ingame = CurrentLevelFlow();
    if (rewarded) {
        switch (rewardedAdTarget) {
            case RewardedAdTarget::GET_FREE_COINS:
                if (coins) coins->AddTotalCoins(coins->GetRewardedCoins(), delayTimeWhenRewardingCoins);
                break;
            case RewardedAdTarget::GET_DOUBLE_COIN:
                if (coins) coins->AddCollectedCoins(coins->CollectedCoins(), delayTimeWhenRewardingCoins);
                break;
            case RewardedAdTarget::REVIVE_PLAYER:
                if (ingame) ingame->SetContinueGame();
                break;
        }
    } else if (rewardedAdTarget == RewardedAdTarget::REVIVE_PLAYER) {
        // A revive ad that earned no reward ends the game; the coin targets have nothing to undo.
        if (ingame) ingame->GameOver();
    }
}

void AdManager::IngameManager_IngameStateChanged(IngameState state) {
    // Stopping at the shorter list means nothing is counted until Start has filled the countdowns.
    for (std::size_t i = 0; i < listInterstitialAdConfiguration.size() && i < listIngameStateAmount.size();
         i++) {
        const InterstitialAdConfiguration& configuration = listInterstitialAdConfiguration[i];
        if (configuration.IngameStateWhenShowingAd() != state) continue;
        // With an amount of 3 the countdown goes 2, 1, 0, so the third entry into the state gets
        // past this line. The refill below comes before the networks are tried: if none is ready,
        // that turn is spent and the next try is three entries later.
        if (--listIngameStateAmount[i] > 0) continue;
        listIngameStateAmount[i] = configuration.IngameStateAmountWhenShowingAd();
        for (InterstitialAdType network : configuration.ListInterstitialAdType()) {
            if (network == InterstitialAdType::AD_NETWORK && adNetworkController &&
                adNetworkController->IsInterstitialAdReady()) {
                adNetworkController->ShowInterstitialAd(configuration.DelayTimeWhenShowingAd());
                break;
            }
            if (network == InterstitialAdType::ADMOB && admobController &&
                admobController->IsInterstitialAdReady()) {
                admobController->ShowInterstitialAd(configuration.DelayTimeWhenShowingAd());
                break;
            }
        }
    }
}

bool AdManager::IsRewardedAdReady() {
    for (RewardedAdType network : listRewardedAdType) {
        bool ready = network == RewardedAdType::AD_NETWORK
                         ? adNetworkController && adNetworkController->IsRewardedAdReady()
                         : admobController && admobController->IsRewardedAdReady();
        if (ready) {
            // The pick is remembered for ShowRewardedAd, so this query also changes state. When no
            // network is ready, the previous pick stays.
            readyAdType = network;
            return true;
        }
    }
    return false;
}

// Readiness is not tested here; call IsRewardedAdReady first so that readyAdType is current.
void AdManager::ShowRewardedAd(RewardedAdTarget target) {
    rewardedAdTarget = target;
    if (readyAdType == RewardedAdType::ADMOB) {
        if (admobController) admobController->ShowRewardedAd(delayTimeWhenShowingRewardedAd);
    } else if (adNetworkController) {
        adNetworkController->ShowRewardedAd(delayTimeWhenShowingRewardedAd);
    }
}

}  // namespace Varnholt
