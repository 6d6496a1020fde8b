#pragma once

#include <memory>

#include "platform/ads/IAdUtilsForNetworkOrGoogle.h"

namespace Varnholt {

class AdManager;

class AdUtilsForNetworkOrGoogle : public IAdUtilsForNetworkOrGoogle {
public:
    AdUtilsForNetworkOrGoogle();
    ~AdUtilsForNetworkOrGoogle() override;

    // Asks a manager of its own that belongs to no scene, so its lists are empty: always false.
    bool IsRewardedAdReady() override;
    void OnRewardedAdClosed(bool isAdClosed) override;

private:
    std::unique_ptr<AdManager> _adManager;
};

}  // namespace Varnholt
