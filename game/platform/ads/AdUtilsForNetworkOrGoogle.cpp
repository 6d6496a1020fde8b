/*
 * Wraps an AdManager that each readiness query replaces and that later close reports reach, if any
 * exists.
 */
#include "platform/ads/AdUtilsForNetworkOrGoogle.h"

#include "platform/ads/AdManager.h"

namespace Varnholt {

// Defined here because unique_ptr needs the complete AdManager type to destroy it.
AdUtilsForNetworkOrGoogle::AdUtilsForNetworkOrGoogle() = default;
AdUtilsForNetworkOrGoogle::~AdUtilsForNetworkOrGoogle() = default;

bool AdUtilsForNetworkOrGoogle::IsRewardedAdReady() {
    _adManager = std::make_unique<AdManager>();
    return _adManager->IsRewardedAdReady();
}

void AdUtilsForNetworkOrGoogle::OnRewardedAdClosed(bool isAdClosed) {
    if (_adManager) _adManager->OnRewardedAdClosed(isAdClosed);
}

}  // namespace Varnholt
