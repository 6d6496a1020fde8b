/*
 * Checks the move, scale and fade routines of the base view controller by stepping the engine with
 * chosen frame lengths. A small helper behaviour starts each routine from inside a frame, and the
 * tests then read one watched value, scaled to run from 0 to 1, so that one set of parameterised
 * tests covers all four routines. The expected values come from a separate loop that adds up frame
 * times and applies the same easing. Later tests cover what is special to a single routine: the
 * rest check of the move, the third axis of the scale and the wait of the fade-in.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "FrameTestSupport.h"
#include "engine/CanvasGroup.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "foundation/EasyType.h"
#include "interface/views/BaseViewController.h"

namespace Varnholt::FrameTest {
namespace {

// Runs `work` once in its first Update, as a view starts its routines from inside a frame.
class Starter : public engine::Behaviour {
public:
    std::function<void()> work;
    void Update() override {
        // The exchange empties the member before the call, so later updates find nothing to run
        // and the routine is started only once.
        if (auto run = std::exchange(work, {})) run();
    }
};

enum class Tween { Move, Scale, FadeIn, FadeOut };

struct TweenCase {
    const char* name;
    Tween tween;
};

void PrintTo(const TweenCase& value, std::ostream* out) {
    *out << value.name;
}

// A view with one panel inside its canvas; the panel's x position, x scale or group alpha is the
// value each case watches, from 0 (start) to 1 (end) in the cases' units below.
class ViewRoutineTest : public FrameTestBase {
protected:
    void SetUp() override {
        FrameTestBase::SetUp();
        viewObject = engine::GameObject::Create("View");
        viewObject->AddComponent<engine::RectTransform>();
        viewObject->AddComponent<engine::Canvas>();
        view = viewObject->AddComponent<BaseViewController>();
        // The panel is an object of its own below the view. Destroying it removes the target of a
        // routine while the view that runs the routine stays alive.
        panelObject = engine::GameObject::Create("Panel", viewObject);
        panel = panelObject->AddComponent<engine::RectTransform>();
        group = panelObject->AddComponent<engine::CanvasGroup>();
        // Neither 7 nor 0.7 is a start or end value in the cases, so a move or fade that wrote
        // nothing would be noticed: the move would read 0.07 and the fade-in 0.7.
        panel->anchoredPosition = {7, 7};
        group->alpha = 0.7f;
    }

    // Starts the case's routine on the view inside the next frame of `delta` seconds.
    void StartInFrame(Tween tween, float duration, float delta, float delay = 0) {
        // Each call adds a new starter object, and its routine has begun by the time this method
        // returns. The delay reaches only the fade-in.
        auto* starter = engine::GameObject::Create("Starter")->AddComponent<Starter>();
        starter->work = [=, this] {
            switch (tween) {
                case Tween::Move:
                    view->MoveRectTransform(panel, {0, 0}, {100, -50}, duration);
                    break;
                case Tween::Scale:
                    view->ScaleRectTransform(panel, {0, 0}, {1, 2}, duration);
                    break;
                case Tween::FadeIn:
                    view->FadeInCanvasGroup(group, duration, delay);
                    break;
                case Tween::FadeOut:
                    view->FadeOutCanvasGroup(group, duration);
                    break;
            }
        };
        engine::Runtime::Step(delta);
    }

    // How far along the watched value is, 0 at the start value and 1 at the end value.
    float Progress(Tween tween) const {
        switch (tween) {
            case Tween::Move:
                // Follows x alone, from 0 to 100, so x = 25 reads as 0.25. The y axis needs checks
                // of its own.
                return panel->anchoredPosition.x / 100.0f;
            case Tween::Scale:
                return panel->LocalScale().x;
            case Tween::FadeIn:
                return group->alpha;
            case Tween::FadeOut:
                // Turned round because this alpha falls from 1 to 0, so that all four cases rise
                // from 0 to 1.
                return 1.0f - group->alpha;
        }
        return -1;
    }

    // The fractions the routine sets on successive frames of `delta`, ending with the first one
    // computed at or past `duration`.
    static std::vector<float> ExpectedFractions(float duration, float delta) {
        // For 0.5 s in frames of 0.1 s the loop gives five values, at progress 0.2, 0.4, 0.6, 0.8
        // and 1. With the ease-out quart 1 - (1 - t)^4 the first is 1 - 0.8^4 = 0.5904. A duration
        // of zero or less gives an empty list.
        std::vector<float> fractions;
        float elapsed = 0;
        while (elapsed < duration) {
            elapsed += delta;
            float progress = std::clamp(elapsed / duration, 0.0f, 1.0f);
            fractions.push_back(
                std::clamp(EasyType::MatchedLerpType(LerpType::EaseOutQuart, progress), 0.0f, 1.0f));
        }
        return fractions;
    }

    engine::GameObject* viewObject = nullptr;
    BaseViewController* view = nullptr;
    engine::GameObject* panelObject = nullptr;
    engine::RectTransform* panel = nullptr;
    engine::CanvasGroup* group = nullptr;
};

class TweenTest : public ViewRoutineTest, public ::testing::WithParamInterface<TweenCase> {
protected:
    Tween Kind() const { return GetParam().tween; }
    // The fade-in makes its timed wait first, so its steps come one frame later.
    int FramesBeforeFirstStep() const { return Kind() == Tween::FadeIn ? 1 : 0; }
};

TEST_P(TweenTest, StepsAlongTheEasedCurveFromTheFrameItStarts) {
    const float delta = 0.1f;
    std::vector<float> expected = ExpectedFractions(0.5f, delta);
    StartInFrame(Kind(), 0.5f, delta);
    engine::Runtime::StepFrames(FramesBeforeFirstStep(), delta);
    // Read straight after the starting frame, which must already hold the first eased step of
    // about 0.59 and not the start value.
    std::vector<float> seen{Progress(Kind())};
    for (std::size_t i = 1; i < expected.size(); i++) {
        engine::Runtime::Step(delta);
        seen.push_back(Progress(Kind()));
    }
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); i++)
        EXPECT_NEAR(seen[i], expected[i], 1e-5f) << "step " << i;
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
    // Extra frames let the routine finish and show that nothing moves the value away from the end
    // afterwards.
    engine::Runtime::StepFrames(3, delta);
    EXPECT_EQ(engine::Routines::RunningCount(), 0);
    EXPECT_FLOAT_EQ(Progress(Kind()), 1.0f);
}

TEST_P(TweenTest, LongLastFrameStillEndsExactlyAtTheEnd) {
    // 0.3 then 0.6 of 0.5 s: eased unclamped, 1.2 would land back below the end value.
    StartInFrame(Kind(), 0.5f, 0.3f);
    engine::Runtime::StepFrames(1 + FramesBeforeFirstStep(), 0.3f);
    EXPECT_FLOAT_EQ(Progress(Kind()), 1.0f);
    // Progress reads only x, so the other axis is checked here for the two routines that change a
    // pair of values.
    if (Kind() == Tween::Move) {
        EXPECT_FLOAT_EQ(panel->anchoredPosition.y, -50.0f);
    }
    if (Kind() == Tween::Scale) {
        EXPECT_FLOAT_EQ(panel->LocalScale().y, 2.0f);
    }
}

TEST_P(TweenTest, FrozenTimeScaleHoldsItUntilTimeRunsAgain) {
    StartInFrame(Kind(), 0.5f, frame);
    engine::Runtime::StepFrames(FramesBeforeFirstStep(), frame);
    float held = Progress(Kind());
    engine::Time::SetTimeScale(0);
    engine::Runtime::StepFrames(30, frame);
    EXPECT_FLOAT_EQ(Progress(Kind()), held);
    // With no scaled time passing, the routine must stay alive and wait. A count of zero would
    // mean it had ended or been dropped.
    EXPECT_EQ(engine::Routines::RunningCount(), 1);
    engine::Time::SetTimeScale(1);
    engine::Runtime::StepFrames(40, frame);
    EXPECT_FLOAT_EQ(Progress(Kind()), 1.0f);
}

// With zero or negative time the routine writes the start value, takes no step towards the end and
// finishes. The position and alpha are reset in each pass, as the first pass has already left them
// at the start value.
TEST_P(TweenTest, NoTimeLeavesTheStartValue) {
    for (float duration : {0.0f, -1.0f}) {
        panel->anchoredPosition = {7, 7};
        group->alpha = 0.7f;
        StartInFrame(Kind(), duration, frame);
        engine::Runtime::StepFrames(5, frame);
        EXPECT_FLOAT_EQ(Progress(Kind()), 0.0f) << "time " << duration;
        EXPECT_EQ(engine::Routines::RunningCount(), 0);
    }
}

TEST_P(TweenTest, ClosingTheViewStopsIt) {
    StartInFrame(Kind(), 1.0f, frame);
    engine::Runtime::StepFrames(3, frame);
    float stopped = Progress(Kind());
    viewObject->SetActive(false);
    EXPECT_EQ(engine::Routines::RunningCount(), 0);
    // Switching the view on again must not resume the routine, so the value stays where it was
    // when the view closed, part of the way along.
    viewObject->SetActive(true);
    engine::Runtime::StepFrames(10, frame);
    EXPECT_FLOAT_EQ(Progress(Kind()), stopped);
}

TEST_P(TweenTest, DestroyedElementEndsItQuietly) {
    StartInFrame(Kind(), 1.0f, frame);
    engine::Runtime::Step(frame);
    engine::Destroy(panelObject);
    // From here on the panel and group pointers refer to destroyed objects, so only the number of
    // running routines is checked.
    engine::Runtime::StepFrames(5, frame);
    EXPECT_EQ(engine::Routines::RunningCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Routines, TweenTest,
                         ::testing::Values(TweenCase{"Move", Tween::Move}, TweenCase{"Scale", Tween::Scale},
                                           TweenCase{"FadeIn", Tween::FadeIn},
                                           TweenCase{"FadeOut", Tween::FadeOut}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RestCase {
    const char* name;
    glm::vec2 position;
    glm::vec2 end;
    // True if the routine is expected to run, false if the panel already counts as being at its
    // end.
    bool moves;
};

void PrintTo(const RestCase& value, std::ostream* out) {
    *out << value.name;
}

class MoveRestTest : public ViewRoutineTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(MoveRestTest, AnElementAtItsEndIsLeftAlone) {
    panel->anchoredPosition = GetParam().position;
    auto* starter = engine::GameObject::Create("Starter")->AddComponent<Starter>();
    starter->work = [this] { view->MoveRectTransform(panel, {-300, 300}, GetParam().end, 0.5f); };
    engine::Runtime::Step(frame);
    if (GetParam().moves) {
        // The move starts at x = -300, so even after its first step the panel lies to the left of
        // where it stood.
        EXPECT_LT(panel->anchoredPosition.x, GetParam().position.x) << "it jumped to the start";
    } else {
        EXPECT_EQ(panel->anchoredPosition, GetParam().position) << "not even the jump to the start";
        EXPECT_EQ(engine::Routines::RunningCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Routines, MoveRestTest,
    ::testing::Values(RestCase{"RoundsToTheEnd", {99.6f, -50.4f}, {100, -50}, false},
                      RestCase{"HalfRoundsToTheEvenEnd", {100.5f, -50}, {100, -50}, false},
                      RestCase{"HalfRoundsAwayFromAnOddEnd", {101.5f, -50}, {101, -50}, true},
                      RestCase{"OneAxisOff", {100, -49}, {100, -50}, true},
                      RestCase{"FractionalEndNeverMatches", {100.5f, -50}, {100.5f, -50}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewRoutineTest, ScaleHoldsTheThirdAxisAtZero) {
    // Starts all axes at 3, so a third axis of zero can only come from the routine. It takes
    // two-axis values and writes 0 for z from the first frame to the last.
    panel->SetLocalScale({3, 3, 3});
    StartInFrame(Tween::Scale, 0.5f, 0.1f);
    for (int i = 0; i < 7; i++) {
        EXPECT_EQ(panel->LocalScale().z, 0.0f) << "frame " << i;
        engine::Runtime::Step(0.1f);
    }
    EXPECT_EQ(panel->LocalScale(), glm::vec3(1, 2, 0));
}

TEST_F(ViewRoutineTest, FadeInWaitsBeforeItDropsToZero) {
    StartInFrame(Tween::FadeIn, 1.0f, frame, 0.0f);
    EXPECT_FLOAT_EQ(group->alpha, 0.7f) << "a wait of 0 s still lasts a frame";
    engine::Runtime::Step(frame);
    // The fade lasts 1 s, so after its first step the progress equals the frame time itself.
    EXPECT_NEAR(group->alpha, EasyType::EaseOutQuart(frame), 1e-5f);
    engine::Runtime::StepFrames(70, frame);
    // The first fade must be over before the second one starts, or both would write the same
    // alpha.
    ASSERT_EQ(engine::Routines::RunningCount(), 0);

    group->alpha = 0.7f;
    StartInFrame(Tween::FadeIn, 1.0f, 0.1f, 0.5f);
    engine::Runtime::StepFrames(3, 0.1f);
    EXPECT_FLOAT_EQ(group->alpha, 0.7f) << "still waiting";
    engine::Time::SetTimeScale(0);
    // Twenty frames of 0.1 s are 2 s of real time, far beyond the wait of 0.5 s, so a wait that
    // ignored the time scale would end here.
    engine::Runtime::StepFrames(20, 0.1f);
    EXPECT_FLOAT_EQ(group->alpha, 0.7f) << "the wait does not end while time stands";
    engine::Time::SetTimeScale(1);
    // The check has to come soon after the wait ends. Steps of 0.1 s in a 1 s fade give about
    // 0.34, 0.59 and 0.76, so a third step would already be above 0.7 again.
    engine::Runtime::StepFrames(3, 0.1f);
    EXPECT_LT(group->alpha, 0.7f);
}

TEST_F(ViewRoutineTest, MissingElementIsReportedNotFatal) {
    engine::LogCapture log;
    auto* starter = engine::GameObject::Create("Starter")->AddComponent<Starter>();
    starter->work = [this] {
        view->MoveRectTransform(nullptr, {0, 0}, {1, 1}, 1);
        view->FadeInCanvasGroup(nullptr, 1, 0);
    };
    // The second frame is for the fade-in, whose wait of 0 s still takes one. Each call must log
    // one error and leave no routine behind.
    engine::Runtime::StepFrames(2, frame);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_EQ(engine::Routines::RunningCount(), 0);
}

}  // namespace
}  // namespace Varnholt::FrameTest
