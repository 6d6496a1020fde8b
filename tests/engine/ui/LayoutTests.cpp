/*
 * Checks where layout groups, size fitters and scroll views put their children, in screen
 * coordinates that start at the bottom left. Tests build elements, then run the layout with
 * Canvas::ForceUpdateCanvases or by stepping a frame, and must do so before they read a rectangle.
 * The scroll tests go on to drag the content with the pointer and follow its anchored position.
 */
#include <gtest/gtest.h>

#include "UiScene.h"

using namespace engine;

namespace {

class LayoutTest : public UiScene {
protected:
    // A bar at the screen's bottom-left with `count` slots of 170 x 100 in a row.
    void BuildBar(int count) {
        bar = Element("Bar", nullptr, 0, 0, 1200, 120);
        row = bar->Owner().AddComponent<HorizontalLayoutGroup>();
        // 25 at the left and right, 10 above and below: with slots 100 high that fills the bar's
        // 120.
        row->padding = {25, 25, 10, 10};
        row->spacing = 20;
        for (int i = 0; i < count; i++)
            slots.push_back(Element("Slot" + std::to_string(i), &bar->Owner(), 0, 0, 170, 100));
    }

    RectTransform* bar = nullptr;
    HorizontalLayoutGroup* row = nullptr;
    std::vector<RectTransform*> slots;
};

// The first slot starts at the padding, 25. Each next one is a slot and a gap further on: 25 + 170
// + 20 = 215, then 405.
TEST_F(LayoutTest, RowPlacesChildrenWithPaddingAndSpacing) {
    BuildBar(3);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(slots[0]->ScreenRect(), (Rect{25, 10, 170, 100}));
    EXPECT_EQ(slots[1]->ScreenRect(), (Rect{215, 10, 170, 100}));
    EXPECT_EQ(slots[2]->ScreenRect(), (Rect{405, 10, 170, 100}));
    EXPECT_EQ(row->PreferredSize(), glm::vec2(25 + 3 * 170 + 2 * 20 + 25, 120));
}

// A hidden slot gives up its gap as well as its width: 25 + 340 + 20 + 25 = 410. The third slot
// moves to 215 and returns to 405 once the second is shown again.
TEST_F(LayoutTest, InactiveChildrenAreSkippedAndTakeNoRoom) {
    BuildBar(3);
    slots[1]->Owner().SetActive(false);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(slots[2]->ScreenRect(), (Rect{215, 10, 170, 100}));
    EXPECT_EQ(row->PreferredSize().x, 25 + 2 * 170 + 20 + 25);
    slots[1]->Owner().SetActive(true);
    Runtime::Step(1.0f / 60.0f);  // layouts are redone every frame
    EXPECT_EQ(slots[2]->ScreenRect(), (Rect{405, 10, 170, 100}));
}

TEST_F(LayoutTest, ChildAlignmentCentresTheRow) {
    BuildBar(2);
    row->childAlignment = TextAnchor::MiddleCenter;
    slots[1]->sizeDelta = {170, 50};
    // Half of the free room goes on the left: (1150 - 360) / 2 = 395. The smaller slot is centred
    // in height too: 10 + (100 - 50) / 2 = 35.
    Canvas::ForceUpdateCanvases();
    // 360 wide with the gap, centred in the 1150 between the paddings.
    EXPECT_EQ(slots[0]->ScreenRect(), (Rect{25 + 395, 10, 170, 100}));
    EXPECT_EQ(slots[1]->ScreenRect(), (Rect{25 + 395 + 190, 35, 170, 50}));
}

// The content needs 40 + 5 + 60 = 105, and the fitter gives the list that height while its width
// stays 200. With the top of the screen at 600, the first child starts at 600 - 40 = 560 and the
// second at 560 - 5 - 60 = 495.
TEST_F(LayoutTest, ColumnStacksDownwardsAndFitterGrowsTheContent) {
    RectTransform* list = Element("List", nullptr, 0, 0, 200, 0);
    list->anchorMin = list->anchorMax = list->pivot = glm::vec2(0, 1);
    list->anchoredPosition = {0, 0};  // hangs from the top of the screen
    auto* column = list->Owner().AddComponent<VerticalLayoutGroup>();
    column->spacing = 5;
    auto* fitter = list->Owner().AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    RectTransform* first = Element("First", &list->Owner(), 0, 0, 200, 40);
    RectTransform* second = Element("Second", &list->Owner(), 0, 0, 200, 60);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(list->Size(), glm::vec2(200, 105));
    EXPECT_EQ(first->ScreenRect(), (Rect{0, 560, 200, 40}));
    EXPECT_EQ(second->ScreenRect(), (Rect{0, 495, 200, 60}));
}

class ScrollTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        // A 500-wide viewport over a row of 6 slots (1170 wide), scrolling sideways.
        view = ImageAt("View", nullptr, 0, 0, 500, 120);
        scroll = view->Owner().AddComponent<ScrollRect>();
        scroll->vertical = false;
        scroll->inertia = false;
        content = Element("Content", &view->Owner(), 0, 0, 0, 120);
        // The content is pinned to the view's left edge and stretched to its height. With the
        // pivot on the left as well, it grows to the right, and its anchored x is how far it has
        // been scrolled.
        content->anchorMin = {0, 0};
        content->anchorMax = {0, 1};
        content->pivot = {0, 0.5f};
        content->sizeDelta = {0, 0};
        scroll->content = content;
        auto* row = content->Owner().AddComponent<HorizontalLayoutGroup>();
        row->padding = {25, 25, 10, 10};
        row->spacing = 20;
        // The row asks for 25 + 6 * 170 + 5 * 20 + 25 = 1170, and the fitter makes the content
        // that wide.
        content->Owner().AddComponent<ContentSizeFitter>()->horizontalFit =
            ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < 6; i++) ImageAt("Slot" + std::to_string(i), &content->Owner(), 0, 0, 170, 100);
        Canvas::ForceUpdateCanvases();
    }

    // The content moves by toX - (fromX - 20), because the first 20 only start the drag. Drag(400,
    // 180) thus moves it by 180 - 380 = -200.
    void Drag(float fromX, float toX) {
        Pointer({fromX, 60}, true);
        Pointer({fromX - 20, 60}, true);  // past the drag threshold: the drag begins here
        Pointer({toX, 60}, true);
        Pointer({toX, 60}, false);
    }

    Image* view = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollTest, DragMovesTheContentAndStopsAtTheEdges) {
    EXPECT_EQ(content->Size().x, 1170);
    Drag(400, 180);  // 200 to the left after the threshold
    EXPECT_NEAR(content->anchoredPosition.x, -200, 1e-3f);
    Drag(450, 30);
    EXPECT_NEAR(content->anchoredPosition.x, -600, 1e-3f);
    // The furthest position is the view's width less the content's: 500 - 1170 = -670.
    Drag(450, 30);  // 400 more, but the row ends 70 further on
    EXPECT_NEAR(content->anchoredPosition.x, -670, 1e-3f);
    // This asks for 790 - 80 = 710 to the right, which would end at 40, so the content stops at 0.
    Drag(100, 790);
    EXPECT_NEAR(content->anchoredPosition.x, 0, 1e-3f);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3f) << "vertical scrolling is off";
}

