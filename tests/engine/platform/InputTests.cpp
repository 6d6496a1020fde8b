/*
 * Feeds pointer, finger, key and text events into the input queue, steps the runtime and checks
 * the snapshot that the frame then shows. Events injected between two steps are gathered into one
 * frame, so a press and its release can both be seen there. Down, up and text last for a single
 * frame, while held state carries over until a release or a reset. Input state is shared by the
 * whole process, which is why the fixture resets the runtime around each test.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Loop.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    // Resetting before as well as after means a test does not depend on what ran earlier in the
    // process.
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override { Runtime::Reset(); }
};

// A frame's worth of pointer injections and the snapshot the next frame must show.
struct PointerCase {
    std::string name;
    bool heldBefore;
    // Order matters: {true, false} is a tap that ends released, {false, true} a release that ends
    // held.
    std::vector<bool> presses;  // pressed state of each injection in the frame
    bool down, held, up;
};

// GoogleTest finds this through the argument's type and prints the name in failure messages.
void PrintTo(const PointerCase& c, std::ostream* out) {
    *out << c.name;
}

class PointerSnapshotTest : public InputTest, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(PointerSnapshotTest, FrameShowsEveryEdge) {
    const PointerCase& c = GetParam();
    // The extra step uses up the first press's down edge, so the frame under test starts from a
    // plain held state.
    if (c.heldBefore) {
        Input::InjectPointer({10, 10}, true);
        Runtime::Step(0.02f);
    }
    for (bool pressed : c.presses) Input::InjectPointer({20, 30}, pressed);
    Runtime::Step(0.02f);
    EXPECT_EQ(Input::GetMouseButtonDown(0), c.down);
    EXPECT_EQ(Input::GetMouseButton(0), c.held);
    EXPECT_EQ(Input::GetMouseButtonUp(0), c.up);
    // A touch still counts in the frame in which it lifts, so a tap within one frame reports one
    // touch although nothing is held any more.
    EXPECT_EQ(Input::TouchCount(), c.held || c.up ? 1 : 0);
}

// StillHeld repeats a press without a release, which must not count as a new down edge.
// ReleaseAndPressAgain shows all three flags at once, since both edges fall in one frame and the
// button ends held.
INSTANTIATE_TEST_SUITE_P(
    Input, PointerSnapshotTest,
    ::testing::Values(PointerCase{"Press", false, {true}, true, true, false},
                      PointerCase{"Release", true, {false}, false, false, true},
                      PointerCase{"TapInOneFrame", false, {true, false}, true, false, true},
                      PointerCase{"StillHeld", true, {true}, false, true, false},
                      PointerCase{"ReleaseAndPressAgain", true, {false, true}, true, true, true},
                      PointerCase{"Nothing", false, {}, false, false, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(InputTest, EdgesLastOneFrameOnly) {
    Input::InjectPointer({5, 5}, true);
    Runtime::Step(0.02f);
    ASSERT_TRUE(Input::GetMouseButtonDown(0));
    // Nothing is injected for this frame: the down edge must go while the held state stays.
    Runtime::Step(0.02f);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::InjectPointer({5, 5}, false);
    Runtime::Step(0.02f);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Runtime::Step(0.02f);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, PointerPositionAndTouchFollowTheDrag) {
    Input::InjectPointer({100, 50}, true);
    Runtime::Step(0.02f);
    Touch began = Input::GetTouch(0);
    EXPECT_EQ(began.phase, TouchPhase::Began);
    EXPECT_EQ(began.position, glm::vec2(100, 50));

    Input::InjectPointer({130, 40}, true);
    Runtime::Step(0.02f);
    EXPECT_EQ(Input::MousePosition(), glm::vec3(130, 40, 0));
    // Measured from the previous frame's position: 130 - 100 and 40 - 50.
    EXPECT_EQ(Input::MouseDelta(), glm::vec2(30, -10));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);

    // A frame without an event turns Moved into Stationary, though the finger is still down.
    Runtime::Step(0.02f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Input::InjectPointer({130, 40}, false);
    Runtime::Step(0.02f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(7));  // unknown buttons read as never pressed
}

TEST_F(InputTest, FirstFingerIsTheTouchUntilItLiftsOthersAreIgnored) {
    Input::InjectFinger(1, 7, {100, 50}, TouchPhase::Began);
    Input::InjectFinger(1, 8, {300, 300}, TouchPhase::Began);  // a second finger
    Runtime::Step(0.02f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::MousePosition(), glm::vec3(100, 50, 0));

    Input::InjectFinger(1, 8, {310, 310}, TouchPhase::Moved);
    Input::InjectFinger(1, 8, {310, 310}, TouchPhase::Ended);
    // A finger is known by its device and its id together; matched by id alone, this would end the
    // touch.
    Input::InjectFinger(2, 7, {0, 0}, TouchPhase::Ended);  // same finger id, other device
    Input::InjectFinger(1, 7, {120, 60}, TouchPhase::Moved);
    Runtime::Step(0.02f);
    EXPECT_TRUE(Input::GetMouseButton(0)) << "the other fingers lifting does not end the touch";
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(20, 10));

    Input::InjectFinger(1, 7, {125, 60}, TouchPhase::Ended);
    Input::InjectFinger(1, 8, {400, 400}, TouchPhase::Moved);  // still down, but not the touch
    Runtime::Step(0.02f);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The position stays where the first finger lifted; the other finger's move to 400 must not
    // replace it.
    EXPECT_EQ(Input::MousePosition(), glm::vec3(125, 60, 0));

    // Once the touch has lifted the next finger down takes over, a cancelled one lifts too.
    Input::InjectFinger(1, 9, {10, 20}, TouchPhase::Began);
    Input::InjectFinger(1, 9, {10, 20}, TouchPhase::Canceled);
    Runtime::Step(0.02f);
    // Both events came in one frame, so the cancelled touch reads like a tap: down and up, but not
    // held.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, BackKeyAndHeldKeys) {
    Input::InjectKey(KeyCode::Escape, true);
    Runtime::Step(0.02f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Runtime::Step(0.02f);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    Input::InjectKey(KeyCode::Escape, false);
    Runtime::Step(0.02f);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::None));
}

TEST_F(InputTest, TextKeepsPrintableUtf8Only) {
    Input::InjectText("等级");
    // The line break and the control character are dropped, and the letters around them are kept.
    Input::InjectText("a\nb\x01");
    Input::InjectText("\xE7\xAD");  // cut-off sequence
    // Split into two literals because a hex escape takes in every hex digit that follows, and c is
    // one.
    Input::InjectText(
        "\xFF"
        "c");  // invalid lead byte
    Runtime::Step(0.02f);
    // The frame's injections are joined in order, and broken bytes do not take the valid text
    // beside them along.
    EXPECT_EQ(Input::InputString(), "等级abc");
    Runtime::Step(0.02f);
    EXPECT_EQ(Input::InputString(), "");
}

TEST_F(InputTest, ResetForgetsQueuedAndHeldInput) {
    Input::InjectPointer({1, 1}, true);
    Runtime::Step(0.02f);
    Input::InjectKey(KeyCode::Return, true);
    // At this point the pointer is held and the key is still queued, so the reset has to clear
    // both kinds of state.
    Runtime::Reset();
    Runtime::Step(0.02f);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));
    // After a reset a new press is a press again.
    Input::InjectPointer({1, 1}, true);
    // Had the held state survived the reset, this press would show no down edge, as in the
    // StillHeld case.
    Runtime::Step(0.02f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

}  // namespace
