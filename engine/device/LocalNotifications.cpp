/*
 * Keeps notification channels and scheduled notifications in one shared state and mirrors them to
 * a JSON file; nothing here fires a notification. Each call that changes the state does so in
 * memory first and then rewrites the whole file from it, and the file is not read back. A channel
 * has to be registered before anything can be scheduled on it. ResetForTests redirects the file,
 * and later writes follow because they ask for the path anew each time.
 */
#include "engine/LocalNotifications.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "detail/EngineState.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Debug.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct NotificationState {
    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> scheduled;
    int nextId = 1;
    std::optional<fs::path> testFile;
};

NotificationState& State() {
    return detail::StateOf<NotificationState>(detail::Module::Notifications);
}

// Zero padding makes the text 19 characters for a four-digit year, which fits the buffer; snprintf
// would cut a longer one short.
std::string LocalTimeText(std::int64_t utcSeconds) {
    CivilTime civil = CivilTime::FromSeconds(Clock::ToLocalSeconds(utcSeconds));
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", civil.year, civil.month, civil.day,
                  civil.hour, civil.minute, civil.second);
    return text;
}

const char* VisibilityName(LockScreenVisibility visibility) {
    switch (visibility) {
        case LockScreenVisibility::Secret:
            return "secret";
        case LockScreenVisibility::Private:
            return "private";
        case LockScreenVisibility::Public:
            return "public";
    }
    // Reached only by a value outside the enum, such as one cast from an integer; it falls back to
    // the default visibility of a channel.
    return "private";
}

nlohmann::ordered_json ToJson(const NotificationChannel& channel) {
    return {{"id", channel.id},
            {"name", channel.name},
            {"description", channel.description},
            {"importance", static_cast<int>(channel.importance)},
            {"group", channel.group},
            {"canBypassDnd", channel.canBypassDnd},
            {"canShowBadge", channel.canShowBadge},
            {"enableLights", channel.enableLights},
            {"enableVibration", channel.enableVibration},
            {"vibrationPattern", channel.vibrationPattern},
            {"lockScreenVisibility", VisibilityName(channel.lockScreenVisibility)}};
}

// The fire time is written twice: as local text for a person to read, and as the stored number,
// which does not depend on the time zone.
nlohmann::ordered_json ToJson(const ScheduledNotification& entry) {
    const LocalNotification& notification = entry.notification;
    return {{"id", entry.id},
            {"channel", entry.channelId},
            {"title", notification.title},
            {"text", notification.text},
            {"smallIcon", notification.smallIcon},
            {"largeIcon", notification.largeIcon},
            {"fireTime", LocalTimeText(notification.fireTime)},
            {"fireTimeUnix", notification.fireTime}};
}

// Written to a side file and moved over the old one, so a reader never sees half a file. The side
// file is this process's own: two games writing at once would otherwise move each other's away.
void WriteFile() {
    auto& state = State();
    // Both arrays are made up front, so an empty list is written as [] instead of its key being
    // absent.
    nlohmann::ordered_json document = {{"channels", nlohmann::ordered_json::array()},
                                       {"scheduled", nlohmann::ordered_json::array()}};
    for (const auto& channel : state.channels) document["channels"].push_back(ToJson(channel));
    for (const auto& entry : state.scheduled) document["scheduled"].push_back(ToJson(entry));

    fs::path path = LocalNotifications::FilePath();
    fs::path side = path;
    side += ".writing-" + std::to_string(::getpid());
    {
        // The stream's scope ends before the rename, so the side file is flushed and closed by
        // then.
        std::ofstream out(side, std::ios::binary | std::ios::trunc);
        out << document.dump(2) << '\n';
        if (!out) {
            Debug::LogError("LocalNotifications: could not write " + side.string());
            // The previous file stays in place. Memory already holds the change, so the next write
            // that succeeds includes it.
            return;
        }
    }
    std::error_code error;
    fs::rename(side, path, error);
    if (error)
        Debug::LogError("LocalNotifications: could not replace " + path.string() + ": " + error.message());
}

}  // namespace

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    auto& channels = State().channels;
    auto same = std::find_if(channels.begin(), channels.end(),
                             [&](const NotificationChannel& known) { return known.id == channel.id; });
    // Replacing in place keeps the channel's position, and scheduled entries stay attached because
    // they refer to it by id.
    if (same != channels.end())
        *same = channel;
    else
        channels.push_back(channel);
    WriteFile();
}

int LocalNotifications::Schedule(const LocalNotification& notification, const std::string& channelId) {
    auto& state = State();
    bool known = std::any_of(state.channels.begin(), state.channels.end(),
                             [&](const NotificationChannel& channel) { return channel.id == channelId; });
    if (!known) {
        Debug::LogError("LocalNotifications: no channel \"" + channelId + "\"; the notification \"" +
                        notification.title + "\" is not scheduled");
        return 0;
    }
    // Taken only after the channel check, so a refused call uses up no id. Cancelling does not
    // rewind the counter: after 1 and 2 are cancelled, the next id is 3.
    int id = state.nextId++;
    state.scheduled.push_back({id, channelId, notification});
    Debug::Log("LocalNotifications: \"" + notification.title + "\" at " +
               LocalTimeText(notification.fireTime));
    WriteFile();
    return id;
}

void LocalNotifications::CancelAllDisplayed() {}

void LocalNotifications::CancelAllScheduled() {
    State().scheduled.clear();
    WriteFile();
}

std::vector<NotificationChannel> LocalNotifications::Channels() {
    return State().channels;
}

std::vector<ScheduledNotification> LocalNotifications::Scheduled() {
    return State().scheduled;
}

std::string LocalNotifications::FilePath() {
    if (State().testFile) return State().testFile->string();
    return (fs::path(Application::PersistentDataPath()) / "notifications.json").string();
}

void LocalNotifications::ResetForTests() {
    auto& state = State();
    // This also puts nextId back to 1 and empties testFile, so the test path has to be set after
    // it.
    state = {};
    fs::path folder = fs::temp_directory_path() /
                      (Application::Identity().folder + "-notifications-" + std::to_string(::getpid()));
    std::error_code error;
    fs::create_directories(folder, error);
    state.testFile = folder / "notifications.json";
    // Removes what an earlier reset in this process left behind; the file then stays absent until
    // the next change writes it.
    fs::remove(*state.testFile, error);
}

}  // namespace engine
