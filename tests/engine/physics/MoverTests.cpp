/*
 * Drives CharacterController through walls, slopes, falls, other movers and changed transforms,
 * and compares where it ends with distances worked out from speed and frame count. Most tests let
 * a Walker call Move once per Runtime::Step; the others call Move themselves, where the effect of
 * a single call matters. Mover sets up a floor and a wall that the tests share, and a test that
 * needs a free path starts at a z beyond the wall's end. At speed 3 and frames of 0.02 a Walker
 * covers 0.06 per frame, which the expected positions build on.
 */
#include <ostream>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Behaviour.h"
#include "engine/Time.h"
#include "engine/physics/PhysicsFixture.h"

using namespace engine;
using namespace physics_test;

namespace {

// Walks the way the battle's fighters do: along a heading, falling by 1 per second of air time,
// both scaled by the walking speed.
class Walker : public Behaviour {
public:
    // Move takes a displacement, not a velocity, hence the factor DeltaTime. The fall speed itself
    // grows by DeltaTime per frame in the air and goes back to 0 on the ground, so time is
    // multiplied in twice while falling.
    void Update() override {
        movementY = mover->IsGrounded() ? 0 : movementY - Time::DeltaTime();
        mover->Move(glm::vec3(heading.x, movementY, heading.z) * speed * Time::DeltaTime());
    }
    // Not owned, and used without a check: it has to be set before the first Update.
    CharacterController* mover = nullptr;
    glm::vec3 heading{1, 0, 0};
    float speed = 3;
    float movementY = 0;
};

class Mover : public PhysicsTest {
protected:
    void SetUp() override {
        // First, because the base resets the runtime and registers the layer names; objects
        // created before it would not belong to the fresh scene.
        PhysicsTest::SetUp();
        Box("Floor", {0, -0.5f, 0}, {200, 1, 200}, GroundLayer);
        // Spans z = -20 to 20, so walkers at z = -25 or -30 pass beside it, while those at z = -10
        // still meet it.
        wall = Box("Wall", {5.5f, 1, 0}, {1, 2, 40}, ObstacleLayer);  // near face at x = 5
    }

    // A fighter-sized mover standing on the floor: radius 0.5, capsule from y = 0 to y = 2.
    Walker* Fighter(const glm::vec3& position, int layer = PlayerLayer) {
        GameObject* object = Object("Fighter", position, layer);
        auto* walker = object->AddComponent<Walker>();
        // Set here, before any frame can run, so Update finds it. The walker then starts off along
        // +x at its default speed with the next step.
        walker->mover = object->AddComponent<CharacterController>();
        return walker;
    }

