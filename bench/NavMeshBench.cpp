// Path and nearest-point queries on a battlefield-sized chain of maps and bridges, with standing fighters
// carved in: the load of a big battle is about 16000 of each per second.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/NavMesh.h"
#include "engine/NavMeshObstacle.h"
#include "engine/NavMeshSource.h"

namespace {

using namespace engine;

// The floor slab is 1 thick and sits half a unit down, so its top lies at the piece's own height.
// Only x and z of `size` are used.
GameObject* Piece(const char* name, glm::vec3 position, glm::vec3 size) {
    GameObject* piece = GameObject::Create(name);
    piece->GetTransform().localPosition = position;
    GameObject* floor = GameObject::Create("Floor", piece);
    floor->GetTransform().localPosition = {0, -0.5f, 0};
    floor->AddComponent<NavMeshSource>(glm::vec3(0), glm::vec3(size.x, 1, size.z));
    return piece;
}

// Three 40 x 60 maps joined by 10 x 8 bridges along +z, each map with a few blocks, and 300 fighters
// standing with their obstacles on.
struct Battlefield {
    // Order matters: the floors and blocks are baked first, then the fighters are added as
    // obstacles on the finished mesh, and 20 frames run before anything is timed. The benchmarks
    // build this outside their loops, so its cost is not measured.
    Battlefield() {
        Runtime::Reset();
        Debug::SetConsoleLevel(LogLevel::Error);
        std::vector<GameObject*> roots;
        float z = 0;
        for (int map = 0; map < 3; map++) {
            // Positions are centres, so a bridge at z + 4 covers z to z + 8 and a map at z + 30
            // the next 60. The first map spans 8 to 68, the second 76 to 136, the third 144 to
            // 204.
            roots.push_back(Piece("Bridge", {0, 0, z + 4}, {10, 1, 8}));
            z += 8;
            GameObject* arena = Piece("Map", {0, 0, z + 30}, {40, 1, 60});
            for (int block = 0; block < 6; block++) {
                GameObject* box = GameObject::Create("Block", arena);
                box->GetTransform().localPosition = {-12.0f + 5.0f * block, 1, -15.0f + 6.0f * (block % 3)};
                box->AddComponent<NavMeshSource>(glm::vec3(0), glm::vec3(3, 2, 3), NavMeshArea::NotWalkable);
            }
            roots.push_back(arena);
            z += 60;
        }
        length = z;
        NavMesh::BakeWorld(roots);
        for (int i = 0; i < 300; i++) {
            GameObject* fighter = GameObject::Create("Fighter");
            // Rows of 12, 3 apart from x -18 to 15; the 25 rows run from z 12 to 180 in steps of
            // 7.
            fighter->GetTransform().localPosition = {-18.0f + static_cast<float>(i % 12) * 3.0f, 0,
                                                     12.0f + static_cast<float>(i / 12) * 7.0f};
            fighter->AddComponent<NavMeshObstacle>()->radius = 0.5f;
        }
        Runtime::StepFrames(20, 1.0f / 60);
    }
    // Leaves an empty world for the next benchmark.
    ~Battlefield() { Runtime::Reset(); }
    float length = 0;
};

// Start and goal mirror each other in x and both lie in the first map. The 30 starting points, x
// -15 to 14, take turns, so the time is not that of one lucky path.
void BM_CalculatePathAcrossMap(benchmark::State& state) {
    Battlefield field;
    NavMeshPath path;
    int i = 0;
    for (auto _ : state) {
        float x = -15.0f + static_cast<float>(i++ % 30);
        benchmark::DoNotOptimize(NavMesh::CalculatePath({x, 0, 10}, {-x, 0, 65}, path));
    }
}
BENCHMARK(BM_CalculatePathAcrossMap);

// The goal is 4 across and 8 along from the start, about 9 units away.
void BM_CalculatePathShort(benchmark::State& state) {
    Battlefield field;
    NavMeshPath path;
    int i = 0;
    for (auto _ : state) {
        float x = -15.0f + static_cast<float>(i++ % 30);
        benchmark::DoNotOptimize(NavMesh::CalculatePath({x, 0, 40}, {x + 4, 0, 48}, path));
    }
}
BENCHMARK(BM_CalculatePathShort);

void BM_SamplePositionNearTarget(benchmark::State& state) {
    Battlefield field;
    NavMeshHit hit;
    int i = 0;
    for (auto _ : state) {
        // z 19 is the second row of fighters (12 + 7), and the 12 values of x are its columns.
        float x = -18.0f + static_cast<float>(i++ % 12) * 3.0f;  // on a standing fighter, inside its hole
        benchmark::DoNotOptimize(NavMesh::SamplePosition({x, 0, 19}, 50, hit));
    }
}
BENCHMARK(BM_SamplePositionNearTarget);

void BM_ObstacleToggle(benchmark::State& state) {
    Battlefield field;
    std::vector<NavMeshObstacle*> obstacles;
    GameObject* root = GameObject::Create("Toggled");
    for (int i = 0; i < 50; i++) {
        GameObject* fighter = GameObject::Create("Fighter", root);
        // These 50 stand in the third map, at z 150 to 170, in addition to the 300 already there.
        fighter->GetTransform().localPosition = {-15.0f + static_cast<float>(i % 10) * 3.0f, 0,
                                                 150.0f + static_cast<float>(i / 10) * 5.0f};
        obstacles.push_back(fighter->AddComponent<NavMeshObstacle>());
    }
    bool on = false;
    for (auto _ : state) {
        // Iterations alternate between switching on and switching off, so the reported time is a
        // mean of the two.
        on = !on;
        for (NavMeshObstacle* obstacle : obstacles) obstacle->SetEnabled(on);
        Runtime::Step(1.0f / 60);  // 50 obstacles switched in one frame
    }
}
BENCHMARK(BM_ObstacleToggle);

}  // namespace

BENCHMARK_MAIN();
