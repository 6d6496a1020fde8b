// A whole level played the way a person plays it: every deploy, skill and button press is a
// pointer event on the views, from the first frame of the battle to the coins claimed on the
// end-game view.

#include <string>

#include "BattleViewTestSupport.h"
#include "battle/BattleScene.h"

namespace Varnholt::BattleViewTest {
namespace {

// This is the only fighter the saved record unlocks, so the deploy bar shows exactly one slot and
// the drags below can always start from index 0.
const std::string Handgun = "Player_Handgun_Soldier_0";

// One band covers levels 1 to 1000, so it still applies after the win raises the level. Equal
// minimum and maximum speeds take the chance out of movement. The map range is 2 to 3 while the
// test expects exactly two map items, so a change to the range or to the random draws can break
// that assertion.
nlohmann::json ScenarioBand() {
    return {
        {"minLevel", 1},
        {"maxLevel", 1000},
        {"environmentType", 0},
        {"listInitFighterName", nlohmann::json::array()},
        {"minDeployFighter", 8},
        {"maxDeployFighter", 9},
        {"minEnemyFighterSpeed", 3.0},
        {"maxEnemyFighterSpeed", 3.0},
        {"minPlayerFighterSpeed", 4.0},
        {"maxPlayerFighterSpeed", 4.0},
        {"minMapAmount", 2},
        {"maxMapAmount", 3},
        {"minEnemyPerMap", 2},
        {"maxEnemyPerMap", 3},
        {"listFighterConfiguration",
         {{{"fighterID", 0},
           {"listEnemyConfiguration", {{{"enemyName", "Enemy_Handgun_Soldier_0"}, {"frequency", 1.0}}}}}}},
        {"cashItemFrequency", 1.0},
        {"minCashAmount", 2},
        {"maxCashAmount", 3},
        {"lightningSkillCooldown", 20.0},
    };
}

class BattleScenarioTest : public BattleViewFixture {};

TEST_F(BattleScenarioTest, ALevelPlayedOnlyThroughTheScreenEndsWithItsCoinsClaimed) {
    Record record;
    record.unlocked = {{Handgun, FighterID::Hangun_Soldier, 10}};
    record.totalCoins = 50;
    SaveRecord(record);
    PlaceServicesAndViews();
    flow = BattleScene::Build(BattleScene::RegisterTemplates());
    LevelConfiguration band;
    const nlohmann::json bandJson = ScenarioBand();
    engine::AssetReader reader(bandJson, "scenario band");
    ASSERT_TRUE(band.Read(reader));
    // The list is replaced after Build and before the first Step, so the battle's first frame
    // already finds this band.
    flow->listLevelConfiguration = {band};
    Step();
    WaitForPlay();
    IngameViewController* view = Ingame();
    ASSERT_EQ(view->ListActiveSlot().size(), 1u);
    ASSERT_EQ(view->ListActiveMapItem().size(), 2u);

    // The player: a fighter from the bar whenever the slot is ready and fewer than three stand,
    // and a lightning strike on the first map's foes.
    int deploys = 0, strikes = 0, spot = 0;
    const float spots[] = {-4.0f, 0.0f, 4.0f};
    // The limit is 300 * 64 = 19200 passes, not 300 seconds of play: a pass that drags runs four
    // frames, any other pass runs one.
    for (int frame = 0; frame < Frames(300.0f) && ActiveView() == ViewType::INGAME_VIEW; frame++) {
        // Screen points are worked out before the pointer events run, so a moving camera would
        // carry the target away from under the finger.
        const bool still =
            flow->IngameState() == IngameState::Ingame_Playing && !flow->CameraParentController()->IsMoving;
        if (still && deploys < flow->TotalDeployFighter() && view->ListActiveSlot()[0]->IsAbleToDrag() &&
            ActivePlayers() < 3 && !view->blockedPanelTrans->Owner().ActiveSelf()) {
            const int before = flow->CurrentDeployedFighter();
            Drag(TouchPointOf(view->ListActiveSlot()[0]), GroundPoint(spots[spot++ % 3], 6));
            // The counter holds the deploys still left, so a drop proves that the drag placed a
            // fighter. A refused drag isn't counted, but it still moves on to the next spot.
            if (flow->CurrentDeployedFighter() < before) deploys++;
            // Drag has already stepped the frames, so the Step at the end of the loop is skipped.
            continue;
        }
        if (still && strikes == 0 && flow->MapIndex() == 0 &&
            !PoolManager::Instance()->FindActiveEnemyFighters().empty()) {
            glm::vec3 foe = PoolManager::Instance()->FindActiveEnemyFighters()[0]->GetTransform().Position();
            glm::vec3 screen = engine::Camera::Main()->WorldToScreenPoint({foe.x, 0.0f, foe.z});
            // A point behind the camera has no usable screen position, and a release over the
            // interface would not land on the field. In either case the strike waits for a later
            // pass.
            if (screen.z > 0 && !OverInterface({screen.x, screen.y})) {
                Drag(TouchPointOf(view->lightningSkillButton), {screen.x, screen.y});
                // Only a cooling button shows that the strike was accepted; otherwise strikes
                // stays 0 and the drag is tried again.
                if (view->lightningSkillButton->IsCooling()) strikes++;
                continue;
            }
        }
        Step();
    }

    ASSERT_EQ(flow->IngameState(), IngameState::Ingame_CompleteLevel);
    ASSERT_TRUE(engine::Runtime::StepUntil([] { return ActiveView() == ViewType::ENDGAME_VIEW; },
                                           Frames(2.0f), Frame));
    EXPECT_GE(deploys, 1);
    EXPECT_EQ(strikes, 1);
    EXPECT_EQ(PlayerDataHandler::GetCurrentLevel(), 2);
    // Every map's item was told its foes are gone.
    for (MapItemController* item : view->ListActiveMapItem())
        EXPECT_EQ(item->enemyText->text.substr(0, 2), "0/");

    EndGameViewController* endGame = EndGame();
    Step(Frames(1.5f));
    const int collected = coins->CollectedCoins();
    ASSERT_GT(collected, 0) << "the foes dropped cash";
    EXPECT_EQ(endGame->collectedCoinsText->text, std::to_string(collected));
    // The collected coins stay apart from the saved total until the claim, so the total is still
    // the 50 from the record.
    EXPECT_EQ(PlayerDataHandler::GetTotalCoin(), 50);
    Click(endGame->claimButton);
    Step(Frames(1.0f));
    EXPECT_EQ(PlayerDataHandler::GetTotalCoin(), 50 + collected);
    EXPECT_EQ(endGame->totalCoinsText->text, std::to_string(50 + collected));
}

}  // namespace
}  // namespace Varnholt::BattleViewTest
