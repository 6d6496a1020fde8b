// The battle's frame cost: N gun soldiers, half on each side, fighting on a real map of the battle
// scene (target searches, paths, walking, guns, bullets, the physics step, effects), plus the
// closest-target query and a path query on their own, and the longest frame of a level's set-up.
//
// Every frame case times the same window, frames 60 to 660 after the blocks are placed: the blocks
// meet in the first second and stay pressed together for most of the window, so the figure is what
// a long fight costs, whatever N is. Read per_fighter (seconds per fighter and frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "BattleBenchReset.h"
#include "battle/BattleScene.h"
#include "battle/BattleViews.h"
#include "battle/EffectManager.h"
#include "battle/IngameManager.h"
#include "battle/PoolManager.h"
#include "battle/fighters/FighterController.h"
#include "battle/world/BridgeGroundController.h"
#include "battle/world/CameraParentController.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/NavMesh.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "foundation/LevelConfiguration.h"
#include "foundation/PlayerDataHandler.h"

using namespace Varnholt;

namespace {

constexpr float Frame = 1.0f / 60.0f;
constexpr int WarmUpFrames = 60;  // the blocks close in: every kind of work is under way
constexpr int WindowFrames = 600;
constexpr float Spacing = 1.5f;    // metres between neighbours in a side's block
constexpr float FrontRow = 30.0f;  // the player block's front row, metres into the map
constexpr float Gap = 16.0f;       // between the two front rows: just beyond the longest reach
constexpr const char* Kinds[] = {"Handgun",    "Rifle",        "Shotgun", "Machinegun",
                                 "Gatlinggun", "Flamethrower", "Rocket"};

LevelConfiguration OneMapBand() {
    nlohmann::json band = {
        {"minLevel", 1},
        {"maxLevel", 1000},
        {"environmentType", 0},
        {"listInitFighterName", nlohmann::json::array()},
        {"minDeployFighter", 1},
        {"maxDeployFighter", 2},
        {"minEnemyFighterSpeed", 3.0},
        {"maxEnemyFighterSpeed", 3.0},
        {"minPlayerFighterSpeed", 4.0},
        {"maxPlayerFighterSpeed", 4.0},
        {"minMapAmount", 1},
        {"maxMapAmount", 2},
        {"minEnemyPerMap", 1},
        {"maxEnemyPerMap", 2},
        {"listFighterConfiguration",
         {{{"fighterID", 0},
           {"listEnemyConfiguration", {{{"enemyName", "Enemy_Handgun_Soldier_0"}, {"frequency", 1.0}}}}}}},
        {"cashItemFrequency", 0.0},
        {"minCashAmount", 1},
        {"maxCashAmount", 2},
    };
    LevelConfiguration result;
    engine::AssetReader reader(band, "bench band");
    result.Read(reader);
    return result;
}

// The battle scene with one map, its level started, and `count` soldiers of every gun kind placed in
// two facing blocks on the map and sent to attack.
class Battle {
public:
    explicit Battle(int count) {
        ResetBattleForBench();
        PlayerData record;
        record.WatchedTutorial = 1;
        PlayerDataHandler::SaveData(record);

        flow = BattleScene::Build(BattleScene::RegisterTemplates());
        flow->listLevelConfiguration = {OneMapBand()};
        engine::Runtime::Step(Frame);
        engine::Runtime::StepUntil(
            [this] {
                return flow->IngameState() == IngameState::Ingame_Playing &&
                       !flow->CameraParentController()->IsMoving;
            },
            600, Frame);
        anchor = flow->ListBridgeGround()[0]->MapPosition();
        pool = PoolManager::Instance();
        PlaceGunBlocks(count);
    }
    ~Battle() { EndBattleForBench(); }

