/*
 * Checks the fighter upgrade panel on the home screen: what it shows for a locked, owned or maxed
 * fighter, and what its unlock and upgrade presses do to the saved coins and level. The table
 * tests save a record, open the view, tap a fighter's entry and then read the panel's widgets,
 * with frames stepped wherever a result needs time. Expected prices and levels come from the
 * fighter's own config, so rebalancing an asset leaves the table valid. Separate tests pin shipped
 * handgun values, row names, layout and number format. The last fixture swaps the resource root
 * for a temporary folder and must put it back.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/Image.h"
#include "engine/Resources.h"
#include "foundation/configs/FighterConfigs.h"
#include "game/interface/home/HomeTestSupport.h"
#include "interface/panels/FighterPanelControllers.h"
#include "interface/widgets/FighterSlotController.h"

namespace Varnholt::HomeTest {
namespace {

// One kind of each family: a bullet soldier, a rocket soldier, a bullet vehicle and a rocket vehicle.
struct PanelCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    const char* fighter;
    FighterID kind;
    // The stat names in the order the panel lists them; the comparison is by position, not as a
    // set.
    std::vector<std::string> rows;
};

// GoogleTest finds this overload by argument type and prints the short name in failures instead of
// dumping the struct.
void PrintTo(const PanelCase& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<std::string> BulletRows = {"HealthAmount", "DamageAmount", "RangeAmount", "AccuracyAmount",
                                             "BulletPerMinute"};
const std::vector<std::string> RocketRows = {"HealthAmount", "DamageAmount", "RangeAmount", "DamageRadius",
                                             "RocketPerMinute"};

// Runs each table test once per family. `panel` stays null until OpenOwning has run, so that call
// comes before anything that reads the panel, ExpectRowsAt included.
class UpgradePanelTable : public FighterTestBase, public ::testing::WithParamInterface<PanelCase> {
protected:
    std::shared_ptr<const PlayerFighterConfig> Config() const {
        return FighterConfigs::LoadPlayer(GetParam().kind, GetParam().fighter);
    }
    // A record that owns some other fighter, and this one at `level` when given.
    void OpenOwning(int level, int coins) {
        // The other fighter is the handgun soldier, except when that is the kind under test, where
        // the tank takes its place. The tested fighter is therefore never in the record by
        // accident, and level 0 really means locked.
        std::vector<FighterData> owned = {GetParam().kind == FighterID::Hangun_Soldier ? Tank : Handgun};
        if (level > 0) owned.emplace_back(GetParam().fighter, GetParam().kind, level);
        OpenWith(owned, coins);
        // The tap selects the tested fighter, which brings up the panel of its kind.
        Tap(EntryOf(GetParam().fighter));
        panel = view->Panel(GetParam().kind);
        // Comparing whole lists proves two things at once: this panel is active and no other
        // kind's panel was left open beside it.
        ASSERT_EQ(ActivePanels(), std::vector<UpgradePanelController*>{panel});
    }
    // Each row reads the saved level's value over the maximum's, with the bar at their ratio.
    void ExpectRowsAt(int level) const {
        // Names are checked first because the loop below pairs rows and stats by index; a missing
        // or reordered row would otherwise compare one stat with another.
        std::vector<std::string> names;
        for (const UpgradePanelController::StatRow& row : panel->statRows) names.push_back(row.stat);
        ASSERT_EQ(names, GetParam().rows);
        auto now = panel->Stats(GetParam().fighter, level);
        auto most = panel->Stats(GetParam().fighter, Config()->MaxLevel());
        // Both results are dereferenced below, so the helper stops here if either level gave no
        // stats.
        ASSERT_TRUE(now && most);
        for (std::size_t i = 0; i < panel->statRows.size(); i++) {
            const auto& row = panel->statRows[i];
            EXPECT_EQ(row.amountText->text, UpgradePanelController::FormatStat((*now)[i]) + "/" +
                                                UpgradePanelController::FormatStat((*most)[i]))
                << row.stat;
            // The ratio uses the raw values, not the shortened text. A row reading 150/510 needs a
            // fill of about 0.294.
            EXPECT_FLOAT_EQ(row.slider->fillAmount,
                            static_cast<float>((*now)[i].value) / static_cast<float>((*most)[i].value))
                << row.stat;
        }
    }
    bool Visible(const engine::Component* element) const { return element->Owner().ActiveSelf(); }

    UpgradePanelController* panel = nullptr;
};

TEST_P(UpgradePanelTable, LockedShowsLevelOneThePriceAndRowsAndTestsTheCoinsOnce) {
    const int price = Config()->CashAmountToUnlock();
    // A record holds no negative total, so a free fighter is never short of coins.
    const int coins = std::max(price - 1, 0);
    // Level 0 keeps the fighter out of the record, which opens the panel in its locked state.
    OpenOwning(0, coins);
    EXPECT_TRUE(Visible(panel->lockedPanelTrans));
    EXPECT_TRUE(Visible(panel->unlockButtonTrans));
    EXPECT_FALSE(Visible(panel->upgradeButtonTrans));
    EXPECT_FALSE(Visible(panel->maxLevelPanel));
    EXPECT_EQ(panel->levelText->text, "等级: 1");
    EXPECT_EQ(panel->unlockPriceText->text, std::to_string(price));
    // True only for a free fighter: price 0 gives 0 >= 0, while a price of 100 would give 99 >=
    // 100.
    EXPECT_EQ(panel->unlockButton->interactable, coins >= price);
    ExpectRowsAt(1);
    // A free fighter's button is already enabled, so there is no change left to watch for.
    if (price == 0) return;

    // Coins that arrive while the panel stays open do not enable the button; a refresh does.
    Coins()->AddTotalCoins(1, 0);
    engine::Runtime::StepFrames(40, frame);
    EXPECT_FALSE(panel->unlockButton->interactable);
    // The added coin made the total exactly equal to the price, so this also checks that an exact
    // match is enough.
    panel->UpdateSelectedFighter(GetParam().fighter);
    EXPECT_TRUE(panel->unlockButton->interactable);
}

TEST_P(UpgradePanelTable, APriceOutOfReachReadsSoAndAPressOnItSaysWhy) {
    const int price = Config()->CashAmountToUnlock();
    // A record holds no negative coin total, so a free fighter is never out of reach.
    if (price == 0) GTEST_SKIP() << "free to unlock";
    // One coin short is the nearest total that must still be refused.
    OpenOwning(0, price - 1);
    EXPECT_NE(panel->nameText->text.find(FighterSlotController::DisplayName(GetParam().fighter)),
              std::string::npos)
        << "the panel names the selected fighter: " << panel->nameText->text;
    // The price colour is read after a frame has run, both here and for the second reading below,
    // so the two are compared under the same conditions.
    engine::Runtime::Step(frame);
    const glm::vec4 shortColor = panel->unlockPriceText->color;
    // The margin between red and green rules out white or grey: with both at 1.0 the test would
    // ask for 1.0 > 1.3 and fail.
    EXPECT_GT(shortColor.x, shortColor.y + 0.3f) << "the price the coins do not cover turns red";
    // The button is not interactable at this total, yet the tap must still bring up the notice.
    Tap(panel->unlockButton);
    EXPECT_TRUE(Visible(panel->shortOfCoinsNotice)) << "the press shows the short-of-coins notice";
    EXPECT_EQ(PlayerDataHandler::GetTotalCoin(), price - 1) << "and pays nothing";
    EXPECT_FALSE(PlayerDataHandler::IsUnlockedFighter(GetParam().fighter));
    engine::Runtime::StepFrames(150, frame);
    EXPECT_FALSE(Visible(panel->shortOfCoinsNotice)) << "the notice goes after its time";

    // With the coins there the price reads as usual and the press unlocks.
    Coins()->AddTotalCoins(1, 0);
    engine::Runtime::StepFrames(40, frame);
    // Selecting the fighter again makes the panel test the new total; the coins alone would leave
    // the button disabled.
    panel->UpdateSelectedFighter(GetParam().fighter);
    engine::Runtime::Step(frame);
    EXPECT_NE(panel->unlockPriceText->color, shortColor);
    Tap(panel->unlockButton);
    EXPECT_FALSE(Visible(panel->shortOfCoinsNotice));
    EXPECT_TRUE(PlayerDataHandler::IsUnlockedFighter(GetParam().fighter));
}

TEST_P(UpgradePanelTable, UnlockThenUpgradePayTheirPricesAndRaiseTheLevelByOne) {
    const int unlock = Config()->CashAmountToUnlock();
    const int upgrade = Config()->CashAmountToUpgrade();
    // Pays for the unlock and exactly two upgrades, so the total reaches zero at level 3 and the
    // last check sees a button disabled for lack of coins.
    OpenOwning(0, unlock + 2 * upgrade);
    Tap(panel->unlockButton);
    EXPECT_EQ(PlayerDataHandler::GetTotalCoin(), 2 * upgrade);
    EXPECT_EQ(PlayerDataHandler::GetFighterLevel(GetParam().fighter), 1);
    EXPECT_FALSE(Visible(panel->lockedPanelTrans));
    EXPECT_TRUE(Visible(panel->upgradeButtonTrans));
    EXPECT_EQ(panel->upgradePriceText->text, std::to_string(upgrade));
    EXPECT_FALSE(panel->upgradeButton->interactable) << "locked for half a second after the unlock";
    // These frames outlast the half-second lock, so from here the button's state depends on the
    // coins again.
    engine::Runtime::StepFrames(31, frame);
    ASSERT_TRUE(panel->upgradeButton->interactable);

    // Reaching level 2 leaves (3 - 2) * upgrade, one more upgrade's worth, and the button comes
    // back. Reaching level 3 leaves nothing, and it stays disabled after the lock has run out.
    for (int expected = 2; expected <= 3; expected++) {
        Tap(panel->upgradeButton);
        EXPECT_EQ(PlayerDataHandler::GetFighterLevel(GetParam().fighter), expected);
        EXPECT_EQ(PlayerDataHandler::GetTotalCoin(), (3 - expected) * upgrade);
        EXPECT_EQ(panel->levelText->text, "等级: " + std::to_string(expected));
        ExpectRowsAt(expected);
        EXPECT_FALSE(panel->upgradeButton->interactable);
        engine::Runtime::StepFrames(31, frame);
        EXPECT_EQ(panel->upgradeButton->interactable, expected == 2)
            << "enabled exactly while coins cover it";
    }
}

TEST_P(UpgradePanelTable, AtTheMaximumTheBadgeShowsAndEveryBarIsFull) {
    // The large total makes it clear that the upgrade button is hidden because of the level and
    // not for want of coins.
    OpenOwning(Config()->MaxLevel(), 100000);
    EXPECT_TRUE(Visible(panel->maxLevelPanel));
    EXPECT_FALSE(Visible(panel->upgradeButtonTrans));
    EXPECT_FALSE(Visible(panel->levelText));
    EXPECT_FALSE(Visible(panel->lockedPanelTrans));
    for (const auto& row : panel->statRows) EXPECT_FLOAT_EQ(row.slider->fillAmount, 1.0f) << row.stat;
    ExpectRowsAt(Config()->MaxLevel());
}

TEST_P(UpgradePanelTable, ALevelAboveTheMaximumIsNeverChargedForAnUpgrade) {
    // A saved level can exceed the config's maximum, for example after the maximum is lowered. It
    // must be handled like the maximum and kept as saved, not cut down.
    const int above = Config()->MaxLevel() + 2;
    OpenOwning(above, 100000);
    EXPECT_TRUE(Visible(panel->maxLevelPanel));
    EXPECT_FALSE(Visible(panel->upgradeButtonTrans));
    // Calls the handler directly because the button is hidden. The refusal has to sit in the
    // handler itself, not only in the button's visibility.
    panel->OnClickUpgradeButton();
    EXPECT_EQ(PlayerDataHandler::GetTotalCoin(), 100000);
    EXPECT_EQ(PlayerDataHandler::GetFighterLevel(GetParam().fighter), above);
}

// Four families times five table tests gives twenty runs, each ending in its family's name, such
// as TankVehicle.
INSTANTIATE_TEST_SUITE_P(
    Families, UpgradePanelTable,
    ::testing::Values(
        PanelCase{"HandgunSoldier", "Player_Handgun_Soldier_0", FighterID::Hangun_Soldier, BulletRows},
        PanelCase{"RocketSoldier", "Player_Rocket_Soldier_0", FighterID::Rocket_Soldier, RocketRows},
        PanelCase{"TankVehicle", "Player_Tank_Vehicle_0", FighterID::Tank_Vehicle, BulletRows},
        PanelCase{"NuclearVehicle", "Player_Nuclear_Vehicle_0", FighterID::Nuclear_Vehicle, RocketRows}),
    [](const auto& info) { return std::string(info.param.name); });

class UpgradePanelTest : public FighterTestBase {};

// Literal values on purpose: the table tests take their expectations from the panel's own Stats,
// so a wrong stat would agree with itself there. Changing the handgun's shipped numbers means
// changing these too.
TEST_F(UpgradePanelTest, HandgunRowsReadTheShippedValues) {
    OpenWith({Handgun, Tank}, 0);
    UpgradePanelController* panel = view->Panel(FighterID::Hangun_Soldier);
    std::vector<std::string> texts;
    for (const auto& row : panel->statRows) texts.push_back(row.amountText->text);
    EXPECT_EQ(texts, (std::vector<std::string>{"150/510", "3.5/10.7", "8/10.7", "55/82", "120/192"}));
    EXPECT_EQ(panel->levelText->text, "等级: 1");
    EXPECT_EQ(panel->upgradePriceText->text, "150");
}

TEST_F(UpgradePanelTest, TheOtherFamiliesShowTheirOwnRows) {
    OpenWith({Handgun, Tank}, 0);
    // Reads panels whose fighters were never tapped, so the row list has to exist before any
    // selection.
    auto rows = [this](FighterID kind) {
        std::vector<std::string> names;
        for (const auto& row : view->Panel(kind)->statRows) names.push_back(row.stat);
        return names;
    };
    EXPECT_EQ(rows(FighterID::Flamethrower_Soldier),
              (std::vector<std::string>{"HealthAmount", "DamageAmount", "RangeAmount", "FuelAmount",
                                        "FuelRecover"}));
    EXPECT_EQ(rows(FighterID::Melee_Soldier),
              (std::vector<std::string>{"HealthAmount", "DamageAmount", "AccuracyAmount", "AttackSpeed"}));
    EXPECT_EQ(rows(FighterID::Rocket_Vehicle), RocketRows);
    EXPECT_EQ(rows(FighterID::Drone_Vehicle), BulletRows);
}

TEST_F(UpgradePanelTest, MeleeUnlockRefreshesTheWholePanel) {
    const int price =
        FighterConfigs::LoadPlayer(FighterID::Melee_Soldier, "Player_Melee_Soldier_0")->CashAmountToUnlock();
    // Coins equal to the price, so the unlock must leave exactly zero.
    OpenWith({Handgun, Tank}, price);
    Tap(EntryOf("Player_Melee_Soldier_0"));
    UpgradePanelController* panel = view->Panel(FighterID::Melee_Soldier);
    Tap(panel->unlockButton);
    EXPECT_EQ(PlayerDataHandler::GetTotalCoin(), 0);
    EXPECT_TRUE(PlayerDataHandler::IsUnlockedFighter("Player_Melee_Soldier_0"));
    EXPECT_TRUE(panel->upgradeButtonTrans->Owner().ActiveSelf());
    // The unlock has to reach the list as well: the entry loses its black cover and stays the
    // view's selected item.
    EXPECT_FALSE(EntryOf("Player_Melee_Soldier_0")->blackPanel->Owner().ActiveSelf());
    EXPECT_EQ(view->FighterUIItem(), EntryOf("Player_Melee_Soldier_0"));
}

TEST_F(UpgradePanelTest, TheLevelStandsBesideTheLockedTagAndInTheMiddleWithoutIt) {
    const int price =
        FighterConfigs::LoadPlayer(FighterID::Melee_Soldier, "Player_Melee_Soldier_0")->CashAmountToUnlock();
    OpenWith({Handgun, Tank}, price);
    Tap(EntryOf("Player_Melee_Soldier_0"));
    UpgradePanelController* panel = view->Panel(FighterID::Melee_Soldier);
    // Signed horizontal distance from the panel's centre to the level text's centre, negative to
    // the left. The layout is forced first because showing or hiding the tag moves the text, and
    // old rectangles would be measured otherwise. `panel` is captured by reference so that the
    // later switch to the handgun panel is followed.
    const auto middleOffset = [&panel] {
        engine::Canvas::ForceUpdateCanvases();
        return panel->levelText->GetRectTransform().ScreenRect().Center().x -
               panel->Owner().GetComponent<engine::RectTransform>()->ScreenRect().Center().x;
    };
    ASSERT_TRUE(panel->lockedPanelTrans->Owner().ActiveSelf());
    EXPECT_LT(middleOffset(), -10.0f) << "left of the locked tag";
    Tap(panel->unlockButton);
    ASSERT_FALSE(panel->lockedPanelTrans->Owner().ActiveSelf());
    EXPECT_NEAR(middleOffset(), 0.0f, 0.5f) << "unlocked, under the centred name";
    Tap(EntryOf("Player_Handgun_Soldier_0"));
    panel = view->Panel(FighterID::Hangun_Soldier);
    EXPECT_NEAR(middleOffset(), 0.0f, 0.5f) << "an owned fighter";
}

TEST(UpgradePanelFormatTest, FloatsInShortGeneralFormIntegersAsDigits) {
    EXPECT_EQ(UpgradePanelController::FormatStat({"x", 100.0f, false}), "100");
    // 3.5 + 0.8 * 9 is not exactly 10.7 in float arithmetic; the short form has to hide the
    // rounding tail.
    EXPECT_EQ(UpgradePanelController::FormatStat({"x", 3.5f + 0.8f * 9, false}), "10.7");
    EXPECT_EQ(UpgradePanelController::FormatStat({"x", 0.5f, false}), "0.5");
    EXPECT_EQ(UpgradePanelController::FormatStat({"x", 192, true}), "192");
    // Negative zero would print as "-0" if it were formatted as it stands.
    EXPECT_EQ(UpgradePanelController::FormatStat({"x", -0.0f, false}), "0");
}

// A designer asset whose accuracy is 0 at every level: the bar shows empty rather than dividing by 0.
class ZeroMaximumTest : public HomeTestBase {
protected:
    void SetUp() override {
        HomeTestBase::SetUp();
        previousRoot = engine::Resources::Root();
        // The process id keeps test processes running at the same time out of each other's folder.
        folder =
            std::filesystem::temp_directory_path() / ("varnholt-zero-stat-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "SoldierConfigs/HandgunSoldiers");
        // The temporary stream closes at the end of this statement, so the JSON is fully written
        // before the root is switched to the folder.
        std::ofstream(folder / "SoldierConfigs/HandgunSoldiers/Player_Handgun_Soldier_0.json")
            << R"({"class": "PlayerHandgunSoldierConfig", "maxLevel": 5, "initHealthAmount": 100,
                   "healthIncreasePerLevel": 10, "initDamageAmount": 2, "damageIncreasePerLevel": 1,
                   "initRangeAmount": 8, "rangeIncreasePerLevel": 0, "initAccuracyAmount": 0,
                   "accuracyIncreasePerLevel": 0, "initBulletPerMinute": 60, "bulletIncreasePerLevel": 5,
                   "cashAmountToUnlock": 0, "cashAmountToUpgrade": 10})";
        engine::Resources::SetRoot(folder.string());
    }
    void TearDown() override {
        // The root goes back before the folder is deleted, so nothing loads from a path that is
        // gone and later tests find the real assets.
        engine::Resources::SetRoot(previousRoot);
        std::error_code error;
        // The error_code overload keeps a failed delete from throwing out of the teardown.
        std::filesystem::remove_all(folder, error);
        HomeTestBase::TearDown();
    }
    std::string previousRoot;
    std::filesystem::path folder;
};

TEST_F(ZeroMaximumTest, AStatWithAZeroMaximumHasAnEmptyBar) {
    SaveRecord({{"Player_Handgun_Soldier_0", FighterID::Hangun_Soldier, 3}}, 0);
    engine::GameObject* object = engine::GameObject::Create("Panel");
    auto* panel = object->AddComponent<KindPanel<FighterID::Hangun_Soldier>>();
    // The panel is built by hand here, without the home view. Its widgets have to exist before the
    // selection fills them.
    panel->BuildWidgets(UpgradePanelLayout{});
    panel->UpdateSelectedFighter("Player_Handgun_Soldier_0");
    const UpgradePanelController::StatRow* accuracy = panel->Row("AccuracyAmount");
    ASSERT_NE(accuracy, nullptr);
    EXPECT_EQ(accuracy->amountText->text, "0/0");
    // An unguarded 0/0 would give NaN, which equals nothing, so this comparison would fail.
    EXPECT_EQ(accuracy->slider->fillAmount, 0.0f);
    // Shows that the zero case empties only its own bar.
    EXPECT_GT(panel->Row("HealthAmount")->slider->fillAmount, 0.0f);
}

}  // namespace
}  // namespace Varnholt::HomeTest
