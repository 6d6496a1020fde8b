/*
 * Declares the calls and listeners of an ad network that answers later, from a thread of its own.
 * Initialize, Load and Show take a listener, which may be null, and report through it; banners
 * have none and are polled instead. The last group of methods reads back what was requested, waits
 * for pending callbacks and resets the state between tests.
 */
#pragma once

#include <memory>
#include <string>

namespace engine {

enum class AdNetworkBannerPosition {
    TOP_LEFT,
    TOP_CENTER,
    TOP_RIGHT,
    BOTTOM_LEFT,
    BOTTOM_CENTER,
    BOTTOM_RIGHT,
    CENTER
};
// A scripted failure and an empty game id both arrive as INTERNAL_ERROR.
enum class AdNetworkInitializationError { UNKNOWN, INTERNAL_ERROR, INVALID_ARGUMENT, AD_BLOCKER_DETECTED };
enum class AdNetworkLoadError {
    UNKNOWN,
    INITIALIZE_FAILED,
    INTERNAL_ERROR,
    INVALID_ARGUMENT,
    NO_FILL,
    TIMEOUT
};
// Showing before initialisation gives NOT_READY, not NOT_INITIALIZED.
enum class AdNetworkShowError { UNKNOWN, NOT_INITIALIZED, NOT_READY, VIDEO_PLAYER_ERROR, NO_CONNECTION };
enum class AdNetworkShowCompletionState { SKIPPED, COMPLETED, UNKNOWN };

// Callbacks of the second ad network; all of them arrive on the network's own thread.
class AdNetworkInitializationListener {
public:
    virtual ~AdNetworkInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(AdNetworkInitializationError error, const std::string& message) = 0;
};

// One Load brings exactly one of these two calls.
class AdNetworkLoadListener {
public:
    virtual ~AdNetworkLoadListener() = default;
    virtual void OnAdLoaded(const std::string& placementId) = 0;
    virtual void OnAdFailedToLoad(const std::string& placementId, AdNetworkLoadError error,
                                  const std::string& message) = 0;
};

// A show sends either OnAdShowFailure alone, or OnAdShowStart followed by OnAdShowComplete.
class AdNetworkShowListener {
public:
    virtual ~AdNetworkShowListener() = default;
    virtual void OnAdShowFailure(const std::string& placementId, AdNetworkShowError error,
                                 const std::string& message) = 0;
    virtual void OnAdShowStart(const std::string& placementId) = 0;
    // Show does not send this, but a listener must still define it.
    virtual void OnAdShowClick(const std::string& placementId) = 0;
    // Also called for a skipped ad, so look at the state before granting a reward.
    virtual void OnAdShowComplete(const std::string& placementId, AdNetworkShowCompletionState state) = 0;
};

// Stand-in for the second advertising network. Scripted by the settings:
// sdk_ad_network_init_failures (attempts that fail before one succeeds), sdk_ad_network_load
// ("loaded" or "failed"), sdk_ad_network_show ("completed", "skipped" or "failed") and
// sdk_ad_network_banner_loads (banner load requests needed before a banner is loaded).
class AdNetwork {
public:
    // The shared pointer keeps the listener alive until its callback has run.
    static void Initialize(const std::string& gameId, bool testMode,
                           std::shared_ptr<AdNetworkInitializationListener> listener);
    static bool IsInitialized();
    static void Load(const std::string& placementId, std::shared_ptr<AdNetworkLoadListener> listener);
    static void Show(const std::string& placementId, std::shared_ptr<AdNetworkShowListener> listener);

    struct Banner {
        static void Load(const std::string& placementId);
        // Turns true some time after a Load, from the network's thread, and stays true until a
        // reset.
        static bool IsLoaded();
        static void SetPosition(AdNetworkBannerPosition position);
        static void Show(const std::string& placementId);
        static void Hide();
    };

    // Stand-in side.
    static std::string LastGameId();
    static bool LastTestMode();
    // Counts attempts, failed ones included.
    static int InitializeCount();
    static int LoadCount(const std::string& placementId);
    static int BannerLoadCount();
    static bool BannerShowing();
    static std::string BannerShownId();
    static AdNetworkBannerPosition BannerPosition();
    // Blocks until the posted callbacks have run; called from inside a callback, it returns at
    // once.
    static void WaitIdle();
    static void ResetForTests();
};

}  // namespace engine
