/*
 * Drives a battle and its views from a test by injecting pointer and key events and stepping fixed
 * frames. The fixture saves a player record, places the services and views, builds the battle and
 * then steps until play can begin. That order matters, because the record has to be there before
 * the battle is built, and the helpers that read flow or the views need both in place. State is
 * shared through engine singletons, so the fixture resets them before and after each test.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "battle/BattleScene.h"
#include "battle/BattleSceneSettings.h"
#include "battle/CashEffectController.h"
#include "battle/EffectManager.h"
#include "battle/HeavyTemplates.h"
#include "battle/IngameManager.h"
#include "battle/PoolManager.h"
#include "battle/skills/SkillSpawner.h"
#include "battle/world/BridgeGroundController.h"
#include "battle/world/CameraParentController.h"
#include "battle/world/FighterSpawner.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "foundation/CoinManager.h"
#include "foundation/ServicesManager.h"
#include "foundation/Utilities.h"
#include "game/battle/spine/SpineTestSupport.h"
#include "game/interface/frame/FrameTestSupport.h"
#include "interface/views/EndGameViewController.h"
#include "interface/views/IngameViewController.h"
#include "interface/views/ReviveViewController.h"
#include "interface/widgets/FighterSlotController.h"
#include "interface/widgets/MapItemController.h"
#include "interface/widgets/SkillButtonController.h"
#include "support/BattleSingletons.h"

namespace Varnholt::BattleViewTest {

// Frames of 1/64 s: timers land on exact binary fractions, so frame counts are exact.
inline constexpr float Frame = 1.0f / 64.0f;
inline const std::string PlayerSoldier = SpineTest::PlayerSoldier;
// It shares its FighterID with the first soldier, so the two can be told apart only by name.
inline const std::string SecondSoldier = "Player_Second_Soldier";

// Singletons outlive a test, so anything left in them would leak into the next one. The fixed seed
// makes random choices repeat from run to run, whatever ran before.
inline void ResetAll() {
    FrameTest::ResetAll();
    engine::Input::Reset();
    Varnholt::testing::ResetBattleSingletons();
    ServicesManager::ResetForTests();
    engine::Random::InitState(7);
}

inline void Step(int frames = 1) {
    engine::Runtime::StepFrames(frames, Frame);
}
inline int Frames(float seconds) {
    return static_cast<int>(seconds / Frame + 0.5f);
}

// What the saved record holds when a battle starts.
struct Record {
    std::vector<FighterData> unlocked{{PlayerSoldier, FighterID::Hangun_Soldier, 1}};
    int tickets = 0;
    // With false, StartBattle returns without waiting for play, and the test has to close the
    // tutorial itself.
    bool watchedTutorial = true;
    int totalCoins = 0;
    int level = 1;
};

// The views over a battle of the spine's test fighters (which stand still and never shoot), with
// the skills and the cash label of the real templates. The record is saved before the battle is
// built; the player touches the screen only through injected pointer events.
class BattleViewFixture : public ::testing::Test {
protected:
    // The reset comes first so that a test starts clean even when the one before it came from
    // another fixture.
    void SetUp() override {
        ResetAll();
        engine::Debug::SetConsoleLevel(engine::LogLevel::Error);
        FrameTest::InstallCountingLogin();
    }
    void TearDown() override {
        ResetAll();
        engine::Debug::SetConsoleLevel(engine::LogLevel::Info);
    }

    // Writes a fresh PlayerData over whatever was saved, so fields that Record doesn't carry take
    // their defaults.
    void SaveRecord(const Record& record) {
        PlayerData data;
        data.WatchedTutorial = record.watchedTutorial ? 1 : 0;
        data.CurrentADs = record.tickets;
        data.TotalCoins = record.totalCoins;
        data.CurrentLevel = record.level;
        data.ListUnlockedFighter = record.unlocked;
        PlayerDataHandler::SaveData(data);
    }

    // The service locator with the coin service, and the view manager with every view.
    void PlaceServicesAndViews() {
        engine::GameObject* services = engine::GameObject::Create("ServicesManager");
        coins = services->AddComponent<CoinManager>();
        // The service manager and the fixture both hold plain pointers to the coin component,
        // which belongs to the game object. The object is kept across scene loads so that these
        // pointers outlast a scene change.
        services->AddComponent<ServicesManager>()->SetServices({.coinManager = coins});
        services->MarkDontDestroyOnLoad();
        ViewManager::PlaceInScene();
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_NE(Ingame(), nullptr) << "the in-game view was built";
    }

    static PoolTemplates TestPools() {
        PoolTemplates pools;
        SpineTest::AddTestBridge(pools);
        SpineTest::AddTestMap(pools, "Test_Map", {{0.0f, 40.0f}});
        SpineTest::AddTestFighter(pools, PlayerSoldier, FighterType::Player_Fighter,
                                  FighterID::Hangun_Soldier);
        SpineTest::AddTestFighter(pools, SecondSoldier, FighterType::Player_Fighter,
                                  FighterID::Hangun_Soldier);
        SpineTest::AddTestFighter(pools, SpineTest::EnemySoldier, FighterType::Enemy_Fighter,
                                  FighterID::Hangun_Soldier);
        HeavyTemplates::Register(pools);
        // Each effect kind gets a template under its own name, built from a default layout, so the
        // loop follows EffectKindCount when kinds are added.
        for (int kind = 0; kind < EffectKindCount; kind++)
            engine::Templates::Register(
                BattleScene::EffectTemplateName(static_cast<EffectKind>(kind)),
                [](engine::GameObject& root) { BattleScene::BuildEffect(root, EffectLayout()); });
        return pools;
    }

    // The list has one entry, and a slot whose fighter isn't listed takes the first entry's time,
    // so SecondSoldier cools down for the same number of seconds. The check is an EXPECT because
    // ASSERT can't be used in a function that returns a value.
    static std::vector<CooldownConfiguration> Cooldowns(float seconds) {
        nlohmann::json entry = {{"fighterName", PlayerSoldier}, {"cooldownTime", seconds}};
        engine::AssetReader reader(entry, "test cooldown");
        CooldownConfiguration cooldown;
        EXPECT_TRUE(cooldown.Read(reader));
        return {cooldown};
    }

    // Builds the battle and steps until the in-game view is up, play has begun and the camera
    // stands over the first map (the tutorial, when shown, holds play back until it is closed).
    IngameManager* StartBattle(const Record& record = Record(), const nlohmann::json& band = {},
                               float slotCooldown = 2.0f) {
        SaveRecord(record);
        PlaceServicesAndViews();
        flow = BattleScene::Build(TestPools());
        // Both lists are set between Build and the first Step, before the battle's first frame
        // runs.
        flow->listLevelConfiguration = {SpineTest::MakeBand(band)};
        flow->listCooldownConfiguration = Cooldowns(slotCooldown);
        Step();
        if (record.watchedTutorial) WaitForPlay();
        return flow;
    }

    // Waits at most 10 s, which is 640 frames. All three conditions must hold in the same frame,
    // since play can be on while the camera still travels. A timeout marks the test failed but
    // doesn't stop it.
    void WaitForPlay() {
        EXPECT_TRUE(engine::Runtime::StepUntil(
            [this] {
                return flow->IngameState() == IngameState::Ingame_Playing &&
                       !flow->CameraParentController()->IsMoving && Ingame()->Owner().ActiveInHierarchy();
            },
            Frames(10), Frame));
    }

    // The views are looked up through the manager on each call, so PlaceServicesAndViews must have
    // run first.
    static IngameViewController* Ingame() { return ViewManager::Instance()->IngameViewController(); }
    static ReviveViewController* Revive() { return ViewManager::Instance()->ReviveViewController(); }
    static EndGameViewController* EndGame() { return ViewManager::Instance()->EndGameViewController(); }
    static ViewType ActiveView() { return ViewManager::Instance()->ActiveViewType(); }

    // --- The finger. Each call is one frame.
    static void Down(glm::vec2 point) {
        // The pointer stays pressed over later frames until Up is called.
        engine::Input::InjectPointer(point, true);
        Step();
    }
    static void MoveTo(glm::vec2 point) {
        engine::Input::InjectPointer(point, true);
        Step();
    }
    static void Up(glm::vec2 point) {
        engine::Input::InjectPointer(point, false);
        Step();
    }
    // Down and up in the same frame.
    static void Tap(glm::vec2 point) {
        engine::Input::InjectPointer(point, true);
        engine::Input::InjectPointer(point, false);
        Step();
    }
    // Takes four frames. From (0, 0) to (100, 40) the finger presses at (0, 0), moves to (50, 20),
    // then to (100, 40), and lifts there. The stop halfway gives the widget a move before the one
    // that reaches the target.
    static void Drag(glm::vec2 from, glm::vec2 to) {
        Down(from);
        MoveTo((from + to) * 0.5f);
        MoveTo(to);
        Up(to);
    }
    // Presses and releases a button where it shows.
    static void Click(const engine::Component* widget) {
        // When the widget isn't in sight the ASSERT returns before the tap, so no pointer event is
        // sent.
        glm::vec2 point;
        ASSERT_TRUE(IngameViewController::TouchPoint(widget, point)) << "the widget is in sight";
        Tap(point);
    }
    static void PressKey(engine::KeyCode key) {
        engine::Input::InjectKey(key, true);
        Step();
        engine::Input::InjectKey(key, false);
        Step();
    }

    // A widget out of sight fails the test and yields (-1, -1), since the caller still needs a
    // value.
    static glm::vec2 TouchPointOf(const engine::Component* widget) {
        glm::vec2 point(-1.0f);
        EXPECT_TRUE(IngameViewController::TouchPoint(widget, point)) << "the widget is in sight";
        return point;
    }
    // A point of the current map's ground, in metres from its anchor, on the screen.
    glm::vec2 GroundPoint(float x, float z) const {
        // The point is tied to the map the battle is on now, so it must be worked out again after
        // the battle moves to the next one. Depth is dropped, so the caller has to choose a point
        // in front of the camera.
        glm::vec3 anchor = flow->ListBridgeGround()[flow->BridgeIndex()]->MapPosition();
        glm::vec3 screen = engine::Camera::Main()->WorldToScreenPoint({anchor.x + x, 0.0f, anchor.z + z});
        return {screen.x, screen.y};
    }
    static bool OverInterface(glm::vec2 point) {
        // Brings the layout up to date first, so that the raycast doesn't meet widgets where they
        // stood before.
        engine::Canvas::ForceUpdateCanvases();
        return !engine::EventSystem::Current()->RaycastAll(point).empty();
    }
    static int ActivePlayers() {
        return PoolManager::Instance()->CountActiveFighters(FighterType::Player_Fighter);
    }
    // The fighters die through the ordinary damage call, with a blow far beyond normal health, so
    // whatever the battle does on a death still happens.
    static void KillAllPlayers() {
        for (FighterController* player : PoolManager::Instance()->FindActivePlayerFighters())
            player->OnTakeDamage(1e9f);
    }

    // Both are null until set: coins by PlaceServicesAndViews, flow by StartBattle or by a test
    // that builds its own battle. Neither is owned here.
    CoinManager* coins = nullptr;
    IngameManager* flow = nullptr;
};

}  // namespace Varnholt::BattleViewTest
