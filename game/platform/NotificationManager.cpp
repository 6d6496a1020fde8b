/*
 * Schedules two local notices whenever the application pauses: a fixed reminder after fireTime
 * seconds, and a reward notice timed from what DailyRewardManager reports. Start and the pause
 * hook both begin by cancelling everything, so what is pending after a pause comes from that
 * pause. Channels are registered by Start, or by the pause hook if it runs first, because each
 * notice is scheduled against a channel id.
 */
#include "platform/NotificationManager.h"

#include <algorithm>

#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/LocalNotifications.h"
#include "foundation/ServicesManager.h"
#include "platform/DailyRewardManager.h"

namespace Varnholt {
namespace {

constexpr const char* IconName = "icon";

// The id has to be the same string later given to ScheduleIn, since that ties a notice to its
// channel.
engine::NotificationChannel Channel(const std::string& id, const char* name) {
    engine::NotificationChannel channel;
    channel.id = id;
    channel.name = name;
    channel.description = "Generic Notifications";
    channel.importance = engine::NotificationImportance::Default;
    channel.lockScreenVisibility = engine::LockScreenVisibility::Private;
    return channel;
}

void ScheduleIn(const std::string& title, const std::string& text, int seconds,
                const std::string& channelId) {
    engine::LocalNotification notification;
    notification.title = title;
    notification.text = text;
    notification.smallIcon = IconName;
    notification.largeIcon = IconName;
    notification.fireTime = engine::Clock::UtcNowSeconds() + seconds;
    engine::LocalNotifications::Schedule(notification, channelId);
}

}  // namespace

// Keeps the delay between 30 and 86400 seconds: 10 left gives 30, 3600 stays 3600, and an overdue
// -5 also gives 30.
int NotificationManager::RewardDelaySeconds(int timeRemainsTillNextReward) {
    return std::clamp(timeRemainsTillNextReward, MinRewardDelaySeconds, MaxRewardDelaySeconds);
}

void NotificationManager::Start() {
    CancelAll();
    RegisterChannels();
}

void NotificationManager::OnApplicationPause(bool paused) {
    if (!paused) return;
    // Cancelling comes first, so repeated pauses replace the notices instead of piling up more.
    CancelAll();
    // A pause can come before the first Start; the channels must exist for anything to show.
    if (!channelsRegistered) RegisterChannels();
    ScheduleIn(dailyNotificationTitle, dailyNotificationText, std::max(fireTime, 0),
               dailyNotificationChanelID);

    ServicesManager* services = ServicesManager::Instance();
    DailyRewardManager* dailyReward = services ? services->DailyRewardManager() : nullptr;
    // The reminder is already scheduled by now, so a missing service costs the reward notice
    // alone.
    if (!dailyReward) {
        engine::Debug::LogWarning(
            "NotificationManager: no daily reward service; the reward notice is not scheduled");
        return;
    }
    ScheduleIn(dailyRewardNotificationTitle, dailyRewardNotificationText,
               RewardDelaySeconds(dailyReward->TimeRemainsTillNextReward()), dailyRewardNotificationChanelID);
}

void NotificationManager::CancelAll() {
    engine::LocalNotifications::CancelAllDisplayed();
    engine::LocalNotifications::CancelAllScheduled();
}

void NotificationManager::RegisterChannels() {
    engine::LocalNotifications::RegisterChannel(
        Channel(dailyNotificationChanelID, "Daily Notification Channel"));
    engine::LocalNotifications::RegisterChannel(
        Channel(dailyRewardNotificationChanelID, "Rewar Coins Notification Channel"));
    channelsRegistered = true;
}

}  // namespace Varnholt
