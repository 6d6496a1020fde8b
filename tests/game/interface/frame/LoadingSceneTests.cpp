/*
 * Plays the loading scene frame by frame and checks its pace, its hand-over to the target scene
 * and its text. The fixture registers small target scenes, steps the runtime and takes a sample
 * after each step; the tests then search the samples for the first frame where something holds and
 * compare those indices. The target scene's driver shows the home view after a set number of
 * frames, which lets a test tell the scene change from the end of the loading view. Static
 * counters on the driver are shared by all its instances, so the fixture sets them back before a
 * test.
 */
#include <string>
#include <vector>

#include "FrameTestSupport.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "interface/views/HomeViewController.h"
#include "interface/views/LoadingViewController.h"

namespace Varnholt::FrameTest {
namespace {

// The driver of a test scene: shows the home view `showAfterFrames` frames after the scene starts,
// as the home scene's driver does at the end of its start-up.
class TargetDriver : public engine::Behaviour {
public:
    // Static, because a test has to choose the delay before the scene, and with it the driver,
    // exists.
    static inline int showAfterFrames = 10;
    static inline int builds = 0;
    // Counted per instance, so a scene that is built again starts its delay from zero.
    int frames = 0;
    void Update() override {
        // The equality holds on a single frame, so a driver asks for the view once and leaves
        // later view changes alone.
        if (++frames == showAfterFrames) ViewManager::Instance()->OnShowView(ViewType::HOME_VIEW);
    }
};

// What one frame left behind, copied by value so that later frames cannot change it.
struct Sample {
    std::string scene;
    std::string text;
    float fill = 0;
    bool loadingShown = false;
    ViewType activeType = ViewType::HOME_VIEW;
};

// The game's views and loading scene, with a first scene already holding the view manager.
class LoadingSceneTest : public FrameTestBase {
protected:
    void SetUp() override {
        FrameTestBase::SetUp();
        // Installed after the base reset and before the view manager is placed, so the manager
        // finds the counting login from its first frame.
        InstallCountingLogin();
        TargetDriver::showAfterFrames = 10;
        TargetDriver::builds = 0;
        LoadingManager::RegisterScene();
        // Both scenes get the same driver and share one build counter. Home has to be registered
        // too, since the bad-target tests expect to end there.
        for (const char* name : {"Target", "Home"})
            engine::SceneManager::RegisterScene(name, [] {
                TargetDriver::builds++;
                engine::GameObject::Create("Driver")->AddComponent<TargetDriver>();
            });
        // The two pointers are used after several scene changes, so the tests rely on the view
        // manager and its views outliving the first scene.
        manager = ViewManager::PlaceInScene()->GetComponent<ViewManager>();
        loading = manager->LoadingViewController();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // pointer without checking it again.
        ASSERT_NE(loading, nullptr);
    }

    Sample Take() const {
        return {engine::SceneManager::ActiveSceneName(), loading->loadingPercentText->text,
                loading->loadingSliderImage->fillAmount, loading->Owner().ActiveSelf(),
                manager->ActiveViewType()};
    }

    std::vector<Sample> Run(int frames, float delta) {
        std::vector<Sample> samples;
        for (int i = 0; i < frames; i++) {
            // The sample is taken after the step, so index 0 holds the state after the first frame
            // and index n the state after n + 1 frames.
            engine::Runtime::Step(delta);
            samples.push_back(Take());
        }
        return samples;
    }

    // Gives -1 when no sample passes. The test is a plain function pointer, so the lambdas handed
    // in cannot capture anything.
    static int FirstIndex(const std::vector<Sample>& samples, bool (*test)(const Sample&)) {
        for (std::size_t i = 0; i < samples.size(); i++)
            if (test(samples[i])) return static_cast<int>(i);
        return -1;
    }

