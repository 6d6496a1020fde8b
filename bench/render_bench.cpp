// What drawing a battle costs at 1280x720 with each quality: no smoothing or shadows, smoothing,
// shadows of two map sizes, both. Each frame is timed to the GL's end (glFinish), so software GL
// counts in full; p50 and p99 are the frame times' percentiles in milliseconds.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BattleBenchReset.h"
#include "BenchPercentile.h"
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
#include "engine/MeshRenderer.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "foundation/PlayerDataHandler.h"

using namespace Varnholt;

namespace {

// Game time advances by this fixed step however long a frame takes to draw, so slow and fast
// renderers simulate the same battle length.
constexpr float Frame = 1.0f / 60.0f;
// The spawn loop cycles through these with a literal 12, so a change in their number must be made
// there too.
constexpr const char* Kinds[] = {"Handgun_Soldier",    "Rifle_Soldier",      "Shotgun_Soldier",
                                 "Machinegun_Soldier", "Gatlinggun_Soldier", "Flamethrower_Soldier",
                                 "Rocket_Soldier",     "Melee_Soldier",      "Tank_Vehicle",
                                 "Rocket_Vehicle",     "Drone_Vehicle",      "Nuclear_Vehicle"};

// Arguments: fighters, samples a pixel, shadow map size, ground grain on (1) or off (0).
void BM_DrawBattle(benchmark::State& state) {
    ResetBattleForBench();
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::CreateOffscreen(1280, 720);
    if (!renderer) {
        state.SkipWithError("no OpenGL here");
        return;
    }
    renderer->SetQuality({static_cast<int>(state.range(1)), static_cast<int>(state.range(2)), 0});
    // Saved before the battle is built, so that the battle starts from a record whose tutorial is
    // already marked as watched.
    PlayerData record;
    record.WatchedTutorial = 1;
    PlayerDataHandler::SaveData(record);
    IngameManager* flow = BattleScene::Build(BattleScene::RegisterTemplates());
    // Waits for play to begin and the opening camera move to end. The 600 steps of 1/60 s amount
    // to 10 seconds of game time.
    engine::Runtime::StepUntil(
        [flow] {
            return flow->IngameState() == IngameState::Ingame_Playing &&
                   !flow->CameraParentController()->IsMoving;
        },
        600, Frame);
    const glm::vec3 anchor = flow->ListBridgeGround()[0]->MapPosition();
    PoolManager* pool = PoolManager::Instance();
    std::vector<FighterController*> fighters;
    const int count = static_cast<int>(state.range(0));
    // A nearly square block: 60 fighters give ceil(7.75) = 8 columns, 200 give 15. The lower bound
    // of 1 keeps the modulo and division below valid for a count of 0.
    const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(count))));
    // An odd count gives its extra fighter to the enemy side: 61 becomes 30 and 31.
    for (int side = 0; side < 2; side++)
        for (int i = 0, sideCount = side == 0 ? count / 2 : count - count / 2; i < sideCount; i++) {
            const FighterType type = side == 0 ? FighterType::Player_Fighter : FighterType::Enemy_Fighter;
            // Builds the pool's lookup name: i = 13 on side 0 gives "Player_Rifle_Soldier_0". A
            // name the pool has no fighter for is skipped, leaving its grid place empty.
            std::string name = std::string(side == 0 ? "Player_" : "Enemy_") + Kinds[i % 12] + "_0";
            FighterController* fighter = pool->GetFighterController(name, type);
            if (!fighter) continue;
            // With 8 columns, i = 10 is column 2 of row 1, so x is (2 - 4) * 3 = -6 and the row
            // offset is 3. That puts a player at z 9 and an enemy at z 29: the front rows stand 14
            // apart and further rows extend away from the other side.
            const float x = (static_cast<float>(i % columns) - columns * 0.5f) * 3.0f;
            const float row = static_cast<float>(i / columns) * 3.0f;
            fighter->GetTransform().SetPosition(anchor +
                                                glm::vec3(x, 0.0f, side == 0 ? 12.0f - row : 26.0f + row));
            fighter->GetTransform().SetRotation(engine::LookRotation({0.0f, 0.0f, side == 0 ? 1.0f : -1.0f}));
            // Position and rotation are set before activation, so code that runs on activation or
            // in OnInit already finds the fighter in its place.
            fighter->Owner().SetActive(true);
            fighter->OnInit();
            fighter->AttackTarget();
            fighters.push_back(fighter);
        }
    // Must follow the spawning, or the fighters' meshes would not be in the list yet and would
    // keep their grain.
    if (state.range(3) == 0)
        for (engine::MeshRenderer* mesh : engine::MeshRenderer::All()) mesh->material.grain = 0;
    // One second of game time passes unmeasured, so the first timed frame shows a battle already
    // under way.
    for (int i = 0; i < 60; i++) engine::Runtime::Step(Frame);
    std::vector<double> frames;
    for (auto _ : state) {
        // The simulation step and the healing stay outside the timed span. The large heal after
        // each step counters battle damage, so that late frames draw a load comparable to early
        // ones.
        engine::Runtime::Step(Frame);
        for (FighterController* fighter : fighters) fighter->OnReceiveHealth(1e6f);
        auto start = std::chrono::steady_clock::now();
        renderer->RenderFrame();
        glFinish();
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Hands over the measured span, as UseManualTime requires; without it the step above would
        // count as drawing time.
        state.SetIterationTime(seconds);
        frames.push_back(seconds * 1000.0);
    }
    state.counters["p50_ms"] = Percentile(frames, 0.5);
    state.counters["p99_ms"] = Percentile(frames, 0.99);
    // Read back from the renderer, not from the argument, so the report shows the sample count in
    // use.
    state.counters["samples"] = renderer->Multisamples();
    state.counters["draws"] = renderer->LastFrameStats().drawCalls;
    // Released explicitly, because the local would otherwise outlive EndBattleForBench and be
    // destroyed after the battle is gone.
    renderer.reset();
    EndBattleForBench();
}
// Neighbouring rows mostly change one setting, so their difference is that setting's cost; the
// last row raises the fighter count instead. Iterations are fixed at 200 so that the percentiles
// of every row rest on the same number of frames.
BENCHMARK(BM_DrawBattle)
    ->ArgNames({"fighters", "msaa", "shadow", "grain"})
    ->Args({60, 0, 0, 0})
    ->Args({60, 0, 0, 1})
    ->Args({60, 2, 0, 1})
    ->Args({60, 4, 0, 1})
    ->Args({60, 0, 1024, 1})
    ->Args({60, 0, 2048, 1})
    ->Args({60, 4, 1024, 1})
    ->Args({60, 4, 2048, 1})
    ->Args({200, 4, 2048, 1})
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
