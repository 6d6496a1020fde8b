#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// On the phone's scale.
enum class NotificationImportance { None = 0, Low = 2, Default = 3, High = 4 };
enum class LockScreenVisibility { Secret = -1, Private = 0, Public = 1 };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
    std::string group{};  // empty: no channel group
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<std::int64_t> vibrationPattern{};  // milliseconds; empty: none
    LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Private;
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon{};
    std::string largeIcon{};
    std::int64_t fireTime = 0;  // Unix seconds on the device clock
};

struct ScheduledNotification {
    int id = 0;
    std::string channelId;
    LocalNotification notification;
};

// Stand-in for the phone's local notifications: channels, scheduled notifications and cancelling.
// Nothing is ever shown on this machine. Everything is kept in memory and, after each change,
// written whole to "notifications.json" in the player's data folder, so a person can read what
// would fire and when. Main thread only.
class LocalNotifications {
public:
    // Registering a channel again replaces it, as the phone does.
    static void RegisterChannel(const NotificationChannel& channel);
    // The notification's id (from 1 up), or 0 with an error when the channel is not registered:
    // the phone shows nothing for a channel it does not know.
    static int Schedule(const LocalNotification& notification, const std::string& channelId);
    // Nothing is shown here, so there is nothing to take off the screen; kept for the call order.
    static void CancelAllDisplayed();
    static void CancelAllScheduled();

    static std::vector<NotificationChannel> Channels();
    static std::vector<ScheduledNotification> Scheduled();
    // The file written after each change.
    static std::string FilePath();

    // Forgets everything and writes from now on to a file in a temporary folder of this process,
    // so tests never touch the player's own data.
    static void ResetForTests();
};

}  // namespace engine
