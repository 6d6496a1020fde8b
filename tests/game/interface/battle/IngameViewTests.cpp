// The in-game view with the level flow: what it shows, its countdown, pause and quit, the slot
// bar, cash labels and which of its panels catch presses.

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "BattleViewTestSupport.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"

namespace Varnholt::BattleViewTest {
namespace {

// Tests here start a battle through the base fixture, step frames and read the view's own widgets.
// The class has no parameter, so the parameterised suites below derive from it and share its
// helpers.
class IngameViewTest : public BattleViewFixture {
protected:
    // A player fighter stands on the field again, brought in like a deploy.
    void BringInPlayer() {
        // The fighter comes from the pool, is placed 4 along z from the current bridge ground,
        // then activated, and initialised last. A failed assertion here leaves this helper but not
        // the test that called it.
        FighterController* fighter =
            PoolManager::Instance()->GetFighterController(PlayerSoldier, FighterType::Player_Fighter);
        ASSERT_NE(fighter, nullptr);
        glm::vec3 anchor = flow->ListBridgeGround()[flow->BridgeIndex()]->MapPosition();
        fighter->GetTransform().SetPosition(anchor + glm::vec3(0, 0, 4));
        fighter->Owner().SetActive(true);
        fighter->OnInit();
    }
    bool WarningShown() const { return Ingame()->warningPanel->Owner().ActiveSelf(); }
};

TEST_F(IngameViewTest, ShowsTheLevelTheDeployCountAndOneItemPerMap) {
    Record record;
    record.level = 3;
    // The upper bounds are exclusive: maps from 2 up to but not including 3 give 2, and deploys
    // from 4 to 5 give 4, so the checks below can expect fixed numbers.
    StartBattle(record,
                {{"minMapAmount", 2}, {"maxMapAmount", 3}, {"minDeployFighter", 4}, {"maxDeployFighter", 5}});
    IngameViewController* view = Ingame();
    EXPECT_EQ(ActiveView(), ViewType::INGAME_VIEW);
    EXPECT_EQ(view->levelText->text, "等级: 3");
    EXPECT_EQ(view->deployedFighterText->text, "4/4");
    ASSERT_EQ(view->ListActiveMapItem().size(), 2u);
    EXPECT_FLOAT_EQ(view->ListActiveMapItem()[0]->dotSlider->fillAmount, 1.0f);
    EXPECT_FALSE(view->ListActiveMapItem()[1]->progressPanel->Owner().ActiveSelf())
        << "the last map has no bar";
    // The enemy count is read from the flow instead of being written down; with 7 enemies the
    // label must read "7/7", remaining over total.
    const int enemies = flow->ListMapController()[0]->TotalEnemyAmount;
    EXPECT_EQ(view->ListActiveMapItem()[0]->enemyText->text,
              std::to_string(enemies) + "/" + std::to_string(enemies));
    EXPECT_FALSE(view->tutorialPanelTrans->Owner().ActiveSelf());
    EXPECT_FALSE(view->blockedPanelTrans->Owner().ActiveSelf());

    // The cash text follows the level's collected coins every frame.
    coins->AddCollectedCoins(12, 0);
    Step();
    EXPECT_EQ(view->cashText->text, "12");
}

TEST_F(IngameViewTest, TheTutorialHoldsPlayUntilItsButtonIsPressed) {
    Record record;
    record.watchedTutorial = false;
    StartBattle(record);
    // A whole second passes, so the check below also shows that the tutorial does not give way to
    // play by itself.
    Step(Frames(1.0f));
    IngameViewController* view = Ingame();
    ASSERT_TRUE(view->Owner().ActiveInHierarchy());
    EXPECT_TRUE(view->tutorialPanelTrans->Owner().ActiveSelf());
    EXPECT_NE(flow->IngameState(), IngameState::Ingame_Playing);

    engine::Button* close =
        view->tutorialPanelTrans->Owner().FindChild("CloseTutorialButton")->GetComponent<engine::Button>();
    // Both rectangles below depend on the layout, so it is updated first.
    engine::Canvas::ForceUpdateCanvases();
    // Compares the button's bottom edge with the bar's top edge; touching is allowed, overlapping
    // is not.
    EXPECT_GE(close->GetRectTransform().ScreenRect().YMin(),
              view->slotScrollRect->GetRectTransform().ScreenRect().YMax())
        << "the button stands clear of the deploy bar it points to";
    Click(close);
    EXPECT_FALSE(view->tutorialPanelTrans->Owner().ActiveSelf());
    EXPECT_EQ(flow->IngameState(), IngameState::Ingame_Playing);
    // The press is also recorded in the player data, beyond hiding the panel.
    EXPECT_TRUE(PlayerDataHandler::IsWatchedTutorial());
}

// The countdown's text after each frame of 1/4 s: the remaining time rounded with halves to even.
TEST_F(IngameViewTest, CountdownReadsFiveDownToZeroWithHalvesToEven) {
    StartBattle();
    IngameViewController* view = Ingame();
    // Sets the current frame's length to 0.25 s before the countdown starts, which is why 4.75 s
    // and not 5 s are left after the call below.
    engine::Runtime::Step(0.25f);  // the countdown's first step takes the frame it starts in
    view->HandleAllPlayerFighterDestroyed();
    EXPECT_TRUE(WarningShown());
    EXPECT_EQ(view->countdownText->text, "5") << "4.75 s left";
    std::vector<std::string> texts;
    std::vector<float> fills;
    // After frame i, 4.5 - 0.25 * i seconds are left: 4.5 at i = 0 and 0 at i = 18, and the
    // twentieth frame ends the countdown. Quarters are exact in binary, so the halves are hit
    // exactly and the rounding rule really is tested.
    for (int frame = 0; frame < 20; frame++) {
        engine::Runtime::Step(0.25f);
        texts.push_back(view->countdownText->text);
        fills.push_back(view->countdownSlider->fillAmount);
    }
    // 4.5 and 3.5 read 4, 2.5 and 1.5 read 2, 0.5 reads 0; the last frame only ends it.
    const std::vector<std::string> expected = {"4", "4", "4", "4", "4", "3", "3", "3", "2", "2",
                                               "2", "2", "2", "1", "1", "1", "0", "0", "0", "0"};
    EXPECT_EQ(texts, expected);
    // By the second reading three quarter-seconds are gone, the starting frame's included: 1 -
    // 0.75 / 5 = 0.85.
    EXPECT_FLOAT_EQ(fills[1], 1.0f - 0.75f / 5);
    EXPECT_FALSE(WarningShown());
    EXPECT_FALSE(view->IsCountdownRunning());
    EXPECT_TRUE(flow->HasEnded()) << "no ticket: the countdown's end is game over";
    Step();
    EXPECT_EQ(ActiveView(), ViewType::ENDGAME_VIEW);
}

// Reaches the countdown through real deaths, where several tests here call
// HandleAllPlayerFighterDestroyed directly.
TEST_F(IngameViewTest, LosingEveryFighterStartsTheCountdownAndADeployCancelsIt) {
    StartBattle();
    // Puts a fighter on the field so that there is one to lose.
    BringInPlayer();
    Step(2);
    KillAllPlayers();
    Step(5);
    ASSERT_TRUE(Ingame()->IsCountdownRunning());
    ASSERT_TRUE(WarningShown());
    // Leaves about 3 of the 5 seconds, so the deploy lands in the middle of the countdown.
    Step(Frames(2.0f));

    Drag(TouchPointOf(Ingame()->ListActiveSlot()[0]), GroundPoint(0, 4));
    EXPECT_EQ(ActivePlayers(), 1);
    // The deploy counts at once, but the view gets one more frame to stop the countdown and hide
    // the warning.
    Step();
    EXPECT_FALSE(Ingame()->IsCountdownRunning());
    EXPECT_FALSE(WarningShown());
    // 2 s before the deploy and 5 s after it exceed the countdown's 5 s, so one that was merely
    // hidden would have ended the level by now.
    Step(Frames(5.0f));
    EXPECT_EQ(flow->IngameState(), IngameState::Ingame_Playing) << "no game over";
}

TEST_F(IngameViewTest, ThePauseFreezesTheCountdown) {
    StartBattle();
    IngameViewController* view = Ingame();
    view->HandleAllPlayerFighterDestroyed();
    Step(Frames(1.0f));
    Click(view->pauseButton);
    ASSERT_TRUE(view->IsGamePaused());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(view->pausePanel->Owner().ActiveSelf());
    EXPECT_FALSE(view->pauseButton->Owner().ActiveSelf());
    // The three values are read after the click, so any time the click itself takes does not count
    // as a change during the pause.
    const std::string text = view->countdownText->text;
    const float fill = view->countdownSlider->fillAmount;
    const float alpha = view->warningPanel->alpha;
    // Twice the countdown's length, stepped at time scale 0: a countdown on unscaled time would
    // run out here.
    Step(Frames(10.0f));
    EXPECT_EQ(view->countdownText->text, text);
    EXPECT_FLOAT_EQ(view->countdownSlider->fillAmount, fill);
    EXPECT_FLOAT_EQ(view->warningPanel->alpha, alpha);
    EXPECT_EQ(flow->IngameState(), IngameState::Ingame_Playing);

    Click(view->resumeButton);
    EXPECT_FALSE(view->IsGamePaused());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // 1 s before the pause and 4.5 s after it make 5.5 s, past the 5 s, so the countdown went on
    // from where it stood.
    Step(Frames(4.5f));
    EXPECT_TRUE(flow->HasEnded());
}

TEST_F(IngameViewTest, OneCountdownAtATime) {
    Record record;
    // With a ticket in hand the countdown ends in the revive offer and not in game over.
    record.tickets = 1;
    StartBattle(record);
    IngameViewController* view = Ingame();
    view->HandleAllPlayerFighterDestroyed();
    // Taken with the first countdown running; the second call must leave this number as it is.
    const int routines = engine::Routines::RunningCount();
    Step(Frames(1.0f));
    view->HandleAllPlayerFighterDestroyed();
    EXPECT_EQ(engine::Routines::RunningCount(), routines);
    // Completes the first countdown's 5 s, plus four frames of margin. Had the second call
    // restarted it, about a second would still be left and the state would not be Revive yet.
    Step(Frames(4.0f) + 4);
    EXPECT_EQ(flow->IngameState(), IngameState::Ingame_Revive);
    EXPECT_EQ(ActiveView(), ViewType::REVIVE_VIEW);
}

TEST_F(IngameViewTest, EscapeTogglesThePauseInAnyState) {
    Record record;
    record.watchedTutorial = false;
    StartBattle(record);
    Step(2);
    // Guards the premise: with the tutorial unwatched play has not begun, and the pause must work
    // all the same.
    ASSERT_NE(flow->IngameState(), IngameState::Ingame_Playing);
    PressKey(engine::KeyCode::Escape);
    EXPECT_TRUE(Ingame()->IsGamePaused());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(Ingame()->IsGamePaused());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

// What the pause panel's quit button does, by the state of the level.
struct QuitCase {
    std::string name;
    bool tutorialOpen;  // play has not begun
    bool completeFirst;
    // Decides between the revive offer and game over when play is under way.
    int tickets;
    // The state read right after the click, before another Step; the view below is read 1.5 s
    // later.
    IngameState after;
    ViewType shown;
};
void PrintTo(const QuitCase& c, std::ostream* out) {
    *out << c.name;
}
// A class of its own, so that the plain tests of IngameViewTest need no parameter.
class QuitTest : public IngameViewTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitTest, EndsTheLevelLikeTheCountdownOnlyWhileThereIsOneToEnd) {
    const QuitCase& c = GetParam();
    Record record;
    record.tickets = c.tickets;
    // An unwatched tutorial is what keeps the level from starting play.
    record.watchedTutorial = !c.tutorialOpen;
    StartBattle(record);
    Step(2);
    if (c.completeFirst) {
        // Completes the level before the pause, so the quit button meets a level that is already
        // over.
        flow->CompletedLevel();
        ASSERT_EQ(flow->IngameState(), IngameState::Ingame_CompleteLevel);
    }
    IngameViewController* view = Ingame();
    // Escape opens the panel whatever the level's state, so every case reaches the quit button the
    // same way.
    PressKey(engine::KeyCode::Escape);
    ASSERT_TRUE(view->IsGamePaused());
    Click(view->quitButton);
    // Quitting must set the time scale back from 0, or the 1.5 s below would pass without any game
    // time.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(flow->IngameState(), c.after);
    // Gives the next view time to come up before it is checked.
    Step(Frames(1.5f));
    EXPECT_EQ(ActiveView(), c.shown);
    if (c.completeFirst) {
        EXPECT_FALSE(view->IsGamePaused()) << "after the end the button only lets the game run on";
        EXPECT_FALSE(view->pausePanel->Owner().ActiveSelf());
    }
}

// The third case has a ticket and still ends in game over: a ticket buys a revive only once play
// has begun. In the last case the state stays CompleteLevel, and the end view is due to the
// completion, not to the button.
INSTANTIATE_TEST_SUITE_P(States, QuitTest,
                         ::testing::Values(QuitCase{"PlayingWithATicketOffersTheRevive", false, false, 1,
                                                    IngameState::Ingame_Revive, ViewType::REVIVE_VIEW},
                                           QuitCase{"PlayingWithoutATicketIsGameOver", false, false, 0,
                                                    IngameState::Ingame_GameOver, ViewType::ENDGAME_VIEW},
                                           QuitCase{"BeforePlayIsGameOver", true, false, 1,
                                                    IngameState::Ingame_GameOver, ViewType::ENDGAME_VIEW},
                                           QuitCase{"AfterCompletionOnlyResumes", false, true, 1,
                                                    IngameState::Ingame_CompleteLevel,
                                                    ViewType::ENDGAME_VIEW}),
                         [](const auto& info) { return info.param.name; });

struct BarCase {
    int fighters;
    float width;
};
void PrintTo(const BarCase& c, std::ostream* out) {
    *out << c.fighters << " fighters";
}
class SlotBarTest : public IngameViewTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(SlotBarTest, TheBarGrowsWithItsSlotsUpToItsWidest) {
    Record record;
    // The default record already holds a fighter; clearing it makes the slot count equal the
    // parameter.
    record.unlocked.clear();
    for (int i = 0; i < GetParam().fighters; i++) {
        // The fighters share one FighterID, so the number in the name is what tells them apart
        // when the order is checked. Each made-up name is registered before StartBattle.
        record.unlocked.push_back({"Player_Test_Soldier_" + std::to_string(i), FighterID::Hangun_Soldier, 1});
        PlayerDataHandler::AcceptFighterForTests(record.unlocked.back().FighterName);
    }
    StartBattle(record);
    IngameViewController* view = Ingame();
    ASSERT_EQ(static_cast<int>(view->ListActiveSlot().size()), GetParam().fighters);
    // Checked against the laid-out bar and against the static SlotBarWidth, so the two cannot
    // drift apart.
    EXPECT_FLOAT_EQ(view->slotScrollRect->GetRectTransform().Size().x, GetParam().width);
    EXPECT_FLOAT_EQ(IngameViewController::SlotBarWidth(GetParam().fighters), GetParam().width);
    for (std::size_t i = 0; i < view->ListActiveSlot().size(); i++)
        EXPECT_EQ(view->ListActiveSlot()[i]->FighterName(), record.unlocked[i].FighterName) << "saved order";
}

// The widths fit 220 for one slot and 190 for each further one: 220 + 5 * 190 = 1170 for six.
// Seven would come to 1360 and are held at 1200.
INSTANTIATE_TEST_SUITE_P(Counts, SlotBarTest,
                         ::testing::Values(BarCase{1, 220}, BarCase{6, 1170}, BarCase{7, 1200}),
                         [](const auto& info) { return std::to_string(info.param.fighters) + "Fighters"; });

TEST_F(IngameViewTest, ARevivedLevelKeepsTheSameSlotsAllReady) {
    Record record;
    // The one ticket that turns the end of the countdown into a revive offer.
    record.tickets = 1;
    record.unlocked.push_back({SecondSoldier, FighterID::Hangun_Soldier, 1});
    StartBattle(record, {}, 30.0f);
    IngameViewController* view = Ingame();
    // A copy of the pointers, so the comparison after the revive covers identity and order, not
    // just the number of slots.
    const std::vector<FighterSlotController*> slots = view->ListActiveSlot();
    Drag(TouchPointOf(slots[0]), GroundPoint(0, 4));
    Drag(TouchPointOf(view->healingSkillButton), GroundPoint(0, 6));
    // Slot and skill must be cooling first, or finding them ready after the revive would prove
    // nothing.
    ASSERT_FALSE(slots[0]->IsAbleToDrag());
    ASSERT_TRUE(view->healingSkillButton->IsCooling());

    KillAllPlayers();
    // Waits out the 5 s countdown that the deaths start, with 8 s as the limit.
    ASSERT_TRUE(engine::Runtime::StepUntil([] { return ActiveView() == ViewType::REVIVE_VIEW; }, Frames(8.0f),
                                           Frame));
    Step(2);
    Click(Revive()->reviveButton);
    ASSERT_TRUE(engine::Runtime::StepUntil([] { return ActiveView() == ViewType::INGAME_VIEW; }, Frames(1.0f),
                                           Frame));
    Step();
    EXPECT_EQ(view->ListActiveSlot(), slots) << "the same slot objects";
    for (FighterSlotController* slot : view->ListActiveSlot()) EXPECT_TRUE(slot->IsAbleToDrag());
    for (SkillType skill : {SkillType::Healing_Skill, SkillType::Slamming_Skill, SkillType::Lightning_Skill})
        EXPECT_FALSE(view->SkillButton(skill)->IsCooling());
    EXPECT_EQ(view->ListActiveMapItem().size(), 1u) << "map items keep their state";
    // The deploy made before the revive is given back: with a total of 4 the label reads "4/4"
    // again, not "3/4".
    EXPECT_EQ(view->deployedFighterText->text,
              std::to_string(flow->TotalDeployFighter()) + "/" + std::to_string(flow->TotalDeployFighter()));
}

TEST_F(IngameViewTest, TheBlockedPanelStaysUntilTheViewIsShownAgain) {
    // The upper bound is exclusive, so the level has exactly one deploy and a single drag uses it
    // up.
    StartBattle({}, {{"minDeployFighter", 1}, {"maxDeployFighter", 2}});
    IngameViewController* view = Ingame();
    Drag(TouchPointOf(view->ListActiveSlot()[0]), GroundPoint(0, 4));
    EXPECT_EQ(view->deployedFighterText->text, "0/1");
    EXPECT_TRUE(view->blockedPanelTrans->Owner().ActiveSelf());
    // Reports a deploy as available again; the panel must still not go away by itself.
    view->UpdateDeployedFighter(1, 1);
    EXPECT_TRUE(view->blockedPanelTrans->Owner().ActiveSelf()) << "only showing the view hides it";
}

TEST_F(IngameViewTest, ACashLabelFliesToTheCounterAndCountsItsCoins) {
    StartBattle();
    IngameViewController* view = Ingame();
    view->CreateCashEffect(3, flow->ListBridgeGround()[0]->MapPosition());
    // Asks the pool for another label; getting an inactive one shows that the label in flight was
    // not handed out twice.
    auto* label = PoolManager::Instance()->GetCashEffectController();
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->Owner().ActiveSelf()) << "a new label: the one placed is in flight";
    // The coins are counted one after another, not in one sum: after half a second and a frame the
    // first is in, and the other two follow within the next 0.2 s.
    Step(Frames(0.5f) + 1);
    EXPECT_EQ(coins->CollectedCoins(), 1);
    Step(Frames(0.2f));
    EXPECT_EQ(coins->CollectedCoins(), 3);
    EXPECT_EQ(view->cashText->text, "3");
}

TEST_F(IngameViewTest, ClosingTheViewMidFlightCreditsTheCoinsAndFreesTheLabels) {
    StartBattle();
    IngameViewController* view = Ingame();
    view->CreateCashEffect(4, flow->ListBridgeGround()[0]->MapPosition());
    view->CreateCashEffect(5, flow->ListBridgeGround()[0]->MapPosition());
    // Stops well before the half second at which a label's first coin counts, so both labels are
    // still in flight.
    Step(Frames(0.25f));
    ViewManager::Instance()->OnShowView(ViewType::REVIVE_VIEW);
    // Closing credits 4 + 5 = 9 at once; no frame is stepped between showing the other view and
    // this check.
    EXPECT_EQ(coins->CollectedCoins(), 9);
    std::vector<CashEffectController*> labels;
    // The true includes inactive children, which the labels are by now.
    view->Owner().GetComponentsInChildren(labels, true);
    ASSERT_EQ(labels.size(), 2u);
    for (CashEffectController* label : labels)
        EXPECT_FALSE(label->Owner().ActiveSelf()) << "back in the pool";

    // With the view closed no label can fly; the coins count at once.
    view->CreateCashEffect(2, flow->ListBridgeGround()[0]->MapPosition());
    // 9 + 2 = 11, again without a frame in between.
    EXPECT_EQ(coins->CollectedCoins(), 11);

    // The next battle's showing clears the labels of a pool that is gone.
    engine::Destroy(&PoolManager::Instance()->Owner());
    Step();
    ViewManager::Instance()->OnShowView(ViewType::INGAME_VIEW);
    Step();
    // The old pointers are dropped first, as the labels they point to should be gone.
    labels.clear();
    view->Owner().GetComponentsInChildren(labels, true);
    EXPECT_TRUE(labels.empty());
}

// Which elements take a press at their centre, and which let it through to the field.
TEST_F(IngameViewTest, OnlyThePanelsMeantToCatchPressesCatchThem) {
    StartBattle();
    IngameViewController* view = Ingame();
    const glm::vec2 ground = GroundPoint(0, 4);
    // The point must be free at the start, or the checks below could not tell which panel caught
    // the press.
    ASSERT_FALSE(OverInterface(ground));

    view->HandleAllPlayerFighterDestroyed();
    // Placed 4 along z from bridge ground 0, the same numbers as the probed point, so that the
    // label is near it.
    view->CreateCashEffect(1, flow->ListBridgeGround()[0]->MapPosition() + glm::vec3(0, 0, 4));
    Step();
    EXPECT_FALSE(OverInterface(ground)) << "the warning, its texts and a cash label let presses through";

    // The slot's point is taken before the blocked panel covers it, since a covered slot cannot be
    // touched.
    const glm::vec2 slot = TouchPointOf(view->ListActiveSlot()[0]);
    view->UpdateDeployedFighter(0, 5);
    engine::Canvas::ForceUpdateCanvases();
    std::vector<engine::GameObject*> hits = engine::EventSystem::Current()->RaycastAll(slot);
    ASSERT_FALSE(hits.empty());
    // The front hit is the one that takes the press, so the panel must come before the slot
    // beneath it.
    EXPECT_EQ(hits.front(), &view->blockedPanelTrans->Owner()) << "the blocked panel covers the slots";
    // The bar still has to be found under the panel; either of the two lookups is enough.
    EXPECT_TRUE(Utilities::IsPointerOverUIObject(&view->slotScrollRect->Owner()) ||
                std::find(hits.begin(), hits.end(), &view->slotScrollRect->Owner()) != hits.end());

    PressKey(engine::KeyCode::Escape);
    EXPECT_TRUE(OverInterface(ground)) << "the pause panel catches presses";
    // Closes the pause panel again, or it would catch the press in the tutorial's place and the
    // last check would pass for the wrong reason.
    PressKey(engine::KeyCode::Escape);
    // Switched on by hand, because this battle began with the tutorial already watched.
    view->tutorialPanelTrans->Owner().SetActive(true);
    EXPECT_TRUE(OverInterface(ground)) << "the tutorial panel catches presses";
}

}  // namespace
}  // namespace Varnholt::BattleViewTest
