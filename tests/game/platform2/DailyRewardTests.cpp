/*
 * Drives the daily reward manager through days and hours by setting the clock variable now, and
 * checks what it pays and what it saves. A claim goes through the Claim helper, which asks for the
 * coins and then records the claim; the time and the reward index it leaves in PlayerDataHandler
 * decide the next wait and the next amount. The wait runs to local midnight, not for 24 hours. A
 * second, table-driven fixture checks how saved claim times in several text forms are read, for
 * which the text must be stored before the manager is created.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Debug.h"
#include "game/platform2/Platform2Support.h"

using namespace Varnholt;
using namespace Varnholt::platform2;

namespace {

class DailyRewardTest : public ClockedTest {
protected:
    void SetUp() override {
        ClockedTest::SetUp();
        manager = CreateServices().dailyReward;
        manager->SetClaimedMarksListener([this] { marksRefreshed++; });
        // Runs one frame so that the new manager has started before a test touches it.
        engine::Runtime::Step(frame);
    }

    // A tap on the claim button, as the view makes it: the coins are read first and added only
    // when the claim is recorded.
    int Claim() {
        // Recording the claim moves the index on, so the other order would pay the next day: 80
        // instead of 50 on the first claim.
        int coins = manager->GetCoinAmountOfCurrentDailyReward();
        return manager->HandleClaimedCurrentDailyReward() ? coins : 0;
    }

    DailyRewardManager* manager = nullptr;
    int marksRefreshed = 0;
};

TEST_F(DailyRewardTest, AClaimAtElevenAtNightWaitsAnHourAndMidnightMakesItClaimable) {
    now = Local(2024, 5, 1, 23, 0, 0);
    EXPECT_EQ(manager->TimeRemainsTillNextReward(), 0) << "never claimed";
    EXPECT_EQ(Claim(), 50);
    // The claim time is saved as text in plain Unix seconds.
    EXPECT_EQ(PlayerDataHandler::GetTimeOfLastReward(), std::to_string(now));
    EXPECT_EQ(PlayerDataHandler::GetCurrentRewardIndex(), 1);
    // From 23:00 to midnight is 3600 s, although a full day has not passed since the claim.
    EXPECT_EQ(manager->TimeRemainsTillNextReward(), 3600);

    // Midnight itself already belongs to the new day, so the wait is 0 at 00:00:00 and not a
    // second later.
    now = Local(2024, 5, 2, 0, 0, 0);
    EXPECT_EQ(manager->TimeRemainsTillNextReward(), 0);
    EXPECT_EQ(Claim(), 80);
}

TEST_F(DailyRewardTest, TheLastSecondBeforeMidnightStillWaitsAndASecondTapClaimsNothing) {
    now = Local(2024, 5, 1, 10, 0, 0);
    EXPECT_EQ(Claim(), 50);
    EXPECT_EQ(Claim(), 0) << "the second tap of a double tap";

    now = Local(2024, 5, 1, 23, 59, 59);
    EXPECT_EQ(manager->TimeRemainsTillNextReward(), 1);
    EXPECT_EQ(Claim(), 0);
    EXPECT_EQ(PlayerDataHandler::GetCurrentRewardIndex(), 1);
    // The refused taps must not restamp the claim, or tapping would keep pushing the saved time
    // forward.
    EXPECT_EQ(PlayerDataHandler::GetTimeOfLastReward(), std::to_string(Local(2024, 5, 1, 10, 0, 0)));
}

TEST_F(DailyRewardTest, NineDaysCycleAndTheIndexWrapsOnTheNextClaimableDay) {
    const int coins[] = {50, 80, 100, 150, 200, 250, 300, 400, 600};
    ASSERT_EQ(manager->DailyRewardConfigurations().size(), 9u);
    for (int day = 0; day < 9; day++) {
        now = Local(2024, 5, 1 + day, 9, 0, 0);
        // Asserted before the claim, so that a day which is not claimable stops the test there
        // instead of failing on every later amount.
        ASSERT_EQ(manager->TimeRemainsTillNextReward(), 0) << "day " << day + 1;
        EXPECT_EQ(Claim(), coins[day]) << "day " << day + 1;
    }
    // After the ninth claim the index is 9, one past the last entry at 8. The amount lookup has to
    // cope with this state, which lasts until the next claimable day.
    EXPECT_EQ(PlayerDataHandler::GetCurrentRewardIndex(), 9) << "no wrap at the claim";
    EXPECT_EQ(manager->GetCoinAmountOfCurrentDailyReward(), 50) << "past the end shows the first day";
    EXPECT_EQ(marksRefreshed, 0);

    now = Local(2024, 5, 10, 9, 0, 0);
    // This query does more than report: finding the day claimable with the index at 9, it sets the
    // index to 0 and calls the marks listener. The index is therefore read after it.
    EXPECT_EQ(manager->TimeRemainsTillNextReward(), 0);
    EXPECT_EQ(PlayerDataHandler::GetCurrentRewardIndex(), 0);
    EXPECT_EQ(marksRefreshed, 1);
    EXPECT_EQ(Claim(), 50);
    EXPECT_EQ(PlayerDataHandler::GetCurrentRewardIndex(), 1);
}

TEST_F(DailyRewardTest, MissedDaysDoNotResetTheCycle) {
    Claim();
    now = Local(2024, 5, 20, 9, 0, 0);
    // Nineteen days after the first, the claim still pays the second amount: the index follows
    // claims, not dates.
    EXPECT_EQ(Claim(), 80);
}

TEST_F(DailyRewardTest, AClaimStampedInTheFutureWaitsUntilTheServerDateIsLater) {
    PlayerDataHandler::UpdateTimeOfLastReward(std::to_string(Local(2024, 5, 3, 9, 0, 0)));
    // Created after the future stamp is saved, so that this manager takes it up as the last claim.
    DailyRewardManager* later = engine::GameObject::Create("Later")->AddComponent<DailyRewardManager>();
    later->SetDailyRewardConfigurations(manager->DailyRewardConfigurations());
    now = Local(2024, 5, 1, 22, 0, 0);
    // The wait counts to the next midnight after now, 22:00 to 24:00 or 7200 s, and not to the end
    // of the stamped day.
    EXPECT_EQ(later->TimeRemainsTillNextReward(), 7200);
    now = Local(2024, 5, 4, 0, 0, 0);
    EXPECT_EQ(later->TimeRemainsTillNextReward(), 0);
}

TEST_F(DailyRewardTest, AnEmptyCycleGivesNoCoinsAndNoClaim) {
    manager->SetDailyRewardConfigurations({});
    engine::LogCapture log;
    EXPECT_EQ(manager->GetCoinAmountOfCurrentDailyReward(), 0);
    // With no entries there is nothing to index, so the claim is refused before the index or the
    // time is written.
    EXPECT_FALSE(manager->HandleClaimedCurrentDailyReward());
    EXPECT_EQ(PlayerDataHandler::GetCurrentRewardIndex(), 0);
    EXPECT_EQ(PlayerDataHandler::GetTimeOfLastReward(), "");
    EXPECT_TRUE(log.Contains("no reward day", engine::LogLevel::Warning));
}

// One saved text and how it must be read. The logsError flag separates text that is not taken for
// a date (0, no error logged) from text in the date form with an impossible value (0 and an
// error).
struct SavedTimeCase {
    const char* name;
    const char* text;
    std::int64_t expected;
    bool logsError;
};

void PrintTo(const SavedTimeCase& value, std::ostream* out) {
    *out << value.name;
}

// WithParamInterface adds the parameter to a fixture that already derives from Test; TestWithParam
// would bring in a second Test base.
class SavedTimeTest : public ClockedTest, public ::testing::WithParamInterface<SavedTimeCase> {};

TEST_P(SavedTimeTest, ReadsAsTheClaimTime) {
    const SavedTimeCase& c = GetParam();
    // Stored before the manager exists, since the manager reads it while starting.
    PlayerDataHandler::UpdateTimeOfLastReward(c.text);
    engine::LogCapture log;
    DailyRewardManager* manager = engine::GameObject::Create("Daily")->AddComponent<DailyRewardManager>();
    engine::Runtime::Step(frame);

    EXPECT_EQ(manager->LastRewardTimestamp(), c.expected);
    EXPECT_EQ(log.Contains("解析上次领取奖励时间出错: ", engine::LogLevel::Error), c.logsError);
}

// The older form needs at least six pieces: "8:30:00" has three and reads as 0 without an error, a
// seventh piece is ignored, and "2024:2:30:8:30:0" has six but names no real day, so it logs. The
// Local calls run when the tests are registered, before any SetUp, so they cannot depend on
// fixture state.
INSTANTIATE_TEST_SUITE_P(
    Texts, SavedTimeTest,
    ::testing::Values(
        SavedTimeCase{"OlderForm", "2024:5:1:8:30:0", Local(2024, 5, 1, 8, 30, 0), false},
        SavedTimeCase{"OlderFormPadded", "2024:05:01:08:30:00", Local(2024, 5, 1, 8, 30, 0), false},
        SavedTimeCase{"OlderFormExtraPieces", "2024:5:1:8:30:0:123", Local(2024, 5, 1, 8, 30, 0), false},
        SavedTimeCase{"UnixSeconds", "1714523400", 1714523400, false}, SavedTimeCase{"Empty", "", 0, false},
        SavedTimeCase{"Letters", "yesterday", 0, false}, SavedTimeCase{"FewPieces", "8:30:00", 0, false},
        SavedTimeCase{"NoSuchDate", "2024:2:30:8:30:0", 0, true},
        SavedTimeCase{"NoSuchHour", "2024:5:1:24:0:0", 0, true},
        SavedTimeCase{"PieceNotANumber", "2024:May:1:8:30:0", 0, true}),
    [](const ::testing::TestParamInfo<SavedTimeCase>& info) { return std::string(info.param.name); });

}  // namespace
