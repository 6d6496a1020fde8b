/*
 * Checks how an Animator moves through named states and how an AnimatorController is read from
 * JSON. The fixture gives its tests one object with three states; a test plays a state, advances
 * the loop by explicit Runtime steps, then compares the current name and normalised time. That
 * time is elapsed seconds times speed divided by state length, wrapped for looping states and held
 * at 1 for the others. The controller tests stand apart from the fixture and reset the runtime
 * themselves where they build an object.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/Animator.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/Time.h"

using namespace engine;

namespace {

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        object = GameObject::Create("Soldier");
        animator = object->AddComponent<Animator>();
        // The order matters: the first state added is the one a fresh, rebound or reactivated
        // animator starts in.
        animator->AddState({"WTD_Stand", 1.0f, true});
        animator->AddState({"WTD_AttackA", 0.8f, false});
        animator->AddState({"WTD_Die", 1.5f, false});
    }
    void TearDown() override { Runtime::Reset(); }

    // Both are plain pointers that the fixture does not delete. SetUp fills them anew for every
    // test.
    GameObject* object = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInFirstStateAndPlaysByName) {
    EXPECT_EQ(animator->CurrentStateName(), "WTD_Stand");
    EXPECT_TRUE(animator->IsPlaying("WTD_Stand"));
    animator->Play("WTD_AttackA");
    EXPECT_TRUE(animator->IsPlaying("WTD_AttackA"));
    EXPECT_FALSE(animator->IsPlaying("WTD_Stand"));
    EXPECT_FLOAT_EQ(animator->GetCurrentStateLength(), 0.8f);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, PlayRestartsTheSameState) {
    animator->Play("WTD_AttackA");
    // 10 frames of 0.04 s make 0.4 s, half of the 0.8 s state. The second Play must bring this
    // back to 0 although the state is already current.
    Runtime::StepFrames(10, 0.04f);
    ASSERT_NEAR(animator->NormalizedTime(), 0.5f, 1e-4f);
    animator->Play("WTD_AttackA");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, UnknownStateWarnsAndKeepsCurrent) {
    animator->Play("WTD_AttackA");
    // 0.2 s of 0.8 s puts the state at 0.25, so a refused Play that restarted it by mistake would
    // show.
    Runtime::StepFrames(5, 0.04f);
    float before = animator->NormalizedTime();
    LogCapture log;
    animator->Play("WTD_Jump");
    EXPECT_TRUE(log.Contains("WTD_Jump", LogLevel::Warning));
    EXPECT_EQ(animator->CurrentStateName(), "WTD_AttackA");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), before);
}

TEST_F(AnimatorTest, CrossFadeSwitchesAtOnce) {
    // The fade time does not delay the switch: the new state is current, at time 0, before any
    // frame is stepped.
    animator->CrossFade("WTD_Die", 0.25f);
    EXPECT_TRUE(animator->IsPlaying("WTD_Die"));
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, ScaledTimeZeroFreezes) {
    animator->Play("WTD_AttackA");
    Runtime::StepFrames(5, 0.04f);
    float before = animator->NormalizedTime();
    Time::SetTimeScale(0.0f);
    // These frames would add 0.8 s, the whole length of the state, if unscaled time were used.
    Runtime::StepFrames(20, 0.04f);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), before);
}

TEST_F(AnimatorTest, DisabledAnimatorStandsStill) {
    animator->Play("WTD_AttackA");
    Runtime::Step(0.04f);
    float before = animator->NormalizedTime();
    animator->SetEnabled(false);
    Runtime::StepFrames(5, 0.04f);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), before);
}

TEST_F(AnimatorTest, ReactivatedObjectStartsInDefaultState) {
    // A state other than the default is needed here, or a reactivation that kept the old state
    // would pass as well.
    animator->Play("WTD_Die");
    Runtime::StepFrames(5, 0.04f);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(animator->CurrentStateName(), "WTD_Stand");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
}

// Another component that plays a state when its object is activated, as a display character does.
class PlayOnEnable : public Behaviour {
public:
    void OnEnable() override {
        // The lookup gives null when the object has no Animator, and then nothing is played.
        if (Animator* animator = Owner().GetComponent<Animator>()) animator->Play("WTD_AttackA");
    }
};

TEST_F(AnimatorTest, PlayFromAnEarlierComponentsOnEnableSurvivesActivation) {
    GameObject* display = GameObject::Create("Display");
    // Deactivated before the components are added, so that activation comes when the Animator and
    // its states are in place. PlayOnEnable is added first; the Animator's own activation must
    // therefore not put the default state back over the one just played.
    display->SetActive(false);
    display->AddComponent<PlayOnEnable>();
    Animator* own = display->AddComponent<Animator>();
    own->AddState({"WTD_Stand", 1.0f, true});
    own->AddState({"WTD_AttackA", 0.8f, false});
    display->SetActive(true);
    EXPECT_TRUE(own->IsPlaying("WTD_AttackA"));
}

TEST_F(AnimatorTest, RebindAndEvaluateZeroGiveDefaultPoseAtStart) {
    animator->Play("WTD_Die");
    Runtime::StepFrames(5, 0.04f);
    // Rebind returns to the default state and Evaluate(0) adds no time, so the result needs no
    // loop step.
    animator->Rebind();
    animator->Evaluate(0.0f);
    EXPECT_EQ(animator->CurrentStateName(), "WTD_Stand");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, BadStatesAreRefused) {
    LogCapture log;
    animator->AddState({"", 1.0f, false});
    // The negative length is logged as an error, yet the state is kept with length zero, which is
    // why it can still be played below.
    animator->AddState({"WTD_Broken", -2.0f, false});
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_FALSE(animator->HasState(""));
    animator->Play("WTD_Broken");
    Runtime::Step(0.02f);
    // A state of no length is over at once.
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.0f);
}

// Normalised time after stepping the loop with a fixed delta.
struct StepCase {
    std::string label;
    float length;
    // Decides what happens past the end: wrap to the start when true, stay at 1 when false.
    bool loop;
    float speed;
    int frames;
    // Seconds passed to each step. The animator may be given less, because the loop caps a long
    // frame.
    float delta;
    float expected;
};

// GoogleTest finds this by argument lookup and prints the label instead of the raw bytes of the
// struct.
void PrintTo(const StepCase& c, std::ostream* out) {
    *out << c.label;
}

class AnimatorStepTest : public AnimatorTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(AnimatorStepTest, NormalizedTimeAfterFrames) {
    const StepCase& c = GetParam();
    // Added after the three fixture states, so it is not the default and has to be played by name.
    animator->AddState({"Test", c.length, c.loop});
    animator->speed = c.speed;
    animator->Play("Test");
    Runtime::StepFrames(c.frames, c.delta);
    EXPECT_NEAR(animator->NormalizedTime(), c.expected, 1e-4f);
    // A state that has reached its end stays current, so this holds for the clamped case too.
    EXPECT_TRUE(animator->IsPlaying("Test"));
}

// LoopWrapsTwice: 55 frames of 0.02 s are 1.1 s, or 2.2 lengths of 0.5 s, leaving 0.2.
// SpeedDoubles: 0.5 s at speed 2 covers 1 s of 2 s, giving 0.5. LongFrameIsCapped: one frame of 1
// s counts as a third of a second. The labels become test name suffixes, so they must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, AnimatorStepTest,
                         ::testing::Values(StepCase{"OnceHalfway", 1.0f, false, 1.0f, 25, 0.02f, 0.5f},
                                           StepCase{"OnceClampsAtEnd", 1.0f, false, 1.0f, 80, 0.02f, 1.0f},
                                           StepCase{"LoopWraps", 1.0f, true, 1.0f, 60, 0.02f, 0.2f},
                                           StepCase{"LoopWrapsTwice", 0.5f, true, 1.0f, 55, 0.02f, 0.2f},
                                           StepCase{"SpeedDoubles", 2.0f, false, 2.0f, 25, 0.02f, 0.5f},
                                           StepCase{"SpeedZeroHolds", 1.0f, true, 0.0f, 25, 0.02f, 0.0f},
                                           StepCase{"LongFrameIsCapped", 1.0f, false, 1.0f, 1, 1.0f,
                                                    1.0f / 3.0f}),
                         [](const ::testing::TestParamInfo<StepCase>& info) { return info.param.label; });

TEST(AnimatorControllerTest, ReadsStatesAndDefault) {
    // The default is listed second on purpose: falling back to the first state would give
    // WTD_AttackA and fail below.
    nlohmann::json data = {{"class", "AnimatorController"},
                           {"defaultState", "WTD_Stand"},
                           {"states",
                            {{{"name", "WTD_AttackA"}, {"length", 0.8}},
                             {{"name", "WTD_Stand"}, {"length", 1.2}, {"loop", true}}}}};
    AnimatorController controller;
    AssetReader reader(data, "Animators/Melee.json");
    controller.Read(reader);
    EXPECT_FALSE(reader.HadProblems());
    ASSERT_EQ(controller.states.size(), 2u);
    EXPECT_TRUE(controller.states[1].loop);

    Runtime::Reset();
    Animator* animator = GameObject::Create("Melee")->AddComponent<Animator>();
    animator->SetController(controller);
    EXPECT_EQ(animator->CurrentStateName(), "WTD_Stand");
    EXPECT_FLOAT_EQ(animator->GetCurrentStateLength(), 1.2f);
    Runtime::Reset();
}

TEST(AnimatorControllerTest, DamagedEntriesAreReportedWithFile) {
    // Four faults, four errors: a negative length, an entry that is a number, an entry without a
    // name and a default that matches no state. Only the first entry survives, with its length set
    // to 0.
    nlohmann::json data = {{"class", "AnimatorController"},
                           {"defaultState", "Nowhere"},
                           {"states", {{{"name", "Idle"}, {"length", -1}}, 5, {{"length", 1}}}}};
    LogCapture log;
    AnimatorController controller;
    AssetReader reader(data, "Animators/Broken.json");
    controller.Read(reader);
    EXPECT_TRUE(reader.HadProblems());
    ASSERT_EQ(controller.states.size(), 1u);
    EXPECT_FLOAT_EQ(controller.states[0].length, 0.0f);
    EXPECT_TRUE(log.Contains("Animators/Broken.json: field 'states[0].length'", LogLevel::Error));
    EXPECT_TRUE(log.Contains("'states[1]' is not an object", LogLevel::Error));
    EXPECT_TRUE(log.Contains("'states[2].name'", LogLevel::Error));
    EXPECT_TRUE(log.Contains("'defaultState' names no state", LogLevel::Error));
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
}

}  // namespace
