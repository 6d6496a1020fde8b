/*
 * Checks layer masks and the ray, sphere cast and overlap queries against a fixed row of shapes.
 * LayerNames and a few plain tests cover names and masks; the rest use Lane, whose SetUp places
 * the shapes at known x positions, so expected distances follow by subtraction. The parameterized
 * tests send one query through several overloads and expect them to agree. Result lists are
 * compared by object name and in order: by distance for casts, by creation for overlaps, so the
 * order in which Lane creates its shapes matters.
 */
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/Debug.h"
#include "engine/physics/PhysicsFixture.h"

using namespace engine;
using namespace physics_test;

namespace {

// --- layer names and masks -----------------------------------------------------------------------

struct NameCase {
    const char* label;
    const char* name;
    // -1 where the name is not known.
    int layer;
};

void PrintTo(const NameCase& c, std::ostream* out) {
    *out << c.label;
}

class LayerNames : public PhysicsTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(LayerNames, ResolveToTheirIndex) {
    EXPECT_EQ(LayerMask::NameToLayer(GetParam().name), GetParam().layer);
}

// The label becomes part of the test name, so it has to be unique within the suite and hold only
// letters, digits and underscores. That is why it is kept apart from the layer name, which may
// contain spaces or be empty.
INSTANTIATE_TEST_SUITE_P(Physics, LayerNames,
                         ::testing::Values(NameCase{"Default", "Default", 0},
                                           NameCase{"IgnoreRaycast", "Ignore Raycast", 2},
                                           NameCase{"Registered", "Ground", GroundLayer},
                                           NameCase{"RegisteredLast", "EnemyFighter", EnemyLayer},
                                           NameCase{"Unknown", "Water", -1}, NameCase{"Empty", "", -1}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsTest, GetMaskCombinesNamedLayersAndSkipsUnknownOnes) {
    EXPECT_EQ(LayerMask::GetMask({"Ground", "EnemyFighter"}).value, Bit(GroundLayer) | Bit(EnemyLayer));
    EXPECT_EQ(LayerMask::GetMask(std::vector<std::string>{"PlayerFighter"}).value, Bit(PlayerLayer));
    LogCapture log;
    // The unknown name adds no bit and costs a warning, while the known one still counts.
    EXPECT_EQ(LayerMask::GetMask({"Ground", "Lava"}).value, Bit(GroundLayer));
    EXPECT_TRUE(log.Contains("Lava", LogLevel::Warning));
    EXPECT_EQ(LayerMask::LayerToName(GroundLayer), "Ground");
    // A number that is no layer gives an empty name.
    EXPECT_EQ(LayerMask::LayerToName(40), "");
}

TEST_F(PhysicsTest, DefaultCastMaskIsEveryLayerButIgnoreRaycast) {
    // Layer 2 is the built-in Ignore Raycast layer, which casts skip unless their mask asks for
    // it.
    LayerMask mask = Physics::DefaultRaycastLayers;
    for (int layer = 0; layer < Physics::LayerCount; layer++)
        EXPECT_EQ(mask.Contains(layer), layer != 2) << layer;
    // Numbers outside 0 to 31 are never contained, although the mask has nearly all its bits set.
    EXPECT_FALSE(mask.Contains(32));
    EXPECT_FALSE(mask.Contains(-1));
}

TEST_F(PhysicsTest, LayerNamesAreCheckedAndResetWithTheRuntime) {
    LogCapture log;
    Physics::SetLayerName(32, "Beyond");
    EXPECT_TRUE(log.Contains("outside 0..31", LogLevel::Error));
    EXPECT_EQ(LayerMask::NameToLayer("Beyond"), -1);
    // An empty name takes the registration away.
    Physics::SetLayerName(GroundLayer, "");
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), -1);
    // Named again on purpose: otherwise the check after Reset would pass even if Reset kept the
    // names.
    Physics::SetLayerName(GroundLayer, "Ground");
    Physics::IgnoreLayerCollision(PlayerLayer, EnemyLayer);
    Runtime::Reset();
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), -1);
    // Reset drops the registered names but keeps the built-in ones.
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(PlayerLayer, EnemyLayer));
}

// --- a lane of shapes along +x at height 1 -------------------------------------------------------

