/*
 * Checks that physics queries see a collider as its object is now: its pose, scale, layer, and
 * whether it is enabled and active. The tests change an object and then query, mostly without a
 * Runtime::Step between, so they depend on transforms being synced by the query itself; one test
 * turns that off and syncs by hand. PhysicsTest resets the runtime around each test, so the scenes
 * are small and hold only what the test creates. The parameterized tests keep the change itself in
 * the case, as a function, and share one body.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/Debug.h"
#include "engine/physics/PhysicsFixture.h"

using namespace engine;
using namespace physics_test;

namespace {

// --- colliders follow their object ---------------------------------------------------------------

// A thin plank along x at the origin, probed at once after each change, with no step between.
struct FollowCase {
    const char* label;
    // Applied to the plank's own transform; a case that needs parents creates them inside this
    // function.
    std::function<void(Transform&)> change;
    glm::vec3 probe;     // a point the plank covers only after the change
    glm::vec3 oldProbe;  // a point it covers only before
};

// GoogleTest finds this by argument lookup and prints the label for a failing case instead of the
// raw bytes of the struct.
void PrintTo(const FollowCase& c, std::ostream* out) {
    *out << c.label;
}

class ColliderFollows : public PhysicsTest, public ::testing::WithParamInterface<FollowCase> {};

// Both probes are checked before and after the change, so a collider that grew to cover both
// places, or one left behind at the old place, fails as well. The ray is a second kind of query on
// the same state.
TEST_P(ColliderFollows, QueriesSeeTheChangeAtOnce) {
    const FollowCase& c = GetParam();
    // The plank reaches x = -2 to 2 and only 0.1 up, down and sideways, so a probe at x = 1.5 is
    // well inside and one at z = 1.5 is well outside.
    BoxCollider* plank = Box("Plank", {0, 0, 0}, {4, 0.2f, 0.2f}, ObstacleLayer);
    ASSERT_TRUE(Physics::CheckSphere(c.oldProbe, 0.05f));
    ASSERT_FALSE(Physics::CheckSphere(c.probe, 0.05f));
    c.change(plank->GetTransform());
    EXPECT_TRUE(Physics::CheckSphere(c.probe, 0.05f));
    EXPECT_FALSE(Physics::CheckSphere(c.oldProbe, 0.05f));
    RaycastHit hit;
    // Starts 5 above the probe, which is outside the plank in all cases; a ray does not report a
    // collider that it starts in.
    ASSERT_TRUE(Physics::Raycast(c.probe + glm::vec3(0, 5, 0), {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, plank);
}

INSTANTIATE_TEST_SUITE_P(Physics, ColliderFollows,
                         ::testing::Values(FollowCase{"Moved",
                                                      [](Transform& t) {
                                                          t.SetPosition({0, 0, 10});
                                                      },
                                                      {1.5f, 0, 10},
                                                      {1.5f, 0, 0}},
                                           FollowCase{"MovedByField",
                                                      [](Transform& t) {
                                                          // Writes the field directly, with no setter call
                                                          // that could announce the change.
                                                          t.localPosition = {0, 3, 0};
                                                      },
                                                      {0, 3, 0},
                                                      {0, 0, 0}},
                                           FollowCase{"Rotated",
                                                      [](Transform& t) {
                                                          // A quarter turn about y lays the plank along z, so
                                                          // it covers z = 1.5 and no longer x = 1.5.
                                                          t.SetRotation(glm::angleAxis(glm::radians(90.0f),
                                                                                       glm::vec3(0, 1, 0)));
                                                      },
                                                      {0, 0, 1.5f},
                                                      {1.5f, 0, 0}},
                                           FollowCase{"Scaled",
                                                      [](Transform& t) {
                                                          // Size 4 x 0.5 = 2 ends the plank at x = 1, short of
                                                          // the old probe at 1.5; height 0.2 x 20 = 4 lifts
                                                          // its top to y = 2, over the new probe at 1.5.
                                                          t.localScale = {0.5f, 20, 1};
                                                      },
                                                      {0, 1.5f, 0},
                                                      {1.5f, 0, 0}},
                                           FollowCase{"ParentMoved",
                                                      [](Transform& t) {
                                                          GameObject* parent = GameObject::Create("Parent");
                                                          t.SetParent(&parent->GetTransform());
                                                          // The plank's local pose stays as it is; only its
                                                          // world place moves, to x = 18 to 22.
                                                          parent->GetTransform().SetPosition({20, 0, 0});
                                                      },
                                                      {21.5f, 0, 0},
                                                      {1.5f, 0, 0}},
                                           FollowCase{"FarAncestorMoved",
                                                      [](Transform& t) {
                                                          Transform* at = &t;
                                                          // Each turn puts a new parent above the last one.
                                                          // After four turns `at` is the topmost ancestor,
                                                          // four levels above the plank.
                                                          for (int i = 0; i < 4; i++) {
                                                              GameObject* up = GameObject::Create("Up");
                                                              at->SetParent(&up->GetTransform());
                                                              at = &up->GetTransform();
                                                          }
                                                          // Without this sync the first query after the change
                                                          // would meet the whole chain as new, and the case
                                                          // would not show that a later move far up is
                                                          // noticed.
                                                          Physics::SyncTransforms();  // seen in its chain
                                                          at->localPosition = {0, 0, -20};
                                                      },
                                                      {1.5f, 0, -20},
                                                      {1.5f, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.label); });

// World size comes from the description times the object's scale, and later setter calls count at
// once. The probes have radius 0.01, so they test the surface closely from both sides.
TEST_F(PhysicsTest, ScaleAndCentreShapeTheCollider) {
    GameObject* ball = Object("Ball", {0, 0, 0}, 0);
    ball->GetTransform().localScale = {1, 3, 2};  // a sphere scales by its largest axis
    // Radius 0.5 x 3 = 1.5, so the top is at y = 1.5: the probe at 1.45 is inside and the one at
    // 1.6 is clear.
    ball->AddComponent<SphereCollider>(SphereColliderDesc{.center = {1, 0, 0}, .radius = 0.5f});
    EXPECT_TRUE(Physics::CheckSphere({1, 1.45f, 0}, 0.01f));
    EXPECT_FALSE(Physics::CheckSphere({1, 1.6f, 0}, 0.01f));
    GameObject* pill = Object("Pill", {10, 0, 0}, 0);
    pill->GetTransform().localScale = {2, 2, 1};
    auto* capsule = pill->AddComponent<CapsuleCollider>(CapsuleColliderDesc{.radius = 0.25f, .height = 2});
    EXPECT_TRUE(Physics::CheckSphere({10, 1.95f, 0}, 0.01f));  // height 2 x 2
    EXPECT_TRUE(Physics::CheckSphere({10.45f, 0, 0}, 0.01f));  // radius 0.25 x 2
    EXPECT_FALSE(Physics::CheckSphere({10.55f, 0, 0}, 0.01f));
    // The setter takes the unscaled radius: 0.5 x 2 = 1 in the world, which now covers x = 10.95.
    capsule->SetRadius(0.5f);
    EXPECT_TRUE(Physics::CheckSphere({10.95f, 0, 0}, 0.01f));
    auto* box = Box("Crate", {20, 0, 0}, {1, 1, 1});
    box->SetSize({4, 1, 1});
    // The centre is an offset from the object: the box now spans x = 18 to 22 and y = 1.5 to 2.5,
    // and leaves the object's own position empty.
    box->SetCenter({0, 2, 0});
    EXPECT_TRUE(Physics::CheckSphere({21.9f, 2, 0}, 0.01f));
    EXPECT_FALSE(Physics::CheckSphere({20, 0, 0}, 0.01f));
}

TEST_F(PhysicsTest, ALayerChangeCountsAtOnce) {
    SphereCollider* ball = Sphere("Ball", {0, 0, 0}, 1, PlayerLayer);
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 0.1f, Bit(PlayerLayer)));
    // A plain field write, so the next query has to notice the changed layer by itself.
    ball->Owner().layer = EnemyLayer;
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.1f, Bit(PlayerLayer)));
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 0.1f, Bit(EnemyLayer)));
    ball->Owner().layer = 99;  // out of range: counts as the default layer
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 0.1f, Bit(Physics::DefaultLayer)));
}

// --- a collider counts only while enabled and active ---------------------------------------------

struct PresenceCase {
    const char* label;
    // Both functions get the object and its parent; a case uses the one it switches.
    std::function<void(GameObject& object, GameObject& parent)> off;
    std::function<void(GameObject& object, GameObject& parent)> on;
};

void PrintTo(const PresenceCase& c, std::ostream* out) {
    *out << c.label;
}

class ColliderPresence : public PhysicsTest, public ::testing::WithParamInterface<PresenceCase> {};

// Takes the collider out, runs a frame, and puts it back. The step in the middle proves that a
// frame does not bring a switched-off collider back.
TEST_P(ColliderPresence, StopsCountingAndComesBack) {
    GameObject* parent = Object("Squad", {0, 0, 0}, 0);
    GameObject* fighter = Object("Fighter", {0, 0, 0}, PlayerLayer, parent);
    fighter->AddComponent<CapsuleCollider>();
    // Asks an overlap, a ray and a sphere cast, so that no kind of query can lag behind the
    // others. The overlap must give exactly one result, which also catches a collider that was
    // added twice on its return.
    auto found = [] {
        return Physics::OverlapSphere({0, 0, 0}, 0.1f, Bit(PlayerLayer)).size() == 1 &&
               Physics::Raycast({0, 5, 0}, {0, -1, 0}) &&
               !Physics::SphereCastAll({0, 5, 0}, 0.2f, {0, -1, 0}).empty();
    };
    ASSERT_TRUE(found());
    GetParam().off(*fighter, *parent);
    // The fighter is the only collider in the scene, so even a query on all layers has to come
    // back empty.
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.1f, Physics::AllLayers));
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
    Runtime::Step(0.02f);
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.1f, Physics::AllLayers));
    GetParam().on(*fighter, *parent);
    EXPECT_TRUE(found());
}

INSTANTIATE_TEST_SUITE_P(
    Physics, ColliderPresence,
    ::testing::Values(
        PresenceCase{"Deactivated", [](GameObject& o, GameObject&) { o.SetActive(false); },
                     [](GameObject& o, GameObject&) { o.SetActive(true); }},
        PresenceCase{"ParentDeactivated", [](GameObject&, GameObject& p) { p.SetActive(false); },
                     [](GameObject&, GameObject& p) { p.SetActive(true); }},
        PresenceCase{"Disabled",
                     [](GameObject& o, GameObject&) { o.GetComponent<Collider>()->SetEnabled(false); },
                     [](GameObject& o, GameObject&) { o.GetComponent<Collider>()->SetEnabled(true); }}),
    [](const auto& info) { return std::string(info.param.label); });

// The move happens while the ball takes no part in physics. On its return it must be found at x =
// 7 and must not leave anything at the place where it was last active.
TEST_F(PhysicsTest, MovedWhileInactiveCountsWhereItIsOnReturn) {
    SphereCollider* ball = Sphere("Ball", {0, 0, 0}, 0.5f);
    ball->Owner().SetActive(false);
    ball->GetTransform().SetPosition({7, 0, 0});
    ball->Owner().SetActive(true);
    EXPECT_TRUE(Physics::CheckSphere({7, 0, 0}, 0.1f));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.1f));
}

TEST_F(PhysicsTest, CollidersOfInactiveObjectsJoinWhenActivated) {
    GameObject* pooled = Object("Pooled", {3, 0, 0}, 0);
    pooled->SetActive(false);
    // Added while the object is already inactive, so the collider has to wait for the activation
    // before it counts.
    pooled->AddComponent<SphereCollider>();
    EXPECT_FALSE(Physics::CheckSphere({3, 0, 0}, 0.1f));
    pooled->SetActive(true);
    EXPECT_TRUE(Physics::CheckSphere({3, 0, 0}, 0.1f));
}

TEST_F(PhysicsTest, DestroyedObjectsLeaveTheWorld) {
    SphereCollider* ball = Sphere("Ball", {0, 0, 0}, 0.5f);
    Sphere("Other", {5, 0, 0}, 0.5f);
    Destroy(&ball->Owner());
    // The queries come after a step, so the test asks only that the ball is gone once a frame has
    // run. The other ball must stay.
    Runtime::Step(0.02f);
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.1f));
    EXPECT_TRUE(Physics::CheckSphere({5, 0, 0}, 0.1f));
}

// With automatic syncing off, queries answer from the last synced poses. Two things bring them up
// to date here: an explicit SyncTransforms and a Runtime::Step.
TEST_F(PhysicsTest, TransformsPickedUpLaterWhenAutoSyncIsOff) {
    Physics::SetAutoSyncTransforms(false);
    SphereCollider* ball = Sphere("Ball", {0, 0, 0}, 0.5f);
    ball->GetTransform().SetPosition({5, 0, 0});
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 0.1f));  // not yet seen
    Physics::SyncTransforms();
    EXPECT_TRUE(Physics::CheckSphere({5, 0, 0}, 0.1f));
    ball->GetTransform().SetPosition({9, 0, 0});
    Runtime::Step(0.02f);
    EXPECT_TRUE(Physics::CheckSphere({9, 0, 0}, 0.1f));
    // The setting is shared by the whole runtime. Reset turns it on again, and the tests that
    // query right after a change rely on that.
    Runtime::Reset();
    EXPECT_TRUE(Physics::AutoSyncTransforms());
}

TEST_F(PhysicsTest, ABrokenPoseTakesOnlyThatColliderOut) {
    SphereCollider* ball = Sphere("Ball", {0, 0, 0}, 0.5f);
    Sphere("Other", {5, 0, 0}, 0.5f);
    // A NaN position cannot be placed in the world. The ball has to drop out alone, without
    // spoiling queries that concern the other one.
    ball->GetTransform().SetPosition({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    EXPECT_TRUE(Physics::CheckSphere({5, 0, 0}, 0.1f));
    EXPECT_TRUE(Physics::Raycast({5, 5, 0}, {0, -1, 0}));
    // Radius 100 reaches both balls, so the count tells how many take part: 1 while the pose is
    // broken, 2 after it is repaired.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 100).size(), 1u);
    ball->GetTransform().SetPosition({0, 0, 0});
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 100).size(), 2u);
}

TEST_F(PhysicsTest, BadSizesBecomeZeroWithAWarning) {
    // Must exist before the component is added, as the warning is logged while the collider is
    // being made.
    LogCapture log;
    auto* ball = Object("Ball", {0, 0, 0}, 0)->AddComponent<SphereCollider>(SphereColliderDesc{.radius = -2});
    EXPECT_EQ(ball->Radius(), 0);
    EXPECT_TRUE(log.Contains("radius", LogLevel::Warning));
    // A sphere of radius 0 still counts as a point: a probe on it finds it, while one 0.1 away
    // with a reach of 0.01 does not.
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 0.01f));
    EXPECT_FALSE(Physics::CheckSphere({0, 0.1f, 0}, 0.01f));
}

}  // namespace
