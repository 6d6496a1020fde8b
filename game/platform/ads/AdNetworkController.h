#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/AdNetwork.h"
#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "foundation/CoreArchitecture.h"

namespace Varnholt {

// Drives the second ad network: initialisation, preloading of its placements and the banner.
// The network calls back from its own thread; each callback is handed to the main thread and
// reaches this component there, and only while it exists.
class AdNetworkController : public engine::Behaviour, public CoreController {
public:
    // A failed initialisation or load is tried again after this much game time, not at once.
    static constexpr float RetrySeconds = 5.0f;
    static constexpr float BannerLoadIntervalSeconds = 5.0f;

    AdNetworkController();
    ~AdNetworkController() override;

    std::string androidGameID;
    std::string androidBannerID;
    engine::AdNetworkBannerPosition bannerPosition = engine::AdNetworkBannerPosition::BOTTOM_CENTER;
    std::string androidInterstitialID;
    std::string androidRewardedID;

    const std::string& GameID() const { return androidGameID; }
    const std::string& BannerID() const { return androidBannerID; }
    const std::string& InterstitialID() const { return androidInterstitialID; }
    const std::string& RewardedID() const { return androidRewardedID; }
    bool IsInterstitialAdReady() const { return isInterstitialAdReady; }
    bool IsRewardedAdReady() const { return isRewardedVideoAdReady; }

    void Start() override;
    void OnDestroy() override;

    // The network's callbacks, on the main thread.
    void OnInitializationComplete();
    void OnInitializationFailed(engine::AdNetworkInitializationError error, const std::string& message);
    void OnAdLoaded(const std::string& placementId);
    void OnAdFailedToLoad(const std::string& placementId, engine::AdNetworkLoadError error,
                          const std::string& message);
    void OnAdShowFailure(const std::string& placementId, engine::AdNetworkShowError error,
                         const std::string& message);
    void OnAdShowStart(const std::string& placementId);
    void OnAdShowClick(const std::string& placementId);
    void OnAdShowComplete(const std::string& placementId, engine::AdNetworkShowCompletionState state);

    void ShowBannerAd(float delay);
    engine::Routine CRShowBannerAd(float delay);
    void HideBannerAd();
    void ShowInterstitialAd(float delay);
    void ShowRewardedAd(float delay);

private:
    class Callbacks;

    void Initialize();
    void LoadAll();
    void Load(const std::string& placementId);
    engine::Routine CRRetryInitialize();
    engine::Routine CRRetryLoads();
    engine::Routine CRShowInterstitial(float delay);
    engine::Routine CRShowRewardedAd(float delay);

    // Written from callbacks; atomic so a reader on any thread sees a whole value.
    std::atomic<bool> isInterstitialAdReady{false};
    std::atomic<bool> isRewardedVideoAdReady{false};
    bool initializeRetryPending = false;
    bool loadRetryPending = false;
    std::shared_ptr<Callbacks> callbacks;
};

}  // namespace Varnholt
