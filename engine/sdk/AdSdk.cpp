/*
 * Plays a scripted rewarded-video SDK. Readiness is counted in frames and polled, while loads and
 * shows are jobs on the callback thread that call the ad's listeners. An ad keeps its listeners
 * and flags in a block of its own, apart from the module-wide configuration and counters. Settings
 * are read when Load or Show is called, listeners only when the job runs. Neither checks that Init
 * was called, but a show needs an earlier load that succeeded with a listener set.
 */
#include "engine/AdSdk.h"

#include <atomic>
#include <mutex>

#include "CallbackThread.h"
#include "detail/EngineState.h"
#include "engine/Settings.h"
#include "engine/Time.h"

namespace engine {

// Listeners are swapped and read under the mutex. A job copies the pointer and lets go of the lock
// before calling it, so a callback may set listeners on the same ad without a deadlock. The flags
// are atomic and need no lock.
struct RewardVideoAd::Shared {
    std::mutex mutex;
    std::shared_ptr<RewardVideoLoadListener> loadListener;
    std::shared_ptr<RewardVideoInteractionListener> interactionListener;
    std::atomic<bool> loaded{false};
    std::atomic<bool> disposed{false};
};

namespace {

// Has no mutex: only the two atomic counters may be changed from several threads at once. The
// other fields are plain and belong to the thread that calls Init.
struct AdSdkState {
    AdSdkConfig config;
    std::shared_ptr<AdPrivacyController> privacy;
    bool initStarted = false;
    long long readyFrame = 0;
    int initCount = 0;
    std::atomic<int> permissionRequests{0};
    std::atomic<int> shows{0};
};

// The thread is the last member: it ends first, and the jobs it still runs find the state whole.
struct AdSdkModule {
    AdSdkState state;
    detail::CallbackThread thread;
};

AdSdkModule& Sdk() {
    return detail::StateOf<AdSdkModule>(detail::Module::AdSdk);
}

AdSdkState& State() {
    return Sdk().state;
}

detail::CallbackThread& Thread() {
    return Sdk().thread;
}

}  // namespace

RewardVideoAd::RewardVideoAd(AdRequest request)
    : request(std::move(request)), shared(std::make_shared<Shared>()) {}

void RewardVideoAd::SetLoadListener(std::shared_ptr<RewardVideoLoadListener> listener) {
    std::lock_guard lock(shared->mutex);
    shared->loadListener = std::move(listener);
}

void RewardVideoAd::SetInteractionListener(std::shared_ptr<RewardVideoInteractionListener> listener) {
    std::lock_guard lock(shared->mutex);
    shared->interactionListener = std::move(listener);
}

void RewardVideoAd::Load() {
    std::string outcome = Settings::Get("sdk_ad_load", "loaded");
    int code = Settings::GetInt("sdk_ad_load_error_code", 40001);
    std::string text = Settings::Get("sdk_ad_load_error_message", "no ad fill");
    std::optional<std::string> message;
    // An empty message setting reaches the listener as no message at all.
    if (!text.empty()) message = text;
    // Keeps the ad alive until the job has run, even if the game drops it. The ad must be owned by
    // a shared_ptr, as CreateRewardVideoAd makes it; otherwise shared_from_this throws.
    auto self = shared_from_this();
    Thread().Post([self, outcome, code, message] {
        auto state = self->shared;
        if (state->disposed) return;
        std::shared_ptr<RewardVideoLoadListener> listener;
        {
            std::lock_guard lock(state->mutex);
            listener = state->loadListener;
        }
        if (!listener) return;
        if (outcome != "loaded") {
            listener->OnError(code, message);
            return;
        }
        // Neither a show nor a failed reload clears this, so one successful load serves several
        // shows.
        state->loaded = true;
        listener->OnCached(self);
        // OnCached may have disposed of the ad, hence the second look at the flag.
        if (!state->disposed) listener->OnLoaded(self);
    });
}

void RewardVideoAd::Show() {
    std::string outcome = Settings::Get("sdk_ad_show", "reward");
    auto self = shared_from_this();
    // Counts requests, including those that end in an error or reach no listener.
    State().shows++;
    Thread().Post([self, outcome] {
        auto state = self->shared;
        std::shared_ptr<RewardVideoInteractionListener> listener;
        {
            std::lock_guard lock(state->mutex);
            listener = state->interactionListener;
        }
        if (!listener || state->disposed) return;
        // An ad that is not loaded gets OnVideoError alone, without OnAdShow before it or
        // OnAdClose after it.
        if (!state->loaded) {
            listener->OnVideoError(self);
            return;
        }
        listener->OnAdShow(self);
        if (outcome == "error") {
            listener->OnVideoError(self);
        } else if (outcome == "skipped") {
            listener->OnSkippedVideo(self);
        } else {
            listener->OnVideoComplete(self);
            const AdRequest& request = self->Request();
            // Outcomes other than error, skipped and no_reward are verified. For a request with a
            // reward amount of 5, no_reward still sends 5, but with the flag false and code 1, so
            // a listener must go by the flag and not the amount.
            bool verified = outcome != "no_reward";
            listener->OnRewardVerify(self, verified, request.rewardAmount, request.rewardName,
                                     verified ? 0 : 1, verified ? "" : "reward not verified");
        }
        listener->OnAdClose(self);
    });
}

void RewardVideoAd::Dispose() {
    shared->disposed = true;
}

bool RewardVideoAd::IsDisposed() const {
    return shared->disposed;
}

void AdSdk::Init(const AdSdkConfig& config, std::shared_ptr<AdPrivacyController> privacy) {
    auto& state = State();
    state.config = config;
    state.privacy = std::move(privacy);
    state.initCount++;
    // Only the first Init starts the countdown: at frame 10 with the setting at 3, the SDK is
    // ready from frame 13. A later call replaces the config and the privacy controller but leaves
    // that frame alone.
    if (!state.initStarted) {
        state.initStarted = true;
        state.readyFrame = Time::FrameCount() + Settings::GetInt("sdk_ad_init_frames", 3);
    }
}

bool AdSdk::IsInitialized() {
    auto& state = State();
    return state.initStarted && Time::FrameCount() >= state.readyFrame;
}

void AdSdk::RequestPermissions() {
    State().permissionRequests++;
}

std::shared_ptr<RewardVideoAd> AdSdk::CreateRewardVideoAd(const AdRequest& request) {
    return std::make_shared<RewardVideoAd>(request);
}

// Refers to the live state, so a later Init or reset changes what the caller sees through it.
const AdSdkConfig& AdSdk::Config() {
    return State().config;
}
std::shared_ptr<AdPrivacyController> AdSdk::Privacy() {
    return State().privacy;
}
int AdSdk::InitCount() {
    return State().initCount;
}
int AdSdk::PermissionRequestCount() {
    return State().permissionRequests;
}
int AdSdk::ShowCount() {
    return State().shows;
}

void AdSdk::WaitIdle() {
    Thread().WaitIdle();
}

void AdSdk::ResetForTests() {
    // Lets listeners finish first: one that calls Show would otherwise raise the counter after it
    // was cleared. Ads that already exist keep their own flags and listeners.
    Thread().WaitIdle();
    auto& state = State();
    state.config = {};
    state.privacy.reset();
    state.initStarted = false;
    state.readyFrame = 0;
    state.initCount = 0;
    state.permissionRequests = 0;
    state.shows = 0;
}

}  // namespace engine