    // `count` soldiers of every gun kind in turn, in two facing blocks, sent to attack.
    void PlaceGunBlocks(int count) {
        const int columns = static_cast<int>(std::ceil(std::sqrt(count)));
        for (int side = 0; side < 2; side++)
            for (int i = 0, sideCount = side == 0 ? count / 2 : count - count / 2; i < sideCount; i++) {
                const FighterType type = side == 0 ? FighterType::Player_Fighter : FighterType::Enemy_Fighter;
                std::string name =
                    std::string(side == 0 ? "Player_" : "Enemy_") + Kinds[i % 7] + "_Soldier_0";
                FighterController* fighter = pool->GetFighterController(name, type);
                if (!fighter) continue;
                const float x = (static_cast<float>(i % columns) - columns * 0.5f) * Spacing;
                const float row = static_cast<float>(i / columns) * Spacing;
                const float z = side == 0 ? FrontRow - row : FrontRow + Gap + row;
                fighter->GetTransform().SetPosition(anchor + glm::vec3(x, 0.0f, z));
                fighter->GetTransform().SetRotation(
                    engine::LookRotation({0.0f, 0.0f, side == 0 ? 1.0f : -1.0f}));
                fighter->Owner().SetActive(true);
                fighter->OnInit();
                fighter->AttackTarget();
                fighters.push_back(fighter);
            }
    }

    // Nobody falls: the number of fighters stays what the case says, frame after frame.
    void HealEveryone() {
        for (FighterController* fighter : fighters) fighter->OnReceiveHealth(1e6f);
    }

    IngameManager* flow = nullptr;
    PoolManager* pool = nullptr;
    glm::vec3 anchor{0.0f};
    std::vector<FighterController*> fighters;
};

// Times the fixed window on a battle that `place` filled: WindowFrames frames after WarmUpFrames.
// Each iteration is a fresh battle, so every iteration times the same frames.
template <typename Place>
void TimeWindow(benchmark::State& state, Place place) {
    double fighters = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            Battle battle(0);
            place(battle);
            for (int i = 0; i < WarmUpFrames; i++) {
                engine::Runtime::Step(Frame);
                battle.HealEveryone();
            }
            fighters = static_cast<double>(battle.fighters.size());
            for (int i = 0; i < WindowFrames; i++) {
                state.ResumeTiming();
                engine::Runtime::Step(Frame);
                state.PauseTiming();
                battle.HealEveryone();
            }
        }
        state.ResumeTiming();
    }
    state.counters["fighters"] = fighters;
    state.counters["frames"] = WindowFrames;
    // Seconds per fighter and frame, shown with its SI prefix (u = microseconds).
    state.counters["per_fighter"] = benchmark::Counter(
        fighters * WindowFrames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_BattleFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TimeWindow(state, [count](Battle& battle) { battle.PlaceGunBlocks(count); });
}
BENCHMARK(BM_BattleFrame)->Arg(25)->Arg(100)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrame)->Arg(400)->Arg(1600)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FindClosestTarget(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)));
    const glm::vec3 seeker = battle.anchor + glm::vec3(0.0f, 0.0f, 20.0f);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            battle.pool->FindClosestTarget(seeker, FighterType::Player_Fighter, FighterID::Hangun_Soldier));
    state.counters["fighters"] = static_cast<double>(battle.fighters.size());
}
BENCHMARK(BM_FindClosestTarget)->Arg(25)->Arg(100)->Arg(400)->Arg(1600);

void BM_PathAcrossTheMap(benchmark::State& state) {
    Battle battle(0);
    engine::NavMeshPath path;
    const glm::vec3 from = battle.anchor + glm::vec3(-20.0f, 0.0f, 4.0f);
    const glm::vec3 to = battle.anchor + glm::vec3(20.0f, 0.0f, 72.0f);
    for (auto _ : state) {
        engine::NavMesh::CalculatePath(from, to, path);
        benchmark::DoNotOptimize(path.corners.data());
    }
    state.counters["corners"] = static_cast<double>(path.corners.size());
}
BENCHMARK(BM_PathAcrossTheMap)->Unit(benchmark::kMicrosecond);

