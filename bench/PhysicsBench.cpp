// Physics queries and movers at battle sizes: how much one fighter's per-frame physics costs when
// hundreds to ~1600 fighters share the world.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/Physics.h"

namespace {

using namespace engine;

// These are layer numbers, not masks: a query takes 1u << layer, so layer 8 becomes 256.
constexpr int GroundLayer = 8;
constexpr int ObstacleLayer = 9;
constexpr int PlayerLayer = 10;
constexpr int EnemyLayer = 11;

// Fighters on a square grid two units apart, half of each side, on a floor strewn with crates.
struct Battle {
    explicit Battle(int fighterCount, bool autoSync = true) {
        Debug::SetConsoleLevel(LogLevel::Error);
        Runtime::Reset();
        // Set on every construction, so a benchmark that turned it off does not pass that on to
        // the next one.
        Physics::SetAutoSyncTransforms(autoSync);
        GameObject* floor = GameObject::Create("Floor");
        floor->layer = GroundLayer;
        // The box is 1 high and centred at -0.5, so its top is at y = 0, where the fighters'
        // capsules (centre 1, height 2) end.
        floor->GetTransform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>(BoxColliderDesc{.size = {400, 1, 400}});
        for (int i = 0; i < 100; i++) {
            GameObject* crate = GameObject::Create("Crate");
            crate->layer = ObstacleLayer;
            crate->GetTransform().SetPosition({(i % 10) * 8.0f - 39, 1, (i / 10) * 8.0f - 39});
            crate->AddComponent<BoxCollider>(BoxColliderDesc{.size = {1, 2, 1}});
        }
        // Finds the smallest square that holds everyone: 200 fighters give 15, with x running from
        // -15 to 13, and 1600 give 40.
        int side = 1;
        while (side * side < fighterCount) side++;
        for (int i = 0; i < fighterCount; i++) {
            GameObject* fighter = GameObject::Create("Fighter");
            // With an even side, such as 40, parity follows the column, so each line of fighters
            // along z shares one layer; with 15 the layers form a checkerboard.
            fighter->layer = i % 2 ? EnemyLayer : PlayerLayer;
            fighter->GetTransform().SetPosition({(i % side) * 2.0f - side, 0, (i / side) * 2.0f - side});
            for (int part = 0; part < 8; part++)
                GameObject::Create("Part", fighter);  // model, gun, health bar
            movers.push_back(fighter->AddComponent<CharacterController>(
                CharacterControllerDesc{.center = {0, 1, 0}, .radius = 0.5f, .height = 2}));
        }
    }
    ~Battle() { Runtime::Reset(); }
    // The index wraps, so a loop can count up freely and visit the fighters in turn. There must be
    // at least one fighter, as the modulo would otherwise divide by zero.
    glm::vec3 Position(int i) const { return movers[i % movers.size()]->GetTransform().Position(); }
    std::vector<CharacterController*> movers;
};

void OverlapSphere(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)));
    // Declared outside the loop so that its storage can be reused between queries.
    std::vector<Collider*> found;
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            Physics::OverlapSphere(battle.Position(i++), 6.0f, found, 1u << PlayerLayer));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(OverlapSphere)->Arg(200)->Arg(1600);

void CheckSphere(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        // Six units is three grid rows ahead, so fighters near the front edge probe beyond the
        // grid.
        glm::vec3 ahead = battle.Position(i++) + glm::vec3(0, 0, 6);
        benchmark::DoNotOptimize(Physics::CheckSphere(ahead, 1.0f, 1u << PlayerLayer));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(CheckSphere)->Arg(200)->Arg(1600);

// A bullet's look-ahead: radius 0.1, from one unit behind, ten units on.
void BulletSphereCast(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)));
    RaycastHit hit;
    std::uint32_t mask = (1u << EnemyLayer) | (1u << GroundLayer) | (1u << ObstacleLayer);
    int i = 0;
    for (auto _ : state) {
        // The muzzle is 0.6 ahead of the centre, just outside the 0.5 radius. The cast starts one
        // unit back, at -0.4, inside the shooter's own capsule; PlayerLayer is left out of the
        // mask, so a player does not hit itself.
        glm::vec3 muzzle = battle.Position(i++) + glm::vec3(0, 1, 0.6f);
        benchmark::DoNotOptimize(
            Physics::SphereCast(muzzle - glm::vec3(0, 0, 1), 0.1f, {0, 0, 1}, hit, 10, mask));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BulletSphereCast)->Arg(200)->Arg(1600);

void GroundRaycast(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)));
    RaycastHit hit;
    int i = 0;
    for (auto _ : state) {
        glm::vec3 ground = battle.Position(i++);
        // Starting 30 up and 30 back, the slanted ray meets y = 0 at the fighter's position after
        // about 42 units, well within 1000. The mask holds the floor alone, so crates and fighters
        // in between do not count.
        benchmark::DoNotOptimize(Physics::Raycast(ground + glm::vec3(0, 30, -30), glm::vec3(0, -1, 1), hit,
                                                  1000, 1u << GroundLayer));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(GroundRaycast)->Arg(200)->Arg(1600);

// One frame of walking for every fighter; arg 1 turns the per-query transform check off.
void MoveEveryFighter(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)), state.range(1) == 0);
    float sign = 1;
    for (auto _ : state) {
        // The sideways step cancels out over two frames, while the 0.03 along z adds up; the small
        // downward part presses the mover against the floor.
        for (CharacterController* mover : battle.movers) mover->Move({0.05f * sign, -0.01f, 0.03f});
        sign = -sign;
    }
    // An item is one Move call, so rates for 200 and 1600 fighters compare directly.
    state.SetItemsProcessed(state.iterations() * static_cast<long>(battle.movers.size()));
}
// The two 1600 cases differ only in the automatic sync, so the gap between them is its cost.
BENCHMARK(MoveEveryFighter)->Args({200, 0})->Args({1600, 0})->Args({1600, 1})->Unit(benchmark::kMillisecond);

// The pass that finds moved colliders, with nothing moved.
void SyncPass(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)));
    for (auto _ : state) Physics::SyncTransforms();
    // An item here is one whole pass, however many fighters there are.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SyncPass)->Arg(200)->Arg(1600);

}  // namespace

BENCHMARK_MAIN();
