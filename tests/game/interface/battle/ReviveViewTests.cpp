// The revive offer: one ticket for one revive, one decision per showing, and its running out.

#include <ostream>
#include <string>
#include <vector>

#include "BattleViewTestSupport.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"

namespace Varnholt::BattleViewTest {
namespace {

// Each test opens the offer with OpenOffer, lets game time pass or presses a button, then checks
// the flow's state, the tickets left and how many game overs were announced.
class ReviveViewTest : public BattleViewFixture {
protected:
    // A battle whose countdown has just ended with tickets in hand: the offer is up.
    void OpenOffer(int tickets) {
        Record record;
        record.tickets = tickets;
        StartBattle(record);
        // Subscribed before the countdown's end is reported, so a game over from any later point
        // is counted.
        IngameManager::IngameStateChanged.Add([this](IngameState state) {
            if (state == IngameState::Ingame_GameOver) gameOvers++;
        });
        // Calls the end of the countdown directly instead of waiting its 5 s; the step after it
        // lets the offer come up.
        flow->HandleCountdownFinished();
        Step();
        ASSERT_EQ(ActiveView(), ViewType::REVIVE_VIEW);
        // The offer's zero point, in scaled time like the game itself.
        openedAt = engine::Time::ScaledTime();
    }
    double SinceOpened() const { return engine::Time::ScaledTime() - openedAt; }

