/*
 * Checks that a baked nav mesh can be kept and set up again without any difference, and that the
 * cache holding such bakes hands one back only for an input equal bit for bit. Level builds a
 * small scene of boxes, InputOf gathers it into a BakeInput, and the tests pass that to
 * BakedNavMesh or to a BakeCache of their own. The last test goes through NavMesh::BakeWorld
 * instead and watches the cache inside the NavMeshSystem singleton, which is shared by whatever
 * runs in the same process.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "BakeCache.h"
#include "BakedNavMesh.h"
#include "NavMeshSystem.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/NavMesh.h"
#include "engine/NavMeshObstacle.h"
#include "engine/NavMeshSource.h"

using namespace engine;
using detail::BakeCache;
using detail::BakedNavMesh;
using detail::BakedTiles;
using detail::BakeInput;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class BakeCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Debug::SetConsoleLevel(LogLevel::Error);
        // The counts of 1 and 2 expected from this shared cache hold only if it starts empty.
        detail::NavMeshSystem::Instance().bakeCache.Clear();
    }
    void TearDown() override {
        Runtime::Reset();
        Debug::SetConsoleLevel(LogLevel::Info);
    }

    // A floor 40 x 40 (several tiles) with a block and a raised step; `shift` moves the block.
    static GameObject* Level(float shift = 0) {
        GameObject* level = GameObject::Create("Level");
        auto add = [&](const char* name, glm::vec3 position, glm::vec3 size, NavMeshArea area) {
            GameObject* box = GameObject::Create(name, level);
            box->GetTransform().localPosition = position;
            box->AddComponent<NavMeshSource>(glm::vec3(0), size, area);
        };
        // Positions are box centres. The floor's top is at -0.5 + 1/2 = 0, the block stands from 0
        // to 2, and the step's top is at 0.15 + 0.3/2 = 0.3, which is the height of the goal on
        // the step in the path test.
        add("Floor", {0, -0.5f, 0}, {40, 1, 40}, NavMeshArea::Walkable);
        add("Block", {shift, 1, 0}, {4, 2, 4}, NavMeshArea::NotWalkable);
        add("Step", {10, 0.15f, 10}, {6, 0.3f, 6}, NavMeshArea::Walkable);
        return level;
    }
    static BakeInput InputOf(const GameObject& level) {
        BakeInput input;
        // The identity matrix keeps the boxes in world space. The slope limit comes from the
        // default settings, so the input fits tests that bake with those defaults.
        detail::CollectSources(level, glm::mat4(1.0f), NavMeshBuildSettings{}.maxSlope, input);
        return input;
    }
};

// Compares two bakes as raw bytes. The size checks are fatal because the loops index both lists by
// one counter, but a fatal failure leaves only this helper and the calling test goes on.
void ExpectSameTiles(const BakedTiles& a, const BakedTiles& b) {
    ASSERT_EQ(a.layers.size(), b.layers.size());
    for (std::size_t i = 0; i < a.layers.size(); i++) EXPECT_EQ(a.layers[i], b.layers[i]) << "layer " << i;
    ASSERT_EQ(a.navTiles.size(), b.navTiles.size());
    for (std::size_t i = 0; i < a.navTiles.size(); i++) {
        EXPECT_EQ(a.navTiles[i].ref, b.navTiles[i].ref) << "tile " << i;
        EXPECT_EQ(a.navTiles[i].data, b.navTiles[i].data) << "tile " << i;
    }
}

// Set up again from kept tiles, the mesh is the bake's byte for byte (polygons, references and links)
// and answers the same paths, around the block and across tiles.
TEST_F(BakeCacheTest, RestoredMeshIsTheFreshBake) {
    const BakeInput input = InputOf(*Level());
    const NavMeshBuildSettings settings;
    std::unique_ptr<BakedNavMesh> fresh = BakedNavMesh::BuildDetached(input, settings);
    ASSERT_NE(fresh, nullptr);
    std::shared_ptr<const BakedTiles> tiles = fresh->Tiles();
    // With a single tile there would be no links between tiles to restore, and the comparison
    // would prove less.
    ASSERT_GT(tiles->navTiles.size(), 1u);
    std::unique_ptr<BakedNavMesh> restored = BakedNavMesh::Restore(input, settings, *tiles);
    ASSERT_NE(restored, nullptr);
    ExpectSameTiles(*restored->Tiles(), *tiles);
    EXPECT_TRUE(restored->Matches(input, settings));

    // Both straight lines pass through the origin, inside the block, so each trip must bend. The
    // second also crosses the floor diagonally and climbs onto the step.
    const std::pair<glm::vec3, glm::vec3> trips[] = {{{-8, 0, 0}, {8, 0, 0}},
                                                     {{-18, 0, -18}, {10, 0.3f, 10}}};
    for (const auto& [from, to] : trips) {
        std::vector<glm::vec3> freshCorners, restoredCorners;
        std::vector<std::uint32_t> freshCorridor, restoredCorridor;
        EXPECT_EQ(fresh->FindPath(from, to, freshCorners, freshCorridor), NavMeshPathStatus::PathComplete);
        EXPECT_EQ(restored->FindPath(from, to, restoredCorners, restoredCorridor),
                  NavMeshPathStatus::PathComplete);
        // Exact float equality is intended: identical tile bytes must lead the search to the same
        // result, so no tolerance is needed.
        EXPECT_EQ(restoredCorners, freshCorners);
        EXPECT_EQ(restoredCorridor, freshCorridor);
    }
}

TEST_F(BakeCacheTest, FindsOnlyTheExactInput) {
    const BakeInput input = InputOf(*Level());
    const NavMeshBuildSettings settings;
    BakeCache cache;
    auto tiles = std::make_shared<BakedTiles>();
    // The cache is tested apart from baking, so three arbitrary bytes stand for a bake. Comparing
    // the shared pointers shows that Find returns the very object that was inserted.
    tiles->layers.push_back({1, 2, 3});
    cache.Insert(input, settings, tiles);
    EXPECT_EQ(cache.Find(input, settings), tiles);

    BakeInput moved = input;
    // Coordinates here stay within 20, where neighbouring floats lie about 2e-6 apart, so adding
    // 1e-4 surely changes the stored bits.
    moved.vertices[4] += 1e-4f;
    EXPECT_EQ(cache.Find(moved, settings), nullptr) << "one vertex moved";
    BakeInput rewired = input;
    // Swapping two corners of one triangle keeps every array size and the set of indices, so only
    // a comparison of the contents in order can notice it.
    std::swap(rewired.triangles[0], rewired.triangles[1]);
    EXPECT_EQ(cache.Find(rewired, settings), nullptr) << "one triangle turned";
    BakeInput marked = input;
    marked.areas[0] ^= 1;
    EXPECT_EQ(cache.Find(marked, settings), nullptr) << "one area changed";
    BakeInput shorter = input;
    // There is one area per triangle and three indices per triangle, so both arrays shrink
    // together and the input stays well formed.
    shorter.areas.pop_back();
    shorter.triangles.resize(shorter.triangles.size() - 3);
    EXPECT_EQ(cache.Find(shorter, settings), nullptr) << "one triangle fewer";
    NavMeshBuildSettings wider = settings;
    wider.agentRadius += 0.01f;
    EXPECT_EQ(cache.Find(input, wider), nullptr) << "one setting changed";
    NavMeshBuildSettings roomier = settings;
    roomier.maxObstacles++;
    EXPECT_EQ(cache.Find(input, roomier), nullptr) << "one whole-number setting changed";
    BakeInput signedZero = input;
    bool flipped = false;
    // The floor's top at y = 0 supplies the zeros. Comparing floats with == would call 0 and -0
    // equal and find the entry; the assert below makes sure that there was a zero to flip.
    for (float& v : signedZero.vertices)
        if (v == 0.0f) {
            v = -0.0f;
            flipped = true;
        }
    ASSERT_TRUE(flipped);
    EXPECT_EQ(cache.Find(signedZero, settings), nullptr) << "0 made -0: equal by value, not by bits";
}

TEST_F(BakeCacheTest, LeastRecentlyUsedGoesFirst) {
    const NavMeshBuildSettings settings;
    std::vector<BakeInput> inputs;
    // Shifting the block by 0, 1, 2 and 3 gives four different inputs of equal size, which the
    // byte arithmetic below relies on.
    for (int i = 0; i < 4; i++) inputs.push_back(InputOf(*Level(static_cast<float>(i))));
    auto tiles = [](std::size_t bytes) {
        auto kept = std::make_shared<BakedTiles>();
        kept->layers.push_back(std::vector<unsigned char>(bytes, 7));
        return kept;
    };

    // With room for two, looking up input 0 leaves input 1 as the oldest, so inserting input 2
    // pushes out 1 and not 0. Eviction by order of insertion would fail here.
    BakeCache byCount(2);
    byCount.Insert(inputs[0], settings, tiles(10));
    byCount.Insert(inputs[1], settings, tiles(10));
    EXPECT_NE(byCount.Find(inputs[0], settings), nullptr);  // now the most recent
    byCount.Insert(inputs[2], settings, tiles(10));
    EXPECT_EQ(byCount.Count(), 2u);
    EXPECT_NE(byCount.Find(inputs[0], settings), nullptr);
    EXPECT_EQ(byCount.Find(inputs[1], settings), nullptr);
    EXPECT_NE(byCount.Find(inputs[2], settings), nullptr);

    // Each input is a few kilobytes; the limit holds two entries of that and 1000 bytes of tiles.
    const std::size_t inputBytes =
        inputs[0].vertices.size() * 4 + inputs[0].triangles.size() * 4 + inputs[0].areas.size();
    BakeCache byBytes(8, 2 * (inputBytes + 1000));
    byBytes.Insert(inputs[0], settings, tiles(1000));
    byBytes.Insert(inputs[1], settings, tiles(1000));
    EXPECT_EQ(byBytes.Count(), 2u);
    byBytes.Insert(inputs[2], settings, tiles(500));
    EXPECT_EQ(byBytes.Count(), 2u);
    EXPECT_EQ(byBytes.Find(inputs[0], settings), nullptr);
    // This entry could not fit even in an empty cache. It has to be turned away without evicting
    // anything, which is why 1 and 2 are looked up afterwards.
    byBytes.Insert(inputs[3], settings, tiles(4 * (inputBytes + 1000)));
    EXPECT_EQ(byBytes.Find(inputs[3], settings), nullptr) << "larger than the whole limit";
    EXPECT_NE(byBytes.Find(inputs[1], settings), nullptr);
    EXPECT_NE(byBytes.Find(inputs[2], settings), nullptr);
}

// A world baked before comes from the cache, the same mesh; a background bake of it is still used
// only when its frames run out, however soon it is ready.
TEST_F(BakeCacheTest, WorldBakedAgainComesFromTheCacheAtTheSameFrame) {
    auto& system = detail::NavMeshSystem::Instance();
    GameObject* level = Level();
    ASSERT_TRUE(NavMesh::BakeWorld({level}));
    EXPECT_EQ(system.bakeCache.Count(), 1u);
    NavMeshPath baked;
    ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, baked));
    // The shared pointer keeps the first bake's tiles alive after Reset drops the world, so the
    // second bake can be compared with them.
    const std::shared_ptr<const BakedTiles> tiles = system.world->Tiles();
    NavMesh::Reset();

    ASSERT_TRUE(NavMesh::BakeWorld({level}));
    EXPECT_EQ(system.bakeCache.Count(), 1u);
    ExpectSameTiles(*system.world->Tiles(), *tiles);
    NavMesh::Reset();

    GameObject* holder = GameObject::Create("Fighter");
    holder->GetTransform().localPosition = {0, 0, 6};
    holder->AddComponent<NavMeshObstacle>()->radius = 1.0f;
    ASSERT_TRUE(NavMesh::BakeWorldInBackground({level}, 3, {}, NavMeshBakeUse::AfterFrames));
    NavMeshPath path;
    // The countdown is 3: the bake is still pending before the first and second steps, and the
    // third step, after the loop, puts it into use.
    for (int frame = 0; frame < 2; frame++) {
        EXPECT_FALSE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, path));
        EXPECT_TRUE(system.pending.has_value());
        Runtime::Step(kFrame);
    }
    Runtime::Step(kFrame);
    EXPECT_FALSE(system.pending.has_value());
    ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, path));
    // The obstacle at z = 6 stands clear of the way round the block, so these corners must equal
    // those of the first bake exactly.
    EXPECT_EQ(path.corners, baked.corners);
    NavMeshPath past;
    ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 6}, {8, 0, 6}, past));
    for (const glm::vec3& corner : past.corners) EXPECT_GE(glm::distance(corner, glm::vec3(0, 0, 6)), 1.0f);
    // Obstacles are cut into the mesh in use and are not part of the bake input, so the Fighter
    // adds no entry.
    EXPECT_EQ(system.bakeCache.Count(), 1u);

    // A moved block is a new input: baked afresh and kept beside the first.
    NavMesh::Reset();
    ASSERT_TRUE(NavMesh::BakeWorld({Level(3)}));
    EXPECT_EQ(system.bakeCache.Count(), 2u);
}

}  // namespace
