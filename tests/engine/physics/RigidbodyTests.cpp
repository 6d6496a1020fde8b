/*
 * Puts rigid bodies into small scenes, steps the frame loop by hand and compares the resulting
 * positions and velocities with worked-out values. Time passes only when a test steps the runtime,
 * so a check made straight after a setter shows what takes effect at once, and a check after a
 * step shows what waited for physics. The closing test runs a coroutine that steers a body, waits
 * for the physics step and then probes ahead.
 */
#include <ostream>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/physics/PhysicsFixture.h"

using namespace engine;
using namespace physics_test;

namespace {

class Bodies : public PhysicsTest {
protected:
    // A ball of radius 0.5 with a rigid body.
    static Rigidbody* Ball(const glm::vec3& position, RigidbodyDesc desc, int layer = 0) {
        GameObject* object = Object("Ball", position, layer);
        object->AddComponent<SphereCollider>(SphereColliderDesc{.radius = 0.5f});
        return object->AddComponent<Rigidbody>(desc);
    }
    static void Seconds(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame count, so a quotient just under a
        // whole number does not lose a frame: 0.2 s gives 10 frames, 1 s gives 50.
        Runtime::StepFrames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f);
    }
};

TEST_F(Bodies, KinematicBodiesStayWhereTheirTransformPutsThem) {
    Rigidbody* body = Ball({0, 5, 0}, {.isKinematic = true});
    body->SetVelocity({5, 0, 0});
    Seconds(1);
    EXPECT_TRUE(Near(body->Position(), {0, 5, 0}));
    EXPECT_TRUE(Near(body->Velocity(), {5, 0, 0}));  // kept, not acted on
    body->GetTransform().SetPosition({1, 5, 0});
    Seconds(0.2f);
    EXPECT_TRUE(Near(body->Position(), {1, 5, 0}));
}

TEST_F(Bodies, MovesAreAppliedAtTheNextFixedStep) {
    Rigidbody* body = Ball({0, 0, 0}, {.isKinematic = true});
    glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    body->MovePosition({3, 0, 0});
    body->MoveRotation(turned);
    EXPECT_TRUE(Near(body->Position(), {0, 0, 0}));
    // Two frames of 0.01 s add up to one fixed step, so the first leaves the requested move
    // pending and the second carries it out.
    Runtime::Step(0.01f);  // no fixed step yet
    EXPECT_TRUE(Near(body->Position(), {0, 0, 0}));
    Runtime::Step(0.01f);
    EXPECT_TRUE(Near(body->Position(), {3, 0, 0}));
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_NEAR(std::abs(glm::dot(body->Rotation(), turned)), 1, 1e-5f);
    EXPECT_TRUE(Physics::CheckSphere({3, 0, 0}, 0.1f));  // its collider came along
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.1f));
    glm::quat back = glm::angleAxis(glm::radians(-30.0f), glm::vec3(1, 0, 0));
    // Unlike MoveRotation, this must read back at once, with no step in between.
    body->SetRotation(back);
    EXPECT_NEAR(std::abs(glm::dot(body->Rotation(), back)), 1, 1e-5f);
}

struct FlightCase {
    const char* label;
    bool useGravity;
    glm::vec3 velocity;
    glm::vec3 afterOneSecond;
    // Fifty steps of 0.02 s miss the exact 4.905 m by about 0.1 m, which 0.15 allows for; without
    // gravity the path is straight and 1e-3 is enough.
    float tolerance;
};

void PrintTo(const FlightCase& c, std::ostream* out) {
    *out << c.label;
}

class BodyFlight : public Bodies, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(BodyFlight, DynamicBodiesIntegrateInTheFixedStep) {
    const FlightCase& c = GetParam();
    Rigidbody* body = Ball({0, 100, 0}, {.useGravity = c.useGravity});
    body->SetVelocity(c.velocity);
    Seconds(1);
    EXPECT_TRUE(Near(body->Position(), glm::vec3(0, 100, 0) + c.afterOneSecond, c.tolerance));
    // Thrown starts at 9.81 upwards and loses just that in one second, so it is checked at the top
    // of its arc with zero velocity.
    glm::vec3 expectedVelocity = c.velocity + (c.useGravity ? glm::vec3(0, -9.81f, 0) : glm::vec3(0));
    EXPECT_TRUE(Near(body->Velocity(), expectedVelocity, 0.01f));
}

