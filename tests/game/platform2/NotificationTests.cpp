/*
 * Checks which local notices are scheduled when the game is paused and what the written file shows
 * of them. The fixture plants a leftover notice, builds the services and runs one frame; the tests
 * then pause through the application and read the result back from the static notification store.
 * Fire times are measured from the fixture's clock, so a test sets that clock before it pauses.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "game/platform2/Platform2Support.h"

using namespace Varnholt;
using namespace Varnholt::platform2;

namespace {

using engine::LocalNotifications;

class NotificationTest : public ClockedTest {
protected:
    void SetUp() override {
        ClockedTest::SetUp();
        // Left over from an earlier run of the game: the start clears it.
        LocalNotifications::RegisterChannel({"old", "Old", "old"});
        LocalNotifications::Schedule({"old", "left over"}, "old");
        // The leftover must be in place before the services exist and the first frame runs,
        // otherwise the check for an empty schedule would pass without any clearing.
        services = CreateServices();
        engine::Runtime::Step(frame);
    }

    // Returns a copy of the first match, or nullopt when the channel has no entry. It would hide a
    // duplicate, which is why the tests also check that exactly two notices are scheduled.
    static std::optional<engine::ScheduledNotification> OnChannel(const std::string& channelId) {
        for (const auto& entry : LocalNotifications::Scheduled())
            if (entry.channelId == channelId) return entry;
        return std::nullopt;
    }

    Services services;
};

TEST_F(NotificationTest, TheStartClearsWhatWasLeftAndRegistersBothChannels) {
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    std::vector<engine::NotificationChannel> channels = LocalNotifications::Channels();
    // Clearing removes notices but not channels: "old" from the setup still holds index 0, so the
    // two registered by the start follow at 1 and 2.
    ASSERT_EQ(channels.size(), 3u);
    const engine::NotificationChannel& daily = channels[1];
    const engine::NotificationChannel& reward = channels[2];
    EXPECT_EQ(daily.id, "daily_notification_chanel_id");
    EXPECT_EQ(daily.name, "Daily Notification Channel");
    EXPECT_EQ(reward.id, "reward_coins_notification_chanel_id");
    EXPECT_EQ(reward.name, "Rewar Coins Notification Channel");
    for (const auto& channel : {daily, reward}) {
        EXPECT_EQ(channel.description, "Generic Notifications");
        EXPECT_EQ(channel.importance, engine::NotificationImportance::Default);
        EXPECT_EQ(channel.lockScreenVisibility, engine::LockScreenVisibility::Private);
        EXPECT_FALSE(channel.canShowBadge || channel.enableLights || channel.enableVibration ||
                     channel.canBypassDnd);
        EXPECT_TRUE(channel.group.empty() && channel.vibrationPattern.empty());
    }
}

struct PauseCase {
    const char* name;
    std::int64_t lastClaim;  // 0: never claimed
    std::int64_t pausedAt;
    // Seconds from the pause to the reward notice.
    int rewardDelay;
};

// GoogleTest finds this overload by argument type and prints the case name in a failure instead of
// the raw bytes.
void PrintTo(const PauseCase& value, std::ostream* out) {
    *out << value.name;
}

class PauseTest : public NotificationTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseTest, SchedulesExactlyTheTwoNoticesWithTheClampedRewardDelay) {
    const PauseCase& c = GetParam();
    if (c.lastClaim > 0) {
        // The clock stands at the claim time while the claim is made and only then moves on to the
        // pause, because the reward delay depends on both moments.
        now = c.lastClaim;
        ASSERT_TRUE(services.dailyReward->HandleClaimedCurrentDailyReward());
    }
    now = c.pausedAt;
    engine::Application::SetPaused(true);

    ASSERT_EQ(LocalNotifications::Scheduled().size(), 2u);
    auto daily = OnChannel("daily_notification_chanel_id");
    auto reward = OnChannel("reward_coins_notification_chanel_id");
    // Stops the test before an empty optional is dereferenced below.
    ASSERT_TRUE(daily && reward);
    EXPECT_EQ(daily->notification.title, "Hey. What's up !!!");
    EXPECT_EQ(daily->notification.text, "Come back. There are new levels !!!");
    EXPECT_EQ(daily->notification.fireTime, c.pausedAt + 86400);
    EXPECT_EQ(reward->notification.text, "Your reward is ready. Claim it now !!!");
    EXPECT_EQ(reward->notification.fireTime, c.pausedAt + c.rewardDelay);
    for (const auto& entry : {*daily, *reward}) {
        EXPECT_EQ(entry.notification.smallIcon, "icon");
        EXPECT_EQ(entry.notification.largeIcon, "icon");
    }
}

// The reward waits for the local midnight after the last claim, but at least 30 seconds. Claimed
// at 9:00 and paused at 22:00 leaves 7200; paused at 23:59:59 leaves 1, raised to 30. A claim from
// the day before, or none, also gives 30, and a claim and pause at 0:00:00 give the whole day,
// 86400.
INSTANTIATE_TEST_SUITE_P(
    Rewards, PauseTest,
    ::testing::Values(
        PauseCase{"NeverClaimed", 0, Local(2024, 5, 1, 12, 0, 0), 30},
        PauseCase{"ClaimableSinceYesterday", Local(2024, 4, 30, 9, 0, 0), Local(2024, 5, 1, 12, 0, 0), 30},
        PauseCase{"TwoHoursBeforeMidnight", Local(2024, 5, 1, 9, 0, 0), Local(2024, 5, 1, 22, 0, 0), 7200},
        PauseCase{"LastSecondBeforeMidnight", Local(2024, 5, 1, 9, 0, 0), Local(2024, 5, 1, 23, 59, 59), 30},
        PauseCase{"JustAfterMidnightClaim", Local(2024, 5, 1, 0, 0, 0), Local(2024, 5, 1, 0, 0, 0), 86400}),
    [](const ::testing::TestParamInfo<PauseCase>& info) { return std::string(info.param.name); });

TEST_F(NotificationTest, PausingTwiceLeavesTwoAndResumingChangesNothing) {
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
    EXPECT_EQ(LocalNotifications::Scheduled().size(), 2u);
    // With the clock a minute further, the fire time shows that the second pause replaced the
    // first pair instead of keeping it.
    now += 60;
    engine::Application::SetPaused(true);
    ASSERT_EQ(LocalNotifications::Scheduled().size(), 2u);
    EXPECT_EQ(OnChannel("daily_notification_chanel_id")->notification.fireTime, now + 86400);
}

TEST_F(NotificationTest, APersonCanReadWhatWouldFire) {
    engine::Application::SetPaused(true);
    std::ifstream in(LocalNotifications::FilePath());
    // With exceptions switched off, unreadable text gives a discarded value, so the next check
    // fails instead of the parse throwing.
    nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(file.is_object());
    ASSERT_EQ(file["scheduled"].size(), 2u);
    // The file holds local time, daily notice first: a pause at 12:00:00 on 1 May gives noon the
    // next day, and 30 seconds later for the unclaimed reward.
    EXPECT_EQ(file["scheduled"][0]["fireTime"], "2024-05-02 12:00:00");
    EXPECT_EQ(file["scheduled"][1]["fireTime"], "2024-05-01 12:00:30");
}

}  // namespace
