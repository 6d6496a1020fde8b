// The end-game view: won and lost layouts, claiming and doubling the coins, the way on.

#include <cmath>
#include <ostream>
#include <string>

#include "BattleViewTestSupport.h"
#include "engine/CanvasGroup.h"
#include "engine/Scene.h"
#include "interface/scenes/LoadingManager.h"

namespace Varnholt::BattleViewTest {
namespace {

// Tests here reach the view by ending a battle through its own calls, so what they see is what the
// battle hands over.
class EndGameViewTest : public BattleViewFixture {
protected:
    // A lost level with these coins collected, its end-game view up.
    void EndLost(int collected, int tickets, int totalCoins = 100, int level = 1) {
        Record record;
        record.level = level;
        record.tickets = tickets;
        record.totalCoins = totalCoins;
        StartBattle(record);
        // The coins go in before GameOver, because the view comes up in the very next frame and
        // lays out its coins panel from them.
        coins->AddCollectedCoins(collected, 0);
        flow->GameOver();
        Step();
        ASSERT_EQ(ActiveView(), ViewType::ENDGAME_VIEW);
    }
    // Looks at the whole parent chain, so an element that is itself switched on still counts as
    // hidden inside a hidden panel.
    static bool Shown(const engine::Component* element) { return element->Owner().ActiveInHierarchy(); }
};

struct CoinsCase {
    std::string name;
    int collected;
    int tickets;
    bool panel;
    // Needs both coins and a ticket: no coins with one ticket shows neither the panel nor the
    // button, and five coins without a ticket show the panel alone.
    bool doubleButton;
};
void PrintTo(const CoinsCase& c, std::ostream* out) {
    *out << c.name;
}
class CoinsPanelTest : public EndGameViewTest, public ::testing::WithParamInterface<CoinsCase> {};

TEST_P(CoinsPanelTest, ShowsTheCoinsToClaimAndTheDoubleOnlyWithATicket) {
    const CoinsCase& c = GetParam();
    EndLost(c.collected, c.tickets);
    EndGameViewController* view = EndGame();
    EXPECT_EQ(Shown(view->collectedCoinsCanvasGroup), c.panel);
    EXPECT_EQ(Shown(view->doubleCoinButtonTrans), c.doubleButton);
    // Gives the coin counter and the panel's fade time to finish before the final values are read.
    Step(Frames(1.5f));
    EXPECT_EQ(view->collectedCoinsText->text, std::to_string(c.collected));
    EXPECT_EQ(view->totalADsText->text, std::to_string(c.tickets));
    if (c.panel) {
        EXPECT_GT(view->collectedCoinsCanvasGroup->alpha, 0.99f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CoinsPanelTest,
                         ::testing::Values(CoinsCase{"NoCoinsNoPanelNoDouble", 0, 1, false, false},
                                           CoinsCase{"CoinsWithoutATicket", 5, 0, true, false},
                                           CoinsCase{"CoinsWithATicket", 5, 1, true, true}),
                         [](const auto& info) { return info.param.name; });

// Follows one sum through the view: 7 collected coins double to 14, and the claim takes the total
// from 100 to 114. The saved total changes at the claim, while the text on screen needs up to a
// second to catch up.
TEST_F(EndGameViewTest, DoubleThenClaimAddsTwiceTheCoinsOnce) {
    EndLost(7, 1, 100);
    EndGameViewController* view = EndGame();
    Step(Frames(1.5f));
    EXPECT_EQ(PlayerDataHandler::GetTotalCoin(), 100) << "nothing reaches the total before the claim";

    Click(view->doubleCoinButton);
    EXPECT_EQ(coins->CollectedCoins(), 14);
    EXPECT_EQ(PlayerDataHandler::GetCurrentADs(), 1) << "doubling spends no ticket";
    EXPECT_FALSE(Shown(view->doubleCoinButtonTrans));

    Click(view->claimButton);
    EXPECT_EQ(PlayerDataHandler::GetTotalCoin(), 114);
    EXPECT_FALSE(Shown(view->collectedCoinsCanvasGroup));
    // The handlers are called directly because a hidden button offers no touch point, so Click
    // would fail before it reached them.
    view->OnClickClaimButton();
    view->OnClickDoubleCoinButton();
    EXPECT_EQ(PlayerDataHandler::GetTotalCoin(), 114) << "one claim per showing";
    Step(Frames(1.0f));
    EXPECT_EQ(view->totalCoinsText->text, "114") << "the counter has counted up";
}

// Beside the double button the claim button keeps its side; alone, without a ticket or once the
// double is used, it stands in the middle of the coins panel.
struct ClaimPlaceCase {
    std::string name;
    int tickets;
    bool useDouble;
    // Must be the opposite of the double button's visibility, which the test asserts before it
    // measures anything.
    bool centred;
};
void PrintTo(const ClaimPlaceCase& c, std::ostream* out) {
    *out << c.name;
}
class ClaimPlaceTest : public EndGameViewTest, public ::testing::WithParamInterface<ClaimPlaceCase> {};

TEST_P(ClaimPlaceTest, ALoneClaimButtonIsCentredInItsPanel) {
    const ClaimPlaceCase& c = GetParam();
    EndLost(5, c.tickets);
    EndGameViewController* view = EndGame();
    Step(Frames(1.5f));
    if (c.useDouble) Click(view->doubleCoinButton);
    ASSERT_EQ(Shown(view->doubleCoinButtonTrans), !c.centred);
    // Hiding the double button changes the layout, so the canvases are updated before the
    // rectangles are read.
    engine::Canvas::ForceUpdateCanvases();
    const engine::RectTransform& claim = view->claimButton->GetRectTransform();
    const engine::Rect panel = claim.ParentRect()->ScreenRect();
    const float offset = claim.ScreenRect().Center().x - panel.Center().x;
    if (c.centred) {
        EXPECT_NEAR(offset, 0.0f, 0.5f);
    } else {
        EXPECT_LT(claim.ScreenRect().XMax(), view->doubleCoinButtonTrans->ScreenRect().XMin())
            << "left of the double button";
    }
    // Holds for both layouts: wherever the button stands, it must not stick out of its panel.
    EXPECT_GE(claim.ScreenRect().XMin(), panel.XMin());
    EXPECT_LE(claim.ScreenRect().XMax(), panel.XMax());
}

INSTANTIATE_TEST_SUITE_P(Cases, ClaimPlaceTest,
                         ::testing::Values(ClaimPlaceCase{"NoTicket", 0, false, true},
                                           ClaimPlaceCase{"BesideTheDouble", 1, false, false},
                                           ClaimPlaceCase{"AfterTheDouble", 1, true, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(EndGameViewTest, ALostLevelShowsTheReplayAndTheSameLevel) {
    // Level 4 rather than the default 1, so that the text proves the view reads the saved level.
    EndLost(0, 0, 100, 4);
    EndGameViewController* view = EndGame();
    EXPECT_TRUE(Shown(view->levelFailedTextTrans));
    EXPECT_FALSE(Shown(view->levelCompletedTextTrans));
    EXPECT_TRUE(Shown(view->replayLevelButtonTrans));
    EXPECT_FALSE(Shown(view->nextLevelButtonTrans));
    EXPECT_EQ(view->currentLevelText->text, "等级: 4");
}

TEST_F(EndGameViewTest, AWonLevelShowsTheNextButtonAndTheNextLevel) {
    Record record;
    record.level = 4;
    StartBattle(record);
    flow->CompletedLevel();
    // A won level brings the view up only after about a second, unlike a lost one, which needs a
    // single frame. The extra frame covers the one in which the wait ends.
    Step(Frames(1.0f) + 1);
    ASSERT_EQ(ActiveView(), ViewType::ENDGAME_VIEW);
    EndGameViewController* view = EndGame();
    EXPECT_TRUE(Shown(view->levelCompletedTextTrans));
    EXPECT_FALSE(Shown(view->levelFailedTextTrans));
    EXPECT_TRUE(Shown(view->nextLevelButtonTrans));
    EXPECT_FALSE(Shown(view->replayLevelButtonTrans));
    // The level has already been raised when the view appears, so winning level 4 shows 5, the
    // level that the next button leads to.
    EXPECT_EQ(view->currentLevelText->text, "等级: 5");
}

TEST_F(EndGameViewTest, PanelsSlideInAndTheSunburstTurnsAtItsOneSpeed) {
    EndLost(5, 0);
    EndGameViewController* view = EndGame();
    const float start = view->sunbrustImageTrans->RotationZ();
    Step(Frames(1.0f));
    EXPECT_NEAR(view->topPanelTrans->anchoredPosition.y, 0.0f, 0.5f);
    EXPECT_NEAR(view->bottomPanelTrans->anchoredPosition.y, 0.0f, 0.5f);
    EXPECT_GT(view->mainCanvasGroup->alpha, 0.99f);
    // Adding 720 keeps the difference positive when the angle wraps: from 350 to 65 degrees it is
    // -285 + 720 = 435, which leaves 75. The tolerance of 1.5 is a little over one frame's turn of
    // 75 / 64 degrees. Two rotations running at once would give about 150.
    float turned = std::fmod(view->sunbrustImageTrans->RotationZ() - start + 720.0f, 360.0f);
    EXPECT_NEAR(turned, 75.0f, 1.5f) << "coins collected do not start a second copy";

    // No frame is stepped after this call, so the closed positions and zero alphas have to be set
    // at once, ready for the next showing.
    ViewManager::Instance()->OnShowView(ViewType::INGAME_VIEW);
    EXPECT_FLOAT_EQ(view->topPanelTrans->anchoredPosition.y, EndGameViewController::TopPanelClosedY);
    EXPECT_FLOAT_EQ(view->bottomPanelTrans->anchoredPosition.y, EndGameViewController::BottomPanelClosedY);
    EXPECT_FLOAT_EQ(view->mainCanvasGroup->alpha, 0.0f);
    EXPECT_FLOAT_EQ(view->collectedCoinsCanvasGroup->alpha, 0.0f);
}

TEST_F(EndGameViewTest, TheFirstSceneButtonOfAShowingWins) {
    EndLost(0, 0);
    int loadingBuilds = 0;
    // The loading scene is replaced by a counter, so the test sees how often it is built without
    // running it.
    engine::SceneManager::RegisterScene(LoadingManager::SceneName, [&loadingBuilds] { loadingBuilds++; });
    EndGameViewController* view = EndGame();
    Click(view->homeButton);
    Click(view->replayLevelButton);
    // The third request skips the pointer, so the guard has to sit in the handlers and not just in
    // whether a button can be touched.
    view->OnClickCharacterButton();
    Step(Frames(0.5f));
    EXPECT_EQ(loadingBuilds, 1);
    // The home button was pressed first; a later press that got through would have changed the
    // target.
    EXPECT_EQ(LoadingManager::targetScene, "Home");
}

}  // namespace
}  // namespace Varnholt::BattleViewTest
