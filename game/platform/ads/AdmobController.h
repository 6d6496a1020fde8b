#pragma once

#include "engine/Behaviour.h"
#include "engine/Routine.h"

namespace Varnholt {

// Stands for a third ad network the game does not carry: each show only waits and ends.
class AdmobController : public engine::Behaviour {
public:
    void ShowBannerAd(float delay) { StartRoutine(CRWait(delay, Clock::Game)); }
    void ShowInterstitialAd(float delay) { StartRoutine(CRWait(delay, Clock::Game)); }
    void ShowRewardedAd(float delay) { StartRoutine(CRWait(delay, Clock::Real)); }
    void HideBannerAd() {}
    bool IsInterstitialAdReady() const { return false; }
    bool IsRewardedAdReady() const { return false; }

private:
    enum class Clock { Game, Real };

    engine::Routine CRWait(float delay, Clock clock) {
        if (clock == Clock::Real)
            co_await engine::WaitForSecondsRealtime(delay);
        else
            co_await engine::WaitForSeconds(delay);
    }
};

}  // namespace Varnholt
