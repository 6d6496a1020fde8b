// The mover's exact capsule tests against hand-worked contacts: sides, edges and corners of boxes,
// spheres and upright capsules, starts already touching, and the shapes they leave to Bullet.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "detail/ShapeMath.h"

namespace {

using engine::ColliderShape;
using engine::detail::MakeWorldShape;
using engine::detail::WorldShape;

// The mover of every case: radius 0.5, straight part 1 (2 m end to end).
constexpr float Radius = 0.5f;
constexpr float HalfSegment = 0.5f;

// The size is the full edge length, so a box of size 2 centred at x = 3 has its near face at x =
// 2. Turning about y alone keeps the box upright, as the exact sweep requires.
WorldShape Box(const glm::vec3& center, const glm::vec3& size, float yawDegrees = 0) {
    return MakeWorldShape(ColliderShape::Box, size, 0, 0, center,
                          glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)), glm::vec3(1));
}
WorldShape Sphere(const glm::vec3& center, float radius) {
    return MakeWorldShape(ColliderShape::Sphere, glm::vec3(0), radius, 0, center, glm::quat(1, 0, 0, 0),
                          glm::vec3(1));
}
// The height runs from end to end, caps included: with height 2 and radius 0.5 the cap centres sit
// 0.5 above and below the centre.
WorldShape Capsule(const glm::vec3& center, float radius, float height) {
    return MakeWorldShape(ColliderShape::Capsule, glm::vec3(0), radius, height, center, glm::quat(1, 0, 0, 0),
                          glm::vec3(1));
}

struct SweepCase {
    // Also becomes the test's name, so it must be unique and made of letters, digits or
    // underscores.
    std::string name;
    WorldShape shape;
    glm::vec3 from;
    glm::vec3 motion;
    bool hits;
    // Share of the whole motion covered at contact. For SphereAhead the centres meet at distance 1
    // + 0.5, so the capsule travels 3 - 1.5 = 1.5 of 4, which is 0.375.
    float fraction;
    // Points from the shape towards the capsule. For a miss, neither this nor the fraction is
    // compared.
    glm::vec3 normal;
};

class UprightSweep : public testing::TestWithParam<SweepCase> {};

TEST_P(UprightSweep, MeetsTheShapeWhereItsSurfaceIs) {
    const SweepCase& c = GetParam();
    engine::detail::UprightHit hit;
    // The sweep is meant for shapes this accepts, so a case with any other shape stops here
    // instead of giving a meaningless result.
    ASSERT_TRUE(engine::detail::UprightTestable(c.shape));
    ASSERT_EQ(engine::detail::SweepUprightCapsule(c.shape, c.from, c.motion, HalfSegment, Radius, hit),
              c.hits);
    if (!c.hits) return;
    EXPECT_NEAR(hit.fraction, c.fraction, 1e-4f);
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f);
    EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f);
    EXPECT_NEAR(hit.normal.z, c.normal.z, 1e-4f);
}

// Half the diagonal of a 2 by 2 square: turned by 45 degrees, such a box reaches this far from its
// centre along x.
const float Root2 = std::sqrt(2.0f);

