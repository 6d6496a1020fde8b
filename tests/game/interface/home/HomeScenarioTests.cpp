// From a new player's first start to a fighter bought with battle coins and found in the next
// battle's deploy bar, every screen change made by pressing the screens' own buttons.

#include <algorithm>
#include <string>
#include <vector>

#include "autoplay/MenuAutoplay.h"
#include "battle/BattleScene.h"
#include "battle/PoolManager.h"
#include "battle/fighters/FighterController.h"
#include "foundation/FighterKinds.h"
#include "foundation/configs/FighterConfigs.h"
#include "game/interface/home/HomeTestSupport.h"
#include "interface/scenes/FighterManager.h"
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
    Coins()->AddTotalCoins(1000, 0);
    const int before = PlayerDataHandler::GetTotalCoin();
    // The handgun's first upgrade is the cheapest step; then the rocket soldier, the first fighter
    // that can hit drones.
    MenuPurchase upgrade = MenuAutoplay::BuyOne();
    EXPECT_EQ(MenuAutoplay::Describe(upgrade), "upgraded Player_Handgun_Soldier_0 to level 2 for 150 coins");
    MenuPurchase purchase = MenuAutoplay::BuyOne();
    ASSERT_EQ(purchase.kind, MenuPurchase::Kind::Unlock) << MenuAutoplay::Describe(purchase);
    EXPECT_EQ(purchase.fighterName, "Player_Rocket_Soldier_0");
    EXPECT_EQ(PlayerDataHandler::GetTotalCoin(), before - upgrade.price - purchase.price);
    EXPECT_EQ(MenuAutoplay::UnlockedFightersText(),
              "Player_Handgun_Soldier_0 lv2, Player_Tank_Vehicle_0 lv1, Player_Rocket_Soldier_0 lv1");

    ASSERT_TRUE(MenuAutoplay::CloseFighterView());
    EXPECT_EQ(HomeView()->currentLevelText->text, "等级: 2");
    ASSERT_TRUE(MenuAutoplay::PlayFromHome());
    std::vector<std::string> bar = DeployBar();
    EXPECT_NE(std::find(bar.begin(), bar.end(), "Player_Rocket_Soldier_0"), bar.end());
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

// The step the menu player saves for: the cheapest for the strength it adds, an upgrade weighed
// at its price times the fighter's level, the first fighter that hits drones at a quarter of its
// price; an unlock first on equal weights.
struct StepCase {
    const char* name;
    std::vector<FighterData> owned;  // empty: every listed fighter at its maximum level
    std::string expected;
};
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuStepTest : public HomeTestBase, public ::testing::WithParamInterface<StepCase> {};

TEST_P(MenuStepTest, SavesForTheCheapestStepThatMakesTheArmyStronger) {
    std::vector<FighterData> owned = GetParam().owned;
    if (owned.empty())
        for (FighterID kind : FighterScreenOrder)
            for (const PlayerFighterAsset& asset : FighterConfigs::LoadAllPlayers(kind))
                owned.push_back({asset.fighterName, kind, asset.config->MaxLevel()});
    SaveRecord(owned, 0);
    EXPECT_EQ(MenuAutoplay::Describe(MenuAutoplay::NextStep()), GetParam().expected);
}

const FighterData Rifle{"Player_Rifle_Soldier_0", FighterID::Rifle_Soldier, 1};
FighterData Rocket(int level) {
    return {"Player_Rocket_Soldier_0", FighterID::Rocket_Soldier, level};
}

INSTANTIATE_TEST_SUITE_P(
    Records, MenuStepTest,
    ::testing::Values(
        StepCase{"NewPlayerUpgradesTheHandgun",
                 {Handgun, Tank},
                 "upgraded Player_Handgun_Soldier_0 to level 2 for 150 coins"},
        // Level 2 weighs 2 x 150; the rocket soldier's 800 weighs 200 while nothing hits drones.
        StepCase{"AFighterForDronesFirst",
                 {{Handgun.FighterName, Handgun.FighterID, 2}, Tank},
                 "unlocked Player_Rocket_Soldier_0 for 800 coins"},
        // 2 x 150 weighs as much as the rifle soldier's 300: the new fighter comes first.
        StepCase{"NewFighterOnEqualWeight",
                 {{Handgun.FighterName, Handgun.FighterID, 2}, Tank, Rocket(2)},
                 "unlocked Player_Rifle_Soldier_0 for 300 coins"},
        StepCase{"LowLevelsBeforeDearUnlocks",
                 {{Handgun.FighterName, Handgun.FighterID, 3}, Tank, Rifle},
                 "upgraded Player_Rifle_Soldier_0 to level 2 for 180 coins"},
        StepCase{"AFighterAtItsTopIsPassedOver",
                 {{Handgun.FighterName, Handgun.FighterID, 10},
                  {Tank.FighterName, Tank.FighterID, 10},
                  Rocket(10)},
                 "unlocked Player_Rifle_Soldier_0 for 300 coins"},
        StepCase{"NothingLeftToBuy", {}, "bought nothing"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Varnholt::HomeTest
