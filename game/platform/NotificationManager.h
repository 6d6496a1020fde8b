#pragma once

#include <string>

#include "engine/Behaviour.h"

namespace Varnholt {

// When the player leaves the game, schedules a general reminder a day later and a notice for
// when the daily reward is ready. Works on its own from its start and pause hooks.
class NotificationManager : public engine::Behaviour {
public:
    static constexpr int MinRewardDelaySeconds = 30;
    static constexpr int MaxRewardDelaySeconds = 86400;

    std::string dailyNotificationTitle = "Hey. What's up !!!";
    std::string dailyNotificationText = "Come back. There are new levels !!!";
    int fireTime = 86400;  // seconds after leaving [Limit: >= 0]
    std::string dailyRewardNotificationTitle = "Hey. What's up !!!";
    std::string dailyRewardNotificationText = "Your reward is ready. Claim it now !!!";
    std::string dailyNotificationChanelID = "daily_notification_chanel_id";
    std::string dailyRewardNotificationChanelID = "reward_coins_notification_chanel_id";

    // Clears whatever an earlier run left pending and registers both channels.
    void Start() override;
    // On leaving: replaces every pending notification with the two notices.
    void OnApplicationPause(bool paused) override;

    // The reward notice's delay for a time left until the next reward.
    static int RewardDelaySeconds(int timeRemainsTillNextReward);

private:
    void CancelAll();
    void RegisterChannels();

    bool channelsRegistered = false;
};

}  // namespace Varnholt
