/*
 * Feeds pointer states into a small UI scene and checks which objects get down, up, click and drag
 * calls, and in what order. The tests build elements with the UiScene helpers, then send positions
 * one after another with the button held or released. Recorder components write their calls to one
 * shared list, which is compared as a whole, while the button tests count clicks. The states of a
 * test depend on each other: where the press landed and how far the pointer has moved decide what
 * a later state sends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.h"

using namespace engine;

namespace {

// One list for all recorders, so the order of calls across objects can be checked too. It outlives
// a test and is therefore cleared in SetUp.
std::vector<std::string> received;

// Records every pointer event it gets, with its object's name.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    void OnPointerDown(PointerEventData&) override { Log("Down"); }
    void OnPointerUp(PointerEventData&) override { Log("Up"); }
    void OnPointerClick(PointerEventData&) override { Log("Click"); }
    void OnBeginDrag(PointerEventData&) override { Log("BeginDrag"); }
    // The position is cut to a whole number to give text that compares exactly, such as
    // "Drag@130".
    void OnDrag(PointerEventData& data) override {
        Log("Drag@" + std::to_string(static_cast<int>(data.position.x)));
    }
    void OnEndDrag(PointerEventData&) override { Log("EndDrag"); }

private:
    void Log(const std::string& what) { received.push_back(Owner().Name() + "." + what); }
};

class PointerEventTest : public UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        received.clear();
    }

    // The listener keeps the pointer to the counter, so the counter must live as long as the
    // button can be clicked. The button is 100 x 50 with its corner at x, y, which puts the middle
    // of one at 0, 0 at (50, 25).
    Button* MakeButton(const std::string& name, float x, float y, int* clicks) {
        Image* image = ImageAt(name, nullptr, x, y, 100, 50);
        auto* button = image->Owner().AddComponent<Button>();
        button->onClick.AddListener([clicks] { (*clicks)++; });
        return button;
    }
};

TEST_F(PointerEventTest, PressDragReleaseArriveInOrder) {
    ImageAt("Pad", nullptr, 0, 0, 400, 400)->Owner().AddComponent<Recorder>();
    Pointer({100, 100}, true);
    Pointer({105, 100}, true);  // under the drag threshold
    // Crossing the threshold sends BeginDrag and the first Drag in the same step, both from this
    // position. Pad handles the press and the drag alike, so its click still comes on release,
    // between Up and EndDrag.
    Pointer({130, 100}, true);
    Pointer({150, 100}, true);
    Pointer({150, 100}, true);  // no move: no drag event
    Pointer({150, 100}, false);
    EXPECT_EQ(received, (std::vector<std::string>{"Pad.Down", "Pad.BeginDrag", "Pad.Drag@130", "Pad.Drag@150",
                                                  "Pad.Up", "Pad.Click", "Pad.EndDrag"}));
}

TEST_F(PointerEventTest, EventsGoToTheNearestHandlerUpTheParents) {
    auto* pad = ImageAt("Pad", nullptr, 0, 0, 400, 400);
    pad->Owner().AddComponent<Recorder>();
    ImageAt("Icon", &pad->Owner(), 10, 10, 50, 50);  // no handler of its own
    // The point lies on Icon, which covers 10 to 60 both ways. Having no handler, it passes the
    // events to its parent, and the log carries the name of the object that handled them.
    Pointer({20, 20}, true);
    Pointer({20, 20}, false);
    EXPECT_EQ(received, (std::vector<std::string>{"Pad.Down", "Pad.Up", "Pad.Click"}));
}

TEST_F(PointerEventTest, OnlyTheTopmostHitGetsEvents) {
    ImageAt("Under", nullptr, 0, 0, 400, 400)->Owner().AddComponent<Recorder>();
    ImageAt("Over", nullptr, 0, 0, 100, 100)->Owner().AddComponent<Recorder>();
    // Both images cover this point. Over was added second and lies on top; Under must not hear of
    // the press at all.
    Pointer({20, 20}, true);
    Pointer({20, 20}, false);
    EXPECT_EQ(received, (std::vector<std::string>{"Over.Down", "Over.Up", "Over.Click"}));
}

TEST_F(PointerEventTest, ButtonClicksOnPressAndReleaseOnItself) {
    int clicks = 0;
    MakeButton("Play", 0, 0, &clicks);
    Pointer({50, 25}, true);
    EXPECT_EQ(clicks, 0) << "a press alone is no click";
    Pointer({50, 25}, false);
    EXPECT_EQ(clicks, 1);

    // A tap within one frame is a click too.
    Input::InjectPointer({50, 25}, true);
    Input::InjectPointer({50, 25}, false);
    Runtime::Step(1.0f / 60.0f);
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerEventTest, ReleasingElsewhereIsNoClick) {
    int playClicks = 0;
    int shopClicks = 0;
    MakeButton("Play", 0, 0, &playClicks);
    MakeButton("Shop", 200, 0, &shopClicks);
    Pointer({50, 25}, true);
    // The pointer goes down on Play and comes up on Shop, which covers 200 to 300. A click needs
    // both on the same button, so neither counts it.
    Pointer({250, 25}, false);
    Pointer({50, 25}, true);
    Pointer({500, 500}, false);  // on nothing
    EXPECT_EQ(playClicks, 0);
    EXPECT_EQ(shopClicks, 0);
}

TEST_F(PointerEventTest, ButtonThatCannotBeUsedIgnoresClicks) {
    int clicks = 0;
    Button* button = MakeButton("Play", 0, 0, &clicks);
    button->interactable = false;
    Pointer({50, 25}, true);
    Pointer({50, 25}, false);
    // Each way of blocking the button is undone before the next is tried, so the three are tested
    // separately: its own flag, a CanvasGroup and the disabled component.
    button->interactable = true;
    button->Owner().AddComponent<CanvasGroup>()->interactable = false;
    Pointer({50, 25}, true);
    Pointer({50, 25}, false);
    button->Owner().GetComponent<CanvasGroup>()->interactable = true;
    button->SetEnabled(false);
    Pointer({50, 25}, true);
    Pointer({50, 25}, false);
    EXPECT_EQ(clicks, 0);
    // The last click shows that the position does hit the button, so the zero above came from the
    // blocking and not from a miss.
    button->SetEnabled(true);
    Pointer({50, 25}, true);
    Pointer({50, 25}, false);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventTest, ButtonTintFollowsItsState) {
    int clicks = 0;
    Button* button = MakeButton("Play", 0, 0, &clicks);
    Image* image = button->Owner().GetComponent<Image>();
    Pointer({50, 25}, true);
    EXPECT_EQ(image->tintColor, button->colors.pressedColor);
    Pointer({50, 25}, false);
    EXPECT_EQ(image->tintColor, button->colors.normalColor);
    button->interactable = false;
    // No pointer state comes with this change, so a frame has to pass before the button updates
    // its tint.
    Runtime::Step(1.0f / 60.0f);
    EXPECT_EQ(image->tintColor, button->colors.disabledColor);
    EXPECT_EQ(image->color, glm::vec4(1.0f)) << "the tint leaves the colour alone";
}

TEST_F(PointerEventTest, DraggingTheListUnderAButtonCancelsTheClick) {
    auto* list = ImageAt("List", nullptr, 0, 0, 400, 100);
    auto* scroll = list->Owner().AddComponent<ScrollRect>();
    auto* content = Element("Content", &list->Owner(), 0, 0, 800, 100);
    scroll->content = content;
    scroll->vertical = false;
    // Without inertia the content stays where the drag left it, which makes the final position
    // exact.
    scroll->inertia = false;
    int clicks = 0;
    Image* slot = ImageAt("Slot", &content->Owner(), 0, 0, 100, 100);
    slot->Owner().AddComponent<Button>()->onClick.AddListener([&clicks] { clicks++; });
    Pointer({150, 50}, true);
    Pointer({120, 50}, true);  // the drag begins here
    Pointer({90, 50}, true);
    Pointer({90, 50}, false);
    EXPECT_EQ(clicks, 0);
    // Movement counts from where the drag began: 90 - 120 = -30, not the -60 measured from the
    // press.
    EXPECT_NEAR(content->anchoredPosition.x, -30, 1e-3f);
}

TEST_F(PointerEventTest, DestroyingThePressedObjectMidPressIsSafe) {
    GameObject& pad = ImageAt("Pad", nullptr, 0, 0, 400, 400)->Owner();
    pad.AddComponent<Recorder>();
    Pointer({100, 100}, true);
    // The pressed object goes away while the pointer is still down. The later move and release
    // must find no one to call, so Down stays the one entry in the list.
    Destroy(&pad);
    Pointer({150, 100}, true);
    Pointer({150, 100}, false);
    EXPECT_EQ(received, (std::vector<std::string>{"Pad.Down"}));
}

TEST_F(PointerEventTest, DisabledEventSystemSendsNothing) {
    ImageAt("Pad", nullptr, 0, 0, 400, 400)->Owner().AddComponent<Recorder>();
    // With its event system disabled, the scene has no current one, and the pointer states reach
    // no handler.
    events->SetEnabled(false);
    EXPECT_EQ(EventSystem::Current(), nullptr);
    Pointer({100, 100}, true);
    Pointer({100, 100}, false);
    EXPECT_TRUE(received.empty());
}

}  // namespace