    int gameOvers = 0;
    double openedAt = 0;
};

// The first goes through the button as a finger would; the second calls the handler twice with no
// Step between the calls.
enum class Press { PointerTwice, TwoCallsInOneFrame };
void PrintTo(Press press, std::ostream* out) {
    *out << (press == Press::PointerTwice ? "PointerTwice" : "TwoCallsInOneFrame");
}
class DoublePressTest : public ReviveViewTest, public ::testing::WithParamInterface<Press> {};

TEST_P(DoublePressTest, SpendsExactlyOneTicketAndPlaysOn) {
    // Two tickets, so that a wrongly spent second one would show as 0 instead of 1.
    OpenOffer(2);
    Step(Frames(1.0f));
    if (GetParam() == Press::PointerTwice) {
        Click(Revive()->reviveButton);
        Click(Revive()->reviveButton);
    } else {
        Revive()->OnClickReviveButton();
        Revive()->OnClickReviveButton();
    }
    EXPECT_EQ(PlayerDataHandler::GetCurrentADs(), 1);
    ASSERT_TRUE(engine::Runtime::StepUntil([] { return ActiveView() == ViewType::INGAME_VIEW; }, Frames(1.0f),
                                           Frame));
    EXPECT_EQ(flow->IngameState(), IngameState::Ingame_Playing);
    EXPECT_TRUE(flow->IsRevived());
    // Read again after the change of view, in case the second press spends its ticket late.
    EXPECT_EQ(PlayerDataHandler::GetCurrentADs(), 1);

    // The offer's own end was stopped with the revive.
    Step(Frames(10.0f));
    EXPECT_EQ(gameOvers, 0);
    EXPECT_EQ(flow->IngameState(), IngameState::Ingame_Playing);
}

INSTANTIATE_TEST_SUITE_P(Presses, DoublePressTest,
                         ::testing::Values(Press::PointerTwice, Press::TwoCallsInOneFrame),
                         [](const auto& info) {
                             return info.param == Press::PointerTwice ? "PointerTwice" : "TwoCallsInOneFrame";
                         });

TEST_F(ReviveViewTest, DoingNothingEndsTheLevelAtItsTimeAsTheTextReachesZero) {
    OpenOffer(1);
    ReviveViewController* view = Revive();
    struct Reading {
        // Time since the offer opened, not the length of a step.
        double seconds;
        std::string text;
    };
    // The text counts whole seconds from 0.75 s on; the bar ends the offer.
    const std::vector<Reading> readings = {{0.5, "5"}, {1.7, "5"}, {1.8, "4"}, {2.8, "3"},
                                           {3.8, "2"}, {4.8, "1"}, {5.7, "1"}};
    for (const Reading& reading : readings) {
        // Steps just the time missing to the reading, so rounding to whole frames does not add up:
        // from 0.5 to 1.7 it is about 1.2 s.
        Step(Frames(static_cast<float>(reading.seconds - SinceOpened())));
        EXPECT_EQ(view->countDownText->text, reading.text) << "at " << reading.seconds << " s";
    }
    EXPECT_GT(view->reviveSlider->fillAmount, 0.0f);
    EXPECT_EQ(flow->IngameState(), IngameState::Ingame_Revive);
    // Goes from about 5.7 to 5.8 s, across the end at 5.75, where the text's 0 and the game over
    // must come together.
    Step(Frames(0.1f));
    EXPECT_EQ(view->countDownText->text, "0");
    EXPECT_EQ(flow->IngameState(), IngameState::Ingame_GameOver);
    EXPECT_EQ(gameOvers, 1);
    Step();
    EXPECT_EQ(ActiveView(), ViewType::ENDGAME_VIEW);
    EXPECT_EQ(PlayerDataHandler::GetCurrentADs(), 1) << "nothing spent";
}

TEST_F(ReviveViewTest, ARevivePressWithoutATicketSpendsNothingAndTheOfferRunsOut) {
    OpenOffer(1);
    // A ticket was needed to open the offer, so it is taken away only now.
    PlayerDataHandler::UpdateCurrentAD(0);  // spent elsewhere while the offer was up
    Click(Revive()->reviveButton);
    EXPECT_EQ(PlayerDataHandler::GetCurrentADs(), 0);
    // A refused press must not count as the decision, because the offer's own end still has to act
    // later.
    EXPECT_FALSE(Revive()->HasDecided());
    Step(Frames(0.5f));
    EXPECT_EQ(flow->IngameState(), IngameState::Ingame_Revive);
    // 0.5 + 6 = 6.5 s, past the offer's end.
    Step(Frames(6.0f));
    EXPECT_EQ(flow->IngameState(), IngameState::Ingame_GameOver);
    EXPECT_FALSE(flow->IsRevived());
}

TEST_F(ReviveViewTest, CloseAndTheOfferRunningOutInOneFrameGiveOneGameOver) {
    OpenOffer(1);
    ReviveViewController* view = Revive();
    ASSERT_TRUE(engine::Runtime::StepUntil([view] { return view->reviveSlider->fillAmount <= 0.0f; },
                                           Frames(7.0f), Frame));
    // The bar is empty; its routine ends the offer in the next frame, when the close press lands too.
    Click(view->closeButton);
    // Checked right after the press and again a second later, so a second game over is caught
    // whether it comes at once or late.
    EXPECT_EQ(gameOvers, 1);
    Step(Frames(1.0f));
    EXPECT_EQ(gameOvers, 1);
    EXPECT_EQ(ActiveView(), ViewType::ENDGAME_VIEW);
}

TEST_F(ReviveViewTest, CloseEndsTheLevelAtOnce) {
    OpenOffer(1);
    Step(Frames(1.0f));
    Click(Revive()->closeButton);
    // The state has changed by the end of the click; the end view follows a frame later.
    EXPECT_EQ(flow->IngameState(), IngameState::Ingame_GameOver);
    Step();
    EXPECT_EQ(ActiveView(), ViewType::ENDGAME_VIEW);
    EXPECT_EQ(PlayerDataHandler::GetCurrentADs(), 1);
}

TEST_F(ReviveViewTest, TheButtonPulsesAndClosingPutsEverythingBack) {
    OpenOffer(1);
    ReviveViewController* view = Revive();
    EXPECT_NEAR(view->reviveButtonTrans->LocalScale().x, 0.8f, 0.02f);
    Step(Frames(0.25f));
    // One pulse takes half a second: from 0.8 up to 1.0 in 0.25 s and back in the next. The
    // tolerance covers what a frame more or less moves it.
    EXPECT_NEAR(view->reviveButtonTrans->LocalScale().x, 1.0f, 0.02f);
    Step(Frames(0.25f));
    EXPECT_NEAR(view->reviveButtonTrans->LocalScale().x, 0.8f, 0.02f);
    Step(Frames(1.5f));
    EXPECT_GT(view->canvasGroup->alpha, 0.99f) << "faded in over a second";

    // Showing another view closes this one. The checks follow without a Step, so the resets must
    // happen during the closing itself.
    ViewManager::Instance()->OnShowView(ViewType::INGAME_VIEW);
    EXPECT_FLOAT_EQ(view->canvasGroup->alpha, 0.0f);
    EXPECT_FLOAT_EQ(view->reviveSlider->fillAmount, 1.0f);
    EXPECT_FLOAT_EQ(view->reviveButtonTrans->LocalScale().x, 1.0f);
    EXPECT_FALSE(view->Owner().ActiveSelf());
}

// A plain TEST: the static function needs no battle. Whole numbers lose their decimals, fractions
// keep theirs, and values below 0 read as 0.
TEST(ReviveSecondsText, ReadsLikeTheNumber) {
    EXPECT_EQ(ReviveViewController::SecondsText(5.0f), "5");
    EXPECT_EQ(ReviveViewController::SecondsText(2.5f), "2.5");
    EXPECT_EQ(ReviveViewController::SecondsText(0.0f), "0");
    EXPECT_EQ(ReviveViewController::SecondsText(-0.5f), "0") << "a wait of 2.5 s steps past 0";
}

}  // namespace
}  // namespace Varnholt::BattleViewTest
