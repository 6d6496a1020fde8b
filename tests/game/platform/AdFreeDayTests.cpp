// Server dates in the phone's time zone and the once-a-day ad-free limit.
#include <string>
#include <vector>

#include "GiftServer.h"
#include "PlatformTestSupport.h"

namespace Varnholt::testing {
namespace {

constexpr std::int64_t hour = 3600;
// 2024-03-09 00:00:00 UTC.
constexpr std::int64_t march9 = 1709942400;

// UTC instant of a local wall-clock time in a zone `offset` seconds east of UTC.
constexpr std::int64_t LocalToUtc(std::int64_t localSeconds, std::int64_t offset) {
    return localSeconds - offset;
}

struct ZoneCase {
    const char* name;
    std::int64_t offset;
};

void PrintTo(const ZoneCase& c, std::ostream* out) {
    *out << c.name;
}

class AdFreeDayTable : public PlatformTest, public ::testing::WithParamInterface<ZoneCase> {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        engine::Clock::SetFixedLocalOffset(GetParam().offset);
    }
    void At(std::int64_t localSeconds) {
        engine::Clock::SetFixedUtcNow(LocalToUtc(localSeconds, GetParam().offset));
    }
};

// One player's evening and the next morning, in local time, in each zone.
TEST_P(AdFreeDayTable, ResetsAtLocalMidnight) {
    struct Step {
        std::int64_t local;
        enum class Action { Check, Mark } action;
        bool expectedUsed;  // for checks
        const char* storedDate;
        int storedUsed;
    };
    using Action = Step::Action;
    const std::vector<Step> steps = {
        {march9 + 20 * hour, Action::Check, false, "2024-03-09", 0},  // first use ever
        {march9 + 21 * hour, Action::Check, false, "2024-03-09", 0},  // same day, not taken
        {march9 + 24 * hour - 1, Action::Mark, false, "2024-03-09", 1},
        {march9 + 24 * hour - 1, Action::Check, true, "2024-03-09", 1},
        {march9 + 24 * hour, Action::Check, false, "2024-03-10", 0},  // local midnight
        {march9 + 30 * hour, Action::Mark, false, "2024-03-10", 1},
        {march9 + 47 * hour, Action::Check, true, "2024-03-10", 1},
    };
    for (std::size_t i = 0; i < steps.size(); i++) {
        const Step& step = steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        At(step.local);
        if (step.action == Action::Check)
            EXPECT_EQ(TapSDKUtils::CheckAndUpdateAdFreeLimit(), step.expectedUsed);
        else
            TapSDKUtils::MarkAdFreeUsedToday();
        EXPECT_EQ(engine::PlayerPrefs::GetString("LastAdFreeDate"), step.storedDate);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("TodayAdFreeUsed", -1), step.storedUsed);
    }
}

// The same instant falls on different local dates in the two zones.
TEST_P(AdFreeDayTable, DatesFollowTheZone) {
    std::int64_t instant = march9 + 20 * hour;  // 20:00 UTC on the 9th
    engine::Clock::SetFixedUtcNow(instant);
    EXPECT_EQ(TapSDKUtils::GetCurrentDateString(),
              GetParam().offset > 4 * hour ? "2024-03-10" : "2024-03-09");
    EXPECT_EQ(TapSDKUtils::GetDateString(instant), TapSDKUtils::GetCurrentDateString());
}

TEST_P(AdFreeDayTable, IsNextDayComparesLocalDatesOnly) {
    At(march9 + 24 * hour);  // local 00:00 on the 10th
    EXPECT_TRUE(
        TapSDKUtils::IsNextDay(LocalToUtc(march9 + 24 * hour - 60, GetParam().offset)));  // 23:59 before
    EXPECT_FALSE(TapSDKUtils::IsNextDay(LocalToUtc(march9 + 24 * hour, GetParam().offset)));
    EXPECT_TRUE(TapSDKUtils::IsNextDay(0));
    EXPECT_TRUE(TapSDKUtils::IsNextDay(-5));
}

INSTANTIATE_TEST_SUITE_P(Zones, AdFreeDayTable,
                         ::testing::Values(ZoneCase{"UtcPlus8", 8 * hour}, ZoneCase{"UtcMinus5", -5 * hour}),
                         [](const ::testing::TestParamInfo<ZoneCase>& info) {
                             return std::string(info.param.name);
                         });

class AdFreeDayTest : public PlatformTest {};

// A grant taken earlier today, then a restart: a check that runs before the SDK start-up must read
// the stored date, not take the empty cache for a new day.
TEST_F(AdFreeDayTest, ACheckBeforeStartUpKeepsTodaysMark) {
    engine::Clock::SetFixedLocalOffset(0);
    engine::Clock::SetFixedUtcNow(march9 + 10 * hour);
    TapSDKUtils::MarkAdFreeUsedToday();
    TapSDKUtils::ResetForTests();  // the app restarts

    EXPECT_TRUE(TapSDKUtils::CheckAndUpdateAdFreeLimit());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TodayAdFreeUsed"), 1);
}

TEST_F(AdFreeDayTest, InitLoadsTheStoredDate) {
    engine::Clock::SetFixedLocalOffset(0);
    engine::Clock::SetFixedUtcNow(march9 + 10 * hour);
    engine::PlayerPrefs::SetString("LastAdFreeDate", "2024-03-09");
    engine::PlayerPrefs::SetInt("TodayAdFreeUsed", 1);
    TapSDKUtils::Init();
    EXPECT_TRUE(TapSDKUtils::CheckAndUpdateAdFreeLimit());
}

// Once a server time is known the phone's date no longer matters, but its time zone does.
TEST_F(AdFreeDayTest, TheServerDateIgnoresThePhonesDateButNotItsZone) {
    GiftServer server;
    UseGiftService(server.Url());
    server.SetReply({200, "", "Sat, 09 Mar 2024 20:00:00 GMT"});
    auto gift = std::make_shared<TapGiftUtils>();
    MakeHost()->StartRoutine(gift->SyncServerTimeOnly());
    ASSERT_TRUE(WaitForHttp());
    ASSERT_TRUE(TapGiftUtils::HasValidServerTime());

    engine::Clock::SetFixedLocalOffset(0);
    engine::Clock::SetFixedUtcNow(march9 + 400 * 24 * hour);  // the phone says next year
    EXPECT_EQ(TapSDKUtils::GetCurrentDateString(), "2024-03-09");
    engine::Clock::SetFixedLocalOffset(9 * hour);
    EXPECT_EQ(TapSDKUtils::GetCurrentDateString(), "2024-03-10");
    EXPECT_EQ(TapSDKUtils::GetServerDateTime().ToString(), "2024-03-10 05:00:00");
}

}  // namespace
}  // namespace Varnholt::testing
