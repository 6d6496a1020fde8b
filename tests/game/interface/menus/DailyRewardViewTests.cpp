/*
 * Checks the daily reward screen: the day items and their claimed marks, the once-a-day claim with
 * its countdown, the ticket-paid free coins, and the clock and coin total. Tests that need a saved
 * state write it before CreateGame, since the services read it at start, and then show the view.
 * Time is the test's own `now`, in seconds, which a test moves by hand before stepping a frame so
 * that the view picks it up. Some tests call click handlers directly to reach them without going
 * through the button.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "MenuTestSupport.h"
#include "engine/Audio.h"
#include "engine/CanvasGroup.h"
#include "engine/Text.h"
#include "interface/views/DailyRewardViewController.h"
#include "interface/widgets/DailyRewardItemController.h"

namespace Varnholt::MenuTest {
namespace {

class DailyRewardViewTest : public MenuTestBase {
protected:
    // The saved reward state the services read when they start.
    void SaveRewardState(std::int32_t rewardIndex, std::int64_t lastClaim, std::int32_t tickets = 0) {
        // Starts from a default record and saves it whole, so any state saved earlier is replaced.
        // A claim time of 0 becomes an empty string, which stands for never claimed.
        PlayerData data;
        data.CurrentRewardIndex = rewardIndex;
        data.TimeOfLastReward = lastClaim > 0 ? std::to_string(lastClaim) : "";
        data.CurrentADs = tickets;
        PlayerDataHandler::SaveData(data);
    }

    // Sets `view`, which the helpers below dereference, so a test calls this before using them.
    DailyRewardViewController* Show() {
        views->OnShowView(ViewType::DAILY_REWARD_VIEW);
        view = views->DailyRewardViewController();
        return view;
    }

    // Joins each item's label and coins into one string, such as "DAY 1=50", so a single
    // comparison covers order, day and amount.
    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (DailyRewardItemController* item : view->listDailyRewardItemController)
            labels.push_back(item->rewardDayTxt->text + "=" + item->rewardedCoinTxt->text);
        return labels;
    }
    // Turns list positions into day numbers: the item at position 0 is day 1.
    std::vector<int> MarkedDays() const {
        std::vector<int> days;
        for (std::size_t i = 0; i < view->listDailyRewardItemController.size(); i++)
            if (view->listDailyRewardItemController[i]->claimedPanel->ActiveSelf())
                days.push_back(static_cast<int>(i) + 1);
        return days;
    }
    bool CountdownShown() const { return view->nextRewardTimeText->Owner().ActiveSelf(); }

    DailyRewardViewController* view = nullptr;
};

TEST_F(DailyRewardViewTest, FirstShowingMakesOneItemPerDayAndLaterShowingsReuseThem) {
    CreateGame();
    Show();
    std::vector<std::string> expected;
    // Builds the expectation from the service's configuration; the enum counts from 0 and the
    // label from 1.
    for (const DailyRewardConfiguration& day : services.dailyReward->DailyRewardConfigurations())
        expected.push_back("DAY " + std::to_string(static_cast<int>(day.DayType()) + 1) + "=" +
                           std::to_string(day.CoinAmount()));
    ASSERT_EQ(expected.size(), 9u) << "the shipped days";
    EXPECT_EQ(Labels(), expected);
    // Keeps the item pointers, so the later comparison proves the same objects are reused and not
    // equal copies.
    std::vector<DailyRewardItemController*> first = view->listDailyRewardItemController;

    views->OnShowView(ViewType::HOME_VIEW);
    EXPECT_FALSE(view->Owner().ActiveSelf());
    EXPECT_EQ(view->canvasGroup->alpha, 0.0f);
    Show();
    EXPECT_EQ(view->listDailyRewardItemController, first) << "nothing new is made";
    // Counts the children too, which would reveal extra items that were made but never put in the
    // list.
    EXPECT_EQ(view->dailyrewardItemsPanelTrans->Owner().GetTransform().ChildCount(), 9);
}

struct MarkCase {
    const char* name;
    // The number of days already claimed in this cycle, which is also the zero-based position of
    // the next one.
    std::int32_t rewardIndex;
    std::vector<int> markedDays;
};

void PrintTo(const MarkCase& value, std::ostream* out) {
    *out << value.name;
}

class ClaimedMarkTest : public DailyRewardViewTest, public ::testing::WithParamInterface<MarkCase> {};

// An index of 3 marks days 1, 2 and 3. An index of 9 marks the whole cycle, because the next claim
// is not due until tomorrow and the wrap waits for it.
TEST_P(ClaimedMarkTest, MarksTheDaysBeforeTheSavedIndex) {
    // Claimed this morning: the index is shown as saved, with no wrap.
    SaveRewardState(GetParam().rewardIndex, Local(2024, 5, 1, 9, 0, 0));
    CreateGame();
    Show();
    EXPECT_EQ(MarkedDays(), GetParam().markedDays);
}

INSTANTIATE_TEST_SUITE_P(DailyRewardView, ClaimedMarkTest,
                         ::testing::Values(MarkCase{"NoneClaimed", 0, {}},
                                           MarkCase{"ThreeClaimed", 3, {1, 2, 3}},
                                           MarkCase{"CycleDone", 9, {1, 2, 3, 4, 5, 6, 7, 8, 9}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyRewardViewTest, ADayItemReadsItsDayFromTheLabelsLastDigit) {
    // The item is made without the view, so its template has to be registered before it can be
    // instantiated.
    DailyRewardItemController::RegisterTemplate();
    auto* item = engine::Templates::Instantiate(DailyRewardItemController::TemplateName)
                     ->GetComponent<DailyRewardItemController>();
    item->OnSetup(DayType::DAY_7, 300);
    EXPECT_EQ(item->rewardDayTxt->text, "DAY 7");
    EXPECT_EQ(item->rewardedCoinTxt->text, "300");
    // Six claimed days are the closest count that must leave day 7 unmarked; seven is the first
    // that marks it.
    PlayerDataHandler::UpdateCurrentRewardIndex(6);
    item->HandleClaimedPanel();
    EXPECT_FALSE(item->claimedPanel->ActiveSelf()) << "days 1 to 6 claimed";
    PlayerDataHandler::UpdateCurrentRewardIndex(7);
    item->HandleClaimedPanel();
    EXPECT_TRUE(item->claimedPanel->ActiveSelf());
}

TEST_F(DailyRewardViewTest, ADoubleTapClaimsOnceAndTheCountdownRunsToMidnight) {
    CreateGame();
    std::int32_t before = services.coins->TotalCoins();
    Show();
    // The button and the countdown are read after a frame has run with the current clock.
    engine::Runtime::Step(frame);
    EXPECT_TRUE(view->claimButton->interactable) << "never claimed: due at once";
    EXPECT_FALSE(CountdownShown());
    EXPECT_EQ(view->rewardCoinText->text, "50");

    Tap(view->claimButton);
    // The second tap comes with the clock unmoved, so it falls on a day that is already claimed
    // and must add nothing.
    Tap(view->claimButton);
    EXPECT_EQ(services.coins->TotalCoins(), before + 50) << "claimed once";
    EXPECT_EQ(PlayerDataHandler::GetCurrentRewardIndex(), 1);
    EXPECT_EQ(PlayerDataHandler::GetTimeOfLastReward(), std::to_string(now));
    EXPECT_EQ(view->rewardCoinText->text, "80") << "the next day's coins";
    EXPECT_EQ(MarkedDays(), std::vector<int>{1});
    EXPECT_FALSE(view->claimButton->interactable);
    EXPECT_TRUE(CountdownShown());
    // Noon to midnight is twelve hours. The countdown does not pad its parts, so zero minutes read
    // "0" and not "00".
    EXPECT_EQ(view->nextRewardTimeText->text, "12:0:0") << "claimed at noon";

    // The shown total counts up over several frames, while the saved total above was right at
    // once.
    engine::Runtime::StepFrames(60, frame);
    EXPECT_EQ(view->totalCoinsText->text, std::to_string(before + 50)) << "the count has finished";

    now = Local(2024, 5, 1, 23, 0, 0);
    engine::Runtime::Step(frame);
    EXPECT_EQ(view->nextRewardTimeText->text, "1:0:0");
    // Exactly midnight already belongs to the new day: the claim opens with no second left over on
    // the countdown.
    now = Local(2024, 5, 2, 0, 0, 0);
    engine::Runtime::Step(frame);
    EXPECT_TRUE(view->claimButton->interactable) << "a new day";
    EXPECT_FALSE(CountdownShown());
}

TEST_F(DailyRewardViewTest, TwoClaimsInOneFrameCountOnce) {
    CreateGame();
    std::int32_t before = services.coins->TotalCoins();
    Show();
    // Both calls skip the button and no frame runs between them, so disabling the button cannot be
    // what stops the second. The handler has to check for itself that the claim is still due.
    view->OnClickClaimButton();
    view->OnClickClaimButton();
    EXPECT_EQ(services.coins->TotalCoins(), before + 50);
    EXPECT_EQ(PlayerDataHandler::GetCurrentRewardIndex(), 1);
}

TEST_F(DailyRewardViewTest, AnEmptyCycleShowsNoCoinsAndClaimsNothing) {
    CreateGame();
    // The list is emptied before the first showing, because that is when the items are made.
    services.dailyReward->SetDailyRewardConfigurations({});
    std::int32_t before = services.coins->TotalCoins();
    Show();
    engine::Runtime::Step(frame);
    EXPECT_TRUE(view->listDailyRewardItemController.empty());
    EXPECT_EQ(view->rewardCoinText->text, "0");
    EXPECT_FALSE(view->claimButton->interactable);
    // Called directly since the button is disabled; with no day to pay, the handler must leave
    // coins, claim time and index untouched.
    view->OnClickClaimButton();
    EXPECT_EQ(services.coins->TotalCoins(), before);
    EXPECT_EQ(PlayerDataHandler::GetTimeOfLastReward(), "") << "no claim recorded";
    EXPECT_EQ(PlayerDataHandler::GetCurrentRewardIndex(), 0);
}

TEST_F(DailyRewardViewTest, AnIndexPastTheLastDayWrapsOnAClaimableDay) {
    SaveRewardState(9, Local(2024, 4, 30, 20, 0, 0));  // the ninth day was claimed yesterday
    CreateGame();
    Show();
    // The wrap is written to the saved record on showing, before any claim. The same index of 9
    // claimed today would stay 9, as the CycleDone case shows.
    EXPECT_EQ(PlayerDataHandler::GetCurrentRewardIndex(), 0);
    EXPECT_EQ(view->rewardCoinText->text, "50") << "the first day's coins";
    EXPECT_EQ(MarkedDays(), std::vector<int>{}) << "the service refreshed the marks as it wrapped";
    EXPECT_TRUE(view->claimButton->interactable);
}

struct FreeCoinsCase {
    const char* name;
    // Tickets in the saved record before the view is shown.
    std::int32_t tickets;
    int presses;  // handler calls, the later ones before the button could turn off
    std::int32_t ticketsAfter;
    int rewards;  // how many draws reached the total
    bool interactableAfter;
};

void PrintTo(const FreeCoinsCase& value, std::ostream* out) {
    *out << value.name;
}

class FreeCoinsTest : public DailyRewardViewTest, public ::testing::WithParamInterface<FreeCoinsCase> {};

TEST_P(FreeCoinsTest, SpendsOneTicketPerPressWhileTicketsRemain) {
    const FreeCoinsCase& c = GetParam();
    SaveRewardState(0, 0, c.tickets);
    CreateGame();
    std::int32_t before = services.coins->TotalCoins();
    Show();
    EXPECT_EQ(view->freeCoinsButton->interactable, c.tickets > 0);
    // Only the first press goes through the button. The rest call the handler directly, as if they
    // had arrived before the button turned off.
    if (c.presses > 0) Tap(view->freeCoinsButton);
    for (int i = 1; i < c.presses; i++) view->OnClickFreeCoinsButton();

    EXPECT_EQ(PlayerDataHandler::GetCurrentADs(), c.ticketsAfter);
    std::int32_t gained = services.coins->TotalCoins() - before;
    // The draw is random, so the gain is checked by range and step: one reward gives 100 to 145 in
    // fives. With no rewards both bounds are 0, so the total must not have moved at all.
    EXPECT_GE(gained, 100 * c.rewards);
    EXPECT_LE(gained, 145 * c.rewards);
    EXPECT_EQ(gained % 5, 0);
    EXPECT_EQ(view->freeCoinsButton->interactable, c.interactableAfter);
}

// DoubleTapOnTheLastTicket is the edge: two presses on one ticket give one reward and leave 0
// tickets, never -1.
INSTANTIATE_TEST_SUITE_P(DailyRewardView, FreeCoinsTest,
                         ::testing::Values(FreeCoinsCase{"LastTicket", 1, 1, 0, 1, false},
                                           FreeCoinsCase{"DoubleTapOnTheLastTicket", 1, 2, 0, 1, false},
                                           FreeCoinsCase{"TicketsRemain", 2, 1, 1, 1, true},
                                           FreeCoinsCase{"NoTicket", 0, 1, 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyRewardViewTest, ShowsTheServerClockAndTheTotalEveryFrame) {
    CreateGame();
    Show();
    engine::Runtime::Step(frame);
    EXPECT_EQ(view->currentServerTimeText->text, "服务器时间: 2024-05-01 12:00:00");
    EXPECT_EQ(view->totalCoinsText->text, std::to_string(services.coins->TotalCoins()));
    // 65 seconds carry into the minutes, 12:00:00 to 12:01:05, and show that this clock pads its
    // parts, unlike the countdown.
    now += 65;
    engine::Runtime::Step(frame);
    EXPECT_EQ(view->currentServerTimeText->text, "服务器时间: 2024-05-01 12:01:05");
}

TEST_F(DailyRewardViewTest, CloseButtonClicksAndReturnsHome) {
    CreateGame();
    Show();
    // Gives the fade time to finish before the alpha is read.
    engine::Runtime::StepFrames(60, frame);
    EXPECT_GT(view->canvasGroup->alpha, 0.99f) << "faded in";
    // Drops sounds recorded so far, so a button clip found below can only come from the close tap.
    engine::Audio::ClearRecorded();
    Tap(view->Owner().FindChild("CloseButton")->GetComponent<engine::Button>());
    EXPECT_EQ(views->ActiveViewType(), ViewType::HOME_VIEW);
    EXPECT_FALSE(view->Owner().ActiveSelf());
    const auto& calls = engine::Audio::Recorded();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const engine::AudioCall& call) {
        return call.action == engine::AudioAction::Play && call.clip.find("button") != std::string::npos;
    })) << "the button clip";
}

}  // namespace
}  // namespace Varnholt::MenuTest