class Lane : public PhysicsTest {
protected:
    // Objects are created in the order that the overlap cases list them in. The floor's top is at
    // y = 0, so a ray at height 1 runs along it without touching, and so does a sphere of radius
    // 0.5.
    void SetUp() override {
        PhysicsTest::SetUp();
        floor = Box("Floor", {0, -0.5f, 0}, {100, 1, 100}, GroundLayer);
        wall = Box("Wall", {5.5f, 1, 0}, {1, 2, 2}, ObstacleLayer);                     // face at x = 5
        enemy = Sphere("Enemy", {10, 1, 0}, 0.5f, EnemyLayer);                          // surface at x = 9.5
        player = Capsule("Player", {15, 1, 0}, 0.5f, 2, PlayerLayer);                   // surface at x = 14.5
        hidden = Box("Hidden", {20.5f, 1, 0}, {1, 2, 2}, Physics::IgnoreRaycastLayer);  // face at x = 20
        // A box turned 45 degrees: its bounding box reaches corners that the box does not.
        diamond = Box("Diamond", {30, 1, 0}, {2, 2, 2}, ObstacleLayer);
        // The half diagonal of the 2 x 2 face is the square root of 2, so the edge facing the
        // origin is at x = 30 - 1.414 = 28.586.
        diamond->GetTransform().SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
    }

    // Reads the collider of each hit, so the list may only contain real hits.
    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> names;
        for (const RaycastHit& hit : hits) names.push_back(hit.collider->Owner().Name());
        return names;
    }
    static std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> names;
        for (const Collider* collider : colliders) names.push_back(collider->Owner().Name());
        return names;
    }

    // At x = 0, so for a ray going east the distance of a hit equals its x.
    const glm::vec3 origin{0, 1, 0};
    const glm::vec3 east{1, 0, 0};
    BoxCollider* floor = nullptr;
    BoxCollider* wall = nullptr;
    SphereCollider* enemy = nullptr;
    CapsuleCollider* player = nullptr;
    BoxCollider* hidden = nullptr;
    BoxCollider* diamond = nullptr;
};

struct RayCase {
    const char* label;
    std::uint32_t mask;
    float maxDistance;
    const char* hitName;  // nullptr: no hit
    float hitX;
};

void PrintTo(const RayCase& c, std::ostream* out) {
    *out << c.label;
}

class LaneRaycast : public Lane, public ::testing::WithParamInterface<RayCase> {};

// Runs one query through three overloads. They must agree on whether there is a hit, and the two
// that fill a RaycastHit must also agree on the collider.
TEST_P(LaneRaycast, FindsTheNearestColliderOfTheMask) {
    const RayCase& c = GetParam();
    RaycastHit hit;
    // The direction is three units long on purpose: distances and maxDistance must still be in
    // world units, so Raycast has to normalize it.
    bool found = Physics::Raycast(origin, east * 3.0f, hit, c.maxDistance, c.mask);
    EXPECT_EQ(Physics::Raycast(origin, east, c.maxDistance, c.mask), found);
    RaycastHit rayHit;
    EXPECT_EQ(Physics::Raycast(Ray{origin, east}, rayHit, c.maxDistance, c.mask), found);
    EXPECT_EQ(rayHit.collider, hit.collider);
    if (!c.hitName) {
        EXPECT_FALSE(found);
        // Nothing was hit, so there is no collider to look at below.
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.collider->Owner().Name(), c.hitName);
    EXPECT_EQ(hit.GetTransform(), &hit.collider->GetTransform());
    EXPECT_TRUE(Near(hit.point, {c.hitX, 1, 0}));
    // The ray goes along +x and meets a face or a round surface head-on, so the normal points
    // straight back.
    EXPECT_TRUE(Near(hit.normal, {-1, 0, 0}));
    EXPECT_NEAR(hit.distance, c.hitX, 1e-3f);
}

