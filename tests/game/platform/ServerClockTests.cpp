// The server clock: HTTP dates, the clock kept from replies, and the sync pacing.
#include <optional>
#include <string>

#include "GiftServer.h"
#include "PlatformTestSupport.h"
#include "engine/Debug.h"
#include "platform/gift/HttpDate.h"

namespace Varnholt::testing {
namespace {

// One row of the date table. A seconds value of nullopt means that the parser must refuse the
// text.
struct DateCase {
    const char* name;
    const char* text;
    std::optional<std::int64_t> seconds;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in a failure, where
// it would otherwise dump the raw bytes of the struct.
void PrintTo(const DateCase& c, std::ostream* out) {
    *out << c.name;
}

class HttpDateTable : public ::testing::TestWithParam<DateCase> {};

TEST_P(HttpDateTable, ParsesOnlyTheExactForm) {
    std::string error;
    std::optional<std::int64_t> parsed = ParseHttpDate(GetParam().text, error);
    EXPECT_EQ(parsed, GetParam().seconds);
    // The error text and the result must agree in both directions: a parsed date leaves the error
    // empty, a refused one fills it.
    EXPECT_EQ(error.empty(), parsed.has_value());
}

// Past2038 gives 2208988800, above the 32-bit limit of 2147483647, so the seconds need 64 bits.
// NoLeapDay says Sat on purpose: 29 Feb 2025 rolled over would be 1 March, which is a Saturday, so
// a weekday check alone would let it through and the day must be checked against the month.
INSTANTIATE_TEST_SUITE_P(
    Dates, HttpDateTable,
    ::testing::Values(DateCase{"Rfc1123", "Sun, 06 Nov 1994 08:49:37 GMT", 784111777},
                      DateCase{"LeapDay", "Thu, 29 Feb 2024 00:00:00 GMT", 1709164800},
                      DateCase{"Past2038", "Sun, 01 Jan 2040 00:00:00 GMT", 2208988800},
                      DateCase{"NamesIgnoreCase", "sun, 06 NOV 1994 08:49:37 GMT", 784111777},
                      DateCase{"WrongWeekday", "Mon, 06 Nov 1994 08:49:37 GMT", std::nullopt},
                      DateCase{"NoLeapDay", "Sat, 29 Feb 2025 00:00:00 GMT", std::nullopt},
                      DateCase{"OneDigitDay", "Sun, 6 Nov 1994 08:49:37 GMT", std::nullopt},
                      DateCase{"Hour24", "Sun, 06 Nov 1994 24:00:00 GMT", std::nullopt},
                      DateCase{"NumericZone", "Sun, 06 Nov 1994 08:49:37 +0000", std::nullopt},
                      DateCase{"OldAsctimeForm", "Sun Nov  6 08:49:37 1994", std::nullopt},
                      DateCase{"TrailingBlank", "Sun, 06 Nov 1994 08:49:37 GMT ", std::nullopt},
                      DateCase{"Empty", "", std::nullopt}),
    [](const ::testing::TestParamInfo<DateCase>& info) { return std::string(info.param.name); });

// Fixture with a local gift server and a device clock held at a fixed time. Requests start from
// the gift object, while the time they bring is read through static functions of TapGiftUtils,
// state that outlives the object and is therefore cleared by the platform reset around each test.
class ServerClockTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        UseGiftService(server.Url());
        // Has to follow the base SetUp, which resets the clock. Holding it still makes any change
        // in the reported time come from the code under test.
        engine::Clock::SetFixedUtcNow(deviceNow);
        gift = std::make_shared<TapGiftUtils>();
        host = MakeHost();
    }

    // Runs one sync to its end. WaitForHttp also steps one frame, so game time moves on by 1/60 s
    // with every call. The ASSERT leaves this helper alone, and the calling test goes on after a
    // failure.
    void Sync() {
        host->StartRoutine(gift->SyncServerTimeOnly());
        ASSERT_TRUE(WaitForHttp());
    }

