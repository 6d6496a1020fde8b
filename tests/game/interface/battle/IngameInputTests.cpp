// The in-game view's input as a state machine: each case is a few frames of the finger, and what
// they must come to.

#include <ostream>
#include <string>
#include <vector>

#include "BattleViewTestSupport.h"

namespace Varnholt::BattleViewTest {
namespace {

// Points are named rather than given as coordinates because the case table is built before any
// battle or layout exists; PointOf turns a name into a screen point when its frame runs.
enum class Where { Slot0, Slot1, BarEdge, Ground, OtherGround, LightningButton };
// Down, Move, Up and Tap use the frame's point; the other four ignore it.
enum class Action { Down, Move, Up, Tap, Escape, CameraMoves, CameraStops, NoDeploysLeft };

struct Frame {
    Action action;
    // The default lets an action without a point be written as {Action::Escape}.
    Where where = Where::Ground;
};

struct InputCase {
    std::string name;
    std::vector<Frame> frames;
    int deploys;  // fighters that came onto the field
    // Has no default, so each case must state it; a slot counts as cooling when IsAbleToDrag() is
    // false.
    bool slot0Cooling;
    bool slot1Cooling = false;
    bool skillCooling = false;  // a skill was dropped
    bool markerSeen = false;    // a marker showed at some frame
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages.
void PrintTo(const InputCase& c, std::ostream* out) {
    *out << c.name;
}

// Must stand above Cases: both are initialised in order of definition, and Cases copies this one.
const std::vector<Frame> FirstDeploy = {
    {Action::Down, Where::Slot0}, {Action::Move, Where::Ground}, {Action::Up, Where::Ground}};

// Works on a copy. Cases built on it start from what the first deploy leaves, so they expect one
// fighter, slot 0 cooling and a marker seen.
std::vector<Frame> AfterFirstDeploy(std::initializer_list<Frame> rest) {
    std::vector<Frame> frames = FirstDeploy;
    frames.insert(frames.end(), rest);
    return frames;
}

// The values after the frames are positional: 1, true, false, false, true means one deploy, slot 0
// cooling, slot 1 and the skill ready, a marker seen. The pause case presses Escape twice, so the
// game runs again when the finger lifts and still nothing may deploy. In the rejected case slot 1
// is released at the point where the first fighter was just put, so the count stays at 1.
const InputCase Cases[] = {
    {"TapOnASlotDeploysNothing", {{Action::Tap, Where::Slot0}}, 0, false},
    {"DragInsideTheBarOnlyScrolls",
     {{Action::Down, Where::Slot0}, {Action::Move, Where::BarEdge}, {Action::Up, Where::BarEdge}},
     0,
     false},
    {"DragOutAndReleaseOnTheGroundDeploys", FirstDeploy, 1, true, false, false, true},
    {"ReleaseOverTheInterfaceDeploysNothing",
     {{Action::Down, Where::Slot0},
      {Action::Move, Where::Ground},
      {Action::Move, Where::LightningButton},
      {Action::Up, Where::LightningButton}},
     0,
     false,
     false,
     false,
     true},
    {"ACoolingSlotCannotBePicked",
     AfterFirstDeploy({{Action::Down, Where::Slot0},
                       {Action::Move, Where::OtherGround},
                       {Action::Up, Where::OtherGround}}),
     1, true, false, false, true},
    {"ASkillHeldOverTheBarIsDraggedButNotDropped",
     {{Action::Down, Where::LightningButton}, {Action::Move, Where::BarEdge}, {Action::Up, Where::BarEdge}},
     0,
     false,
     false,
     false,
     true},
    {"ASkillReleasedOnTheGroundIsDropped",
     {{Action::Down, Where::LightningButton}, {Action::Move, Where::Ground}, {Action::Up, Where::Ground}},
     0,
     false,
     false,
     true,
     true},
    {"PausingMidDragDropsTheDrag",
     {{Action::Down, Where::Slot0},
      {Action::Move, Where::Ground},
      {Action::Escape},
      {Action::Escape},
      {Action::Move, Where::OtherGround},
      {Action::Up, Where::OtherGround}},
     0,
     false,
     false,
     false,
     true},
    {"TheCameraMovingMidDragDropsTheDrag",
     {{Action::Down, Where::Slot0},
      {Action::Move, Where::Ground},
      {Action::CameraMoves},
      {Action::Up, Where::Ground},
      {Action::CameraStops},
      {Action::Down, Where::OtherGround},
      {Action::Move, Where::Ground},
      {Action::Up, Where::Ground}},
     0,
     false,
     false,
     false,
     true},
    {"ARejectedSpotLeavesTheSlotReady",
     AfterFirstDeploy(
         {{Action::Down, Where::Slot1}, {Action::Move, Where::Ground}, {Action::Up, Where::Ground}}),
     1, true, false, false, true},
    {"TheBlockedBarTakesThePress",
     {{Action::NoDeploysLeft},
      {Action::Down, Where::Slot0},
      {Action::Move, Where::Ground},
      {Action::Up, Where::Ground}},
     0,
     false},
};

class IngameInputTest : public BattleViewFixture, public ::testing::WithParamInterface<InputCase> {
protected:
    // Ground, bar and button points are worked out anew on each call; slot points come from the
    // cache in SlotPoint.
    glm::vec2 PointOf(Where where) {
        IngameViewController* view = Ingame();
        switch (where) {
            case Where::Slot0:
                return SlotPoint(0);
            case Where::Slot1:
                return SlotPoint(1);
            case Where::BarEdge: {
                // The layout is brought up to date before the rectangle is read from it.
                engine::Canvas::ForceUpdateCanvases();
                engine::Rect bar = view->slotScrollRect->GetRectTransform().ScreenRect();
                // Just inside the left edge at half height: a bar starting at x = 100 gives 104,
                // so the finger is still within the bar.
                return {bar.x + 4.0f, bar.Center().y};
            }
            case Where::Ground:
                return GroundPoint(0, 4);
            case Where::OtherGround:
                return GroundPoint(5, 4);
            case Where::LightningButton:
                return TouchPointOf(view->lightningSkillButton);
        }
        return {};
    }
    // The first call stores the points of all active slots; later calls read the stored ones. An
    // index without a slot makes at() throw.
    glm::vec2 SlotPoint(int index) {
        // Behind the blocked panel a slot cannot be touched; the finger goes where it was.
        if (slotPoints.empty())
            for (FighterSlotController* slot : Ingame()->ListActiveSlot())
                slotPoints.push_back(TouchPointOf(slot));
        return slotPoints.at(index);
    }
    // Either marker counts, the fighter's or the skill's; the skill spawner is tested for null
    // before it is used.
    bool MarkerShown() const {
        return flow->fighterSpawner->Owner().ActiveSelf() ||
               (flow->skillSpawner && flow->skillSpawner->Owner().ActiveSelf());
    }

