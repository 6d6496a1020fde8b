/*
 * Runs the navigation calls end to end on small scenes of boxes: bake, step the loop, ask for
 * paths and nearest points, and judge the answers largely by length and distance. Box and Ground
 * build the scenes, while Length, IsStraight, Clearance and CrossesSquare turn a list of corners
 * into something a test can bound. Obstacle changes on a mesh in use go in as the loop steps, so a
 * test steps between a change and the query that should see it. NavTest resets the runtime around
 * each test and the other fixtures build on it. The closing tests cover background bakes and the
 * moment their mesh comes into use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "NavMeshSystem.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/NavMesh.h"
#include "engine/NavMeshObstacle.h"
#include "engine/NavMeshSource.h"
#include "engine/NavMeshSurface.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Expected positions near edges and walls are worked out from the default radius, so they follow
// when that default changes.
constexpr float kAgentRadius = NavMeshBuildSettings{}.agentRadius;

// A box whose top face sits at `top`, centred on (x, z).
GameObject* Box(const std::string& name, GameObject* parent, glm::vec3 position, glm::vec3 size,
                NavMeshArea area = NavMeshArea::Walkable) {
    // `position` is the centre of the box, so its top lies at position.y + size.y / 2. The block
    // at y = 1 with height 2 stands from 0 to 2.
    GameObject* object = GameObject::Create(name, parent);
    object->GetTransform().localPosition = position;
    object->AddComponent<NavMeshSource>(glm::vec3(0), size, area);
    return object;
}

// A flat ground whose top is at y = 0, spanning x in [minX, maxX] and z in [-halfDepth, halfDepth].
GameObject* Ground(const std::string& name, GameObject* parent, float minX, float maxX, float halfDepth) {
    // The slab is 1 thick and centred at -0.5, which puts its top at 0. For the island, 13 to 19
    // with half depth 3 gives centre x = 16 and size 6 x 1 x 6.
    return Box(name, parent, {(minX + maxX) / 2, -0.5f, 0}, {maxX - minX, 1, halfDepth * 2});
}

float Length(const std::vector<glm::vec3>& corners) {
    float length = 0;
    // Starting at 1 pairs each corner with the one before it, so an empty list or a single corner
    // gives 0 without any index going below zero.
    for (std::size_t i = 1; i < corners.size(); i++) length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

// Tile borders may add corners on a straight line, so straightness is judged by length.
bool IsStraight(const NavMeshPath& path, glm::vec3 from, glm::vec3 to) {
    // The 0.05 allowance absorbs small height and rounding errors but not a detour. Passing 1.2
    // beside the middle of a trip of 16 takes at least 2 * sqrt(8² + 1.2²) = 16.18, over the 16.05
    // allowed.
    return path.status == NavMeshPathStatus::PathComplete &&
           Length(path.corners) < glm::distance(from, to) + 0.05f;
}

// Smallest horizontal distance from `point` to the path's segments.
float Clearance(const std::vector<glm::vec3>& corners, glm::vec3 point) {
    // Without a segment the result stays at 1e9, which would satisfy any minimum. Callers
    // therefore assert that a path was found before they look at its clearance.
    float best = 1e9f;
    glm::vec2 p(point.x, point.z);
    for (std::size_t i = 1; i < corners.size(); i++) {
        glm::vec2 a(corners[i - 1].x, corners[i - 1].z), b(corners[i].x, corners[i].z);
        glm::vec2 ab = b - a;
        // Projects the point onto the segment and clamps to its ends. A repeated corner makes a
        // segment of length zero, where the division would be 0/0, so t is set to 0 and the corner
        // itself is measured.
        float t =
            glm::dot(ab, ab) > 0 ? glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
        best = std::min(best, glm::distance(p, a + ab * t));
    }
    return best;
}

// True when some point along the path lies inside the square footprint |x - cx|, |z - cz| < half.
bool CrossesSquare(const std::vector<glm::vec3>& corners, glm::vec2 center, float half) {
    for (std::size_t i = 1; i < corners.size(); i++)
        for (int step = 0; step <= 100; step++) {
            // Each segment is sampled at 101 points, so on one 16 long they lie 0.16 apart, fine
            // enough for a block 4 wide. The y of `center` holds the world z, and touching the
            // border does not count as crossing.
            glm::vec3 p = glm::mix(corners[i - 1], corners[i], static_cast<float>(step) / 100);
            if (std::abs(p.x - center.x) < half && std::abs(p.z - center.y) < half) return true;
        }
    return false;
}

class NavTest : public ::testing::Test {
protected:
    // Resetting before as well as after keeps out objects and meshes left by a test that did not
    // use this fixture.
    void SetUp() override {
        Runtime::Reset();
        Debug::SetConsoleLevel(LogLevel::Error);
    }
    void TearDown() override {
        Runtime::Reset();
        Debug::SetConsoleLevel(LogLevel::Info);
    }
};

// ---- Paths on a floor 20 x 20 with a 4 x 4 block in the middle and a separate island east of it.

class PathTest : public NavTest {
protected:
    // The floor ends at x = 10 and the island starts at 13, so a gap of 3 separates them. A failed
    // bake is fatal here, and googletest then skips the test body, so no query runs without a
    // mesh.
    void SetUp() override {
        NavTest::SetUp();
        GameObject* level = GameObject::Create("Level");
        Ground("Floor", level, -10, 10, 10);
        Box("Block", level, {0, 1, 0}, {4, 2, 4}, NavMeshArea::NotWalkable);
        Ground("Island", level, 13, 19, 3);
        ASSERT_TRUE(NavMesh::BakeWorld({level}));
    }
};

// One trip and the bounds on its answer. For PathInvalid the test returns before it reads the
// corner count and lengths, so those cases fill them with zeros.
struct PathCase {
    const char* name;
    glm::vec3 from, to;
    NavMeshPathStatus status;
    int minCorners;
    float minLength, maxLength;
};

void PrintTo(const PathCase& c, std::ostream* out) {
    *out << c.name;
}

class PathCaseTest : public PathTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(PathCaseTest, CornersFollowTheFloor) {
    const PathCase& c = GetParam();
    NavMeshPath path;
    bool found = NavMesh::CalculatePath(c.from, c.to, path);
    EXPECT_EQ(path.status, c.status);
    // A partial path counts as found too; callers that need to arrive must look at the status.
    EXPECT_EQ(found, c.status != NavMeshPathStatus::PathInvalid);
    if (c.status == NavMeshPathStatus::PathInvalid) {
        EXPECT_TRUE(path.corners.empty());
        return;
    }
    ASSERT_GE(static_cast<int>(path.corners.size()), c.minCorners);
    // The floor's top is at y = 0: the start is dropped onto it.
    EXPECT_LT(glm::distance(path.corners.front(), glm::vec3(c.from.x, 0, c.from.z)), 0.2f);
    EXPECT_GE(Length(path.corners), c.minLength);
    EXPECT_LE(Length(path.corners), c.maxLength);
    // The square is the bare block, without the agent radius, so rounding of the mesh to cells
    // cannot fail this check.
    EXPECT_FALSE(CrossesSquare(path.corners, {0, 0}, 2.0f)) << "the path cuts through the block";
    if (c.status == NavMeshPathStatus::PathComplete) {
        // Only a complete path promises to end at the goal. Where a partial one ends has a test of
        // its own.
        EXPECT_LT(glm::distance(path.corners.back(), c.to), 0.2f);
    }
}

// The minimum of 16.3 tells a bent path from a straight one of 16: even a path brushing the
// block's corners measures 2 * sqrt(6² + 2²) + 4 = 16.65. The two raised starts bound the vertical
// snap, since 1 above the floor is accepted and 9 is not. The NAN case matters because a NaN makes
// ordered comparisons false and can slip through range checks.
INSTANTIATE_TEST_SUITE_P(
    Paths, PathCaseTest,
    ::testing::Values(
        PathCase{"roundTheBlock", {-8, 0, 0}, {8, 0, 0}, NavMeshPathStatus::PathComplete, 3, 16.3f, 20.0f},
        PathCase{
            "straightPastTheBlock", {-8, 0, 6}, {8, 0, 6}, NavMeshPathStatus::PathComplete, 2, 15.9f, 16.1f},
        PathCase{"startSnapsUpFromAbove",
                 {-8, 1.0f, 6},
                 {8, 0, 6},
                 NavMeshPathStatus::PathComplete,
                 2,
                 15.9f,
                 16.1f},
        // The island is on the mesh but not joined to the floor: walk to the nearest reachable edge.
        PathCase{
            "islandGivesPartial", {-8, 0, 0}, {16, 0, 0}, NavMeshPathStatus::PathPartial, 2, 17.0f, 19.0f},
        PathCase{"endFarOffTheMesh", {-8, 0, 0}, {40, 0, 0}, NavMeshPathStatus::PathInvalid, 0, 0, 0},
        PathCase{"startHighAboveTheMesh", {-8, 9, 0}, {8, 0, 0}, NavMeshPathStatus::PathInvalid, 0, 0, 0},
        PathCase{"notANumber", {NAN, 0, 0}, {8, 0, 0}, NavMeshPathStatus::PathInvalid, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PathTest, PartialPathEndsAtTheEdgeFacingTheGoal) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {16, 0, 0}, path));
    ASSERT_EQ(path.status, NavMeshPathStatus::PathPartial);
    // The walkable area stops one agent radius short of the floor's edge at x = 10. The goal lies
    // at z = 0, so the nearest edge point does too; 0.3 allows for rounding to cells.
    EXPECT_NEAR(path.corners.back().x, 10 - kAgentRadius, 0.3f);
    EXPECT_NEAR(path.corners.back().z, 0, 0.3f);
}

TEST_F(PathTest, ReusedPathIsClearedBeforeEachQuery) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, path));
    // The failing query gets the path object that was just filled. If its old corners stayed, a
    // caller that skips the return value would walk a route to the wrong goal.
    EXPECT_FALSE(NavMesh::CalculatePath({-8, 0, 0}, {40, 0, 0}, path));
    EXPECT_TRUE(path.corners.empty());
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
}

// ---- Nearest point within a radius.

struct SampleCase {
    const char* name;
    glm::vec3 point;
    float maxDistance;
    bool hit;
    glm::vec3 expected;
};

void PrintTo(const SampleCase& c, std::ostream* out) {
    *out << c.name;
}

class SampleTest : public PathTest, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(SampleTest, FindsNearestPointWithinRadius) {
    const SampleCase& c = GetParam();
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::SamplePosition(c.point, c.maxDistance, hit), c.hit);
    // The answer is given twice, as the return value and in the result, and the two must agree on
    // a miss as well.
    EXPECT_EQ(hit.hit, c.hit);
    if (!c.hit) return;
    EXPECT_NEAR(hit.position.x, c.expected.x, 0.3f);
    EXPECT_NEAR(hit.position.y, c.expected.y, 0.15f);
    EXPECT_NEAR(hit.position.z, c.expected.z, 0.3f);
    // The distance is the full 3D one from the point asked about, height included, and must never
    // exceed the radius.
    EXPECT_NEAR(hit.distance, glm::distance(c.point, hit.position), 1e-4f);
    EXPECT_LE(hit.distance, c.maxDistance);
}

// The mesh edge lies near x = -9.4, about 2.6 from the point at -12, so a radius of 3.5 reaches it
// and 1.5 does not. Height counts in the same way: from 10 above the floor a radius of 5 misses
// and 50 hits. A radius of 0 is a miss even for a point over the floor.
INSTANTIATE_TEST_SUITE_P(
    Samples, SampleTest,
    ::testing::Values(SampleCase{"onTheFloor", {3, 0, 6}, 1, true, {3, 0, 6}},
                      SampleCase{"aboveTheFloor", {3, 1.5f, 6}, 2, true, {3, 0, 6}},
                      // The mesh keeps the agent radius from the edge, rounded out to whole cells.
                      SampleCase{"pastTheEdgeInsideRadius", {-12, 0, 0}, 3.5f, true, {-9.4f, 0, 0}},
                      SampleCase{"pastTheEdgeOutsideRadius", {-12, 0, 0}, 1.5f, false, {}},
                      SampleCase{"onTheIsland", {16, 0, 1}, 1, true, {16, 0, 1}},
                      SampleCase{"farAboveOutsideRadius", {3, 10, 6}, 5, false, {}},
                      SampleCase{"farAboveWideRadius", {3, 10, 6}, 50, true, {3, 0, 6}},
                      SampleCase{"onTheBlockGoesToItsFoot", {0, 2, 1}, 4, true, {0, 0, 2 + kAgentRadius}},
                      SampleCase{"zeroRadius", {3, 0, 6}, 0, false, {}},
                      SampleCase{"notANumber", {NAN, 0, 6}, 5, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Obstacles carved at run time.

struct ObstacleCase {
    const char* name;
    NavMeshObstacleShape shape;
    float yawDegrees;
    float centerHeight;  // the shape's middle above the object's origin
    float clearance;     // least distance the detour keeps from the obstacle's centre
};

void PrintTo(const ObstacleCase& c, std::ostream* out) {
    *out << c.name;
}

// Runs each test once per obstacle shape on a bare floor, with the obstacle standing in the middle
// of the trip from `from` to `to`.
class ObstacleTest : public NavTest, public ::testing::WithParamInterface<ObstacleCase> {
protected:
    void SetUp() override {
        NavTest::SetUp();
        GameObject* level = GameObject::Create("Level");
        Ground("Floor", level, -10, 10, 10);
        ASSERT_TRUE(NavMesh::BakeWorld({level}));
        holder = GameObject::Create("Fighter");
        obstacle = holder->AddComponent<NavMeshObstacle>();
        obstacle->shape = GetParam().shape;
        obstacle->radius = 1.0f;
        obstacle->size = {2, 2, 2};
        obstacle->center = {0, GetParam().centerHeight, 0};
        holder->GetTransform().SetEulerAngles({0, GetParam().yawDegrees, 0});
        // Switched off before the first step, so no hole is cut during set-up and each test starts
        // from an untouched floor.
        obstacle->SetEnabled(false);
        Runtime::Step(kFrame);
    }
    // False means either a bent path or no path at all, so tests that expect a bend use
    // ExpectDetour to tell the two apart.
    bool Straight() {
        NavMeshPath path;
        return NavMesh::CalculatePath(from, to, path) && IsStraight(path, from, to);
    }
    void ExpectDetour() {
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::CalculatePath(from, to, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
        EXPECT_GT(path.corners.size(), 2u);
        // The clearance is taken from where the holder stands now, so the same check works after a
        // test has moved it. A path that kept its distance from the old place would fail.
        EXPECT_GE(Clearance(path.corners, holder->GetTransform().Position()), GetParam().clearance);
    }
    // Tests may change the ends of the trip; Straight and ExpectDetour read them anew on each
    // call.
    glm::vec3 from{-8, 0, 0}, to{8, 0, 0};
    GameObject* holder = nullptr;
    NavMeshObstacle* obstacle = nullptr;
};

TEST_P(ObstacleTest, SwitchingOnBendsThePathAndOffRestoresIt) {
    // Establishes that the path is straight without the obstacle, so the later bend can only come
    // from the cut.
    ASSERT_TRUE(Straight());
    obstacle->SetEnabled(true);
    Runtime::Step(kFrame);
    ExpectDetour();
    obstacle->SetEnabled(false);
    Runtime::Step(kFrame);
    EXPECT_TRUE(Straight());
}

TEST_P(ObstacleTest, InactiveObjectOrCarvingOffLeavesTheMeshAlone) {
    obstacle->SetEnabled(true);
    // An enabled component on an inactive object must not cut. Both changes are made before the
    // step, so the loop never sees the obstacle enabled and active together.
    holder->SetActive(false);
    Runtime::Step(kFrame);
    EXPECT_TRUE(Straight());
    holder->SetActive(true);
    // Carving is turned off before the step that first sees the object active again; in the other
    // order a hole would be cut in between.
    obstacle->carving = false;
    Runtime::Step(kFrame);
    EXPECT_TRUE(Straight());
    obstacle->carving = true;
    Runtime::Step(kFrame);
    ExpectDetour();
}

TEST_P(ObstacleTest, HoleFollowsTheObject) {
    obstacle->SetEnabled(true);
    Runtime::Step(kFrame);
    ExpectDetour();
    holder->GetTransform().SetPosition({0, 0, 6});
    // Ten frames last 10/60 = 0.167 s, which covers the 0.1 s wait.
    Runtime::StepFrames(10, kFrame);  // moves are cut again at most every 0.1 s
    // A straight path here shows that the old hole was closed. Moving the trip to z = 6 then shows
    // that a new one was cut, so neither half of the move can be missed.
    EXPECT_TRUE(Straight());
    from = {-8, 0, 6};
    to = {8, 0, 6};
    ExpectDetour();
}

// A walker keeps one path and refreshes it as it goes: the refresh starts where the walker now is,
// ends at the new goal, and sees holes cut or closed since the last one.
TEST_P(ObstacleTest, RefreshedPathFollowsTheWalkerAndSeesNewCuts) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, path));
    // The same path object goes into every query of this test, so each later call is a refresh of
    // a path already filled and not a first search.
    ASSERT_TRUE(IsStraight(path, from, to));
    from.x += 1.0f;
    to.z += 0.5f;
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, path));
    EXPECT_TRUE(IsStraight(path, from, to));
    // IsStraight compares only the length, so the two ends are checked separately to show that the
    // path did not keep its earlier ones.
    EXPECT_LT(glm::distance(path.corners.front(), from), 0.2f);
    EXPECT_LT(glm::distance(path.corners.back(), to), 0.2f);

    obstacle->SetEnabled(true);
    Runtime::Step(kFrame);
    // The route kept from the last query runs straight through the new hole, so reusing it
    // unchecked would give a path across the obstacle.
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, path));
    EXPECT_GT(path.corners.size(), 2u);
    EXPECT_GE(Clearance(path.corners, holder->GetTransform().Position()), GetParam().clearance);

    obstacle->SetEnabled(false);
    Runtime::Step(kFrame);
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, path));
    EXPECT_TRUE(IsStraight(path, from, to));
}

TEST_P(ObstacleTest, DestroyedObstacleLeavesNoHole) {
    obstacle->SetEnabled(true);
    Runtime::Step(kFrame);
    ASSERT_FALSE(Straight());
    // From here on the holder and its obstacle must not be touched. Only Straight is called
    // afterwards, because ExpectDetour reads the holder's position.
    Destroy(holder);
    Runtime::StepFrames(2, kFrame);
    EXPECT_TRUE(Straight());
}

// The box is 2 x 2, so it reaches 1 from its centre along the sides and sqrt(2) = 1.41 at the
// corners. Turned by 45 degrees, a corner points across the trip, hence the larger clearance of
// 1.6. This case covers the yaw, and the raised capsule covers the centre offset.
INSTANTIATE_TEST_SUITE_P(Shapes, ObstacleTest,
                         ::testing::Values(ObstacleCase{"capsule", NavMeshObstacleShape::Capsule, 0, 0, 1.2f},
                                           // Fighters stand with their origin at their feet on the ground.
                                           ObstacleCase{"capsuleOnItsFeet", NavMeshObstacleShape::Capsule, 0,
                                                        1, 1.2f},
                                           ObstacleCase{"box", NavMeshObstacleShape::Box, 0, 0, 1.2f},
                                           ObstacleCase{"turnedBox", NavMeshObstacleShape::Box, 45, 0, 1.6f}),
                         [](const auto& info) { return std::string(info.param.name); });

// With a cut interval, a change after a quiet spell is cut at once; the ones soon after it wait for
// the interval to pass and go in together; going back to 0 cuts every frame again.
TEST_P(ObstacleTest, CutIntervalGathersChangesThatComeSoonAfterABatch) {
    // An interval of 0.25 s is 15 frames. The hole is cut in the first step; 10 frames later, at
    // 0.167 s, the removal still waits, and after 6 more, at 0.267 s, it has gone in.
    NavMesh::SetCutInterval(0.25f);
    obstacle->SetEnabled(true);
    Runtime::Step(kFrame);
    ExpectDetour();
    obstacle->SetEnabled(false);
    Runtime::StepFrames(10, kFrame);
    EXPECT_FALSE(Straight()) << "taken back within the interval";
    Runtime::StepFrames(6, kFrame);
    EXPECT_TRUE(Straight());
    // Back at 0, a single step is enough again for switching on and for switching off.
    NavMesh::SetCutInterval(0);
    obstacle->SetEnabled(true);
    Runtime::Step(kFrame);
    ExpectDetour();
    obstacle->SetEnabled(false);
    Runtime::Step(kFrame);
    EXPECT_TRUE(Straight());
}

// Many obstacles switched on in one frame touch more tiles than the cache takes in one pass.
TEST_F(NavTest, FloodOfObstaclesIsCutCompletely) {
    NavMeshBuildSettings settings;
    settings.tileSize = 16;  // 4 m tiles: 25 x 25 of them
    GameObject* level = GameObject::Create("Level");
    Ground("Floor", level, -50, 50, 50);
    ASSERT_TRUE(NavMesh::BakeWorld({level}, settings));
    std::vector<glm::vec3> centres;
    // Each loop takes 16 values, -45 to 45 in steps of 6, which makes 256 obstacles.
    for (int x = -45; x <= 45; x += 6)
        for (int z = -45; z <= 45; z += 6) {
            GameObject* holder = GameObject::Create("Fighter");
            // In C++ z % 5 keeps the sign of z, so rows are shifted by between -1.2 and 1.2. The
            // obstacles thus meet the 4 m tile borders at varying offsets and still stay on the
            // floor, which ends at 50.
            holder->GetTransform().localPosition = {x + 0.3f * static_cast<float>(z % 5), 0, z};
            holder->AddComponent<NavMeshObstacle>()->radius = 0.6f;
            centres.push_back(holder->GetTransform().Position());
        }
    ASSERT_GT(centres.size(), 200u);
    Runtime::StepFrames(30, kFrame);
    int uncut = 0;
    for (const glm::vec3& centre : centres) {
        NavMeshHit hit;
        // A hole covers the obstacle's 0.6 plus the agent radius, so a search of 0.8 round the
        // centre finds mesh only where the cut is missing.
        if (NavMesh::SamplePosition(centre, 0.8f, hit)) uncut++;
    }
    EXPECT_EQ(uncut, 0);
}

// A mesh holds at most maxObstacles cuts: one more waits, and is cut once another is switched off.
TEST_F(NavTest, ObstacleBeyondTheLimitIsCutWhenAnotherGoes) {
    NavMeshBuildSettings settings;
    settings.maxObstacles = 2;
    GameObject* level = GameObject::Create("Level");
    Ground("Floor", level, -10, 10, 10);
    ASSERT_TRUE(NavMesh::BakeWorld({level}, settings));
    std::vector<NavMeshObstacle*> obstacles;
    // The three stand 5 apart, so their holes do not overlap and each can be probed by itself.
    for (float x : {-5.0f, 0.0f, 5.0f}) {
        GameObject* holder = GameObject::Create("Fighter");
        holder->GetTransform().localPosition = {x, 0, 0};
        obstacles.push_back(holder->AddComponent<NavMeshObstacle>());
        obstacles.back()->radius = 0.6f;
    }
    // Cut means that no mesh is found within 0.8 of the obstacle's centre. The obstacle's position
    // is read at each call and its enabled flag plays no part.
    auto cut = [&](std::size_t i) {
        NavMeshHit hit;
        return !NavMesh::SamplePosition(obstacles[i]->GetTransform().Position(), 0.8f, hit);
    };
    Runtime::StepFrames(5, kFrame);
    // The two places go to the obstacles created first, and the third waits without disturbing
    // them.
    EXPECT_TRUE(cut(0));
    EXPECT_TRUE(cut(1));
    EXPECT_FALSE(cut(2)) << "the mesh is full";
    obstacles[0]->SetEnabled(false);
    // Several frames leave time for the first hole to be taken out and for the waiting obstacle to
    // go into the freed place.
    Runtime::StepFrames(5, kFrame);
    EXPECT_FALSE(cut(0));
    EXPECT_TRUE(cut(1));
    EXPECT_TRUE(cut(2)) << "cut in the room the first one left";
}

// ---- Surfaces carried by their objects.

class SurfaceTest : public NavTest {
protected:
    // A map 20 x 20 with a block in the middle, baked where it was built, at the origin.
    NavMeshSurface* MakeMap(const std::string& name) {
        GameObject* map = GameObject::Create(name);
        Ground("Floor", map, -10, 10, 10);
        Box("Block", map, {0, 1, 0}, {4, 2, 4}, NavMeshArea::NotWalkable);
        auto* surface = map->AddComponent<NavMeshSurface>();
        // The function returns a value, so the fatal ASSERT macros cannot be used here; a failed
        // bake is recorded and the test goes on.
        EXPECT_TRUE(surface->Bake());
        return surface;
    }
};

TEST_F(SurfaceTest, MovedAfterBakingAnswersInWorldSpace) {
    NavMeshSurface* surface = MakeMap("Map");
    Transform& map = surface->GetTransform();
    // The map is moved and turned without another bake, so right answers depend on converting
    // queries into the surface's space and results back out.
    map.SetPosition({100, 0, 50});
    map.SetEulerAngles({0, 90, 0});

    NavMeshPath path;
    glm::vec3 from = map.TransformPoint({-8, 0, 0}), to = map.TransformPoint({8, 0, 0});
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_GT(path.corners.size(), 2u);
    EXPECT_LT(glm::distance(path.corners.front(), from), 0.2f);
    EXPECT_LT(glm::distance(path.corners.back(), to), 0.2f);
    std::vector<glm::vec3> local;
    // Back in the map's own space the block is again the square round the origin, so the usual
    // check applies despite the turn.
    for (const glm::vec3& corner : path.corners) local.push_back(map.InverseTransformPoint(corner));
    EXPECT_FALSE(CrossesSquare(local, {0, 0}, 2.0f));

    EXPECT_FALSE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, path)) << "nothing is left at the old place";
    NavMeshHit hit;
    // The point lies 3 and 5 from the map's centre along the two axes. Whichever way a quarter
    // turn swaps them, both stay outside the block, so there is floor below it.
    EXPECT_TRUE(NavMesh::SamplePosition({103, 0.5f, 55}, 1, hit));
    EXPECT_NEAR(hit.position.y, 0, 0.15f);
}

// A refresh that asks what the last one asked, in the surface's own space, is answered again; the
// answer still follows the carrier when it moved in between, and so does the nearest point.
TEST_F(SurfaceTest, RepeatedAskOnACarriedSurfaceFollowsTheCarrier) {
    NavMeshSurface* surface = MakeMap("Map");
    Transform& map = surface->GetTransform();
    const glm::vec3 localFrom{-8, 0, 0}, localTo{8, 0, 0};
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(localFrom, localTo, path));  // searched
    ASSERT_TRUE(NavMesh::CalculatePath(localFrom, localTo, path));  // redrawn along its corridor
    const std::vector<glm::vec3> first = path.corners;
    ASSERT_GT(first.size(), 2u);
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({3, 0.5f, 5}, 1, hit));
    // The map still stands at the origin, so this world position is also the one in the map's own
    // space and can be transformed after the move.
    const glm::vec3 sampled = hit.position;

    map.SetPosition({100, 0, 50});
    map.SetEulerAngles({0, 90, 0});
    // The first ask follows the move and the second repeats it in place. Both must give the
    // remembered corners carried along by the transform; the 1e-3 allows for float error in
    // converting there and back.
    for (int ask = 0; ask < 2; ask++) {
        ASSERT_TRUE(NavMesh::CalculatePath(map.TransformPoint(localFrom), map.TransformPoint(localTo), path));
        ASSERT_EQ(path.corners.size(), first.size());
        for (std::size_t i = 0; i < first.size(); i++)
            EXPECT_LT(glm::distance(path.corners[i], map.TransformPoint(first[i])), 1e-3f) << ask << " " << i;
        ASSERT_TRUE(NavMesh::SamplePosition(map.TransformPoint({3, 0.5f, 5}), 1, hit));
        EXPECT_LT(glm::distance(hit.position, map.TransformPoint(sampled)), 1e-3f);
    }
}

TEST_F(SurfaceTest, ObstacleCutsAMovedSurface) {
    NavMeshSurface* surface = MakeMap("Map");
    surface->GetTransform().SetPosition({100, 0, 50});
    GameObject* holder = GameObject::Create("Fighter");
    // With the surface at (100, 0, 50) this is (0, 0, 6) in its own space, on open floor beyond
    // the block. The hole lands on the trip only if the obstacle is converted into that space.
    holder->GetTransform().SetPosition({100, 0, 56});
    holder->AddComponent<NavMeshObstacle>()->radius = 1.0f;
    Runtime::Step(kFrame);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({92, 0, 56}, {108, 0, 56}, path));
    EXPECT_GT(path.corners.size(), 2u);
    EXPECT_GE(Clearance(path.corners, {100, 0, 56}), 1.2f);
}

// The carrier of a mesh may be moved along under obstacles standing on it: their holes are cut again.
TEST_F(SurfaceTest, HolesStayPutInTheWorldWhenTheSurfaceMoves) {
    NavMeshSurface* surface = MakeMap("Map");
    GameObject* holder = GameObject::Create("Rock");
    holder->GetTransform().SetPosition({0, 0, 6});
    holder->AddComponent<NavMeshObstacle>()->radius = 1.0f;
    Runtime::Step(kFrame);
    // The first hole was cut at z = 6 in the surface's space, so a move of 4 carries it to world z
    // = 10 while the rock stays at 6. Ten frames pass the wait between cuts of moved obstacles.
    surface->GetTransform().SetPosition({0, 0, 4});
    Runtime::StepFrames(10, kFrame);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 10}, {8, 0, 10}, path));
    EXPECT_TRUE(IsStraight(path, {-8, 0, 10}, {8, 0, 10})) << "the old hole moved along with the mesh";
    // The block now covers world z from 2 to 6, with the rock on its border, so this trip has to
    // go round both.
    ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 6}, {8, 0, 6}, path));
    EXPECT_GE(Clearance(path.corners, {0, 0, 6}), 1.2f);
}

TEST_F(SurfaceTest, BakingUnchangedBoxesKeepsTheMeshAndItsHoles) {
    NavMeshSurface* surface = MakeMap("Map");
    GameObject* holder = GameObject::Create("Fighter");
    holder->GetTransform().SetPosition({0, 0, 6});
    holder->AddComponent<NavMeshObstacle>()->radius = 1.0f;
    Runtime::Step(kFrame);
    surface->GetTransform().SetPosition({0, 0, 0.0001f});  // moved a hair: same boxes in its own space
    // No step runs between this bake and the query, so the hole found below must be the one cut
    // earlier.
    ASSERT_TRUE(surface->Bake());
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 6}, {8, 0, 6}, path));
    EXPECT_GT(path.corners.size(), 2u) << "a fresh bake would have lost the hole until the next frame";
}

TEST_F(SurfaceTest, NavMeshResetLeavesSurfaceHolesInStep) {
    MakeMap("Map");
    GameObject* holder = GameObject::Create("Fighter");
    holder->GetTransform().SetPosition({0, 0, 6});
    auto* obstacle = holder->AddComponent<NavMeshObstacle>();
    Runtime::Step(kFrame);
    // Reset drops the world bake but the surface keeps its mesh. The records of which holes are
    // cut must still match that mesh, or the next step would cut the same obstacle again.
    NavMesh::Reset();
    Runtime::Step(kFrame);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 6}, {8, 0, 6}, path));
    EXPECT_GT(path.corners.size(), 2u);
    // Switching off takes back one cut. A second one left behind would still bend the path, which
    // the detour check above cannot show.
    obstacle->SetEnabled(false);
    Runtime::Step(kFrame);
    ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 6}, {8, 0, 6}, path));
    EXPECT_TRUE(IsStraight(path, {-8, 0, 6}, {8, 0, 6}))
        << "the hole was cut twice and only one cut was taken back";
}

TEST_F(SurfaceTest, DisabledSurfaceIsNotQueriedButKeepsItsBake) {
    NavMeshSurface* surface = MakeMap("Map");
    NavMeshHit hit;
    // No step and no new bake happens in this test: switching the component or its object takes
    // effect at the next query.
    surface->SetEnabled(false);
    EXPECT_FALSE(NavMesh::SamplePosition({3, 0, 6}, 1, hit));
    surface->SetEnabled(true);
    EXPECT_TRUE(NavMesh::SamplePosition({3, 0, 6}, 1, hit));
    surface->Owner().SetActive(false);
    EXPECT_FALSE(NavMesh::SamplePosition({3, 0, 6}, 1, hit));
    surface->Owner().SetActive(true);
    EXPECT_TRUE(NavMesh::SamplePosition({3, 0, 6}, 1, hit));
}

// ---- A chain of map, bridge and map laid end to end.

enum class ChainBake { Together, SeparateSurfaces };

struct ChainCase {
    const char* name;
    ChainBake bake;
    NavMeshPathStatus status;
};

void PrintTo(const ChainCase& c, std::ostream* out) {
    *out << c.name;
}

class ChainTest : public NavTest, public ::testing::WithParamInterface<ChainCase> {};

// The bridge covers x from 10 to 16 and the second map 16 to 36, so the pieces touch without
// overlapping. Baked together they form one floor; as separate surfaces they stay apart, and a
// path between them is invalid rather than partial.
TEST_P(ChainTest, CrossingFromMapOverBridgeToMap) {
    // Laid out like the battlefield: each piece is built at its origin, then moved to its anchor.
    GameObject* first = GameObject::Create("Map0");
    Ground("Floor", first, -10, 10, 10);
    GameObject* bridge = GameObject::Create("Bridge");
    Ground("Floor", bridge, -3, 3, 4);
    GameObject* second = GameObject::Create("Map1");
    Ground("Floor", second, -10, 10, 10);
    bridge->GetTransform().SetPosition({13, 0, 0});
    second->GetTransform().SetPosition({26, 0, 0});
    if (GetParam().bake == ChainBake::Together) {
        ASSERT_TRUE(NavMesh::BakeWorld({first, bridge, second}));
    } else {
        for (GameObject* piece : {first, bridge, second})
            ASSERT_TRUE(piece->AddComponent<NavMeshSurface>()->Bake());
    }
    NavMeshPath path;
    // The return value is left aside because the status below says more and one of the two cases
    // expects failure.
    NavMesh::CalculatePath({-5, 0, 5}, {30, 0, -5}, path);
    EXPECT_EQ(path.status, GetParam().status);
    if (GetParam().status == NavMeshPathStatus::PathComplete) {
        EXPECT_LT(glm::distance(path.corners.back(), glm::vec3(30, 0, -5)), 0.2f);
        for (const glm::vec3& corner : path.corners)
            if (corner.x > 10 && corner.x < 16) {
                EXPECT_LE(std::abs(corner.z), 4.0f) << "stays on the bridge";
            }
    }
    // Each piece still answers on its own.
    EXPECT_TRUE(NavMesh::CalculatePath({20, 0, 5}, {30, 0, -5}, path));
}

INSTANTIATE_TEST_SUITE_P(Chain, ChainTest,
                         ::testing::Values(ChainCase{"bakedTogether", ChainBake::Together,
                                                     NavMeshPathStatus::PathComplete},
                                           ChainCase{"separateSurfacesDoNotJoin", ChainBake::SeparateSurfaces,
                                                     NavMeshPathStatus::PathInvalid}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Bakes that cannot give a mesh, and resets.

struct BadBakeCase {
    const char* name;
    NavMeshArea area;
    NavMeshBuildSettings settings;
    const char* message;
};

void PrintTo(const BadBakeCase& c, std::ostream* out) {
    *out << c.name;
}

class BadBakeTest : public NavTest, public ::testing::WithParamInterface<BadBakeCase> {};

TEST_P(BadBakeTest, ReportsAndLeavesNoMesh) {
    const BadBakeCase& c = GetParam();
    GameObject* level = GameObject::Create("Level");
    // Ground always makes walkable boxes, so the area is replaced on the component before anything
    // is baked.
    Ground("Floor", level, -10, 10, 10)->GetComponent<NavMeshSource>()->area = c.area;
    // The capture has to exist before the bake in order to hold what the bake logs.
    LogCapture log;
    EXPECT_FALSE(NavMesh::BakeWorld({level}, c.settings));
    EXPECT_TRUE(log.Contains(c.message)) << c.message;
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 5, hit));
}

// This helper and the next change one setting and keep the other defaults, so each case in the
// table can fail for that setting alone.
NavMeshBuildSettings WithTileSize(int cells) {
    NavMeshBuildSettings settings;
    settings.tileSize = cells;
    return settings;
}

NavMeshBuildSettings WithCellSize(float size) {
    NavMeshBuildSettings settings;
    settings.cellSize = size;
    return settings;
}

// 256 is the first tile width that a byte cannot hold. NAN stands beside 0 because a check such as
// size <= 0 is false for NaN and would let it through.
INSTANTIATE_TEST_SUITE_P(
    BadBakes, BadBakeTest,
    ::testing::Values(
        BadBakeCase{"nothingWalkable", NavMeshArea::NotWalkable, {}, "nothing walkable"},
        BadBakeCase{"tileTooWideForAByte", NavMeshArea::Walkable, WithTileSize(256), "tileSize"},
        BadBakeCase{"zeroCellSize", NavMeshArea::Walkable, WithCellSize(0), "cellSize"},
        BadBakeCase{"cellSizeNotANumber", NavMeshArea::Walkable, WithCellSize(NAN), "cellSize"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavTest, BrokenBoxIsSkippedAndTheRestBakes) {
    GameObject* level = GameObject::Create("Level");
    Ground("Floor", level, -10, 10, 10);
    // The NaN is in the position, so the box has no usable corners. It must not spoil the bake of
    // the floor beside it.
    Box("Broken", level, {NAN, 0, 0}, {2, 2, 2}, NavMeshArea::NotWalkable);
    LogCapture log;
    ASSERT_TRUE(NavMesh::BakeWorld({level}));
    // The fixture limits the console to errors, yet the capture still sees this warning. It must
    // name the object so that the broken box can be found.
    EXPECT_TRUE(log.Contains("Broken", LogLevel::Warning));
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, 1, hit));
}

TEST_F(NavTest, EmptyRootListBakesNothing) {
    // The list has one entry and it is null: the bake passes over it, finds nothing to work on and
    // reports failure.
    EXPECT_FALSE(NavMesh::BakeWorld({nullptr}));
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 100, hit));
}

TEST_F(NavTest, ResetDropsTheWorldBake) {
    GameObject* level = GameObject::Create("Level");
    Ground("Floor", level, -10, 10, 10);
    ASSERT_TRUE(NavMesh::BakeWorld({level}));
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, 1, hit));
    NavMesh::Reset();
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 1, hit));
    // Baking again shows that the system is still usable after NavMesh::Reset, and gives
    // Runtime::Reset a mesh of its own to drop.
    ASSERT_TRUE(NavMesh::BakeWorld({level}));
    Runtime::Reset();
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 1, hit));
}

// ---- The world bake on a worker: the same mesh as a bake in the frame, in use at a fixed point.

TEST_F(NavTest, BackgroundBakeGivesTheSamePathsWithTheObstaclesCutIn) {
    GameObject* level = GameObject::Create("Level");
    Ground("Floor", level, -10, 10, 10);
    Box("Block", level, {0, 1, 0}, {4, 2, 4}, NavMeshArea::NotWalkable);
    const glm::vec3 from{-8, 0, 0}, to{8, 0, 0};
    ASSERT_TRUE(NavMesh::BakeWorld({level}));
    NavMeshPath inFrame;
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, inFrame));
    // The reference mesh is dropped, so the answers below can only come from the background bake.
    NavMesh::Reset();

    // An obstacle already standing when the mesh comes into use is cut before the first answer.
    GameObject* holder = GameObject::Create("Fighter");
    holder->GetTransform().localPosition = {0, 0, 6};
    holder->AddComponent<NavMeshObstacle>()->radius = 1.0f;
    // The 1000 frames never run out because the loop is not stepped. The first query itself has to
    // bring the mesh into use, with the obstacle already cut.
    ASSERT_TRUE(NavMesh::BakeWorldInBackground({level}, 1000));
    NavMeshPath background;
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, background));
    EXPECT_EQ(background.status, NavMeshPathStatus::PathComplete);
    EXPECT_EQ(background.corners, inFrame.corners);
    NavMeshPath past;
    ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 6}, {8, 0, 6}, past));
    EXPECT_GE(Clearance(past.corners, {0, 0, 6}), 1.0f);
}

TEST_F(NavTest, BackgroundBakeComesIntoUseWhenItsFramesRunOut) {
    GameObject* level = GameObject::Create("Level");
    Ground("Floor", level, -10, 10, 10);
    // By default a query may bring the bake into use early, so this test asks none and looks at
    // the system's state directly.
    ASSERT_TRUE(NavMesh::BakeWorldInBackground({level}, 3));
    // Asking again for the same boxes keeps the bake under way.
    ASSERT_TRUE(NavMesh::BakeWorldInBackground({level}, 3));
    Runtime::Step(kFrame);
    Runtime::Step(kFrame);
    // Two of the three frames have passed, so the mesh must still be waiting even if the worker is
    // done; the third step swaps it in. A fixed frame keeps the result independent of the worker's
    // speed.
    EXPECT_TRUE(detail::NavMeshSystem::Instance().pending.has_value());
    Runtime::Step(kFrame);
    EXPECT_FALSE(detail::NavMeshSystem::Instance().pending.has_value());
    EXPECT_NE(detail::NavMeshSystem::Instance().world, nullptr);
}

// Used only after its frames: queries before then find nothing and leave the worker alone.
TEST_F(NavTest, BackgroundBakeForItsFramesOnlyAnswersNothingUntilThen) {
    GameObject* level = GameObject::Create("Level");
    Ground("Floor", level, -10, 10, 10);
    GameObject* holder = GameObject::Create("Fighter");
    holder->GetTransform().localPosition = {0, 0, 0};
    holder->AddComponent<NavMeshObstacle>()->radius = 1.0f;
    ASSERT_TRUE(NavMesh::BakeWorldInBackground({level}, 3, {}, NavMeshBakeUse::AfterFrames));
    NavMeshPath path;
    NavMeshHit hit;
    // Before each of the first two steps, both kinds of query must fail and leave the bake
    // pending. The third step, after the loop, makes the mesh answer.
    for (int frame = 0; frame < 2; frame++) {
        EXPECT_FALSE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, path));
        EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 6}, 1, hit));
        EXPECT_TRUE(detail::NavMeshSystem::Instance().pending.has_value());
        Runtime::Step(kFrame);
    }
    Runtime::Step(kFrame);
    // No further step is taken before this query, so the hole has to be cut in the same step that
    // brings the mesh into use.
    ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_GE(Clearance(path.corners, {0, 0, 0}), 1.0f) << "the obstacle standing there is cut in";
}

TEST_F(NavTest, BackgroundBakeRefusesWhatCannotBakeAndResetWaitsForIt) {
    GameObject* level = GameObject::Create("Level");
    Ground("Floor", level, -10, 10, 10);
    NavMeshBuildSettings broken;
    broken.cellSize = -1;
    // Settings and roots are checked at the call, so the caller learns of the refusal at once and
    // not when the frames run out.
    EXPECT_FALSE(NavMesh::BakeWorldInBackground({level}, 10, broken));
    EXPECT_FALSE(NavMesh::BakeWorldInBackground({nullptr}, 10));
    ASSERT_TRUE(NavMesh::BakeWorldInBackground({level}, 10));
    Runtime::Reset();
    NavMeshHit hit;
    // With the default use, a query would bring a pending bake into service. Finding nothing shows
    // that the reset discarded the bake as well.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 1, hit));
}

}  // namespace
