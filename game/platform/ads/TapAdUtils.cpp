/*
 * Takes one rewarded video from request to verdict. A request starts the SDK if needed, waits for
 * it through tasks posted to the main thread, then creates and loads an ad; the load callback
 * plays it, and the interaction callbacks send the verdict and free the slot. _tapRewardAd holds
 * the latest requested video and showingAd the one on screen, and together they decide which
 * callbacks still count. SDK callbacks build their log text on the calling thread and post the
 * rest.
 */
#include "platform/ads/TapAdUtils.h"

#include <cstdio>

#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/MainThread.h"
#include "engine/Settings.h"
#include "foundation/CoreArchitecture.h"
#include "platform/ads/AdUtils.h"
#include "platform/login/TapSDKUtils.h"

namespace Varnholt {
namespace {

const std::string adTag = "[RewardVideo]";
const std::string sdkTag = "[AdSdk]";
constexpr int rewardAmount = 9;

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

// Local time in the short date and time pattern.
std::string ShortLocalTime() {
    engine::CivilTime now =
        engine::CivilTime::FromSeconds(engine::Clock::ToLocalSeconds(engine::Clock::UtcNowSeconds()));
    // Only the minute is padded: 5 March 2031, seven past eight in the morning, reads "2031/3/5
    // 8:07".
    char text[48];
    std::snprintf(text, sizeof text, "%d/%d/%d %d:%02d", now.year, now.month, now.day, now.hour, now.minute);
    return text;
}

void LogSdk(const std::string& text) {
    engine::Debug::Log(sdkTag + " " + text + " | Time: " + ShortLocalTime());
}

// Used for log text only. The load callbacks call it before they post, so the answer describes the
// thread the SDK called on.
bool OnMainThread() {
    return std::this_thread::get_id() == TapAdUtils::MainThreadId();
}

// The fixed answers to the SDK's privacy questions: the game asks for nothing personal.
class AdPrivacy : public engine::AdPrivacyController {
public:
    bool CanUseLocation() const override { return false; }
    bool CanUsePhoneState() const override { return false; }
    std::string DevImei() const override { return ""; }
    bool CanUseWifiState() const override { return false; }
    bool CanUseWriteExternal() const override { return false; }
    bool CanReadAppList() const override { return false; }
    bool CanUseAndroidId() const override { return false; }
    std::optional<std::string> DevOaid() const override { return std::nullopt; }
    std::optional<std::string> CustomUserJson() const override { return std::nullopt; }
};

// Until the TapAdUtils constructor fills it, the id matches no running thread and OnMainThread
// answers false.
std::thread::id& RecordedMainThread() {
    static std::thread::id id;
    return id;
}

}  // namespace

// Each request gets its own load listener; it only plays its own video, and only while that video
// is still the current one.
class TapAdUtils::LoadListener : public engine::RewardVideoLoadListener {
public:
    // A failed load is only logged. showingAd is not touched, so the next request can go ahead,
    // and it disposes the failed video.
    void OnError(int code, const std::optional<std::string>& message) override {
        std::string line =
            "加载激励视频错误! 错误 code: " + std::to_string(code) + " message: " + message.value_or("NULL");
        engine::MainThread::Post([line] { engine::Debug::LogError(line); });
    }

    // Only logs; playing waits for OnLoaded.
    void OnCached(const std::shared_ptr<engine::RewardVideoAd>& ad) override {
        std::string line = ad->AdType() + "素材 Cached 完毕! ad != null: True Thread On MainThread: " +
                           BoolText(OnMainThread());
        engine::MainThread::Post([line] { LogSdk(line); });
    }