// The case that removes the obstacle, enemy and player layers leaves only the hidden box in the
// ray's path, so a hit there could only come from the Ignore Raycast layer. The short ray ends at
// 4.9, just before the wall at 5.
INSTANTIATE_TEST_SUITE_P(
    Physics, LaneRaycast,
    ::testing::Values(
        RayCase{"DefaultMaskMeetsTheWall", Physics::DefaultRaycastLayers, Physics::Infinity, "Wall", 5},
        RayCase{"EnemyMaskPassesTheWall", 1u << EnemyLayer, Physics::Infinity, "Enemy", 9.5f},
        RayCase{"PlayerMaskReachesTheCapsule", 1u << PlayerLayer, 1000, "Player", 14.5f},
        RayCase{"IgnoreRaycastOnlyWhenAsked", 1u << Physics::IgnoreRaycastLayer, 1000, "Hidden", 20},
        RayCase{"DefaultMaskNeverSeesIgnoreRaycast",
                Physics::DefaultRaycastLayers &
                    ~((1u << ObstacleLayer) | (1u << EnemyLayer) | (1u << PlayerLayer)),
                Physics::Infinity, nullptr, 0},
        RayCase{"ShortRayFallsShort", Physics::DefaultRaycastLayers, 4.9f, nullptr, 0},
        RayCase{"EmptyMaskSeesNothing", 0, Physics::Infinity, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(Lane, RaycastAllListsEveryHitNearestFirst) {
    std::vector<RaycastHit> hits = Physics::RaycastAll(origin, east);
    // The hidden box lies between player and diamond, but the default mask leaves it out.
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Wall", "Enemy", "Player", "Diamond"}));
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_NEAR(hits[0].distance, 5, 1e-3f);
    EXPECT_NEAR(hits[1].distance, 9.5f, 1e-3f);
    EXPECT_NEAR(hits[2].distance, 14.5f, 1e-3f);
    EXPECT_NEAR(hits[3].distance, 30 - std::sqrt(2.0f), 1e-3f);

    // Filled beforehand to show that the call replaces the contents: the 7 old entries go and 4
    // hits remain.
    std::vector<RaycastHit> reused(7);
    // All layers bring in the hidden box at 20, and the limit of 25 keeps out the diamond at 28.6.
    EXPECT_EQ(Physics::RaycastAll(origin, east, reused, 25, Physics::AllLayers), 4);
    EXPECT_EQ(Names(reused), (std::vector<std::string>{"Wall", "Enemy", "Player", "Hidden"}));
}

TEST_F(Lane, RaycastDoesNotSeeTheColliderItStartsIn) {
    // A probe cast from inside a body passes through that body.
    RaycastHit hit;
    // Starts at the wall's centre. The wall is passed over and the next collider, the enemy at
    // 9.5, is the hit.
    ASSERT_TRUE(Physics::Raycast({5.5f, 1, 0}, east, hit));
    EXPECT_EQ(hit.collider, enemy);
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {0, -1, 0}, hit, 10));
    EXPECT_EQ(hit.collider, floor);
    EXPECT_TRUE(Near(hit.point, {0, 0, 0}));
    EXPECT_TRUE(Near(hit.normal, {0, 1, 0}));
}

TEST_F(Lane, SphereCastReportsTheNearestHitWhereTheSphereTouches) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(origin, 0.5f, east, hit));
    EXPECT_EQ(hit.collider, wall);
    // The distance is how far the sphere's centre travels: the surface at 5 less the radius 0.5.
    // The hit point is on the surface, not at the centre.
    EXPECT_NEAR(hit.distance, 4.5f, 2e-3f);
    EXPECT_NEAR(hit.point.x, 5, 2e-3f);
    EXPECT_TRUE(Near(hit.normal, {-1, 0, 0}, 2e-3f));

    ASSERT_TRUE(Physics::SphereCast(origin, 0.5f, east, hit, Physics::Infinity, Bit(EnemyLayer)));
    EXPECT_EQ(hit.collider, enemy);
    // With the wall masked out, the enemy's surface at 9.5 less 0.5 gives 9.
    EXPECT_NEAR(hit.distance, 9, 2e-3f);
    EXPECT_TRUE(Near(hit.point, {9.5f, 1, 0}, 2e-3f));
    // A limit of 4.4 ends just before the contact at 4.5.
    EXPECT_FALSE(Physics::SphereCast(origin, 0.5f, east, 4.4f));
}

