/*
 * Gives battle tests a small playable world built from code instead of shipped prefabs. The Add
 * helpers register a template under a name and enter the same name in a PoolTemplates, which the
 * fixture hands to BattleScene::Build to get the flow object. MakeBand supplies the level
 * configuration, whose enemy name has to match a pooled fighter. A test then moves time on with
 * Step or StepSeconds and looks at the fighters in PoolManager or at the recorded views. The
 * engine and the singletons are global, so the fixture resets them on both sides of a test.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "battle/BattleLayers.h"
#include "battle/BattleScene.h"
#include "battle/BattleSceneSettings.h"
#include "battle/BattleViews.h"
#include "battle/EffectManager.h"
#include "battle/IngameManager.h"
#include "battle/PoolManager.h"
#include "battle/fighters/FighterController.h"
#include "battle/world/BridgeGroundController.h"
#include "battle/world/CameraParentController.h"
#include "battle/world/EnemySpawner.h"
#include "battle/world/MapController.h"
#include "engine/Collider.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Loop.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "foundation/LevelConfiguration.h"
#include "foundation/PlayerDataHandler.h"
#include "support/BattleSingletons.h"

namespace Varnholt::SpineTest {

// A stand-in fighter until the real kinds exist: full health on OnInit, dies at 0 through the base's
// report, remembers what the flow asked of it.
class TestFighter : public FighterController {
public:
    FighterID id = FighterID::Hangun_Soldier;
    float fullHealth = 100;
    // Counts over the object's whole life: OnInit clears movementCalls but leaves this alone, so a
    // fighter reused from the pool keeps its earlier count.
    int attackStarts = 0;
    std::vector<bool> movementCalls;

    FighterID GetFighterID() const override { return id; }
    void OnInit() override {
        BeginLife();
        CurrentHealth = fullHealth;
        IsTakingDamage = false;
        IsAttacked = false;
        movementCalls.clear();
    }
    void AttackTarget() override {
        // IsAttacked works as a latch, so repeated calls count as one attack start until OnInit or
        // other code clears the flag.
        if (IsAttacked) return;
        IsAttacked = true;
        attackStarts++;
    }
    void OnTakeDamage(float damage) override {
        // A fighter already at 0 ignores further damage, so one life reports one death. From 100,
        // a hit of 30 leaves 70, a hit of 80 is held at 0 and reports, and a later hit of 5
        // returns here.
        if (CurrentHealth <= 0) return;
        CurrentHealth = std::max(0.0f, CurrentHealth - damage);
        // The exact comparison works because the max above yields a true 0 for any overshoot.
        if (CurrentHealth == 0) ReportDeath();
    }
    void OnReceiveHealth(float amount) override {
        // Health stays between 0 and fullHealth: 80 plus 50 gives 100 with the default.
        CurrentHealth = std::clamp(CurrentHealth + amount, 0.0f, fullHealth);
    }
    void ActiveMovement(bool active) override { movementCalls.push_back(active); }
    // Goes through OnTakeDamage, so the death is reported as for a normal hit and a second Kill
    // does nothing.
    void Kill() { OnTakeDamage(1e9f); }
};

// TestPools registers the fighters under these names and MakeBand refers to the enemy one, so both
// must keep using the same constants.
inline const std::string PlayerSoldier = "Player_Test_Soldier";
inline const std::string EnemySoldier = "Enemy_Test_Soldier";

inline void AddTestFighter(PoolTemplates& pools, const std::string& name, FighterType side, FighterID id) {
    if (side == FighterType::Player_Fighter) PlayerDataHandler::AcceptFighterForTests(name);
    std::string templateName = "Test/" + name;
    // The builder runs later, when an object is made from the template, so it captures copies;
    // references to the parameters would dangle by then.
    engine::Templates::Register(templateName, [=](engine::GameObject& root) {
        root.layer =
            side == FighterType::Player_Fighter ? BattleLayers::PlayerFighter : BattleLayers::EnemyFighter;
        auto* fighter = root.AddComponent<TestFighter>();
        fighter->fighterName = name;
        fighter->fighterType = side;
        fighter->id = id;
        engine::CapsuleColliderDesc body;
        // The centre is raised by half the height, so the body stands on the root's origin instead
        // of being centred on it.
        body.center = {0.0f, 0.9f, 0.0f};
        body.radius = 0.4f;
        body.height = 1.8f;
        root.AddComponent<engine::CapsuleCollider>(body);
    });
    // The pool entry finds the template by name, so this must be the string registered above. The
    // fighter's id decides which pool it joins.
    pools.AddFighter(FighterPoolOf(id), templateName, name, side);
}

// Gives null for a null pointer and for a fighter that is not a TestFighter.
inline TestFighter* AsTest(FighterController* fighter) {
    return dynamic_cast<TestFighter*>(fighter);
}

// A test map: a plain ground and one spawner per position, each of the given radius.
inline void AddTestMap(PoolTemplates& pools, const std::string& mapID, std::vector<glm::vec2> spawners,
                       int spawnRadius = 8, EnvironmentType environment = EnvironmentType::Forest) {
    MapLayout layout;
    layout.mapID = mapID;
    layout.environmentType = environment;
    for (glm::vec2 position : spawners) {
        SpawnerLayout spawner;
        spawner.position = position;
        spawner.spawnRadius = spawnRadius;
        layout.spawners.push_back(spawner);
    }
    std::string name = BattleScene::MapTemplateName(mapID);
    // The layout is captured by value because the template outlives this call. BuildMap gets no
    // scenery here.
    engine::Templates::Register(name,
                                [layout](engine::GameObject& root) { BattleScene::BuildMap(root, layout); });
    pools.AddMap(name, mapID, environment);
}

inline void AddTestBridge(PoolTemplates& pools) {
    BridgeGroundLayout layout;
    layout.bridgeGroundID = "Test_Bridge";
    std::string name = BattleScene::BridgeGroundTemplateName(layout.bridgeGroundID);
    engine::Templates::Register(
        name, [layout](engine::GameObject& root) { BattleScene::BuildBridgeGround(root, layout); });
    pools.AddBridgeGround(name, layout.bridgeGroundID);
}

// A band from its JSON fields over a default that plays one map of three test enemies.
inline LevelConfiguration MakeBand(const nlohmann::json& changes = {}) {
    // The pairs 1 and 2 for maps and 3 and 4 for enemies yield one map of three enemies when the
    // maximum is exclusive, so raise both ends together to get more.
    nlohmann::json band = {
        {"minLevel", 1},
        {"maxLevel", 1000},
        {"environmentType", 0},
        {"listInitFighterName", nlohmann::json::array()},
        {"minDeployFighter", 5},
        {"maxDeployFighter", 6},
        {"minMapAmount", 1},
        {"maxMapAmount", 2},
        {"minEnemyPerMap", 3},
        {"maxEnemyPerMap", 4},
        {"listFighterConfiguration",
         {{{"fighterID", 0},
           {"listEnemyConfiguration", {{{"enemyName", EnemySoldier}, {"frequency", 1.0}}}}}}},
        {"cashItemFrequency", 0.0},
        {"minCashAmount", 3},
        {"maxCashAmount", 4},
    };
    // Each changed key replaces the whole default value; nested lists are not merged. Passing only
    // maxLevel keeps the other fields, while passing listFighterConfiguration drops the default
    // enemy. The default argument is a null JSON, which loops zero times.
    for (auto it = changes.begin(); it != changes.end(); ++it) band[it.key()] = it.value();
    LevelConfiguration result;
    engine::AssetReader reader(band, "test band");
    result.Read(reader);
    return result;
}

// Resets every engine and game singleton before and after each test.
class BattleFixture : public ::testing::Test {
protected:
    static constexpr float Frame = 0.02f;

    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }

    static void ResetAll() {
        engine::Runtime::Reset();
        engine::Input::Reset();
        Varnholt::testing::ResetBattleSingletons();
        // A fixed seed makes random choices start from the same sequence in each test.
        engine::Random::InitState(7);
        engine::Debug::SetConsoleLevel(engine::LogLevel::Error);
    }

    // The real bridge grounds and effects, one test map and the test fighters.
    static PoolTemplates TestPools(std::vector<glm::vec2> spawners = {{0.0f, 40.0f}}, int spawnRadius = 8) {
        PoolTemplates pools;
        AddTestBridge(pools);
        AddTestMap(pools, "Test_Map", std::move(spawners), spawnRadius);
        AddTestFighter(pools, PlayerSoldier, FighterType::Player_Fighter, FighterID::Hangun_Soldier);
        AddTestFighter(pools, EnemySoldier, FighterType::Enemy_Fighter, FighterID::Hangun_Soldier);
        return pools;
    }

    // Builds the scene and runs its first frame (the level's set-up).
    IngameManager* BuildBattle(const PoolTemplates& pools, const LevelConfiguration& band, int level = 1) {
        // The level is written only when it differs, so a test at the current level causes no
        // update.
        if (level != PlayerDataHandler::GetCurrentLevel()) PlayerDataHandler::UpdateCurrentLevel(level);
        IngameManager* flow = BattleScene::Build(pools);
        // The band must be in place after Build and before the first step, because the level's
        // set-up reads it in that frame.
        flow->listLevelConfiguration = {band};
        engine::Runtime::Step(Frame);
        return flow;
    }

    // A built level with play started.
    IngameManager* StartBattle(const PoolTemplates& pools, const LevelConfiguration& band) {
        IngameManager* flow = BuildBattle(pools, band);
        // Play starts only after the set-up frame that BuildBattle has run.
        flow->StartGame();
        return flow;
    }

    static void Step(int frames = 1) { engine::Runtime::StepFrames(frames, Frame); }
    // Adding a half rounds to the nearest frame: 1 second is 50 frames, and a quotient of 14.9999
    // gives 15 rather than 14.
    static void StepSeconds(float seconds) { Step(static_cast<int>(seconds / Frame + 0.5f)); }

    // The list has one entry for each active enemy, with null for one that is not a TestFighter.
    static std::vector<TestFighter*> ActiveEnemies() {
        std::vector<TestFighter*> result;
        for (FighterController* fighter : PoolManager::Instance()->FindActiveEnemyFighters())
            result.push_back(AsTest(fighter));
        return result;
    }
    static std::vector<TestFighter*> ActivePlayers() {
        std::vector<TestFighter*> result;
        for (FighterController* fighter : PoolManager::Instance()->FindActivePlayerFighters())
            result.push_back(AsTest(fighter));
        return result;
    }
    // A player fighter brought in like a deploy: from the pool, placed, activated, initialised.
    static TestFighter* BringIn(const std::string& name, FighterType side, glm::vec3 position) {
        TestFighter* fighter = AsTest(PoolManager::Instance()->GetFighterController(name, side));
        // Covers both a pool that returns null and a fighter of another class.
        if (!fighter) return nullptr;
        fighter->GetTransform().SetPosition(position);
        fighter->Owner().SetActive(true);
        fighter->OnInit();
        return fighter;
    }
    // Counts each time the view was recorded, so a view shown twice gives 2.
    static int Shown(ViewType view) {
        const auto& shown = BattleViews::StandIn().shownViews;
        return static_cast<int>(std::count(shown.begin(), shown.end(), view));
    }
    static RecordingBattleViews& Views() { return BattleViews::StandIn(); }
};

}  // namespace Varnholt::SpineTest
