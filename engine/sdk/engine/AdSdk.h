#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {

struct AdSdkConfig {
    std::int64_t mediaId = 0;
    std::string mediaName;
    std::string mediaKey;  // secret
    bool enableDebugLog = false;
    std::string mediaVersion;
    std::string channel;
    std::string platformClientId;
    bool shakeEnabled = true;
};

// The SDK's privacy questions; the game answers them.
class AdPrivacyController {
public:
    virtual ~AdPrivacyController() = default;
    virtual bool CanUseLocation() const = 0;
    virtual bool CanUsePhoneState() const = 0;
    virtual std::string DevImei() const = 0;
    virtual bool CanUseWifiState() const = 0;
    virtual bool CanUseWriteExternal() const = 0;
    virtual bool CanReadAppList() const = 0;
    virtual bool CanUseAndroidId() const = 0;
    virtual std::optional<std::string> DevOaid() const = 0;
    virtual std::optional<std::string> CustomUserJson() const = 0;
};

struct AdRequest {
    std::int64_t spaceId = 0;
    std::string extra;
    std::string rewardName;
    int rewardAmount = 0;
    std::string userId;
};

class RewardVideoAd;

// Load callbacks of a rewarded video; called on the SDK's thread.
class RewardVideoLoadListener {
public:
    virtual ~RewardVideoLoadListener() = default;
    virtual void OnError(int code, const std::optional<std::string>& message) = 0;
    virtual void OnCached(const std::shared_ptr<RewardVideoAd>& ad) = 0;
    virtual void OnLoaded(const std::shared_ptr<RewardVideoAd>& ad) = 0;
};

// Playback callbacks of a rewarded video; called on the SDK's thread.
class RewardVideoInteractionListener {
public:
    virtual ~RewardVideoInteractionListener() = default;
    virtual void OnAdShow(const std::shared_ptr<RewardVideoAd>& ad) = 0;
    virtual void OnAdClose(const std::shared_ptr<RewardVideoAd>& ad) = 0;
    virtual void OnVideoComplete(const std::shared_ptr<RewardVideoAd>& ad) = 0;
    virtual void OnVideoError(const std::shared_ptr<RewardVideoAd>& ad) = 0;
    virtual void OnSkippedVideo(const std::shared_ptr<RewardVideoAd>& ad) = 0;
    virtual void OnAdClick(const std::shared_ptr<RewardVideoAd>& ad) = 0;
    virtual void OnRewardVerify(const std::shared_ptr<RewardVideoAd>& ad, bool rewardVerify, int rewardAmount,
                                const std::string& rewardName, int code, const std::string& message) = 0;
};

// One rewarded video of the platform's ad SDK. A disposed video sends no further callbacks.
class RewardVideoAd : public std::enable_shared_from_this<RewardVideoAd> {
public:
    explicit RewardVideoAd(AdRequest request);

    const AdRequest& Request() const { return request; }
    std::string AdType() const { return "RewardVideo"; }

    void SetLoadListener(std::shared_ptr<RewardVideoLoadListener> listener);
    void Load();
    void SetInteractionListener(std::shared_ptr<RewardVideoInteractionListener> listener);
    void Show();
    void Dispose();
    bool IsDisposed() const;

private:
    struct Shared;
    AdRequest request;
    std::shared_ptr<Shared> shared;
};

// Stand-in for the platform's ad SDK. It reports itself initialised a few frames after Init
// (sdk_ad_init_frames); loads and shows answer from its own thread as sdk_ad_load and sdk_ad_show
// script them.
class AdSdk {
public:
    static void Init(const AdSdkConfig& config, std::shared_ptr<AdPrivacyController> privacy);
    static bool IsInitialized();
    static void RequestPermissions();
    static std::shared_ptr<RewardVideoAd> CreateRewardVideoAd(const AdRequest& request);

    // Stand-in side.
    static const AdSdkConfig& Config();
    static std::shared_ptr<AdPrivacyController> Privacy();
    static int InitCount();
    static int PermissionRequestCount();
    static int ShowCount();
    static void WaitIdle();
    static void ResetForTests();
};

}  // namespace engine
