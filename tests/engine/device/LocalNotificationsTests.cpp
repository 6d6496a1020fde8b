/*
 * Drives the notification service through its static calls and checks the result in two places:
 * the lists it holds in memory and the JSON file it writes. Each test starts from a reset service
 * and a clock pinned eight hours ahead of UTC, so expected local times don't depend on the
 * machine. A channel has to be registered before anything is scheduled on it, since an unknown
 * channel is refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/LocalNotifications.h"

namespace {

using engine::LocalNotifications;

class LocalNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        LocalNotifications::ResetForTests();
        engine::Clock::SetFixedLocalOffset(8 * 3600);
    }
    void TearDown() override {
        LocalNotifications::ResetForTests();
        engine::Clock::Reset();
    }

    // Parsing runs with exceptions off, so a missing or malformed file gives a discarded value
    // rather than a throw. That value is not an object, which is why a test can assert is_object()
    // before indexing by key.
    static nlohmann::json File() {
        std::ifstream in(LocalNotifications::FilePath());
        return nlohmann::json::parse(in, nullptr, false);
    }

    // Importance and lock screen visibility are left at their defaults, which the first test
    // expects to find written as 3 and "private".
    static engine::NotificationChannel Channel(const char* id, const char* name) {
        engine::NotificationChannel channel;
        channel.id = id;
        channel.name = name;
        channel.description = "Generic Notifications";
        return channel;
    }
};

TEST_F(LocalNotificationsTest, ScheduledEntriesAreWrittenWithTheirLocalFireTime) {
    LocalNotifications::RegisterChannel(Channel("daily", "Daily"));
    engine::LocalNotification notification{"Hey", "Come back", "icon", "icon", 1714523400};  // 00:30 UTC
    int id = LocalNotifications::Schedule(notification, "daily");

    EXPECT_GT(id, 0);
    nlohmann::json file = File();
    ASSERT_TRUE(file.is_object());
    ASSERT_EQ(file["channels"].size(), 1u);
    EXPECT_EQ(file["channels"][0]["importance"], 3);
    EXPECT_EQ(file["channels"][0]["lockScreenVisibility"], "private");
    ASSERT_EQ(file["scheduled"].size(), 1u);
    EXPECT_EQ(file["scheduled"][0]["title"], "Hey");
    EXPECT_EQ(file["scheduled"][0]["channel"], "daily");
    // 1714523400 is 2024-05-01 00:30 UTC; the fixed offset of 8 * 3600 seconds moves it to 08:30
    // local, while fireTimeUnix keeps the plain Unix seconds.
    EXPECT_EQ(file["scheduled"][0]["fireTime"], "2024-05-01 08:30:00");
    EXPECT_EQ(file["scheduled"][0]["fireTimeUnix"], 1714523400);
}

TEST_F(LocalNotificationsTest, CancellingEmptiesMemoryAndFileButKeepsChannels) {
    LocalNotifications::RegisterChannel(Channel("daily", "Daily"));
    LocalNotifications::Schedule({"a", "b"}, "daily");
    LocalNotifications::Schedule({"c", "d"}, "daily");
    ASSERT_EQ(LocalNotifications::Scheduled().size(), 2u);

    LocalNotifications::CancelAllDisplayed();
    LocalNotifications::CancelAllScheduled();

    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    EXPECT_TRUE(File()["scheduled"].empty());
    EXPECT_EQ(File()["channels"].size(), 1u);
}

TEST_F(LocalNotificationsTest, AChannelRegisteredAgainIsReplaced) {
    LocalNotifications::RegisterChannel(Channel("daily", "Old name"));
    LocalNotifications::RegisterChannel(Channel("daily", "New name"));
    ASSERT_EQ(LocalNotifications::Channels().size(), 1u);
    EXPECT_EQ(LocalNotifications::Channels()[0].name, "New name");
}

TEST_F(LocalNotificationsTest, AnUnknownChannelSchedulesNothing) {
    engine::LogCapture log;
    // Zero stands for failure here, as a successful call returns an id above zero.
    EXPECT_EQ(LocalNotifications::Schedule({"a", "b"}, "nowhere"), 0);
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    EXPECT_TRUE(log.Contains("nowhere", engine::LogLevel::Error));
}

// Another game on the machine writing the file at the same moment uses a side file of its own; a
// side file by the shared name (here a folder, so nothing could write it) stands in the way of none.
TEST_F(LocalNotificationsTest, AnotherWritersSideFileIsNotThisOnes) {
    std::filesystem::path blocked = LocalNotifications::FilePath() + ".writing";
    // create_directories also makes missing parents, so this works even if the data folder does
    // not exist yet.
    std::filesystem::create_directories(blocked);
    engine::LogCapture log;
    LocalNotifications::RegisterChannel(Channel("daily", "Daily"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(File()["channels"].size(), 1u);
    std::filesystem::remove_all(blocked);
}

}  // namespace
