#pragma once

namespace Varnholt {

// Rewarded video through the platform's ad SDK.
class IAdUtils {
public:
    virtual ~IAdUtils() = default;
    virtual void RequestPermission() = 0;
    virtual void InitAdSDK() = 0;
    // Returns at once; the video shows when it has loaded, and its verdict arrives as
    // AdUtils::OnRewardVerifyEvent on the architecture's event bus, on the main thread.
    virtual void LoadAndPlayRewardVideoAd() = 0;
};

}  // namespace Varnholt