TEST_F(Lane, SphereCastAllSortsEveryHitByDistance) {
    // The limit of 20 lets the sphere reach x = 20.5, well short of the diamond.
    std::vector<RaycastHit> hits = Physics::SphereCastAll(origin, 0.5f, east, 20);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Wall", "Enemy", "Player"}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_NEAR(hits[0].distance, 4.5f, 2e-3f);
    EXPECT_NEAR(hits[1].distance, 9, 2e-3f);
    EXPECT_NEAR(hits[2].distance, 14, 2e-3f);
    // A sphere large enough to graze the floor meets it first, at the start.
    hits = Physics::SphereCastAll(origin, 1.2f, east, 20, Bit(GroundLayer) | Bit(ObstacleLayer));
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Floor", "Wall"}));
    // Starting in the wall: the wall at 0, then what lies ahead.
    hits = Physics::SphereCastAll({4.8f, 1, 0}, 0.5f, east, 20);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Wall", "Enemy", "Player"}));
    ASSERT_EQ(hits.size(), 3u);
    // Unlike a ray, a sphere cast reports what it starts in, with a distance of exactly 0.
    EXPECT_EQ(hits[0].distance, 0);
    // From 4.8 the centre has 9.5 - 0.5 - 4.8 = 4.2 left to the enemy.
    EXPECT_NEAR(hits[1].distance, 4.2f, 2e-3f);
}

struct StartCase {
    const char* label;
    glm::vec3 origin;
    float radius;
    glm::vec3 point;   // expected hit point
    glm::vec3 normal;  // expected hit normal
};

void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.label;
}

class SphereCastStart : public Lane, public ::testing::WithParamInterface<StartCase> {};

// The bullets glide to the hit point: a start hit must give a real place, never the world origin.
TEST_P(SphereCastStart, StartingInsideReportsARealPointAtDistanceZero) {
    const StartCase& c = GetParam();
    RaycastHit hit;
    // Only obstacles are asked for, and a range of 10 keeps the diamond out of reach, so the wall
    // is the one possible result.
    ASSERT_TRUE(Physics::SphereCast(c.origin, c.radius, east, hit, 10, Bit(ObstacleLayer)));
    EXPECT_EQ(hit.collider, wall);
    EXPECT_EQ(hit.distance, 0);
    EXPECT_TRUE(Near(hit.point, c.point));
    EXPECT_TRUE(Near(hit.normal, c.normal));

    // The start hit comes first and only once.
    std::vector<RaycastHit> all = Physics::SphereCastAll(c.origin, c.radius, east, 10, Bit(ObstacleLayer));
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].collider, wall);
    EXPECT_EQ(all[0].distance, 0);
    EXPECT_TRUE(Near(all[0].point, c.point));
}

// With the centre inside the wall, the point is the centre itself and the normal faces against the
// cast. With the centre outside, the point is the nearest one on the wall and the normal leads
// from there to the centre. The last case only touches: 2.25 - 0.25 = 2 is just the wall's top,
// and that already counts as a start hit.
INSTANTIATE_TEST_SUITE_P(
    Physics, SphereCastStart,
    ::testing::Values(StartCase{"CentreInside", {5.5f, 1, 0}, 0.3f, {5.5f, 1, 0}, {-1, 0, 0}},
                      StartCase{"CentreOutsideSphereOverlapping", {4.8f, 1, 0}, 0.5f, {5, 1, 0}, {-1, 0, 0}},
                      StartCase{"TouchingAbove", {5.5f, 2.25f, 0}, 0.25f, {5.5f, 2, 0}, {0, 1, 0}}),
    [](const auto& info) { return std::string(info.param.label); });

struct OverlapCase {
    const char* label;
    glm::vec3 center;
    float radius;
    std::uint32_t mask;
    std::vector<std::string> names;  // in creation order
};

void PrintTo(const OverlapCase& c, std::ostream* out) {
    *out << c.label;
}

class LaneOverlap : public Lane, public ::testing::WithParamInterface<OverlapCase> {};

