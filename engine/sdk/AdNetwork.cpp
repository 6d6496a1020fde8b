/*
 * Plays a scripted ad network: a request takes its outcome from the settings on the caller's
 * thread, then posts a job that tells the listener on the callback thread. The mutex guards the
 * recorded values, while the two atomic flags are set by jobs and read without it. Jobs run one at
 * a time in posting order, so a load posted after a successful initialisation finds the network
 * initialised. Banners have no listener: callers poll the loaded flag before they show one.
 */
#include "engine/AdNetwork.h"

#include <atomic>
#include <map>
#include <mutex>

#include "CallbackThread.h"
#include "detail/EngineState.h"
#include "engine/Settings.h"

namespace engine {
namespace {

struct NetworkState {
    std::mutex mutex;
    std::string gameId;
    bool testMode = false;
    int initializeCount = 0;
    int failuresLeft = -1;  // read from the settings at the first initialisation
    std::map<std::string, int> loadCounts;
    int bannerLoadCount = 0;
    bool bannerShowing = false;
    std::string bannerShownId;
    AdNetworkBannerPosition bannerPosition = AdNetworkBannerPosition::BOTTOM_CENTER;
    std::atomic<bool> initialized{false};
    std::atomic<bool> bannerLoaded{false};
};

// The thread is the last member: it ends first, and the jobs it still runs find the state whole.
struct AdNetworkModule {
    NetworkState state;
    detail::CallbackThread thread;
};

AdNetworkModule& Sdk() {
    return detail::StateOf<AdNetworkModule>(detail::Module::AdNetwork);
}

NetworkState& State() {
    return Sdk().state;
}

detail::CallbackThread& Thread() {
    return Sdk().thread;
}

}  // namespace

void AdNetwork::Initialize(const std::string& gameId, bool testMode,
                           std::shared_ptr<AdNetworkInitializationListener> listener) {
    auto& state = State();
    bool fails;
    {
        std::lock_guard lock(state.mutex);
        state.gameId = gameId;
        state.testMode = testMode;
        state.initializeCount++;
        // With the setting at 2, the first call reads 2, fails and leaves 1, the second fails and
        // leaves 0, and the third succeeds. As 0 is not below 0, the setting is then not read
        // again until a reset.
        if (state.failuresLeft < 0) state.failuresLeft = Settings::GetInt("sdk_ad_network_init_failures", 0);
        // An empty game id fails too, and uses up a scripted failure if one is left.
        fails = state.failuresLeft > 0 || gameId.empty();
        if (state.failuresLeft > 0) state.failuresLeft--;
    }
    Thread().Post([listener, fails] {
        // Set before the listener is told, so IsInitialized already answers true inside
        // OnInitializationComplete. It is set without a listener as well.
        if (!fails) State().initialized = true;
        if (!listener) return;
        if (fails)
            listener->OnInitializationFailed(AdNetworkInitializationError::INTERNAL_ERROR, "init failed");
        else
            listener->OnInitializationComplete();
    });
}

bool AdNetwork::IsInitialized() {
    return State().initialized;
}

void AdNetwork::Load(const std::string& placementId, std::shared_ptr<AdNetworkLoadListener> listener) {
    auto& state = State();
    {
        std::lock_guard lock(state.mutex);
        // Counted at the call, before the outcome is known, so failed loads count too.
        state.loadCounts[placementId]++;
    }
    bool loads = Settings::Get("sdk_ad_network_load", "loaded") == "loaded";
    Thread().Post([placementId, listener, loads] {
        if (!listener) return;
        // A network that is not initialised gives the same NO_FILL as a scripted failure.
        if (loads && State().initialized)
            listener->OnAdLoaded(placementId);
        else
            listener->OnAdFailedToLoad(placementId, AdNetworkLoadError::NO_FILL, "no fill");
    });
}

void AdNetwork::Show(const std::string& placementId, std::shared_ptr<AdNetworkShowListener> listener) {
    std::string outcome = Settings::Get("sdk_ad_network_show", "completed");
    Thread().Post([placementId, listener, outcome] {
        if (!listener) return;
        // Whether the placement was ever loaded plays no part: only the script and the
        // initialisation decide.
        if (outcome == "failed" || !State().initialized) {
            listener->OnAdShowFailure(placementId, AdNetworkShowError::NOT_READY, "not ready");
            return;
        }
        listener->OnAdShowStart(placementId);
        // An outcome other than failed or skipped, a misspelt one included, ends as COMPLETED.
        listener->OnAdShowComplete(placementId, outcome == "skipped"
                                                    ? AdNetworkShowCompletionState::SKIPPED
                                                    : AdNetworkShowCompletionState::COMPLETED);
    });
}

void AdNetwork::Banner::Load(const std::string& /*placementId*/) {
    auto& state = State();
    int count;
    {
        std::lock_guard lock(state.mutex);
        // One count serves all placements, since the id is ignored.
        count = ++state.bannerLoadCount;
    }
    int needed = Settings::GetInt("sdk_ad_network_banner_loads", 1);
    Thread().Post([count, needed] {
        // With 3 needed, the first two loads leave the flag alone and the third sets it; with 0 or
        // less no banner ever loads. The job carries the count from its own call, so later
        // requests cannot make it succeed early.
        if (needed > 0 && count >= needed) State().bannerLoaded = true;
    });
}

bool AdNetwork::Banner::IsLoaded() {
    return State().bannerLoaded;
}

void AdNetwork::Banner::SetPosition(AdNetworkBannerPosition position) {
    std::lock_guard lock(State().mutex);
    State().bannerPosition = position;
}

// Takes the loaded flag as it is now: a banner that finishes loading later stays hidden until Show
// is called again. The id is recorded even when nothing shows, and Hide leaves it in place.
void AdNetwork::Banner::Show(const std::string& placementId) {
    std::lock_guard lock(State().mutex);
    State().bannerShowing = State().bannerLoaded;
    State().bannerShownId = placementId;
}

void AdNetwork::Banner::Hide() {
    std::lock_guard lock(State().mutex);
    State().bannerShowing = false;
}

std::string AdNetwork::LastGameId() {
    std::lock_guard lock(State().mutex);
    return State().gameId;
}

bool AdNetwork::LastTestMode() {
    std::lock_guard lock(State().mutex);
    return State().testMode;
}

int AdNetwork::InitializeCount() {
    std::lock_guard lock(State().mutex);
    return State().initializeCount;
}

int AdNetwork::LoadCount(const std::string& placementId) {
    std::lock_guard lock(State().mutex);
    // find instead of [], so that asking about an unknown placement adds no entry.
    auto it = State().loadCounts.find(placementId);
    return it == State().loadCounts.end() ? 0 : it->second;
}

int AdNetwork::BannerLoadCount() {
    std::lock_guard lock(State().mutex);
    return State().bannerLoadCount;
}

bool AdNetwork::BannerShowing() {
    std::lock_guard lock(State().mutex);
    return State().bannerShowing;
}

std::string AdNetwork::BannerShownId() {
    std::lock_guard lock(State().mutex);
    return State().bannerShownId;
}

AdNetworkBannerPosition AdNetwork::BannerPosition() {
    std::lock_guard lock(State().mutex);
    return State().bannerPosition;
}

void AdNetwork::WaitIdle() {
    Thread().WaitIdle();
}

void AdNetwork::ResetForTests() {
    // Must come before the lock: a job still queued could set a flag again after the reset, and a
    // listener that calls back into this class needs the mutex to finish.
    Thread().WaitIdle();
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.gameId.clear();
    state.testMode = false;
    state.initializeCount = 0;
    // Makes the next Initialize read the number of failures from the settings again.
    state.failuresLeft = -1;
    state.loadCounts.clear();
    state.bannerLoadCount = 0;
    state.bannerShowing = false;
    state.bannerShownId.clear();
    state.bannerPosition = AdNetworkBannerPosition::BOTTOM_CENTER;
    state.initialized = false;
    state.bannerLoaded = false;
}

}  // namespace engine