TEST_F(ScrollTest, DisabledScrollViewDoesNotMove) {
    scroll->SetEnabled(false);
    Drag(400, 180);
    EXPECT_EQ(content->anchoredPosition.x, 0);
}

// Two slots need 25 + 340 + 20 + 25 = 410, less than the view's 500, so there is nothing to scroll
// and the drag has no lasting effect.
TEST_F(ScrollTest, ShortContentRestsAtItsStart) {
    for (int i = 2; i < 6; i++) content->Owner().FindChild("Slot" + std::to_string(i))->SetActive(false);
    Canvas::ForceUpdateCanvases();
    Drag(400, 180);
    EXPECT_NEAR(content->anchoredPosition.x, 0, 1e-3f);
}

TEST_F(ScrollTest, ReleasedDragGlidesAndSlowsDown) {
    scroll->inertia = true;
    Pointer({400, 60}, true);
    Pointer({380, 60}, true);
    Pointer({340, 60}, true);
    Pointer({300, 60}, true);
    Pointer({300, 60}, false);
    // The drag began at 380 and ended at 300. With inertia on, the content must go on to the left
    // after the release.
    float released = content->anchoredPosition.x;
    Runtime::StepFrames(5, 1.0f / 60.0f);
    float gliding = content->anchoredPosition.x;
    EXPECT_LT(gliding, released - 1.0f);
    // Ten seconds of frames. The velocity has to reach exactly zero, so it may not just go on
    // shrinking, and the glide must respect the right-hand edge, with a little room for rounding.
    Runtime::StepFrames(600, 1.0f / 60.0f);
    EXPECT_EQ(scroll->velocity, glm::vec2(0.0f));
    EXPECT_GE(content->anchoredPosition.x, -670.001f);
    // A new press stops a glide at once.
    scroll->velocity = {-500, 0};
    Pointer({300, 60}, true);
    EXPECT_EQ(scroll->velocity, glm::vec2(0.0f));
}

TEST_F(ScrollTest, ViewportClipsSlotsOutsideIt) {
    // The point is on the slot but right of the view's edge at 500, so it must hit nothing.
    std::vector<std::string> hits = HitNames({520, 60});  // Slot2 sits at 405..575, past the view
    EXPECT_TRUE(hits.empty());
    hits = HitNames({450, 60});
    // Hits are listed from front to back. The content holds no image and so does not appear
    // between the slot and the view.
    EXPECT_EQ(hits, (std::vector<std::string>{"Slot2", "View"}));
}

}  // namespace