    ViewManager* manager = nullptr;
    LoadingViewController* loading = nullptr;
};

struct PaceCase {
    const char* name;
    float delta;
    // The whole frames needed to use up a wait of 0.01 s. At 0.004 s a frame, two frames give
    // 0.008 s, which is too short, and the third gives 0.012 s, so the value is 3.
    int framesPerWait;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of its raw bytes.
void PrintTo(const PaceCase& value, std::ostream* out) {
    *out << value.name;
}

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class LoadingPaceTest : public LoadingSceneTest, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(LoadingPaceTest, FortyEightStepsOfTwoPercentThenTheLoad) {
    const int waits = GetParam().framesPerWait;
    LoadingManager::targetScene = "Target";
    engine::SceneManager::LoadScene(LoadingManager::SceneName);
    // Frames for the 48 steps and 30 more for the scene change after them: 78 frames at one frame
    // per wait, 174 at three.
    std::vector<Sample> samples = Run(48 * waits + 30, GetParam().delta);

    // The loading scene's first frame shows the view with its bar at 0 and the template's text.
    EXPECT_TRUE(samples[0].loadingShown);
    EXPECT_EQ(samples[0].activeType, ViewType::LOADING_VIEW);
    EXPECT_EQ(samples[0].text, "0%");
    EXPECT_EQ(samples[0].fill, 0.0f);

    // Runs of equal texts are folded into one entry, because a text stays for several frames when
    // a wait spans them. The leading 0% frames are dropped, which leaves one entry per step to
    // compare with 2%, 4% and so on up to 96%.
    std::vector<std::string> texts, expected;
    for (const Sample& sample : samples)
        if (sample.text != "0%" && (texts.empty() || texts.back() != sample.text))
            texts.push_back(sample.text);
    for (int percent = 2; percent <= 96; percent += 2) expected.push_back(std::to_string(percent) + "%");
    EXPECT_EQ(texts, expected);

    int last = FirstIndex(samples, [](const Sample& s) { return s.text == "96%"; });
    // Index 0 is the loading scene's first frame, so step n lands on index n * waits. With three
    // frames per wait, 2% appears at index 3 and 96% at index 144.
    EXPECT_EQ(last, 48 * waits) << "each of the 48 timed waits of 0.01 s comes before its step";
    EXPECT_EQ(FirstIndex(samples, [](const Sample& s) { return s.text == "2%"; }), waits);
    int loaded = FirstIndex(samples, [](const Sample& s) { return s.scene == "Target"; });
    EXPECT_GT(loaded, last) << "the target loads only after the last step";
    // Two frames of slack for the change itself, so a load that lags behind the last step still
    // fails the test.
    EXPECT_LE(loaded, last + 2);
    // 48 steps of 0.02 make 0.96; the tolerance takes up the rounding of repeated float additions.
    EXPECT_NEAR(samples[loaded].fill, 0.96f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Loading, LoadingPaceTest,
                         ::testing::Values(PaceCase{"SixtyFramesASecond", 1.0f / 60.0f, 1},
                                           PaceCase{"TwoFramesPerWait", 0.005f, 2},
                                           PaceCase{"ThreeFramesPerWait", 0.004f, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadingSceneTest, LoadingViewStaysUntilTheNewSceneShowsItsView) {
    // Longer than the default of 10, which leaves a clear stretch of frames where the target scene
    // is active but has not shown its view.
    TargetDriver::showAfterFrames = 25;
    LoadingManager::targetScene = "Target";
    engine::SceneManager::LoadScene(LoadingManager::SceneName);
    std::vector<Sample> samples = Run(120, frame);
    int loaded = FirstIndex(samples, [](const Sample& s) { return s.scene == "Target"; });
    int home = FirstIndex(samples, [](const Sample& s) { return s.activeType == ViewType::HOME_VIEW; });
    // A search that finds nothing gives -1, so these checks must stop the test before the indices
    // are used on the samples.
    ASSERT_GT(loaded, 0);
    ASSERT_GT(home, loaded);
    // The driver's first Update falls on the frame after the one that is sampled as loaded, so its
    // 25th comes exactly 25 samples later.
    EXPECT_EQ(home - loaded, 25) << "the driver's own show closes the loading view";
    for (int i = loaded; i < home; i++) {
        EXPECT_TRUE(samples[i].loadingShown) << "frame " << i;
        EXPECT_EQ(samples[i].text, "96%");
    }
    EXPECT_FALSE(samples[home].loadingShown);
    EXPECT_EQ(samples[home].fill, 0.0f) << "closing puts the bar back";
    EXPECT_EQ(samples[home].text, "96%") << "the text is left as it was";
    EXPECT_TRUE(manager->HomeViewController()->Owner().ActiveSelf());
}

TEST_F(LoadingSceneTest, AViewLeavesThroughLoadingAndTheSceneIsBuiltAnew) {
    LoadingManager::targetScene = "Target";
    engine::SceneManager::LoadScene(LoadingManager::SceneName);
    Run(120, frame);
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "Target");
    ASSERT_EQ(TargetDriver::builds, 1);

    // The home view asks for the current scene again, as the end-game view reloads the battle.
    manager->HomeViewController()->LoadScene("Target", BaseViewController::LoadSceneDelaySeconds);
    // 14 frames at 1/60 s make about 0.233 s, just short of the 0.25 s delay; a 15th would reach
    // it.
    std::vector<Sample> waiting = Run(14, frame);
    EXPECT_EQ(waiting.back().scene, "Target") << "the change waits 0.25 s";
    EXPECT_EQ(waiting.back().activeType, ViewType::HOME_VIEW);
    ASSERT_TRUE(engine::Runtime::StepUntil(
        [] { return engine::SceneManager::ActiveSceneName() == LoadingManager::SceneName; }, 3, frame));
    // The view asked for Target but the loading scene came up first, so the request must have been
    // left here for the loading scene to pick up.
    EXPECT_EQ(LoadingManager::targetScene, "Target");

    Sample first = Run(1, frame).back();
    EXPECT_TRUE(first.loadingShown);
    EXPECT_EQ(first.fill, 0.0f) << "showing puts the bar at 0";
    EXPECT_EQ(first.text, "96%") << "the last load's text until the first step";
    Run(120, frame);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Target");
    // The scene had the same name as the one being left, so a count of 2 shows that it was really
    // built again and not kept.
    EXPECT_EQ(TargetDriver::builds, 2);
    EXPECT_EQ(manager->ActiveViewType(), ViewType::HOME_VIEW);
}

class BadTargetTest : public LoadingSceneTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(BadTargetTest, LoadsHomeWithAnError) {
    // Created before the load starts, so that an error logged at any point on the way is caught.
    engine::LogCapture log;
    LoadingManager::targetScene = GetParam();
    engine::SceneManager::LoadScene(LoadingManager::SceneName);
    EXPECT_TRUE(engine::Runtime::StepUntil([] { return engine::SceneManager::ActiveSceneName() == "Home"; },
                                           200, frame));
    EXPECT_TRUE(log.Contains("cannot be loaded", engine::LogLevel::Error));
    // Target and Home share the counter, so 1 means that Home was built once and Target was not
    // built on the way.
    EXPECT_EQ(TargetDriver::builds, 1);
}

INSTANTIATE_TEST_SUITE_P(Loading, BadTargetTest, ::testing::Values("", "Nowhere", "Loading"),
                         [](const auto& info) {
                             // GoogleTest does not accept an empty test name, so the empty target
                             // needs a word of its own.
                             return info.param.empty() ? std::string("Empty") : info.param;
                         });

struct PercentCase {
    float amount;
    const char* text;
};

void PrintTo(const PercentCase& value, std::ostream* out) {
    *out << value.amount;
}

class PercentTextTest : public ::testing::TestWithParam<PercentCase> {};

// 0.123456 is 12.3456 percent and rounds to 12.35%, while 0.125 reads 12.5% and not 12.50%.
TEST_P(PercentTextTest, RoundsToTwoDecimalsWithoutTrailingZeros) {
    EXPECT_EQ(LoadingViewController::PercentText(GetParam().amount), GetParam().text);
}

// The cases are named by index because the texts hold dots and percent signs, which are not
// allowed in test names.
INSTANTIATE_TEST_SUITE_P(Loading, PercentTextTest,
                         ::testing::Values(PercentCase{0.0f, "0%"}, PercentCase{0.02f, "2%"},
                                           PercentCase{0.5f, "50%"}, PercentCase{0.125f, "12.5%"},
                                           PercentCase{0.123456f, "12.35%"}, PercentCase{1.0f, "100%"}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(PercentTextSteps, EveryStepOfTheBarReadsAWholeNumber) {
    float amount = 0;
    for (int step = 1; step <= 48; step++) {
        // Adds up step by step instead of multiplying, so that float error gathers over 48
        // additions and the text still has to come out whole.
        amount += LoadingManager::StepAmount;
        EXPECT_EQ(LoadingViewController::PercentText(amount), std::to_string(2 * step) + "%");
    }
    // Ties the step size to the threshold: 48 steps have to be enough to reach the amount at which
    // loading starts.
    EXPECT_GE(amount, LoadingManager::LoadFromAmount);
}

}  // namespace
}  // namespace Varnholt::FrameTest
