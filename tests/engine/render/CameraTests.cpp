/*
 * Checks the camera's conversions between world, viewport and screen against points worked out by
 * hand, by round trips, and against its own matrices. The fixture's camera starts without a pose
 * on a 1280 x 720 screen, whose centre is (640, 360); tests pose it through its Transform before
 * they convert anything. Screen points have their origin at the bottom left and carry the distance
 * in front of the camera in z. One test covers how Camera::Main chooses among several cameras.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/Screen.h"

using namespace engine;

namespace {

// Compares each component by itself, so a failure shows which axis is off.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// No renderer anywhere in this file: the conversions are arithmetic on the Transform.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Screen::SetSize(1280, 720);
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
    }
    void TearDown() override {
        Runtime::Reset();
        Screen::SetSize(Screen::defaultWidth, Screen::defaultHeight);
    }
    Camera* camera = nullptr;
};

TEST_F(CameraTest, LooksAlongPlusZWithXRightAndYUp) {
    // A point on the view axis lands in the centre, and its z stays the distance of 10 in world
    // units.
    ExpectNear(camera->WorldToScreenPoint({0, 0, 10}), {640, 360, 10});
    glm::vec3 right = camera->WorldToScreenPoint({1, 0, 10});
    glm::vec3 up = camera->WorldToScreenPoint({0, 1, 10});
    EXPECT_GT(right.x, 640);
    EXPECT_GT(up.y, 360);
    // The top edge of a 60 degree view is 10 * tan(30) up at distance 10.
    float top = 10 * std::tan(glm::radians(30.0f));
    // 10 * tan(30) is about 5.77, and times 16 / 9 about 10.26, so this point sits in the top
    // right corner of the view.
    ExpectNear(camera->WorldToScreenPoint({top * 1280.0f / 720.0f, top, 10}), {1280, 720, 10});
    // Viewport points run from 0 to 1 with y 0 at the bottom edge.
    ExpectNear(camera->WorldToViewportPoint({0, -top, 10}), {0.5f, 0, 10});
    ExpectNear(camera->ScreenToViewportPoint({320, 180, 3}), {0.25f, 0.25f, 3});
}

// A camera pose and a world point; the point must survive a trip to the screen and back and lie
// on the ray through its screen point.
struct PoseCase {
    std::string name;
    glm::vec3 position;
    // A point to look at, not a direction.
    glm::vec3 lookAt;
    bool orthographic;
    glm::vec3 point;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// bytes.
void PrintTo(const PoseCase& c, std::ostream* out) {
    *out << c.name;
}

// CameraTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CameraPoseTest : public CameraTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(CameraPoseTest, ScreenRoundTripAndRayThroughThePoint) {
    const PoseCase& c = GetParam();
    camera->GetTransform().localPosition = c.position;
    camera->GetTransform().LookAt(c.lookAt);
    camera->orthographic = c.orthographic;
    // Half the height of an orthographic view, which is therefore 16 units high.
    camera->orthographicSize = 8;

    glm::vec3 screen = camera->WorldToScreenPoint(c.point);
    EXPECT_GT(screen.z, 0) << "the point is in front of the camera";
    ExpectNear(camera->ScreenToWorldPoint(screen), c.point, 2e-3f);

    Ray ray = camera->ScreenPointToRay(glm::vec2(screen));
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    glm::vec3 toPoint = c.point - ray.origin;
    // Projects the point onto the ray. If GetPoint at that distance gives the point back, the
    // point lies on the ray, and a positive distance puts it ahead of the origin.
    float along = glm::dot(toPoint, ray.direction);
    EXPECT_GT(along, 0);
    ExpectNear(ray.GetPoint(along), c.point, 2e-3f);
    // The ray starts on the near plane.
    EXPECT_NEAR(glm::dot(ray.origin - c.position, camera->GetTransform().Forward()), camera->nearClipPlane,
                1e-4f);
}

// The orthographic pose stands at z -0.01 to keep the view just off vertical; exactly along the Y
// axis, a Y up vector would leave no sideways direction to derive.
INSTANTIATE_TEST_SUITE_P(
    Camera, CameraPoseTest,
    ::testing::Values(PoseCase{"StraightAhead", {0, 0, 0}, {0, 0, 1}, false, {3, -2, 25}},
                      PoseCase{"BattleViewFromAboveAndBehind", {0, 30, -25}, {0, 0, 0}, false, {-6, 0, 4}},
                      PoseCase{"LookingBackAlongMinusZ", {5, 2, 40}, {5, 2, 0}, false, {9, 5, 10}},
                      PoseCase{"TurnedSideways", {0, 1, 0}, {10, 1, 3}, false, {20, -3, 4}},
                      PoseCase{"OrthographicFromAbove", {0, 20, -0.01f}, {0, 0, 0}, true, {4, 0, -3}}),
    [](const auto& info) { return info.param.name; });

TEST_F(CameraTest, TapOnTheScreenFindsItsGroundPoint) {
    camera->GetTransform().localPosition = {0, 30, -25};
    camera->GetTransform().LookAt({0, 0, 0});
    glm::vec3 ground{8, 0, 5};
    glm::vec3 tap = camera->WorldToScreenPoint(ground);
    Ray ray = camera->ScreenPointToRay(glm::vec2(tap));
    // Solves origin.y + t * direction.y = 0. An origin at height 30 with a direction y of -0.75
    // gives t = 40.
    float distance = -ray.origin.y / ray.direction.y;  // to the plane y = 0
    ExpectNear(ray.GetPoint(distance), ground, 2e-3f);
    // A point right of the view's centre line shows right of the screen's centre.
    EXPECT_GT(tap.x, 640);
}

TEST_F(CameraTest, OrthographicRaysAreParallel) {
    camera->orthographic = true;
    Ray a = camera->ScreenPointToRay(glm::vec2(0, 0));
    Ray b = camera->ScreenPointToRay(glm::vec2(1280, 720));
    ExpectNear(a.direction, {0, 0, 1});
    ExpectNear(b.direction, {0, 0, 1});
    // The two pixels are opposite corners, so their origins differ by the whole view: 10 high for
    // a half height of 5, and 10 * 1280 / 720, about 17.8, wide.
    ExpectNear(b.origin - a.origin, {2 * 5.0f * 1280 / 720, 2 * 5.0f, 0});
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
    auto* tagged = GameObject::Create("Main")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), camera) << "first enabled camera when none is tagged";
    // The tag outweighs the order of creation, but only while the camera is enabled. An inactive
    // owner rules a camera out as well, so in the end Main has none to give and returns null.
    tagged->Owner().tag = "MainCamera";
    EXPECT_EQ(Camera::Main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), camera);
    camera->Owner().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, ProjectionMatchesThePointConversion) {
    camera->GetTransform().localPosition = {2, 10, -8};
    camera->GetTransform().LookAt({0, 0, 3});
    glm::vec3 world{1, 2, 5};
    glm::vec4 clip = camera->ProjectionMatrix() * camera->WorldToCameraMatrix() * glm::vec4(world, 1);
    // The divide by w turns clip space into a range of -1 to 1; adding 1 and multiplying by half
    // the screen size then gives pixels, so x 0 becomes 640.
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    glm::vec3 screen = camera->WorldToScreenPoint(world);
    EXPECT_NEAR((ndc.x + 1) * 640, screen.x, 1e-2f);
    EXPECT_NEAR((ndc.y + 1) * 360, screen.y, 1e-2f);
    // Depth stays within -1 to 1 for a point between the near and far planes, as OpenGL's default
    // clip range expects.
    EXPECT_GT(ndc.z, -1);
    EXPECT_LT(ndc.z, 1);
}

}  // namespace
