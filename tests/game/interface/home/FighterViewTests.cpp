/*
 * Drives the fighter screen through its view and its scene driver, then checks that list, panel,
 * display object, camera and saved record agree. A test first calls OpenWith with the owned
 * fighters and a coin total, then taps entries or buttons, or calls the view or driver directly
 * where exact timing or a bypassed button matters. Fighters pass from the saved record into the
 * sorted list, and the selected one into a panel, a tinted display object and a camera spot. Moves
 * and coin counts run over frames, so their end values are read only after enough frames have been
 * stepped.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "foundation/configs/FighterConfigs.h"
#include "game/interface/home/HomeTestSupport.h"
#include "interface/scenes/SceneParts.h"

namespace Varnholt::HomeTest {
namespace {

// The list as it stands with the handgun and the tank owned: those two lead, and the nine locked
// fighters follow in listing order. It fits that record only; owning the rifle soldier as well
// puts him between the two. Its length, eleven, also serves as the count of listed fighters for an
// empty record.
const std::vector<std::string> FirstRunOrder = {
    "Player_Handgun_Soldier_0",    "Player_Tank_Vehicle_0",         "Player_Rifle_Soldier_0",
    "Player_Machinegun_Soldier_0", "Player_Shotgun_Soldier_0",      "Player_Rocket_Soldier_0",
    "Player_Gatlinggun_Soldier_0", "Player_Flamethrower_Soldier_0", "Player_Melee_Soldier_0",
    "Player_Rocket_Vehicle_0",     "Player_Nuclear_Vehicle_0",
};

class FighterViewTest : public FighterTestBase {
protected:
    // Gives names instead of a count, so one comparison catches a wrong entry, a second
    // highlighted one and a missing highlight. The colour must match SelectedColor exactly.
    std::vector<std::string> RedEntries() const {
        std::vector<std::string> red;
        for (FighterUIItemController* entry : ActiveEntries())
            if (entry->backgroundImage->color == FighterUIItemController::SelectedColor)
                red.push_back(entry->FighterName());
        return red;
    }
    // Every mesh of the display object has the tint times its own colour.
    static bool TintedWith(engine::GameObject* object, glm::vec4 tint) {
        std::vector<engine::MeshRenderer*> renderers;
        object->GetComponentsInChildren<engine::MeshRenderer>(renderers);
        // An object without meshes fails, since the loop below would otherwise pass it without
        // checking anything.
        if (renderers.empty()) return false;
        // The product is taken per channel: a base red of 0.5 under a tint red of 0.4 must show
        // 0.2. It relies on every mesh's own object carrying a DisplayColor.
        for (engine::MeshRenderer* renderer : renderers)
            if (renderer->material.color != tint * renderer->Owner().GetComponent<DisplayColor>()->baseColor)
                return false;
        return true;
    }
};

TEST_F(FighterViewTest, ListsUnlockedFirstSelectsTheFirstSavedFighterAndShowsOnePanel) {
    OpenWith({Handgun, Tank}, 200);
    EXPECT_EQ(ActiveEntryNames(), FirstRunOrder) << "no drone, unlocked first, then the listing order";
    // The black panel must be on exactly when the saved record lacks the fighter, so both a
    // missing and a surplus cover fail.
    for (FighterUIItemController* entry : ActiveEntries())
        EXPECT_EQ(entry->blackPanel->Owner().ActiveSelf(),
                  !PlayerDataHandler::IsUnlockedFighter(entry->FighterName()))
            << entry->FighterName();
    EXPECT_EQ(RedEntries(), std::vector<std::string>{"Player_Handgun_Soldier_0"});
    // Asserted, because the next line reads the first element.
    ASSERT_EQ(ActivePanels().size(), 1u);
    EXPECT_EQ(ActivePanels()[0], view->Panel(FighterID::Hangun_Soldier));
    EXPECT_EQ(view->FighterUIItem(), EntryOf("Player_Handgun_Soldier_0"));

    ASSERT_NE(driver->CurrentFighter(), nullptr);
    EXPECT_EQ(driver->CurrentFighter()->Name(), "Player_Handgun_Soldier_0");
    // Goes through every configured object, so a fighter left standing beside the selected one is
    // caught.
    for (const FighterObjectConfiguration& configuration : driver->FighterObjectConfigurations())
        EXPECT_EQ(configuration.FighterObject()->ActiveSelf(),
                  configuration.FighterName() == "Player_Handgun_Soldier_0");
    EXPECT_TRUE(TintedWith(driver->CurrentFighter(), driver->unlockedColor));
    EXPECT_EQ(driver->cameraTrans->localPosition, driver->cameraSoldierPos);
    EXPECT_EQ(view->totalCoinsText->text, "200");
}

// Selecting needs no ownership: a locked fighter gets highlight, panel and display object like an
// owned one, and only the tint tells them apart.
TEST_F(FighterViewTest, TappingAnEntryHighlightsOnlyItShowsItsPanelAndALockedSilhouette) {
    OpenWith({Handgun, Tank}, 200);
    Tap(EntryOf("Player_Shotgun_Soldier_0"));
    EXPECT_EQ(RedEntries(), std::vector<std::string>{"Player_Shotgun_Soldier_0"});
    ASSERT_EQ(ActivePanels().size(), 1u);
    EXPECT_EQ(ActivePanels()[0], view->Panel(FighterID::Shotgun_Soldier));
    EXPECT_EQ(driver->CurrentFighter()->Name(), "Player_Shotgun_Soldier_0");
    EXPECT_TRUE(TintedWith(driver->CurrentFighter(), driver->lockedColor));
}

// The spot is a pointer to a member, so a case names the driver's field and the position itself is
// read from the live driver during the test.
struct CameraCase {
    const char* name;
    const char* fighter;
    FighterID kind;
    glm::vec3 FighterManager::*spot;
};

// GoogleTest finds this by overload and prints the case name; without it a failing case would be
// shown as raw bytes.
void PrintTo(const CameraCase& c, std::ostream* out) {
    *out << c.name;
}

class CameraSpotTable : public FighterViewTest, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(CameraSpotTable, EachKindGlidesTheCameraToItsSpotInAQuarterSecond) {
    const CameraCase& c = GetParam();
    OpenWith({Handgun, Tank}, 200);
    const glm::vec3 target = driver->*c.spot;
    EXPECT_EQ(driver->CameraTarget(c.kind), target);
    Tap(EntryOf(c.fighter));  // the move starts on the release frame
    // A quarter second is 15 frames at 60 a second, so 16 steps cover it. The comparison after it
    // is exact: the move has to end on the target, not near it.
    engine::Runtime::StepFrames(16, frame);
    EXPECT_EQ(driver->cameraTrans->localPosition, target);
}

// Soldiers share one spot while each vehicle has its own. The handgun is already selected on
// opening, so its case checks that the camera is at the soldier spot after tapping the current
// entry. The case names become test name suffixes and must stay unique, with letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CameraSpotTable,
    ::testing::Values(CameraCase{"HandgunSoldier", "Player_Handgun_Soldier_0", FighterID::Hangun_Soldier,
                                 &FighterManager::cameraSoldierPos},
                      CameraCase{"RocketSoldier", "Player_Rocket_Soldier_0", FighterID::Rocket_Soldier,
                                 &FighterManager::cameraSoldierPos},
                      CameraCase{"Tank", "Player_Tank_Vehicle_0", FighterID::Tank_Vehicle,
                                 &FighterManager::cameraTankPos},
                      CameraCase{"RocketVehicle", "Player_Rocket_Vehicle_0", FighterID::Rocket_Vehicle,
                                 &FighterManager::cameraRocketPos},
                      CameraCase{"NuclearVehicle", "Player_Nuclear_Vehicle_0", FighterID::Nuclear_Vehicle,
                                 &FighterManager::cameraNuclearPos}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FighterViewTest, AFirstSavedTankFramesTheTankAndASecondPickWithinTheMoveWins) {
    // The tank is saved first although the handgun precedes it in the listing order, which
    // separates "first saved" from "first listed".
    OpenWith({Tank, Handgun}, 200);
    EXPECT_EQ(driver->cameraTrans->localPosition, driver->cameraTankPos);
    EXPECT_EQ(RedEntries(), std::vector<std::string>{"Player_Tank_Vehicle_0"});

    // Calls the view directly, so no frames of a tap blur how far the move has got when the second
    // pick arrives.
    view->UpdateSelectedFighter("Player_Nuclear_Vehicle_0", FighterID::Nuclear_Vehicle);
    engine::Runtime::StepFrames(5, frame);
    const glm::vec3 midway = driver->cameraTrans->localPosition;
    EXPECT_NE(midway, driver->cameraTankPos);
    EXPECT_NE(midway, driver->cameraNuclearPos);
    view->UpdateSelectedFighter("Player_Rifle_Soldier_0", FighterID::Rifle_Soldier);
    // Long enough for either move to finish; a first move still running would drag the camera off
    // the soldier spot.
    engine::Runtime::StepFrames(20, frame);
    EXPECT_EQ(driver->cameraTrans->localPosition, driver->cameraSoldierPos);
}

TEST_F(FighterViewTest, UnlockPaysSavesMovesTheEntryAndKeepsTheHighlightOnIt) {
    OpenWith({Handgun, Tank}, 1000);
    // Read from the configuration, so the test follows a price change as long as 1000 coins cover
    // it.
    const int price =
        FighterConfigs::LoadPlayer(FighterID::Rifle_Soldier, "Player_Rifle_Soldier_0")->CashAmountToUnlock();
    Tap(EntryOf("Player_Rifle_Soldier_0"));
    UpgradePanelController* panel = view->Panel(FighterID::Rifle_Soldier);
    ASSERT_TRUE(panel->unlockButton->interactable);
    // Confetti must be still beforehand, or finding it playing later would prove nothing about the
    // unlock.
    for (engine::ParticleSystem* confetti : driver->confettiEffects) ASSERT_FALSE(confetti->IsPlaying());

    Tap(panel->unlockButton);
    EXPECT_EQ(PlayerDataHandler::GetTotalCoin(), 1000 - price);
    EXPECT_TRUE(PlayerDataHandler::IsUnlockedFighter("Player_Rifle_Soldier_0"));
    EXPECT_EQ(PlayerDataHandler::GetFighterLevel("Player_Rifle_Soldier_0"), 1);
    EXPECT_EQ(PlayerDataHandler::GetUnlockedFighters().back().FighterName, "Player_Rifle_Soldier_0");
    // Its place in the listing order among the unlocked, not the end of the list.
    std::vector<std::string> expected = {"Player_Handgun_Soldier_0", "Player_Rifle_Soldier_0",
                                         "Player_Tank_Vehicle_0"};
    // The saved record appends the new fighter at its end, while the list sorts him between
    // handgun and tank. Only the first three names are compared, as the rest stay locked.
    std::vector<std::string> names = ActiveEntryNames();
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3), expected);
    EXPECT_FALSE(EntryOf("Player_Rifle_Soldier_0")->blackPanel->Owner().ActiveSelf());
    EXPECT_TRUE(EntryOf("Player_Machinegun_Soldier_0")->blackPanel->Owner().ActiveSelf());
    EXPECT_EQ(RedEntries(), std::vector<std::string>{"Player_Rifle_Soldier_0"});
    EXPECT_EQ(view->FighterUIItem(), EntryOf("Player_Rifle_Soldier_0"));
    EXPECT_TRUE(TintedWith(driver->CurrentFighter(), driver->unlockedColor));
    for (engine::ParticleSystem* confetti : driver->confettiEffects) EXPECT_TRUE(confetti->IsPlaying());
    EXPECT_TRUE(panel->upgradeButtonTrans->Owner().ActiveSelf());
    EXPECT_FALSE(panel->unlockButtonTrans->Owner().ActiveSelf());
}

TEST_F(FighterViewTest, TwoQuickUnlocksCostExactlyBothPrices) {
    const int rifle =
        FighterConfigs::LoadPlayer(FighterID::Rifle_Soldier, "Player_Rifle_Soldier_0")->CashAmountToUnlock();
    const int shotgun = FighterConfigs::LoadPlayer(FighterID::Shotgun_Soldier, "Player_Shotgun_Soldier_0")
                            ->CashAmountToUnlock();
    // Leaves no slack: with the rifle soldier at 300, the first unlock leaves precisely the
    // shotgun soldier's price, so any miscounted coin shows up as a refusal or a remainder.
    OpenWith({Handgun, Tank}, rifle + shotgun);
    Tap(EntryOf("Player_Rifle_Soldier_0"));
    Tap(view->Panel(FighterID::Rifle_Soldier)->unlockButton);
    // The count of the first payment is still running on screen.
    EXPECT_NE(Coins()->DisplayedTotalCoins(), Coins()->TotalCoins());
    Tap(EntryOf("Player_Shotgun_Soldier_0"));
    UpgradePanelController* panel = view->Panel(FighterID::Shotgun_Soldier);
    EXPECT_TRUE(panel->unlockButton->interactable) << "the settled total covers the second price";
    Tap(panel->unlockButton);
    EXPECT_EQ(PlayerDataHandler::GetTotalCoin(), 0);
    // Gives the running count time to reach the settled total, which the text shows only at its
    // end.
    engine::Runtime::StepFrames(30, frame);
    EXPECT_EQ(view->totalCoinsText->text, "0");
    EXPECT_TRUE(PlayerDataHandler::IsUnlockedFighter("Player_Shotgun_Soldier_0"));
}

TEST_F(FighterViewTest, AnUnlockTheCoinsDoNotCoverIsRefused) {
    OpenWith({Handgun, Tank}, 100);
    Tap(EntryOf("Player_Rifle_Soldier_0"));
    UpgradePanelController* panel = view->Panel(FighterID::Rifle_Soldier);
    EXPECT_FALSE(panel->unlockButton->interactable);
    // Goes past the disabled button, so the refusal has to come from the driver itself.
    EXPECT_FALSE(driver->UnlockSelectedFighter("Player_Rifle_Soldier_0", FighterID::Rifle_Soldier));
    EXPECT_FALSE(driver->UnlockSelectedFighter("Player_Handgun_Soldier_0", FighterID::Hangun_Soldier))
        << "an owned fighter is never paid for twice";
    EXPECT_EQ(PlayerDataHandler::GetTotalCoin(), 100);
    EXPECT_FALSE(PlayerDataHandler::IsUnlockedFighter("Player_Rifle_Soldier_0"));
}

// With nothing saved there is no first fighter to select, so highlight, panel and display object
// must all be absent while the full list still appears.
TEST_F(FighterViewTest, ARecordWithoutFightersListsAllLockedAndSelectsNothing) {
    OpenWith({}, 0);
    EXPECT_EQ(ActiveEntries().size(), FirstRunOrder.size());
    EXPECT_TRUE(RedEntries().empty());
    EXPECT_TRUE(ActivePanels().empty());
    EXPECT_EQ(driver->CurrentFighter(), nullptr);
}

TEST_F(FighterViewTest, CloseReturnsHomeThroughLoadingAndEmptiesTheList) {
    InstallLogin();
    OpenWith({Handgun, Tank}, 200);
    Tap(view->closeButton);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), FighterManager::SceneName)
        << "the change waits 0.25 s";
    ASSERT_TRUE(engine::Runtime::StepUntil([] { return Shown(ViewType::HOME_VIEW); }, 200, frame));
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), HomeManager::SceneName);
    // The view is still used after its scene has gone, so it must drop its records and its pointer
    // to that scene's driver.
    EXPECT_TRUE(view->FighterInfos().empty());
    EXPECT_TRUE(ActiveEntries().empty());
    EXPECT_EQ(view->FighterManager(), nullptr);

    // A second visit finds the new driver and reuses the pooled entries.
    const std::size_t pooled = view->FighterItems().size();
    ASSERT_TRUE(OpenFighter());
    EXPECT_EQ(view->FighterItems().size(), pooled);
    EXPECT_EQ(ActiveEntryNames(), FirstRunOrder);
    EXPECT_EQ(view->FighterManager(), FindFighterManager());
}

TEST_F(FighterViewTest, RecordsAreKeptOncePerNameAndKind) {
    OpenWith({Handgun, Tank}, 200);
    // Removes the records made on opening, so the counts below come from the three calls alone.
    view->ClearFighterInfos();
    view->CreateFighterItem("Player_Rifle_Soldier_0", FighterID::Rifle_Soldier);
    view->CreateFighterItem("Player_Rifle_Soldier_0", FighterID::Rifle_Soldier);
    // Same name but another kind makes a new record, while the exact repeat above it is dropped:
    // three calls, two records and two entries.
    view->CreateFighterItem("Player_Rifle_Soldier_0", FighterID::Shotgun_Soldier);
    view->SortFighterItems();
    EXPECT_EQ(view->FighterInfos().size(), 2u);
    EXPECT_EQ(ActiveEntries().size(), 2u);
}

}  // namespace
}  // namespace Varnholt::HomeTest
