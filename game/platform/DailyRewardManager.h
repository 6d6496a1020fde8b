#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "foundation/DailyRewardConfiguration.h"

namespace Varnholt {

// One coin reward per calendar day of the server clock, in the phone's time zone, walking through
// the configured days and starting over after the last one. The cycle advances only by claims.
class DailyRewardManager : public engine::Behaviour {
public:
    // The cycle of reward days, in order (from the designers' asset; at least one day).
    void SetDailyRewardConfigurations(std::vector<DailyRewardConfiguration> days);
    const std::vector<DailyRewardConfiguration>& DailyRewardConfigurations() const {
        return dailyRewardConfigurations;
    }

    // The saved claim time is read once, when the component starts (or at the first question
    // before that).
    void Start() override;

    // Seconds until the next reward; 0 when one can be claimed. While a reward is waiting this is
    // never below 1, so the last second before midnight does not read as claimable. On a claimable
    // day an index that ran past the last day goes back to 0 and the claimed marks are refreshed.
    int TimeRemainsTillNextReward();
    // Records a claim with the server clock and advances the saved index. The claim is checked
    // again here: when no reward is due (a second tap in the same frame) or the cycle is empty,
    // nothing is recorded and the result is false. Read GetCoinAmountOfCurrentDailyReward first
    // and add those coins only when this returns true.
    bool HandleClaimedCurrentDailyReward();
    // Coins of the current day; the first day's when the index is past the end; 0 for an empty cycle.
    int GetCoinAmountOfCurrentDailyReward() const;

    // Unix seconds of the last claim; 0 = never claimed.
    std::int64_t LastRewardTimestamp();
    // Called when the index wraps back to 0, so the daily-reward view can refresh its claimed marks.
    void SetClaimedMarksListener(std::function<void()> listener) {
        claimedMarksListener = std::move(listener);
    }

    // The saved text as a claim time: decimal Unix seconds, or the older form of six or more
    // colon-separated numbers (year, month, day, hour, minute, second in local time). 0 when it
    // cannot be read; the older form logs why.
    static std::int64_t ParseTimeOfLastReward(const std::string& text);

private:
    void LoadLastClaim();

    std::vector<DailyRewardConfiguration> dailyRewardConfigurations;
    std::int64_t lastRewardTimestamp = 0;
    bool lastClaimLoaded = false;
    std::function<void()> claimedMarksListener;
};

}  // namespace Varnholt
