/*
 * Keeps one interstitial and one rewarded placement loaded, shows them on request, and polls for a
 * banner. Start initialises the network, whose success triggers the loads, and each successful
 * load raises a ready flag that AdManager reads. The network talks to a separately owned listener,
 * which posts its calls to the main thread, where the methods here handle them. A finished show
 * requests its placement again, and a rewarded one first reports its result to the ad utility.
 * Failed initialisations and loads are retried after a wait, with a pending flag for each kind so
 * that waits do not stack.
 */
#include "platform/ads/AdNetworkController.h"

#include "engine/MainThread.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "platform/ads/IAdUtilsForNetworkOrGoogle.h"

namespace Varnholt {

// The listener the network holds. It outlives the component if it must, and forwards a callback
// only while its component is alive; both the forwarding and the check run on the main thread.
class AdNetworkController::Callbacks : public engine::AdNetworkInitializationListener,
                                       public engine::AdNetworkLoadListener,
                                       public engine::AdNetworkShowListener,
                                       public std::enable_shared_from_this<Callbacks> {
public:
    explicit Callbacks(AdNetworkController* owner) : owner(owner) {}
    AdNetworkController* owner;  // main thread only; cleared when the component goes

    void OnInitializationComplete() override {
        Forward([](AdNetworkController& controller) { controller.OnInitializationComplete(); });
    }
    void OnInitializationFailed(engine::AdNetworkInitializationError error,
                                const std::string& message) override {
        // The capture is by copy, because the message reference may not outlive the network's
        // call, while the lambda runs later on the main thread.
        Forward([=](AdNetworkController& controller) { controller.OnInitializationFailed(error, message); });
    }
    void OnAdLoaded(const std::string& placementId) override {
        Forward([=](AdNetworkController& controller) { controller.OnAdLoaded(placementId); });
    }
    void OnAdFailedToLoad(const std::string& placementId, engine::AdNetworkLoadError error,
                          const std::string& message) override {
        Forward([=](AdNetworkController& controller) {
            controller.OnAdFailedToLoad(placementId, error, message);
        });
    }
    void OnAdShowFailure(const std::string& placementId, engine::AdNetworkShowError error,
                         const std::string& message) override {
        Forward([=](AdNetworkController& controller) {
            controller.OnAdShowFailure(placementId, error, message);
        });
    }
    void OnAdShowStart(const std::string& placementId) override {
        Forward([=](AdNetworkController& controller) { controller.OnAdShowStart(placementId); });
    }
    void OnAdShowClick(const std::string& placementId) override {
        Forward([=](AdNetworkController& controller) { controller.OnAdShowClick(placementId); });
    }
    void OnAdShowComplete(const std::string& placementId,
                          engine::AdNetworkShowCompletionState state) override {
        Forward([=](AdNetworkController& controller) { controller.OnAdShowComplete(placementId, state); });
    }

private:
    template <class Call>
    void Forward(Call call) {
        // The shared pointer in the lambda keeps this listener alive until the posted call has
        // run, even if the component has released its own reference. The owner is tested inside
        // the lambda and not before posting, because the component can go away in between and
        // owner may be touched on the main thread only.
        engine::MainThread::Post([self = shared_from_this(), call] {
            // Destroy takes effect at the frame's end; an answer arriving in between is already too late.
            if (self->owner && !self->owner->Owner().IsDestroyed()) call(*self->owner);
        });
    }
};

// The listener receives this while the object is still being built; its constructor merely stores
// the pointer and calls nothing on it. It has to be owned by a shared_ptr, since Forward uses
// shared_from_this.
AdNetworkController::AdNetworkController()
    : androidGameID(engine::Settings::Get("ad_network_game_id", "")),
      androidBannerID(engine::Settings::Get("ad_network_banner_id", "Banner_Android")),
      androidInterstitialID(engine::Settings::Get("ad_network_interstitial_id", "Interstitial_Android")),
      androidRewardedID(engine::Settings::Get("ad_network_rewarded_id", "Rewarded_Android")),
      callbacks(std::make_shared<Callbacks>(this)) {}

// Covers a component destroyed without OnDestroy having run. The network may still hold the
// listener afterwards, so the pointer must not be left dangling.
AdNetworkController::~AdNetworkController() {
    callbacks->owner = nullptr;
}

void AdNetworkController::OnDestroy() {
    // From here on callbacks are dropped, including those already posted but not yet run.
    callbacks->owner = nullptr;
}

void AdNetworkController::Start() {
    isInterstitialAdReady = false;
    isRewardedVideoAdReady = false;
    Initialize();
}

void AdNetworkController::Initialize() {
    engine::AdNetwork::Initialize(androidGameID, false, callbacks);
}

void AdNetworkController::Load(const std::string& placementId) {
    engine::AdNetwork::Load(placementId, callbacks);
}

void AdNetworkController::LoadAll() {
    Load(androidInterstitialID);
    Load(androidRewardedID);
}

// The first loads wait for this report and are not sent from Start.
void AdNetworkController::OnInitializationComplete() {
    LoadAll();
}

void AdNetworkController::OnInitializationFailed(engine::AdNetworkInitializationError, const std::string&) {
    // Trying again at once would spin as fast as the network can fail.
    if (initializeRetryPending) return;
    initializeRetryPending = true;
    StartRoutine(CRRetryInitialize());
}

engine::Routine AdNetworkController::CRRetryInitialize() {
    co_await engine::WaitForSeconds(RetrySeconds);
    // Lowered before Initialize, so that a failure of the new attempt can start the next wait.
    // Left raised, it would make OnInitializationFailed return early and end the retries.
    initializeRetryPending = false;
    Initialize();
}

void AdNetworkController::OnAdLoaded(const std::string& placementId) {
    // Load is used for two placements, so an id other than the interstitial's is taken as the
    // rewarded one. A third placement would need its own branch here and in OnAdFailedToLoad.
    if (placementId == androidInterstitialID)
        isInterstitialAdReady = true;
    else
        isRewardedVideoAdReady = true;
}

void AdNetworkController::OnAdFailedToLoad(const std::string& placementId, engine::AdNetworkLoadError,
                                           const std::string&) {
    if (placementId == androidInterstitialID)
        isInterstitialAdReady = false;
    else
        isRewardedVideoAdReady = false;
    // Both placements are loaded again, once, after a wait: failures of both at once must not
    // multiply the requests.
    if (loadRetryPending) return;
    // For example, the interstitial fails at 0 s and starts the wait, the rewarded ad fails at 1 s
    // and returns above, and at about 5 s a single LoadAll requests both.
    loadRetryPending = true;
    StartRoutine(CRRetryLoads());
}

engine::Routine AdNetworkController::CRRetryLoads() {
    co_await engine::WaitForSeconds(RetrySeconds);
    loadRetryPending = false;
    LoadAll();
}

void AdNetworkController::OnAdShowFailure(const std::string& placementId, engine::AdNetworkShowError,
                                          const std::string&) {
    isInterstitialAdReady = false;
    isRewardedVideoAdReady = false;
    Load(placementId == androidRewardedID ? androidRewardedID : androidInterstitialID);
}

void AdNetworkController::OnAdShowStart(const std::string&) {}

void AdNetworkController::OnAdShowClick(const std::string&) {}

void AdNetworkController::OnAdShowComplete(const std::string& placementId,
                                           engine::AdNetworkShowCompletionState state) {
    isInterstitialAdReady = false;
    isRewardedVideoAdReady = false;
    if (placementId == androidRewardedID) {
        // COMPLETED is passed on as true and any other state as false. Without a registered
        // utility the result is dropped, but the placement is still loaded again.
        if (auto* utils = GetArchitecture().GetUtility<IAdUtilsForNetworkOrGoogle>())
            utils->OnRewardedAdClosed(state == engine::AdNetworkShowCompletionState::COMPLETED);
        Load(androidRewardedID);
    } else {
        Load(androidInterstitialID);
    }
}

void AdNetworkController::ShowBannerAd(float delay) {
    StartRoutine(CRShowBannerAd(delay));
}

engine::Routine AdNetworkController::CRShowBannerAd(float delay) {
    co_await engine::WaitForSeconds(delay);
    float timer = 0;
    // Polls once a frame until a banner is loaded, with no limit on the tries. The timer starts at
    // zero, so the first request goes out after about 5 seconds of polling and others follow at
    // that interval; at 0.02 s a frame that is about 250 frames. A banner that is already loaded
    // skips the loop.
    while (!engine::AdNetwork::Banner::IsLoaded()) {
        timer += engine::Time::DeltaTime();
        if (timer >= BannerLoadIntervalSeconds) {
            timer = 0;
            engine::AdNetwork::Banner::Load(androidBannerID);
        }
        co_await engine::NextFrame();
    }
    engine::AdNetwork::Banner::SetPosition(bannerPosition);
    engine::AdNetwork::Banner::Show(androidBannerID);
}

void AdNetworkController::HideBannerAd() {
    engine::AdNetwork::Banner::Hide();
}

void AdNetworkController::ShowInterstitialAd(float delay) {
    StartRoutine(CRShowInterstitial(delay));
}

void AdNetworkController::ShowRewardedAd(float delay) {
    StartRoutine(CRShowRewardedAd(delay));
}

engine::Routine AdNetworkController::CRShowInterstitial(float delay) {
    co_await engine::WaitForSeconds(delay);
    // Passing the listener is what brings the outcome back to OnAdShowComplete or OnAdShowFailure.
    // Readiness is not tested here; AdManager asks for it before requesting the ad.
    engine::AdNetwork::Show(androidInterstitialID, callbacks);
}

engine::Routine AdNetworkController::CRShowRewardedAd(float delay) {
    co_await engine::WaitForSeconds(delay);
    engine::AdNetwork::Show(androidRewardedID, callbacks);
}

}  // namespace Varnholt
