#pragma once

#include "platform/ads/IAdUtils.h"

namespace Varnholt {

class AdUtils : public IAdUtils {
public:
    // The SDK's verdict for one shown video, sent on CoreArchitecture's event bus.
    struct OnRewardVerifyEvent {
        bool rewardVerify = false;
    };

    void RequestPermission() override;
    void InitAdSDK() override;
    void LoadAndPlayRewardVideoAd() override;
};

}  // namespace Varnholt