    std::vector<glm::vec2> slotPoints;
};

TEST_P(IngameInputTest, FramesComeToTheirOutcome) {
    const InputCase& c = GetParam();
    Record record;
    // Adds the second slot that the Slot1 frames and the slot 1 check need.
    record.unlocked.push_back({SecondSoldier, FighterID::Hangun_Soldier, 1});
    ASSERT_NE(StartBattle(record), nullptr);
    IngameViewController* view = Ingame();
    ASSERT_EQ(view->ListActiveSlot().size(), 2u);
    ASSERT_FALSE(OverInterface(PointOf(Where::Ground))) << "the ground points are clear of the interface";
    ASSERT_FALSE(OverInterface(PointOf(Where::OtherGround)));
    // Called for its side effect: the slot points are stored while the bar is still uncovered,
    // before a NoDeploysLeft frame can block it.
    SlotPoint(0);
    // The flow counts deploys that remain, so going from 4 to 3 is one deploy.
    const int deploysBefore = flow->CurrentDeployedFighter();

    bool markerSeen = false;
    for (const Frame& frame : c.frames) {
        switch (frame.action) {
            case Action::Down:
                Down(PointOf(frame.where));
                break;
            case Action::Move:
                MoveTo(PointOf(frame.where));
                break;
            case Action::Up:
                Up(PointOf(frame.where));
                break;
            case Action::Tap:
                Tap(PointOf(frame.where));
                break;
            case Action::Escape:
                PressKey(engine::KeyCode::Escape);
                break;
            case Action::CameraMoves:
                // The flag is set by hand, and one frame is stepped so that the view can react to
                // it.
                flow->CameraParentController()->IsMoving = true;
                Step();
                EXPECT_FALSE(MarkerShown()) << "the gate closed: the marker went away";
                EXPECT_EQ(view->SelectedSlot(), nullptr);
                break;
            case Action::CameraStops:
                flow->CameraParentController()->IsMoving = false;
                Step();
                break;
            case Action::NoDeploysLeft:
                // Tells the view directly that 0 deploys remain; the flow's own count is still
                // expected to be unchanged at the end.
                view->UpdateDeployedFighter(0, flow->TotalDeployFighter());
                Step();
                break;
        }
        // Sampled after each action and kept once true, so a marker that is gone by the last frame
        // still counts.
        markerSeen |= MarkerShown();
    }

    // Deploys are checked in two ways, by the fighters on the field and by the drop in the flow's
    // count.
    EXPECT_EQ(ActivePlayers(), c.deploys);
    EXPECT_EQ(deploysBefore - flow->CurrentDeployedFighter(), c.deploys);
    EXPECT_EQ(!view->ListActiveSlot()[0]->IsAbleToDrag(), c.slot0Cooling);
    EXPECT_EQ(!view->ListActiveSlot()[1]->IsAbleToDrag(), c.slot1Cooling);
    EXPECT_EQ(view->lightningSkillButton->IsCooling(), c.skillCooling);
    EXPECT_EQ(markerSeen, c.markerSeen);
    EXPECT_FALSE(MarkerShown()) << "no marker is left on the field";
    EXPECT_EQ(view->SelectedSlot(), nullptr);
    EXPECT_EQ(view->SelectedSkill(), nullptr);
    EXPECT_TRUE(view->slotScrollRect->Enabled()) << "the bar scrolls again";
    EXPECT_FALSE(view->IsGamePaused());
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, IngameInputTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace Varnholt::BattleViewTest