    void OnLoaded(const std::shared_ptr<engine::RewardVideoAd>& ad) override {
        std::string line = ad->AdType() + "素材 Load 完毕! ad != null: True Thread On MainThread: " +
                           BoolText(OnMainThread());
        // The task holds the ad by shared_ptr, so the pointer is still valid when TapAdUtils
        // compares it with the current video.
        engine::MainThread::Post([line, ad] {
            LogSdk(line);
            TapAdUtils::Instance().OnLoaded(ad);
        });
    }
};

// Must be created through make_shared, as PlayRewardVideoAd does: shared_from_this throws on an
// object that no shared_ptr owns.
class TapAdUtils::InteractionListener : public engine::RewardVideoInteractionListener,
                                        public std::enable_shared_from_this<InteractionListener> {
public:
    void OnAdShow(const std::shared_ptr<engine::RewardVideoAd>& ad) override { Log(ad, "OnAdShow"); }
    void OnAdClose(const std::shared_ptr<engine::RewardVideoAd>& ad) override {
        Log(ad, "OnAdClose", Ended::Yes);
    }
    // Completing or skipping a video does not free the slot; that waits for the close or error
    // callback.
    void OnVideoComplete(const std::shared_ptr<engine::RewardVideoAd>& ad) override {
        Log(ad, "OnVideoComplete");
    }
    // An error ends the showing as a close does. If it did not, showingAd would stay set and later
    // requests would be refused.
    void OnVideoError(const std::shared_ptr<engine::RewardVideoAd>& ad) override {
        Log(ad, "OnVideoError", Ended::Yes);
    }
    void OnSkippedVideo(const std::shared_ptr<engine::RewardVideoAd>& ad) override {
        Log(ad, "OnSkippedVideo");
    }

    void OnAdClick(const std::shared_ptr<engine::RewardVideoAd>& ad) override {
        std::string line = adTag + " " + ad->AdType() + " OnAdClick";
        engine::MainThread::Post([line] {
            engine::Debug::Log(line);
            engine::Debug::LogError("激励视频 点击");
        });
    }

    // Only rewardVerify reaches the game; the amount, name, code and message go to the log.
    void OnRewardVerify(const std::shared_ptr<engine::RewardVideoAd>& ad, bool rewardVerify, int amount,
                        const std::string& rewardName, int code, const std::string& message) override {
        std::string line = adTag + " " + ad->AdType() +
                           " OnRewardVerify rewardVerify: " + BoolText(rewardVerify) +
                           " rewardAmount: " + std::to_string(amount) + " rewardName: " + rewardName +
                           " code: " + std::to_string(code) + " msg: " + message;
        // keepAlive holds the listener until the task has run, because verdictSent lives in it and
        // the SDK may have dropped its own reference by then.
        engine::MainThread::Post([this, line, rewardVerify, keepAlive = shared_from_this()] {
            engine::Debug::Log(line);
            // One verdict per shown video, whatever the SDK repeats.
            if (verdictSent) return;
            // The first verdict wins: if the SDK reports false and then true, false is sent and
            // the second call is only logged.
            verdictSent = true;
            CoreArchitecture::Interface().EventSystem().Send(AdUtils::OnRewardVerifyEvent{rewardVerify});
        });
    }

private:
    enum class Ended { No, Yes };

    // The callback name is copied into the line before posting. With Ended::Yes the task also
    // hands the ad to OnVideoEnded, on the main thread.
    void Log(const std::shared_ptr<engine::RewardVideoAd>& ad, const char* callback,
             Ended ended = Ended::No) {
        std::string line = adTag + " " + ad->AdType() + " " + callback;
        engine::MainThread::Post([line, ad, ended] {
            engine::Debug::Log(line);
            if (ended == Ended::Yes) TapAdUtils::Instance().OnVideoEnded(ad);
        });
    }

    bool verdictSent = false;  // main thread only
};

// Whichever thread first calls Instance() is recorded as the main one, so that first call has to
// come from the main thread.
TapAdUtils::TapAdUtils() {
    RecordedMainThread() = std::this_thread::get_id();
}

TapAdUtils& TapAdUtils::Instance() {
    static TapAdUtils instance;
    return instance;
}

std::thread::id TapAdUtils::MainThreadId() {
    return RecordedMainThread();
}

std::int64_t TapAdUtils::LandscapeRewardId() {
    return engine::Settings::GetInt("ad_landscape_reward_id", 0);
}

std::int64_t TapAdUtils::PortraitRewardId() {
    return engine::Settings::GetInt("ad_portrait_reward_id", 0);
}

void TapAdUtils::Init() {
    engine::AdSdkConfig config;
    config.mediaId = engine::Settings::GetInt("ad_media_id", 0);
    config.mediaName = engine::Settings::Get("ad_media_name", "Mossgrave");
    config.mediaKey = engine::Settings::Get("ad_media_key", "");
    config.enableDebugLog = true;
    config.mediaVersion = engine::Settings::Get("ad_media_version", "1");
    config.channel = engine::Settings::Get("ad_channel", "taptap2");
    config.platformClientId = TapSDKUtils::ClientId();
    config.shakeEnabled = false;
    engine::AdSdk::Init(config, std::make_shared<AdPrivacy>());
    // This line says only that the Init call returned. Whether the SDK is ready is asked through
    // IsInitialized, which WaitForInitialisation polls.
    LogSdk("初始化完毕");
}

// Unlike a load request, this does not start the SDK: called too early, it logs and does nothing.
void TapAdUtils::RequestPermission() {
    if (!engine::AdSdk::IsInitialized()) {
        LogSdk("TapAd 需要先初始化!");
        return;
    }
    engine::AdSdk::RequestPermissions();
    LogSdk("请求权限");
}

void TapAdUtils::LoadRewardVideoAd(bool horizontal) {
    if (showingAd) {
        // One video at a time: replacing a video mid-play would throw away the player's reward.
        engine::Debug::LogWarning(adTag + " 视频播放中, 忽略新的请求");
        return;
    }
    // Counted for requests that load at once too, so an older wait still in the queue finds its
    // number outdated and stops.
    std::uint64_t request = ++requestCount;
    if (!engine::AdSdk::IsInitialized()) {
        LogSdk("TapAd 没有初始化!将自动初始化");
        Init();
        WaitForInitialisation(horizontal, request);
        return;
    }
    CreateAndLoad(horizontal);
}

// Checks once and posts itself again instead of blocking the main thread, until the SDK is ready
// or a newer request exists. With two presses during start-up, wait 1 sees requestCount at 2 and
// stops, while wait 2 loads.
void TapAdUtils::WaitForInitialisation(bool horizontal, std::uint64_t request) {
    // A newer press has taken over; its own wait will load.
    if (request != requestCount) return;
    if (!engine::AdSdk::IsInitialized()) {
        engine::MainThread::Post([this, horizontal, request] { WaitForInitialisation(horizontal, request); });
        return;
    }
    LogSdk("TapAd 初始化完毕");
    CreateAndLoad(horizontal);
}

void TapAdUtils::CreateAndLoad(bool horizontal) {
    // A played video stays in _tapRewardAd after it closes and is disposed here by the next
    // request. A video on screen does not get this far, as LoadRewardVideoAd turns the request
    // away.
    if (_tapRewardAd) {
        _tapRewardAd->Dispose();
        _tapRewardAd.reset();
    }
    engine::AdRequest request;
    request.spaceId = horizontal ? LandscapeRewardId() : PortraitRewardId();
    request.extra = "{}";
    request.rewardName = engine::Settings::Get("ad_reward_name", "AdTicket");
    request.rewardAmount = rewardAmount;
    request.userId = engine::Settings::Get("ad_reward_user_id", "123");
    _tapRewardAd = engine::AdSdk::CreateRewardVideoAd(request);
    // Set before Load, so that even an immediate answer finds its listener.
    _tapRewardAd->SetLoadListener(std::make_shared<LoadListener>());
    _tapRewardAd->Load();
}

void TapAdUtils::OnLoaded(const std::shared_ptr<engine::RewardVideoAd>& ad) {
    // A disposed video's loaded callback may already be waiting in the main-thread queue, so its
    // arrival alone does not mean it should play.
    if (ad != _tapRewardAd) return;  // superseded by a later request
    PlayRewardVideoAd();
}

void TapAdUtils::PlayRewardVideoAd() {
    if (!engine::AdSdk::IsInitialized()) {
        LogSdk("TapAd 需要先初始化!");
        return;
    }
    if (!_tapRewardAd) {
        engine::Debug::LogError(adTag + "未加载好视频,无法播放!");
        return;
    }
    // Catches a repeated loaded callback: the first one shows the video, the second stops here.
    if (showingAd) return;
    _tapRewardAd->SetInteractionListener(std::make_shared<InteractionListener>());
    // Set before Show, so the slot is already taken when the first callback of this showing is
    // handled.
    showingAd = _tapRewardAd;
    _tapRewardAd->Show();
}

// The comparison keeps a late callback of an earlier video from freeing the slot of the current
// one. An error followed by a close is harmless, since the second finds the slot empty.
void TapAdUtils::OnVideoEnded(const std::shared_ptr<engine::RewardVideoAd>& ad) {
    if (ad == showingAd) showingAd.reset();
}

// The instance lives as long as the process, so its state is cleared by hand, and the calling
// thread becomes the main one.
void TapAdUtils::ResetForTests() {
    TapAdUtils& instance = Instance();
    if (instance._tapRewardAd) instance._tapRewardAd->Dispose();
    instance._tapRewardAd.reset();
    instance.showingAd.reset();
    instance.requestCount = 0;
    RecordedMainThread() = std::this_thread::get_id();
}

}  // namespace Varnholt
