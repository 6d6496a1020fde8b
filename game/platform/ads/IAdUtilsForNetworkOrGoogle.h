#pragma once

namespace Varnholt {

// Rewarded ads of the mediation layer. The architecture does not register one.
class IAdUtilsForNetworkOrGoogle {
public:
    virtual ~IAdUtilsForNetworkOrGoogle() = default;
    virtual bool IsRewardedAdReady() = 0;
    virtual void OnRewardedAdClosed(bool isAdClosed) = 0;
};

}  // namespace Varnholt