// In BoxTopEdge the bottom cap centre travels at y = 1.3, 0.3 above the top face. It touches the
// edge when sqrt(0.5^2 - 0.3^2) = 0.4 short of it, at x = -1.4, after 1.6 of 4. BoxCorner uses the
// same 0.4, split evenly between x and z. PassesBesideTheBox clears by 0.1, as 1.6 is more than 1
// + 0.5.
INSTANTIATE_TEST_SUITE_P(
    Physics, UprightSweep,
    testing::Values(
        SweepCase{"SphereAhead", Sphere({3, 0, 0}, 1), {0, 0, 0}, {4, 0, 0}, true, 0.375f, {-1, 0, 0}},
        SweepCase{"CapsuleAboveTheWay", Capsule({3, 2.5f, 0}, 0.5f, 2), {0, 0, 0}, {4, 0, 0}, false, 0, {}},
        // Bottom sphere against the other's top sphere: centres 1 apart at x = 3 - sqrt(1 - 0.8^2).
        SweepCase{"CapsuleEndToEnd",
                  Capsule({3, 1.8f, 0}, 0.5f, 2),
                  {0, 0, 0},
                  {4, 0, 0},
                  true,
                  (3 - 0.6f) / 4,
                  {-0.6f, -0.8f, 0}},
        SweepCase{"BoxFace", Box({3, 0, 0}, {2, 2, 2}), {0, 0, 0}, {4, 0, 0}, true, 1.5f / 4, {-1, 0, 0}},
        SweepCase{"TurnedBoxEdge",
                  Box({3, 0, 0}, {2, 2, 2}, 45),
                  {0, 0, 0},
                  {4, 0, 0},
                  true,
                  (3 - Root2 - 0.5f) / 4,
                  {-1, 0, 0}},
        SweepCase{
            "FloorBelow", Box({0, -1, 0}, {10, 2, 10}), {0, 1.1f, 0}, {0, -0.2f, 0}, true, 0.5f, {0, 1, 0}},
        // The bottom sphere (0.3 above the top face) clips the box's top edge at x = -1.
        SweepCase{
            "BoxTopEdge", Box({0, 0, 0}, {2, 2, 2}), {-3, 1.8f, 0}, {4, 0, 0}, true, 0.4f, {-0.8f, 0.6f, 0}},
        SweepCase{"BoxCorner",
                  Box({0, 0, 0}, {2, 2, 2}),
                  {-3, 1.8f, -3},
                  {4, 0, 4},
                  true,
                  (2 - 0.4f / Root2) / 4,
                  {-0.8f / Root2, 0.6f, -0.8f / Root2}},
        SweepCase{"PassesBesideTheBox", Box({0, 0, 0}, {2, 2, 2}), {-3, 0, 1.6f}, {6, 0, 0}, false, 0, {}},
        SweepCase{"StopsShortOfTheSphere", Sphere({3, 0, 0}, 1), {0, 0, 0}, {1, 0, 0}, false, 0, {}},
        // Touching already: met at once, the way out as normal, whichever way it moves.
        SweepCase{
            "StartsTouchingAndLeaves", Sphere({1.5f, 0, 0}, 1), {0, 0, 0}, {-1, 0, 0}, true, 0, {-1, 0, 0}},
        SweepCase{
            "StartsInsideTheBox", Box({0, 0, 0}, {4, 4, 4}), {1.8f, 0, 0}, {1, 0, 0}, true, 0, {1, 0, 0}}),
    [](const testing::TestParamInfo<SweepCase>& info) { return info.param.name; });

TEST(UprightPenetration, IsTheDepthAndTheWayOutOrZeroWhenClear) {
    glm::vec3 normal(0.0f);
    // The radii add up to 1.5 and the centres are 1.2 apart, which leaves 0.3 of overlap; the
    // normal comes back through the last argument.
    EXPECT_NEAR(engine::detail::UprightCapsulePenetration(Sphere({0, 0, 0}, 1), {1.2f, 0, 0}, HalfSegment,
                                                          Radius, normal),
                0.3f, 1e-5f);
    EXPECT_NEAR(normal.x, 1, 1e-5f);
    // Centre inside a box: out through the nearest face, by the distance to it plus the radius.
    EXPECT_NEAR(engine::detail::UprightCapsulePenetration(Box({0, 0, 0}, {4, 10, 4}), {0, 0, 1.5f},
                                                          HalfSegment, Radius, normal),
                1.0f, 1e-5f);
    EXPECT_NEAR(normal.z, 1, 1e-5f);
    // At distance 2 against radii of 1.5 there is a gap, reported as exactly zero and not as a
    // negative depth. The normal is not checked here.
    EXPECT_EQ(engine::detail::UprightCapsulePenetration(Sphere({0, 0, 0}, 1), {2, 0, 0}, HalfSegment, Radius,
                                                        normal),
              0.0f);
}

TEST(UprightTestable, LeavesTiltedBoxesAndCapsulesToTheGeneralSweep) {
    EXPECT_TRUE(engine::detail::UprightTestable(Box({0, 0, 0}, {1, 1, 1}, 30)));
    // Leaning about x takes the box's and the capsule's axis off the vertical, whereas the turn
    // about y above does not.
    const glm::quat tilt = glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0));
    EXPECT_FALSE(engine::detail::UprightTestable(
        MakeWorldShape(ColliderShape::Box, glm::vec3(1), 0, 0, glm::vec3(0), tilt, glm::vec3(1))));
    EXPECT_FALSE(engine::detail::UprightTestable(
        MakeWorldShape(ColliderShape::Capsule, glm::vec3(0), 0.5f, 2, glm::vec3(0), tilt, glm::vec3(1))));
    // A sphere is the same in every orientation, so the tilt does not rule it out.
    EXPECT_TRUE(engine::detail::UprightTestable(
        MakeWorldShape(ColliderShape::Sphere, glm::vec3(0), 0.5f, 0, glm::vec3(0), tilt, glm::vec3(1))));
}

}  // namespace