    BoxCollider* wall = nullptr;
};

// The mover stops a skin short of what it meets: radius 0.5 plus skin 0.08.
constexpr float StopX = 5 - 0.5f - 0.08f;

struct WalkCase {
    const char* label;
    glm::vec3 heading;
    float speed;
};

void PrintTo(const WalkCase& c, std::ostream* out) {
    *out << c.label;
}

class MoverWalks : public Mover, public ::testing::WithParamInterface<WalkCase> {};

// 150 frames of 0.02 are 3 seconds, so even the slowest case would walk 9 units and end far behind
// the wall if nothing stopped it.
TEST_P(MoverWalks, IntoTheWallAndStopsThereOnTheFloor) {
    Walker* walker = Fighter({0, 0, 0});
    walker->heading = glm::normalize(GetParam().heading);
    walker->speed = GetParam().speed;
    float furthest = 0;
    for (int frame = 0; frame < 150; frame++) {
        Runtime::Step(0.02f);
        // Tracked per frame, since a mover that went into the wall and was pushed out again would
        // still end in the right place.
        furthest = std::max(furthest, walker->Position().x);
    }
    glm::vec3 position = walker->Position();
    EXPECT_NEAR(position.x, StopX, 0.03f);
    // 5 - 0.5 = 4.5 is where the capsule touches the wall: it may use up the skin but not enter
    // the wall.
    EXPECT_LE(furthest, 4.5f);
    EXPECT_NEAR(position.y, 0, 0.1f);
    // Standing a skin above the floor is fine, sinking into it is not.
    EXPECT_GE(position.y, -1e-3f);
    EXPECT_TRUE(walker->mover->IsGrounded());
}

// At speed 75 one frame covers 75 x 0.02 = 1.5 units, more than the wall's thickness of 1. A mover
// that only tested its end position would come out behind it.
INSTANTIATE_TEST_SUITE_P(Physics, MoverWalks,
                         ::testing::Values(WalkCase{"Walking", {1, 0, 0}, 3},
                                           WalkCase{"RunningAFrameThroughTheWallWidth", {1, 0, 0}, 75},
                                           WalkCase{"Slanted", {1, 0, 0.2f}, 3}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(Mover, SlidesAlongAWallItMeetsAtAnAngle) {
    Walker* walker = Fighter({0, 0, 0});
    walker->heading = glm::normalize(glm::vec3(1, 0, 1));
    Runtime::StepFrames(150, 0.02f);  // 9 units of walking; the wall is met after about 6.3
    EXPECT_NEAR(walker->Position().x, StopX, 0.03f);
    // Unhindered, z would be 9 x 0.707 = 6.36. A mover that stuck where it met the wall would have
    // stayed near z = 4.42, so 5.5 tells sliding from stopping.
    EXPECT_GT(walker->Position().z, 5.5f);
    EXPECT_TRUE(walker->mover->IsGrounded());
}

// Calls Move directly with no Runtime::Step, so gravity is wholly the caller's: the mover adds
// none, and only reports whether it stands on something.
TEST_F(Mover, FallsByTheCallersGravityAndLands) {
    GameObject* object = Object("Faller", {0, 3, 0}, PlayerLayer);
    auto* mover = object->AddComponent<CharacterController>();
    float velocityY = 0;
    bool wasAirborne = false;
    for (int frame = 0; frame < 100; frame++) {
        velocityY = mover->IsGrounded() ? 0 : velocityY - 9.81f * 0.02f;
        mover->Move({0, velocityY * 0.02f, 0});
        // By frame 5 six moves have been made, a fall of 21 x 9.81 x 0.02 x 0.02 = 0.08 units, so
        // it must still be high above the floor.
        if (frame == 5) wasAirborne = !mover->IsGrounded() && object->GetTransform().Position().y > 2;
    }
    EXPECT_TRUE(wasAirborne);
    EXPECT_TRUE(mover->IsGrounded());
    // It comes to rest about a skin, 0.08, above the floor.
    EXPECT_NEAR(object->GetTransform().Position().y, 0.08f, 0.05f);
}

TEST_F(Mover, DisabledItDoesNotMoveAndCanBePlaced) {
    Walker* walker = Fighter({0, 0, 0});
    walker->mover->SetEnabled(false);
    // The Walker stays enabled and goes on calling Move; the disabled mover has to ignore these
    // calls.
    Runtime::StepFrames(10, 0.02f);
    EXPECT_TRUE(Near(walker->Position(), {0, 0, 0}));
    walker->GetTransform().SetPosition({2, 0, 3});
    EXPECT_FALSE(Physics::CheckSphere({0, 1, 0}, 0.1f, Bit(PlayerLayer)));  // a disabled mover is no collider
    walker->mover->SetEnabled(true);
    EXPECT_TRUE(Physics::CheckSphere({2, 1, 3}, 0.1f, Bit(PlayerLayer)));
    Runtime::StepFrames(10, 0.02f);
    // Walking resumes from the new place: 10 frames x 0.06 = 0.6 further along x.
    EXPECT_NEAR(walker->Position().x, 2 + 0.6f, 0.05f);
    EXPECT_NEAR(walker->Position().z, 3, 1e-3f);
}

struct PassCase {
    const char* label;
    bool ignoreObstacles;
    bool wallIsTrigger;
    // The expected outcome: true if the wall stops the walker, false if it walks the full 12
    // units.
    bool blocked;
};

void PrintTo(const PassCase& c, std::ostream* out) {
    *out << c.label;
}

class MoverPasses : public Mover, public ::testing::WithParamInterface<PassCase> {};

TEST_P(MoverPasses, OnlyThroughWhatItDoesNotCollideWith) {
    // Passing false keeps the two layers colliding, so one call serves all the cases.
    Physics::IgnoreLayerCollision(PlayerLayer, ObstacleLayer, GetParam().ignoreObstacles);
    wall->SetTrigger(GetParam().wallIsTrigger);
    Walker* walker = Fighter({0, 0, 0});
    Runtime::StepFrames(200, 0.02f);  // 12 units
    if (GetParam().blocked)
        EXPECT_NEAR(walker->Position().x, StopX, 0.03f);
    else
        EXPECT_NEAR(walker->Position().x, 12, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Physics, MoverPasses,
                         ::testing::Values(PassCase{"SolidWall", false, false, true},
                                           PassCase{"IgnoredLayer", true, false, false},
                                           PassCase{"TriggerWall", false, true, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(Mover, MoversBlockEachOtherUnlessTheirLayersIgnoreEachOther) {
    Walker* player = Fighter({0, 0, -10});
    Walker* enemy = Fighter({3, 0, -10}, EnemyLayer);
    enemy->speed = 0;
    Runtime::StepFrames(60, 0.02f);
    // The centres stay two radii of 0.5 and one skin apart: 3 - 1 - 0.08 = 1.92.
    EXPECT_NEAR(player->Position().x, 3 - 1 - 0.08f, 0.03f);
    Physics::IgnoreLayerCollision(PlayerLayer, EnemyLayer);
    Runtime::StepFrames(60, 0.02f);
    // Past the enemy's centre at x = 3, so it went through. The wall still stands ahead here,
    // which is why the bound is not the full walking distance.
    EXPECT_GT(player->Position().x, 3.5f);
}

// Both extra colliders reach out beyond the capsule's radius of 0.5, so they would get in its way
// if a mover treated the colliders of its own object and children as obstacles.
TEST_F(Mover, ItsOwnPartsDoNotBlockIt) {
    Walker* walker = Fighter({0, 0, -25});
    GameObject* hitBox = Object("HitBox", {0.3f, 1, -25}, PlayerLayer, &walker->Owner());
    hitBox->AddComponent<BoxCollider>(BoxColliderDesc{.size = {1.5f, 1.5f, 1.5f}});
    walker->Owner().AddComponent<SphereCollider>(SphereColliderDesc{.center = {0, 1, 0}, .radius = 0.7f});
    Runtime::StepFrames(50, 0.02f);
    // The full 50 x 0.06 = 3 units, with nothing lost.
    EXPECT_NEAR(walker->Position().x, 3, 0.05f);
}

TEST_F(Mover, QueriesSeeItWhereMoveOrTheNextFrameLeftIt) {
    GameObject* object = Object("Fighter", {0, 0, -15}, PlayerLayer);
    auto* mover = object->AddComponent<CharacterController>();
    // Sits at y = 2.75 to 3.25, above the capsule's top at 2, so a query at y = 3 can only be
    // answered by this sphere and shows whether it followed.
    object->AddComponent<SphereCollider>(SphereColliderDesc{.center = {0, 3, 0}, .radius = 0.25f});
    mover->Move({1, 0, 0});
    EXPECT_TRUE(Physics::CheckSphere({1, 1, -15}, 0.1f, Bit(PlayerLayer)));
    EXPECT_TRUE(Physics::CheckSphere({1, 3, -15}, 0.1f, Bit(PlayerLayer)));  // its other collider came along
    EXPECT_FALSE(Physics::CheckSphere({0, 3, -15}, 0.1f, Bit(PlayerLayer)));
    // Placed by hand while enabled: the mover's object is picked up by the next frame, or its next Move.
    object->GetTransform().SetPosition({0, 0, -18});
    Runtime::Step(0.02f);
    EXPECT_TRUE(Physics::CheckSphere({0, 3, -18}, 0.1f, Bit(PlayerLayer)));
    object->GetTransform().SetPosition({2, 0, -18});
    // Has to start from the position set by hand: x stays 2 and z goes from -18 to -17.5. Starting
    // from where the last move ended would put x back at 0.
    mover->Move({0, 0, 0.5f});
    EXPECT_TRUE(Near(object->GetTransform().Position(), {2, 0, -17.5f}, 0.01f));
    EXPECT_TRUE(Physics::CheckSphere({2, 1, -17.5f}, 0.1f, Bit(PlayerLayer)));
    // A collider that joins the object later comes along with the next move as well.
    object->AddComponent<SphereCollider>(SphereColliderDesc{.center = {0, 5, 0}, .radius = 0.25f});
    mover->Move({0, 0, 0.5f});
    EXPECT_TRUE(Physics::CheckSphere({2, 5, -17}, 0.1f, Bit(PlayerLayer)));
    // The old place is 0.5 away, more than 0.25 + 0.1, so the probe meets nothing unless a copy
    // was left behind.
    EXPECT_FALSE(Physics::CheckSphere({2, 5, -17.5f}, 0.1f, Bit(PlayerLayer)));
}

TEST_F(Mover, MeetsAnObstacleWhereItStandsNowAndNotOnceDisabled) {
    Walker* walker = Fighter({0, 0, -30});
    GameObject* crate = Object("Crate", {60, 1, -30}, ObstacleLayer);
    auto* box = crate->AddComponent<BoxCollider>(BoxColliderDesc{.size = {1, 2, 1}});
    // Lets the world run with the crate far off before it is moved, so the walker meets a collider
    // that was already known at another place.
    Runtime::StepFrames(5, 0.02f);
    crate->GetTransform().SetPosition({3, 1, -30});  // near face at x = 2.5
    // 60 frames would bring the walker to about 3.9; the crate stops it at 1.92.
    Runtime::StepFrames(60, 0.02f);
    EXPECT_NEAR(walker->Position().x, 2.5f - 0.5f - 0.08f, 0.03f);
    box->SetEnabled(false);
    Runtime::StepFrames(30, 0.02f);
    EXPECT_GT(walker->Position().x, 3.5f);
}

TEST_F(Mover, QueriesSeeTheShapeAfterSmallStepsNotTheRoomAroundIt) {
    // Bullet's tree keeps slack about each box; a few centimetres a frame stay inside it.
    GameObject* object = Object("Fighter", {0, 0, -40}, PlayerLayer);
    auto* mover = object->AddComponent<CharacterController>();
    // Two steps bring the centre to x = 0.1 and the back of the capsule to 0.1 - 0.5 = -0.4. The
    // first probe ends at -0.45, just behind it, and the second begins at -0.39, just inside.
    for (int i = 0; i < 2; i++) mover->Move({0.05f, 0, 0});
    EXPECT_FALSE(Physics::CheckSphere({-0.47f, 1, -40}, 0.02f, Bit(PlayerLayer)));  // where its back was
    EXPECT_TRUE(Physics::CheckSphere({-0.37f, 1, -40}, 0.02f, Bit(PlayerLayer)));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-3, 1, -40}, {1, 0, 0}, hit, 10, Bit(PlayerLayer)));
    EXPECT_NEAR(hit.point.x, -0.4f, 0.01f);
}

TEST_F(Mover, CarriedByItsParentItMeetsTheWallFromWhereItIsNow) {
    GameObject* carrier = Object("Carrier", {-10, 0, 10}, 0);
    GameObject* object = Object("Fighter", {-10, 0, 10}, PlayerLayer, carrier);
    auto* mover = object->AddComponent<CharacterController>();
    // Makes the mover record a position at x = -10, which the parent's move then outdates.
    mover->Move({0, 0, 0});
    // Only the parent moves: the mover's own fields are what its last move left.
    carrier->GetTransform().SetPosition({3, 0, 10});
    mover->Move({2, 0, 0});
    // From x = 3 a step of 2 would lead to 5, so the wall stops it at 4.42. Starting from the
    // outdated place it would end at -8 and never meet the wall.
    EXPECT_NEAR(object->GetTransform().Position().x, StopX, 0.03f);
}

TEST_F(Mover, StartingInsideAnObstacleStepsOut) {
    GameObject* object = Object("Stuck", {4.8f, 0, 0}, PlayerLayer);
    auto* mover = object->AddComponent<CharacterController>();
    // A zero move is enough to push the mover out. At 4.8 the capsule's front is at 5.3, which is
    // 0.3 deep in the wall.
    mover->Move({0, 0, 0});
    EXPECT_LE(object->GetTransform().Position().x, 4.5f + 1e-3f);
    // It must step out by about what is needed and not be thrown far back.
    EXPECT_GT(object->GetTransform().Position().x, 4.3f);
}

struct SlopeCase {
    const char* label;
    float degrees;
    bool climbs;
};

void PrintTo(const SlopeCase& c, std::ostream* out) {
    *out << c.label;
}

class MoverSlopes : public Mover, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(MoverSlopes, WalkableOnesAreClimbedSteepOnesBlock) {
    // A ramp rising towards +x; its surface leaves the floor a little before x = 8.
    BoxCollider* ramp = Box("Ramp", {8, 0, -30}, {10, 1, 4}, GroundLayer);
    ramp->GetTransform().SetRotation(glm::angleAxis(glm::radians(GetParam().degrees), glm::vec3(0, 0, 1)));
    Walker* walker = Fighter({0, 0, -30});
    Runtime::StepFrames(150, 0.02f);
    if (GetParam().climbs) {
        EXPECT_GT(walker->Position().y, 0.5f);
        EXPECT_TRUE(walker->mover->IsGrounded());
    } else {
        EXPECT_LT(walker->Position().y, 0.3f);
        // The steep surface begins at 7.42, so a blocked walker stays below 7.5 and near the
        // floor.
        EXPECT_LT(walker->Position().x, 7.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, MoverSlopes,
                         ::testing::Values(SlopeCase{"Gentle20", 20, true}, SlopeCase{"Steep60", 60, false}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
