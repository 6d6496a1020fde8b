/*
 * Checks which UI graphics a pointer cast reports and in what order, and what the canvas collects
 * for drawing. The parameterised part builds the same three nested images for a case, applies the
 * case's change to the live objects, then compares HitNames with the expected list, where order
 * counts. The later tests build small scenes of their own on the UiScene fixture. No frame is
 * stepped, so a change must show in the next query.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "UiScene.h"

using namespace engine;

namespace {

// A panel with two overlapping children; the second child is drawn last and so is on top.
//   Panel  (100, 100) 300 x 200
//   Back   (0, 0) 150 x 150 inside Panel
//   Front  (50, 50) 150 x 100 inside Panel
struct RaycastCase {
    std::string name;
    // Runs once the three objects exist and before the cast. Null leaves the scene as built; the
    // test checks for it because calling an empty std::function throws.
    std::function<void(GameObject& panel, GameObject& back, GameObject& front)> change;
    glm::vec2 point;
    std::vector<std::string> hits;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RaycastCase; without it a failure would dump the struct's raw bytes.
void PrintTo(const RaycastCase& c, std::ostream* out) {
    *out << c.name;
}

class RaycastTest : public UiScene, public ::testing::WithParamInterface<RaycastCase> {};

TEST_P(RaycastTest, HitsEveryTargetTopmostFirst) {
    const RaycastCase& c = GetParam();
    GameObject& panel = ImageAt("Panel", nullptr, 100, 100, 300, 200)->Owner();
    // Back is created before Front, and later siblings lie on top. On the screen Back spans 100 to
    // 250 on both axes, Front 150 to 300 by 150 to 250.
    GameObject& back = ImageAt("Back", &panel, 0, 0, 150, 150)->Owner();
    GameObject& front = ImageAt("Front", &panel, 50, 50, 150, 100)->Owner();
    if (c.change) c.change(panel, back, front);
    EXPECT_EQ(HitNames(c.point), c.hits);
}

// (180, 180) lies in all three images; (380, 110) is right of Back and below Front, which starts
// at y 150, so Panel alone remains. The two transparency cases pin that alpha plays no part in hit
// testing, be it the image's own or a group's.
INSTANTIATE_TEST_SUITE_P(
    Raycast, RaycastTest,
    ::testing::Values(
        RaycastCase{"OverlapGivesAllCoveredOnesToo", nullptr, {180, 180}, {"Front", "Back", "Panel"}},
        RaycastCase{"PanelOnly", nullptr, {380, 110}, {"Panel"}},
        RaycastCase{"OutsideEverything", nullptr, {50, 50}, {}},
        RaycastCase{
            "SiblingOrderDecidesTheTop",
            [](GameObject&, GameObject& back, GameObject&) { back.GetTransform().SetAsLastSibling(); },
            {180, 180},
            {"Back", "Front", "Panel"}},
        RaycastCase{"InactiveObjectIsNotHit",
                    [](GameObject&, GameObject&, GameObject& front) { front.SetActive(false); },
                    {180, 180},
                    {"Back", "Panel"}},
        RaycastCase{"InactiveParentHidesChildren",
                    [](GameObject& panel, GameObject&, GameObject&) { panel.SetActive(false); },
                    {180, 180},
                    {}},
        RaycastCase{"DisabledGraphicIsNotHit",
                    [](GameObject&, GameObject&, GameObject& front) {
                        front.GetComponent<Image>()->SetEnabled(false);
                    },
                    {180, 180},
                    {"Back", "Panel"}},
        RaycastCase{"RaycastTargetOffLetsCastsThrough",
                    [](GameObject&, GameObject&, GameObject& front) {
                        front.GetComponent<Image>()->raycastTarget = false;
                    },
                    {180, 180},
                    {"Back", "Panel"}},
        RaycastCase{
            "TransparentColourStillCatches",
            [](GameObject&, GameObject&, GameObject& front) { front.GetComponent<Image>()->color.w = 0; },
            {180, 180},
            {"Front", "Back", "Panel"}},
        RaycastCase{
            "TransparentGroupStillCatches",
            [](GameObject& panel, GameObject&, GameObject&) { panel.AddComponent<CanvasGroup>()->alpha = 0; },
            {180, 180},
            {"Front", "Back", "Panel"}},
        RaycastCase{"GroupNotBlockingHidesItsSubtree",
                    [](GameObject& panel, GameObject&, GameObject&) {
                        // Panel carries the group itself, and the empty result shows that the flag
                        // covers the group's own object as well as its children.
                        panel.AddComponent<CanvasGroup>()->blocksRaycasts = false;
                    },
                    {180, 180},
                    {}},
        RaycastCase{"GroupOnOneChildOnly",
                    [](GameObject&, GameObject&, GameObject& front) {
                        front.AddComponent<CanvasGroup>()->blocksRaycasts = false;
                    },
                    {180, 180},
                    {"Back", "Panel"}},
        RaycastCase{"DisabledGroupChangesNothing",
                    [](GameObject&, GameObject&, GameObject& front) {
                        auto* group = front.AddComponent<CanvasGroup>();
                        group->blocksRaycasts = false;
                        // blocksRaycasts is still false here, so Front is hit just because a
                        // disabled group has no say.
                        group->SetEnabled(false);
                    },
                    {180, 180},
                    {"Front", "Back", "Panel"}},
        RaycastCase{"ScaledToNothingIsNotHit",
                    [](GameObject&, GameObject&, GameObject& front) {
                        front.GetComponent<RectTransform>()->SetLocalScale({0, 0, 0});
                    },
                    {180, 180},
                    {"Back", "Panel"}},
        RaycastCase{"ScrollViewClipsItsContent",
                    [](GameObject& panel, GameObject&, GameObject& front) {
                        // Front sticks out of a 100 x 100 viewport at the panel's corner.
                        auto* scroll = panel.AddComponent<ScrollRect>();
                        scroll->content = front.GetComponent<RectTransform>();
                        // The viewport now spans 100 to 200 on both axes. The point's x of 230 is
                        // past it, yet inside Front and inside Back, which ends at 250; the empty
                        // list therefore needs the clip to reach Back too, though it is not the
                        // content.
                        panel.GetComponent<RectTransform>()->sizeDelta = {100, 100};
                    },
                    {230, 180},
                    {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(UiScene, HigherSortingOrderCanvasIsHitFirst) {
    ImageAt("Low", nullptr, 0, 0, 100, 100);
    GameObject* overlay = GameObject::Create("Overlay");
    overlay->AddComponent<RectTransform>();
    auto* overlayCanvas = overlay->AddComponent<Canvas>();
    overlayCanvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    overlayCanvas->sortingOrder = 5;
    ImageAt("High", overlay, 0, 0, 100, 100);
    EXPECT_EQ(HitNames({50, 50}), (std::vector<std::string>{"High", "Low"}));
    // The order is read at cast time: going from 5 to -1 turns the list round with nothing
    // rebuilt.
    overlayCanvas->sortingOrder = -1;
    EXPECT_EQ(HitNames({50, 50}), (std::vector<std::string>{"Low", "High"}));
    overlayCanvas->SetEnabled(false);
    EXPECT_EQ(HitNames({50, 50}), (std::vector<std::string>{"Low"}));
}

TEST_F(UiScene, TextsAreTargetsAndWorldSpaceCanvasesAreNot) {
    Element("Label", nullptr, 0, 0, 100, 20)->Owner().AddComponent<Text>()->text = "等级: 3";
    GameObject* bar = GameObject::Create("HealthBar");
    // The bar measures 800 x 600 units, the same numbers as the screen, and still may not turn up
    // at either point; (500, 500) is also clear of the 100 x 20 label.
    bar->AddComponent<RectTransform>()->sizeDelta = {800, 600};
    bar->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
    bar->AddComponent<Image>();
    EXPECT_EQ(HitNames({10, 10}), (std::vector<std::string>{"Label"}));
    EXPECT_TRUE(HitNames({500, 500}).empty());
}

TEST_F(UiScene, GraphicsWithoutACanvasAreNeitherHitNorDrawn) {
    GameObject* loose = GameObject::Create("Loose");
    loose->AddComponent<RectTransform>()->sizeDelta = {100, 100};
    loose->AddComponent<Image>();
    std::vector<Canvas::GraphicEntry> entries;
    Canvas::CollectGraphics(Canvas::RenderMode::ScreenSpaceOverlay, entries);
    EXPECT_TRUE(entries.empty());
    EXPECT_TRUE(HitNames({640, 360}).empty());
}

TEST_F(UiScene, GroupAlphaMultipliesDownTheTree) {
    auto* panel = ImageAt("Panel", nullptr, 0, 0, 100, 100);
    auto* child = ImageAt("Child", &panel->Owner(), 0, 0, 10, 10);
    panel->Owner().AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* inner = child->Owner().AddComponent<CanvasGroup>();
    inner->alpha = 0.5f;
    std::vector<Canvas::GraphicEntry> entries;
    Canvas::CollectGraphics(Canvas::RenderMode::ScreenSpaceOverlay, entries);
    ASSERT_EQ(entries.size(), 2u);
    // Entries come parent first: index 0 is Panel at 0.5, index 1 is Child at 0.5 x 0.5 = 0.25.
    EXPECT_FLOAT_EQ(entries[0].alpha, 0.5f);
    EXPECT_FLOAT_EQ(entries[1].alpha, 0.25f);
    // Cuts the chain above Child, leaving its own group's 0.5.
    inner->ignoreParentGroups = true;
    // Emptied so that index 1 below cannot be a leftover of the first collection.
    entries.clear();
    Canvas::CollectGraphics(Canvas::RenderMode::ScreenSpaceOverlay, entries);
    EXPECT_FLOAT_EQ(entries[1].alpha, 0.5f);
}

}  // namespace
