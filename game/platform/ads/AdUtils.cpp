/*
 * Forwards each ad call to the one shared TapAdUtils instance, with reward videos requested in the
 * landscape placement.
 */
#include "platform/ads/AdUtils.h"

#include "platform/ads/TapAdUtils.h"

namespace Varnholt {

void AdUtils::RequestPermission() {
    TapAdUtils::Instance().RequestPermission();
}

void AdUtils::InitAdSDK() {
    TapAdUtils::Instance().Init();
}

void AdUtils::LoadAndPlayRewardVideoAd() {
    TapAdUtils::Instance().LoadRewardVideoAd(true);
}

}  // namespace Varnholt