// Asks the same question three ways: as a returned list, into a list that is passed in, and as yes
// or no.
TEST_P(LaneOverlap, FindsTheCollidersTouchingTheSphere) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(Names(Physics::OverlapSphere(c.center, c.radius, c.mask)), c.names);
    // Starts with three wrong entries, so a call that appended to the list or left old ones in it
    // would fail.
    std::vector<Collider*> reused{wall, wall, wall};
    EXPECT_EQ(Physics::OverlapSphere(c.center, c.radius, reused, c.mask), static_cast<int>(c.names.size()));
    EXPECT_EQ(Names(reused), c.names);
    EXPECT_EQ(Physics::CheckSphere(c.center, c.radius, c.mask), !c.names.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Physics, LaneOverlap,
    ::testing::Values(
        OverlapCase{"FloorAndWall", {4.5f, 0.4f, 0}, 0.6f, Physics::AllLayers, {"Floor", "Wall"}},
        OverlapCase{"MaskKeepsTheWall", {4.5f, 0.4f, 0}, 0.6f, 1u << ObstacleLayer, {"Wall"}},
        OverlapCase{"NamedLayersSplit",
                    {12.5f, 1, 0},
                    2.6f,
                    (1u << EnemyLayer) | (1u << PlayerLayer),
                    {"Enemy", "Player"}},
        OverlapCase{"JustOutOfReach", {4.5f, 1.5f, 0}, 0.45f, 1u << ObstacleLayer, {}},
        OverlapCase{"TouchingCounts", {4.5f, 1, 0}, 0.5f, 1u << ObstacleLayer, {"Wall"}},
        OverlapCase{"InsideCounts", {10, 1, 0}, 0.01f, 1u << EnemyLayer, {"Enemy"}},
        OverlapCase{"IgnoreRaycastByExplicitMask", {20.5f, 1, 0}, 0.1f, Physics::AllLayers, {"Hidden"}},
        OverlapCase{"IgnoreRaycastNotInDefaultMask", {20.5f, 1, 0}, 0.1f, Physics::DefaultRaycastLayers, {}},
        OverlapCase{"TurnedBoxMissedNearItsBoundsCorner", {30.9f, 1, 0.9f}, 0.2f, 1u << ObstacleLayer, {}},
        OverlapCase{"TurnedBoxTouchedNearItsFace", {30.9f, 1, 0.9f}, 0.3f, 1u << ObstacleLayer, {"Diamond"}},
        OverlapCase{"WiderThanTheWholeLane",
                    {15, 1, 0},
                    1000,
                    Physics::AllLayers,
                    {"Floor", "Wall", "Enemy", "Player", "Hidden", "Diamond"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(Lane, TriggersAreSeenUnlessTheQueryIgnoresThem) {
    // A trigger on the default layer, off to the side of the lane. Its near surface is at z = -9,
    // so the casts from z = -5 meet nothing else.
    Sphere("Zone", {0, 1, -10}, 1, 0, true);
    const glm::vec3 south{0, 0, -1};
    EXPECT_TRUE(Physics::Raycast({0, 1, -5}, south));
    // Same ray and same mask as the default; only the trigger setting differs, so that alone has
    // to remove the hit.
    EXPECT_FALSE(Physics::Raycast({0, 1, -5}, south, Physics::Infinity, Physics::DefaultRaycastLayers,
                                  QueryTriggerInteraction::Ignore));
    EXPECT_EQ(Physics::SphereCastAll({0, 1, -5}, 0.5f, south).size(), 1u);
    EXPECT_TRUE(Physics::SphereCastAll({0, 1, -5}, 0.5f, south, 20, Physics::DefaultRaycastLayers,
                                       QueryTriggerInteraction::Ignore)
                    .empty());
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 1, -10}, 0.5f)), (std::vector<std::string>{"Zone"}));
    EXPECT_FALSE(
        Physics::CheckSphere({0, 1, -10}, 0.5f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
}

// Zero directions, negative lengths or radii and NaN values count as no result, not as an error: a
// bool query returns false and a list comes back empty.
TEST_F(Lane, UnusableQueriesFindNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(origin, {0, 0, 0}, hit));
    EXPECT_FALSE(Physics::Raycast({nan, 1, 0}, east, hit));
    EXPECT_FALSE(Physics::Raycast(origin, east, hit, -1));
    EXPECT_FALSE(Physics::Raycast(origin, east, hit, nan));
    EXPECT_FALSE(Physics::SphereCast(origin, -0.5f, east, hit));
    EXPECT_FALSE(Physics::SphereCast(origin, nan, east, hit));
    // Radius 1 at this place would touch the wall 0.5 away, so the empty result comes from the
    // sign alone.
    EXPECT_TRUE(Physics::OverlapSphere({4.5f, 1, 0}, -1).empty());
    EXPECT_FALSE(Physics::CheckSphere({nan, 0, 0}, 1));
    // A sphere of radius 0 is a ray that reports what it starts in.
    ASSERT_TRUE(Physics::SphereCast(origin, 0, east, hit));
    EXPECT_EQ(hit.collider, wall);
    // The start is inside the wall. A ray from there passes on to the enemy, but the sphere cast
    // reports the wall at distance 0, so the two cannot replace each other.
    ASSERT_TRUE(Physics::SphereCast({5.5f, 1, 0}, 0, east, hit));
    EXPECT_EQ(hit.collider, wall);
    EXPECT_EQ(hit.distance, 0);
}

}  // namespace
