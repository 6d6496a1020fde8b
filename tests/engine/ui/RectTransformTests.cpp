/*
 * Pins the arithmetic that turns anchors, pivot, offset, size, scale and rotation into screen
 * rectangles, and the scale a canvas takes from the screen size. Expected values are in pixels,
 * which works because UiScene sets its canvas to one unit per pixel; the canvas scale cases switch
 * to another mode themselves. Elements start with anchors and pivot at the bottom-left corner, and
 * a test then overwrites the fields it is about before reading the result back.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "UiScene.h"

using namespace engine;

namespace {

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// A child of a 400 x 200 panel whose bottom-left corner is at (100, 50) on the screen.
struct AnchorCase {
    std::string name;
    // Anchors are fractions of the parent and the pivot a fraction of the child itself. sizeDelta
    // is added to the span between the anchors, so it is the plain size when both anchors are
    // equal.
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect screen;
};

void PrintTo(const AnchorCase& c, std::ostream* out) {
    *out << c.name;
}

class AnchorTest : public UiScene, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorTest, ChildLandsWhereItsAnchorsSay) {
    const AnchorCase& c = GetParam();
    RectTransform* panel = Element("Panel", nullptr, 100, 50, 400, 200);
    RectTransform* child = Element("Child", &panel->Owner(), 0, 0, 0, 0);
    child->anchorMin = c.anchorMin;
    child->anchorMax = c.anchorMax;
    child->pivot = c.pivot;
    child->anchoredPosition = c.anchoredPosition;
    child->sizeDelta = c.sizeDelta;
    ExpectRect(child->ScreenRect(), c.screen);
}

// The panel spans 100 to 500 by 50 to 250. StretchedWithMargins: the size is 400 - 20 by 200 - 10,
// centred on (300, 150), which gives the corner (110, 55). TopLeftCornerWithOffset: the pivot
// lands at (100 + 10, 250 - 5) and the element hangs 20 below it, so its bottom is at 225.
INSTANTIATE_TEST_SUITE_P(
    RectTransform, AnchorTest,
    ::testing::Values(
        AnchorCase{"CentredOnTheParent",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {100, 40},
                   {250, 130, 100, 40}},
        AnchorCase{
            "StretchedOverTheParent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50, 400, 200}},
        AnchorCase{
            "StretchedWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {110, 55, 380, 190}},
        AnchorCase{"TopLeftCornerWithOffset", {0, 1}, {0, 1}, {0, 1}, {10, -5}, {50, 20}, {110, 225, 50, 20}},
        AnchorCase{"BottomRightPivot", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {60, 30}, {440, 50, 60, 30}},
        AnchorCase{"StretchedAcrossTheTop", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {100, 220, 400, 30}},
        AnchorCase{"PivotMovesWithAnchoredPosition",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {-50, 20},
                   {10, 10},
                   {250, 170, 10, 10}}),
    [](const auto& info) { return info.param.name; });

TEST_F(UiScene, ScaleAndRotationTurnAboutThePivotAndCarryToChildren) {
    RectTransform* panel = Element("Panel", nullptr, 100, 100, 200, 100);
    panel->pivot = {0.5f, 0.5f};
    panel->anchoredPosition = {200, 150};  // pivot stays at (200, 150)
    panel->SetLocalScale({2, 2, 0});       // a third component of 0 changes nothing on screen
    // Doubled about (200, 150), the panel reaches 200 left and 100 down from there, hence the
    // corner (0, 50).
    ExpectRect(panel->ScreenRect(), {0, 50, 400, 200});
    RectTransform* child = Element("Child", &panel->Owner(), 0, 0, 10, 10);
    ExpectRect(child->ScreenRect(), {0, 50, 20, 20});

    // The scale goes back to 1 before the turn; otherwise the turned rectangle would be 200 x 400.
    panel->SetLocalScale({1, 1, 1});
    panel->SetRotationZ(90);
    EXPECT_NEAR(panel->RotationZ(), 90, 1e-3f);
    ExpectRect(panel->ScreenRect(), {150, 50, 100, 200});
    EXPECT_TRUE(panel->ContainsScreenPoint({200, 240}));
    EXPECT_FALSE(panel->ContainsScreenPoint({290, 150})) << "outside once turned";
}

TEST_F(UiScene, LocalPointsAndPositionsRoundTrip) {
    RectTransform* panel = Element("Panel", nullptr, 100, 50, 400, 200);
    panel->pivot = {0.5f, 0.5f};
    panel->anchoredPosition = {300, 150};
    EXPECT_EQ(panel->Position(), glm::vec3(300, 150, 0));
    glm::vec2 local;
    // The local point counts from the pivot: (310, 140) - (300, 150) = (10, -10).
    ASSERT_TRUE(panel->ScreenPointToLocalPoint({310, 140}, local));
    EXPECT_NEAR(local.x, 10, 1e-3f);
    EXPECT_NEAR(local.y, -10, 1e-3f);
    // A zero scale squeezes the panel to a point, so the mapping has no inverse and the call must
    // report failure.
    panel->SetLocalScale({0, 0, 0});
    EXPECT_FALSE(panel->ScreenPointToLocalPoint({310, 140}, local));
}

TEST_F(UiScene, SizeWithCurrentAnchorsKeepsStretchedAnchors) {
    RectTransform* panel = Element("Panel", nullptr, 0, 0, 400, 200);
    RectTransform* child = Element("Child", &panel->Owner(), 0, 0, 0, 0);
    child->anchorMin = {0, 0};
    child->anchorMax = {0.5f, 1};
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 150);
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 120);
    // The anchors span 0.5 x 400 = 200 by 200, so sizeDelta has to make up the difference: 150 -
    // 200 = -50 and 120 - 200 = -80.
    EXPECT_EQ(child->Size(), glm::vec2(150, 120));
    EXPECT_EQ(child->sizeDelta, glm::vec2(-50, -80));
}

// Canvas scale for a 1920 x 1080 layout at half-way match.
struct ScaleCase {
    std::string name;
    int width, height;
    float match, scale;
    Canvas::ScreenMatchMode mode = Canvas::ScreenMatchMode::MatchWidthOrHeight;
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << c.name;
}

class CanvasScaleTest : public UiScene, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaleTest, ScalesWithTheScreen) {
    const ScaleCase& c = GetParam();
    Screen::SetSize(c.width, c.height);
    canvas->scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
    canvas->matchWidthOrHeight = c.match;
    canvas->screenMatchMode = c.mode;
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
    // The canvas always covers the screen.
    auto* root = canvasObject->GetComponent<RectTransform>();
    ExpectRect(root->ScreenRect(), {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)});
    // Size is in canvas units, so times the scale it must give pixels again: at 0.7071 a 960 pixel
    // wide screen is about 1357.6 units wide.
    EXPECT_NEAR(root->Size().x * c.scale, c.width, 1e-2f);
}

// At 960 x 1080 the width ratio is 960 / 1920 = 0.5 and the height ratio 1; blending their
// logarithms half-way gives 0.5^0.5 x 1^0.5 = 0.7071, where a plain average would give 0.75.
// Expand takes the smaller ratio whatever the match: 1024 x 768 has 0.533 and 0.711, and gets
// 0.533 despite a match of 1.
INSTANTIATE_TEST_SUITE_P(Canvas, CanvasScaleTest,
                         ::testing::Values(ScaleCase{"ReferenceSize", 1920, 1080, 0.5f, 1.0f},
                                           ScaleCase{"SmallerSameShape", 1280, 720, 0.5f, 2.0f / 3.0f},
                                           ScaleCase{"HalfAsWideBlendsInLogSpace", 960, 1080, 0.5f,
                                                     0.70710678f},
                                           ScaleCase{"HalfAsWideFollowingWidth", 960, 1080, 0.0f, 0.5f},
                                           ScaleCase{"HalfAsWideFollowingHeight", 960, 1080, 1.0f, 1.0f},
                                           // The whole layout stays on screen, whatever the match.
                                           ScaleCase{"ExpandSameShape", 1280, 720, 0.5f, 2.0f / 3.0f,
                                                     Canvas::ScreenMatchMode::Expand},
                                           ScaleCase{"ExpandOnANarrowScreenFollowsTheWidth", 1024, 768, 1.0f,
                                                     1024.0f / 1920.0f, Canvas::ScreenMatchMode::Expand},
                                           ScaleCase{"ExpandOnAWideScreenFollowsTheHeight", 2400, 1080, 0.0f,
                                                     1.0f, Canvas::ScreenMatchMode::Expand}),
                         [](const auto& info) { return info.param.name; });

TEST_F(UiScene, CanvasAddsItsRectTransformWhenMissing) {
    GameObject* object = GameObject::Create("Bare");
    object->AddComponent<Canvas>();
    EXPECT_NE(object->GetComponent<RectTransform>(), nullptr);
    auto* child = GameObject::Create("Child", object)->AddComponent<RectTransform>();
    // The fixture's canvas exists as well; the child must find the one it sits under.
    EXPECT_EQ(child->GetCanvas(), object->GetComponent<Canvas>());
}

}  // namespace