    GiftServer server;
    std::shared_ptr<TapGiftUtils> gift;
    RoutineHost* host = nullptr;
};

TEST_F(ServerClockTest, BeforeAnyReplyTheDeviceClockServes) {
    EXPECT_FALSE(TapGiftUtils::HasValidServerTime());
    EXPECT_EQ(TapGiftUtils::GetServerTimestamp(), deviceNow);
    // Moving the device clock by 90 s must show at once, which proves that the fallback is read
    // anew and not stored.
    engine::Clock::SetFixedUtcNow(deviceNow + 90);
    EXPECT_EQ(TapGiftUtils::GetServerTimestamp(), deviceNow + 90);
}

TEST_F(ServerClockTest, AdvancesWithRealTimeNotWithTheDeviceClock) {
    server.SetReply({200, "", serverDate});
    engine::LogCapture log;
    Sync();
    ASSERT_TRUE(TapGiftUtils::HasValidServerTime());
    EXPECT_EQ(TapGiftUtils::LastServerTimestamp(), serverStamp);
    EXPECT_TRUE(log.Contains("成功同步服务器时间: "));
    std::int64_t start = TapGiftUtils::GetServerTimestamp();

    // 86400 * 30 is thirty days in seconds. If the device clock still had a say, the result would
    // fall far below start.
    engine::Clock::SetFixedUtcNow(deviceNow - 86400 * 30);  // the player winds the phone back
    engine::Time::SetTimeScale(0);                          // and the battle is paused
    // Ten steps of 1 s at time scale 0 must still add 10, so the clock has to count unscaled time.
    for (int i = 0; i < 10; i++) engine::Runtime::Step(1.0f);
    EXPECT_EQ(TapGiftUtils::GetServerTimestamp(), start + 10);
    engine::Runtime::Step(0.5f);
    EXPECT_EQ(TapGiftUtils::GetServerTimestamp(), start + 10) << "fractions of a second are cut off";
}

TEST_F(ServerClockTest, AReplyWithoutDateKeepsTheEarlierClockAndItsBase) {
    server.SetReply({200, "", serverDate});
    Sync();
    // The base is the startup time at which the stamp was taken. Stamp and base belong together:
    // renewing one without the other would shift the clock.
    double base = TapGiftUtils::LastServerTimeSinceStartup();
    // 120 steps of 0.5 s let a minute pass, so a base wrongly renewed by the next reply would
    // differ by about 60.
    engine::Runtime::StepFrames(120, 0.5f);

    server.SetReply({200, R"({"content_obj":[]})"});
    // An ordinary gift request, not a sync, so the rule is checked for the other path that can
    // feed the clock.
    host->StartRoutine(gift->StartRequest("NO-DATE"));
    ASSERT_TRUE(WaitForHttp());
    EXPECT_EQ(TapGiftUtils::LastServerTimestamp(), serverStamp);
    EXPECT_EQ(TapGiftUtils::LastServerTimeSinceStartup(), base);
}

TEST_F(ServerClockTest, ALaterDateMovesTheClock) {
    server.SetReply({200, "", serverDate});
    Sync();
    server.SetReply({200, "", "Thu, 16 Nov 2023 00:00:00 GMT"});
    Sync();
    // The second reply is dated one day after the first, hence 86400 more.
    EXPECT_EQ(TapGiftUtils::LastServerTimestamp(), serverStamp + 86400);
}

TEST_F(ServerClockTest, SyncLogsAMissingOrUnreadableDate) {
    {
        server.SetReply({200, ""});
        engine::LogCapture log;
        Sync();
        EXPECT_TRUE(log.Contains("无法从响应头中获取服务器时间", engine::LogLevel::Error));
    }
    {
        // A date header is present this time but cannot be parsed, which has its own message.
        server.SetReply({200, "", "tomorrow"});
        engine::LogCapture log;
        Sync();
        EXPECT_TRUE(log.Contains("解析服务器时间错误: ", engine::LogLevel::Error));
    }
    {
        // Nothing listens on this port, so the request fails without a reply. It still leaves the
        // pending count, which is why Sync can assert that the wait succeeded.
        UseGiftService("http://127.0.0.1:" + std::to_string(RefusingPort()));
        engine::LogCapture log;
        Sync();
        EXPECT_TRUE(log.Contains("Server time: no reply (", engine::LogLevel::Warning))
            << "the cause comes first";
        EXPECT_TRUE(log.Contains("无法从响应头中获取服务器时间", engine::LogLevel::Error));
    }
    // Checked once for all three cases: none of them may have set a time.
    EXPECT_FALSE(TapGiftUtils::HasValidServerTime());
}

TEST_F(ServerClockTest, CanAttemptSyncEveryThreeSecondsUntilATimeIsKnown) {
    server.SetReply({200, ""});  // answers, but without a date
    engine::Runtime::Step(1.0f);
    EXPECT_FALSE(TapGiftUtils::CanAttemptSync()) << "1 s after start, never attempted";
    engine::Runtime::Step(2.0f);
    EXPECT_TRUE(TapGiftUtils::CanAttemptSync());

    // Started directly and not through Sync, whose extra frame would shift the timing. The attempt
    // falls at 3 s, so 2.9 s later (5.9) is too early and 3.0 s later (6.0) is allowed.
    host->StartRoutine(gift->SyncServerTimeOnly());
    EXPECT_FALSE(TapGiftUtils::CanAttemptSync());
    engine::Runtime::Step(2.9f);
    EXPECT_FALSE(TapGiftUtils::CanAttemptSync()) << "2.9 s after the attempt";
    engine::Runtime::Step(0.1f);
    EXPECT_TRUE(TapGiftUtils::CanAttemptSync()) << "3.0 s after the attempt";

    // Lets the first attempt finish before the reply changes, so that the dated answer belongs to
    // the Sync below.
    ASSERT_TRUE(WaitForHttp());
    server.SetReply({200, "", serverDate});
    Sync();
    // Ten seconds are well past the pause of three, so a refusal here can come only from the known
    // time.
    engine::Runtime::StepFrames(10, 1.0f);
    EXPECT_FALSE(TapGiftUtils::CanAttemptSync()) << "a known server time ends the syncing";
}

}  // namespace
}  // namespace Varnholt::testing