// A mixed army: every kind of the game, soldiers and vehicles, in turn on both sides, in blocks
// wide enough for the vehicles. Adds rockets (homing at the drones, arcs at the rest), the melee
// strikes and the vehicles' own routines to the soldiers' work.
constexpr const char* MixedKinds[] = {"Handgun_Soldier",    "Rifle_Soldier",      "Shotgun_Soldier",
                                      "Machinegun_Soldier", "Gatlinggun_Soldier", "Flamethrower_Soldier",
                                      "Rocket_Soldier",     "Melee_Soldier",      "Tank_Vehicle",
                                      "Rocket_Vehicle",     "Drone_Vehicle",      "Nuclear_Vehicle"};
constexpr float MixedSpacing = 3.0f;

void PlaceMixedBlocks(Battle& battle, int count) {
    const int columns = static_cast<int>(std::ceil(std::sqrt(count)));
    for (int side = 0; side < 2; side++)
        for (int i = 0, sideCount = side == 0 ? count / 2 : count - count / 2; i < sideCount; i++) {
            const FighterType type = side == 0 ? FighterType::Player_Fighter : FighterType::Enemy_Fighter;
            std::string name = std::string(side == 0 ? "Player_" : "Enemy_") + MixedKinds[i % 12] + "_0";
            FighterController* fighter = battle.pool->GetFighterController(name, type);
            if (!fighter) continue;
            const float x = (static_cast<float>(i % columns) - columns * 0.5f) * MixedSpacing;
            const float row = static_cast<float>(i / columns) * MixedSpacing;
            const float z = side == 0 ? 30.0f - row : 40.0f + row;
            fighter->GetTransform().SetPosition(battle.anchor + glm::vec3(x, 0.0f, z));
            fighter->GetTransform().SetRotation(engine::LookRotation({0.0f, 0.0f, side == 0 ? 1.0f : -1.0f}));
            fighter->Owner().SetActive(true);
            fighter->OnInit();
            fighter->AttackTarget();
            battle.fighters.push_back(fighter);
        }
}

void BM_MixedArmyFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TimeWindow(state, [count](Battle& battle) { PlaceMixedBlocks(battle, count); });
}
BENCHMARK(BM_MixedArmyFrame)->Arg(25)->Arg(100)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixedArmyFrame)->Arg(400)->Arg(1600)->Iterations(1)->Unit(benchmark::kMillisecond);

// A level's set-up as the player meets it: the battle scene loads for a record at level L (its
// real level band, maps and enemies), then frames run until the camera has come to the first map
// and play is on, paced at 60 per second as the window paces them (work a frame hands to a worker
// gets the time the frames leave). longest_frame_ms is the slowest of those frames, the scene's
// load included in the first; a frame past 16 ms is a visible hitch at 60 fps.
void BM_LevelStart(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    double longest = 0, first = 0, total = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetBattleForBench();
        PlayerData record;
        record.WatchedTutorial = 1;
        record.CurrentLevel = static_cast<std::int32_t>(state.range(0));
        PlayerDataHandler::SaveData(record);
        BattleScene::Register();
        state.ResumeTiming();

        // longest is kept over every iteration: the first meets cold asset caches, as a player's
        // first battle does.
        first = total = 0;
        frames = 0;
        auto timeFrame = [&](auto&& work) {
            const Clock::time_point start = Clock::now();
            work();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
            if (frames == 0) first = ms;
            longest = std::max(longest, ms);
            total += ms;
            frames++;
        };
        timeFrame([] {
            engine::SceneManager::LoadScene(BattleScene::SceneName);
            engine::Runtime::Step(Frame);
        });
        IngameManager* flow = IngameManager::Instance();
        while (frames < 600 && flow &&
               !(flow->IngameState() == IngameState::Ingame_Playing &&
                 !flow->CameraParentController()->IsMoving))
            timeFrame([] { engine::Runtime::Step(Frame); });

        state.PauseTiming();
        EndBattleForBench();
        state.ResumeTiming();
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["first_frame_ms"] = first;  // these two of the last iteration
    state.counters["setup_ms"] = total;
    state.counters["frames"] = frames;
}
BENCHMARK(BM_LevelStart)->Arg(1)->Arg(25)->Arg(60)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
