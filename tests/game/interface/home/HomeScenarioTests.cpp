// From a new player's first start to a fighter bought with battle coins and found in the next
// battle's deploy bar, every screen change made by pressing the screens' own buttons.

#include <algorithm>
#include <string>
#include <vector>

#include "battle/BattleScene.h"
#include "battle/PoolManager.h"
#include "battle/fighters/FighterController.h"
#include "game/interface/home/HomeTestSupport.h"
#include "interface/scenes/MenuAutoplay.h"
#include "interface/views/EndGameViewController.h"
#include "interface/views/IngameViewController.h"
#include "interface/widgets/FighterSlotController.h"

namespace Varnholt::HomeTest {
namespace {

class HomeScenarioTest : public HomeTestBase {
protected:
    void SetUp() override {
        HomeTestBase::SetUp();
        BattleScene::Register();
    }

    static IngameViewController* Ingame() { return ViewManager::Instance()->IngameViewController(); }

    static std::vector<std::string> DeployBar() {
        std::vector<std::string> names;
        for (FighterSlotController* slot : Ingame()->ListActiveSlot()) names.push_back(slot->FighterName());
        return names;
    }

    // The level's foes fall one after another until the end-game view comes up.
    static bool WinTheLevel() {
        if (Ingame()->tutorialPanelTrans->Owner().ActiveSelf()) {
            engine::GameObject* close =
                Ingame()->tutorialPanelTrans->Owner().FindChild("CloseTutorialButton");
            if (!close || !MenuAutoplay::Tap(close->GetComponent<engine::Button>())) return false;
        }
        return engine::Runtime::StepUntil(
            [] {
                if (PoolManager* pools = PoolManager::Instance())
                    for (FighterController* foe : pools->FindActiveEnemyFighters()) {
                        foe->OnTakeDamage(1e6f);
                        break;
                    }
                return Shown(ViewType::ENDGAME_VIEW);
            },
            60 * 120, frame);
    }
};

// Through the real login utility and the platform SDK's stand-in, as the headless program runs.
TEST_F(HomeScenarioTest, AFreshPlayerBuysAFighterWithBattleCoinsAndDeploysItNextLevel) {
    ASSERT_FALSE(PlayerDataHandler::HasData());
    engine::SceneManager::LoadScene(HomeManager::SceneName);
    ASSERT_TRUE(MenuAutoplay::WaitForHome());
    const int startCoins = PlayerDataHandler::GetTotalCoin();

    ASSERT_TRUE(MenuAutoplay::PlayFromHome());
    const std::vector<std::string> firstBar = DeployBar();
    EXPECT_EQ(firstBar, (std::vector<std::string>{"Player_Handgun_Soldier_0", "Player_Tank_Vehicle_0"}));
    ASSERT_TRUE(WinTheLevel());
    EXPECT_EQ(PlayerDataHandler::GetCurrentLevel(), 2);

    EndGameViewController* endGame = ViewManager::Instance()->EndGameViewController();
    ASSERT_TRUE(
        engine::Runtime::StepUntil([&] { return endGame->claimButton->IsInteractable(); }, 120, frame));
    engine::Runtime::StepFrames(90, frame);  // the view's panels slide in
    const int collected = Coins()->CollectedCoins();
    ASSERT_TRUE(MenuAutoplay::Tap(endGame->claimButton));
    EXPECT_EQ(PlayerDataHandler::GetTotalCoin(), startCoins + collected);
    ASSERT_TRUE(MenuAutoplay::Tap(endGame->characterButton));
    ASSERT_TRUE(MenuAutoplay::WaitForFighterView());

    // One battle of the first band pays well under the cheapest unlock; these stand for the next few.
    Coins()->AddTotalCoins(300, 0);
    const int before = PlayerDataHandler::GetTotalCoin();
    MenuPurchase purchase = MenuAutoplay::BuyOne();
    ASSERT_EQ(purchase.kind, MenuPurchase::Kind::Unlock) << MenuAutoplay::Describe(purchase);
    EXPECT_EQ(purchase.fighterName, "Player_Rifle_Soldier_0")
        << "the first locked fighter of the list it can pay";
    EXPECT_EQ(PlayerDataHandler::GetTotalCoin(), before - purchase.price);
    EXPECT_EQ(MenuAutoplay::UnlockedFightersText(),
              "Player_Handgun_Soldier_0 lv1, Player_Tank_Vehicle_0 lv1, Player_Rifle_Soldier_0 lv1");

    ASSERT_TRUE(MenuAutoplay::CloseFighterView());
    EXPECT_EQ(HomeView()->currentLevelText->text, "等级: 2");
    ASSERT_TRUE(MenuAutoplay::PlayFromHome());
    std::vector<std::string> bar = DeployBar();
    EXPECT_NE(std::find(bar.begin(), bar.end(), "Player_Rifle_Soldier_0"), bar.end());
    EXPECT_EQ(bar.size(), firstBar.size() + 1);
}

TEST_F(HomeScenarioTest, TheMenuPlayerUpgradesWhenNothingItCanPayIsLocked) {
    InstallLogin();
    SaveRecord({Handgun, Tank}, 160);
    engine::SceneManager::LoadScene(HomeManager::SceneName);
    MenuPurchase purchase = MenuAutoplay::VisitFighterScene();
    EXPECT_EQ(purchase.kind, MenuPurchase::Kind::Upgrade);
    EXPECT_EQ(purchase.fighterName, "Player_Handgun_Soldier_0");
    EXPECT_EQ(purchase.levelAfter, 2);
    EXPECT_EQ(MenuAutoplay::Describe(purchase), "upgraded Player_Handgun_Soldier_0 to level 2 for 150 coins");
    EXPECT_EQ(PlayerDataHandler::GetTotalCoin(), 10);
    EXPECT_TRUE(Shown(ViewType::HOME_VIEW));

    // With 10 coins left nothing can be bought, and the visit still ends at home.
    purchase = MenuAutoplay::VisitFighterScene();
    EXPECT_EQ(purchase.kind, MenuPurchase::Kind::None);
    EXPECT_EQ(MenuAutoplay::Describe(purchase), "bought nothing");
    EXPECT_TRUE(Shown(ViewType::HOME_VIEW));
}

}  // namespace
}  // namespace Varnholt::HomeTest