INSTANTIATE_TEST_SUITE_P(Physics, BodyFlight,
                         ::testing::Values(FlightCase{"Falls", true, {0, 0, 0}, {0, -4.905f, 0}, 0.15f},
                                           FlightCase{"Coasts", false, {2, 0, -1}, {2, 0, -1}, 1e-3f},
                                           FlightCase{"Thrown", true, {0, 9.81f, 0}, {0, 4.905f, 0}, 0.15f}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(Bodies, LandsOnTheFloorUnlessItsLayerIgnoresIt) {
    // The top face lies at y = 0, so a ball of radius 0.5 comes to rest with its centre at 0.5.
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20}, GroundLayer);
    Rigidbody* lander = Ball({0, 3, 0}, {}, ObstacleLayer);
    Rigidbody* sinker = Ball({5, 3, 0}, {}, EnemyLayer);
    Physics::IgnoreLayerCollision(EnemyLayer, GroundLayer);
    Seconds(3);
    EXPECT_NEAR(lander->Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(lander->Velocity().y, 0, 0.1f);
    EXPECT_LT(sinker->Position().y, -10);
}

TEST_F(Bodies, TurningKinematicStopsItAndTurningBackRestartsFromRest) {
    Rigidbody* body = Ball({0, 0, 0}, {});
    Seconds(0.5f);
    // Half a second of fall gives about -4.9; without real speed here the stop below would prove
    // nothing.
    ASSERT_LT(body->Velocity().y, -4);
    body->SetKinematic(true);
    glm::vec3 stopped = body->Position();
    EXPECT_TRUE(Near(body->Velocity(), {0, 0, 0}));
    Seconds(0.5f);
    EXPECT_TRUE(Near(body->Position(), stopped));
    body->SetKinematic(false);
    // With gravity off, any drift in the next half second could only be speed left from before the
    // stop.
    body->SetUseGravity(false);
    Seconds(0.5f);
    EXPECT_TRUE(Near(body->Position(), stopped));
    body->SetUseGravity(true);
    Seconds(0.1f);
    EXPECT_LT(body->Position().y, stopped.y);
}

TEST_F(Bodies, ATeleportedBodyFliesOnFromItsNewPlace) {
    Rigidbody* body = Ball({0, 0, 0}, {.useGravity = false});
    body->SetVelocity({1, 0, 0});
    Seconds(1);
    body->GetTransform().SetPosition({0, 0, 50});
    Seconds(1);
    EXPECT_TRUE(Near(body->Position(), {1, 0, 50}, 1e-3f));
}

TEST_F(Bodies, GravityIsAWorldSettingThatResets) {
    Physics::SetGravity({0, -1, 0});
    Rigidbody* body = Ball({0, 0, 0}, {});
    Seconds(1);
    EXPECT_NEAR(body->Velocity().y, -1, 0.01f);
    Runtime::Reset();
    EXPECT_NEAR(Physics::Gravity().y, -9.81f, 1e-6f);
}

// Steers like a homing rocket: set the velocity, wait for the physics step, test just ahead.
class Homing : public Behaviour {
public:
    void Start() override { StartRoutine(Fly()); }
    Routine Fly() {
        for (;;) {
            body->MoveRotation(LookRotation(target - Position()));
            body->SetVelocity(GetTransform().Forward() * 15.0f);
            // The loop has to suspend here: the body moves during the physics step, and the probe
            // below needs the position after it.
            co_await WaitForFixedUpdate();
            steps++;
            // The probe reaches 0.55 ahead and looks at the enemy layer alone, so the rocket's own
            // collider on another layer cannot set it off.
            if (Physics::CheckSphere(Position() + GetTransform().Forward() * 0.4f, 0.15f, Bit(EnemyLayer))) {
                body->SetKinematic(true);
                exploded = true;
                co_return;
            }
        }
    }
    // Fly uses this without a null check, so it must be set before the routine first runs.
    Rigidbody* body = nullptr;
    glm::vec3 target{0.0f};
    int steps = 0;
    bool exploded = false;
};

TEST_F(Bodies, AHomingRocketMeetsItsTargetAfterAPhysicsStep) {
    Sphere("Drone", {4, 7, 6}, 0.5f, EnemyLayer);
    GameObject* rocket = Object("Rocket", {0, 7, 0}, ObstacleLayer);
    rocket->AddComponent<SphereCollider>(SphereColliderDesc{.radius = 0.1f, .isTrigger = true});
    auto* homing = rocket->AddComponent<Homing>();
    homing->body = rocket->AddComponent<Rigidbody>(RigidbodyDesc{.useGravity = false});
    homing->target = {4, 7, 6};
    Runtime::StepUntil([&] { return homing->exploded; }, 100, 0.02f);
    ASSERT_TRUE(homing->exploded);
    // The start is about 7.2 from the drone and the probe touches at about 1.05; at 0.3 per step
    // that takes about 21 steps.
    EXPECT_GT(homing->steps, 15);
    EXPECT_LT(homing->steps, 30);
    float distance = glm::length(rocket->GetTransform().Position() - glm::vec3(4, 7, 6));
    EXPECT_GT(distance, 0.5f);  // stopped in front of the drone, not inside it
    EXPECT_LT(distance, 1.5f);
    glm::vec3 resting = rocket->GetTransform().Position();
    Runtime::StepFrames(10, 0.02f);
    EXPECT_TRUE(Near(rocket->GetTransform().Position(), resting));
}

}  // namespace
