/*
 * Feeds made-up SDL events to a real but hidden window and checks what the engine makes of them. A
 * test pushes events onto SDL's queue, calls Runtime::Step, which is when they take effect, and
 * reads the outcome from Input, Application and Screen. That state is global, so the fixture
 * resets it before and after its tests. What is pushed between two steps is handled together, so
 * the grouping of pushes and steps is part of each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Loop.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Window.h"
#include "support/FingerEvents.h"

using namespace engine;

namespace {

// Keeps the arguments of the pause callbacks in order. A test can then tell one pause and one
// resume, {true, false}, from a state that flickered in between.
class PauseRecorder : public Behaviour {
public:
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
    std::vector<bool> calls;
};

// Opens a hidden window; SDL's offscreen driver is used when there is no display.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        window = Window::Open({320, 200, "test", Window::Visibility::Hidden, false});
        // The skip returns from SetUp and keeps the test body from running, so the bodies use
        // window without a null check. TearDown still runs, and resetting an empty pointer does
        // nothing.
        if (!window) GTEST_SKIP() << "no SDL video driver can open a window here";
    }
    void TearDown() override {
        window.reset();
        Screen::SetSize(Screen::defaultWidth, Screen::defaultHeight);
        Runtime::Reset();
    }

    // The event carries this window's ID, so the window must be open. It is only queued here; the
    // caller has to step the runtime to see its effect.
    void PushWindowEvent(Uint8 kind) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(window->Handle());
        event.window.event = kind;
        SDL_PushEvent(&event);
    }

    std::unique_ptr<Window> window;
};

TEST_F(WindowTest, OpeningSetsTheScreenSize) {
    // Compared with the window's own size, not the 320 x 200 asked for, so a driver that gives
    // another size still passes.
    EXPECT_EQ(Screen::Width(), window->Width());
    EXPECT_EQ(Screen::Height(), window->Height());
    EXPECT_GT(window->Width(), 0);
}

TEST_F(WindowTest, TakesTheGamesIconAndRefusesAMissingOne) {
    std::optional<std::string> icon = Resources::FilePath("UIIcons/Window.png");
    ASSERT_TRUE(icon) << "the window icon is among the resources";
    EXPECT_TRUE(window->SetIcon(*icon));
    // Capturing starts after the good icon is set, so the single warning counted belongs to the
    // missing file.
    LogCapture log;
    EXPECT_FALSE(window->SetIcon(*icon + ".missing"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(WindowTest, FocusLossAndMinimisePauseUntilBothAreOver) {
    auto* recorder = GameObject::Create("Listener")->AddComponent<PauseRecorder>();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Runtime::Step(0.02f);
    EXPECT_TRUE(Application::IsPaused());
    // The two reasons to pause overlap: focus comes back while the window is minimised, which
    // lifts only one of them.
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Runtime::Step(0.02f);
    EXPECT_TRUE(Application::IsPaused()) << "still minimised";
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    Runtime::Step(0.02f);
    EXPECT_FALSE(Application::IsPaused());
    // Three steps and two causes, yet the game hears of one pause and one resume.
    EXPECT_EQ(recorder->calls, (std::vector<bool>{true, false}));
}

TEST_F(WindowTest, MouseEventsArriveWithTheOriginAtTheBottomLeft) {
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.windowID = SDL_GetWindowID(window->Handle());
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 10;
    press.button.y = 0;  // top row
    SDL_PushEvent(&press);
    Runtime::Step(0.02f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // SDL counts rows down from the top and the engine counts up from the bottom, so row 0 becomes
    // height - 1, or 199 in a window 200 high.
    EXPECT_EQ(Input::MousePosition(), glm::vec3(10, window->Height() - 1, 0));
}

// SDL's own default throws away the press of a click that gives the window its focus; on X11 that
// is any press within 10 ms of the focus coming back, so one tap of a player was simply lost.
TEST_F(WindowTest, AClickThatFocusesTheWindowIsNotThrownAway) {
    // SDL_FALSE is the answer for a hint that was never set, so this passes only if the hint was
    // really turned on.
    EXPECT_TRUE(SDL_GetHintBoolean(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, SDL_FALSE));
}

using testsupport::PushFinger;
using testsupport::PushTouchMouseButton;

TEST_F(WindowTest, FingersAreTheTouchInWindowPixelsAndTheirMouseCopiesAreIgnored) {
    const int w = window->Width(), h = window->Height();
    // Finger positions are fractions of the window: 0.25 of a width of 320 is pixel 80.
    PushFinger(SDL_FINGERDOWN, 3, 0.25f, 0.0f);  // a quarter across the top row
    PushTouchMouseButton(SDL_MOUSEBUTTONDOWN, w / 4, 0);
    PushFinger(SDL_FINGERDOWN, 4, 0.9f, 0.9f);  // a second finger
    Runtime::Step(0.02f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec3(w / 4, h - 1, 0));

    // The touch's mouse copy lifting must not end the touch; only its finger does.
    PushTouchMouseButton(SDL_MOUSEBUTTONUP, w / 4, 0);
    // A fraction of 1.0 would give pixel w, one past the last, so the position is held at w - 1.
    // The bottom row is 0 in the engine's count.
    PushFinger(SDL_FINGERMOTION, 3, 1.0f, 1.0f);  // the far corner stays on the screen
    Runtime::Step(0.02f);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec3(w - 1, 0, 0));

    // Both fingers lift within one step, but one touch is counted and its position is that of
    // finger 3; the second finger never takes over.
    PushFinger(SDL_FINGERUP, 4, 0.9f, 0.9f);
    PushFinger(SDL_FINGERUP, 3, 0.5f, 0.5f);
    Runtime::Step(0.02f);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::TouchCount(), 1) << "a touch released this frame still counts";
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // With a height of 200, the fraction 0.5 is row 100 from the top and so 99 from the bottom.
    EXPECT_EQ(Input::MousePosition(), glm::vec3(w / 2, h - 1 - h / 2, 0));
    // The Ended phase lasts for one step; after the next the touch is gone.
    Runtime::Step(0.02f);
    EXPECT_EQ(Input::TouchCount(), 0);
}

// The phone's app lifecycle: the game hears of going to the background as a pause.
TEST_F(WindowTest, BackgroundAndForegroundPauseAndResumeTogetherWithFocus) {
    auto* recorder = GameObject::Create("Listener")->AddComponent<PauseRecorder>();
    // Lifecycle events concern the whole app and have no window ID to fill in, so they are pushed
    // by type alone.
    auto push = [](Uint32 type) {
        SDL_Event event{};
        event.type = type;
        SDL_PushEvent(&event);
    };
    push(SDL_APP_WILLENTERBACKGROUND);
    push(SDL_APP_DIDENTERBACKGROUND);
    Runtime::Step(0.02f);
    EXPECT_TRUE(Application::IsPaused());
    push(SDL_APP_WILLENTERFOREGROUND);
    Runtime::Step(0.02f);
    EXPECT_TRUE(Application::IsPaused()) << "not back yet";
    // Focus goes in the same step in which the app comes back, so one reason to pause takes over
    // from the other. The recorder must not see a resume between them.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    push(SDL_APP_DIDENTERFOREGROUND);
    Runtime::Step(0.02f);
    EXPECT_TRUE(Application::IsPaused()) << "back, but without focus";
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Runtime::Step(0.02f);
    EXPECT_FALSE(Application::IsPaused());
    EXPECT_EQ(recorder->calls, (std::vector<bool>{true, false}));
}

TEST(GlApiTest, EnvironmentChoosesEsAndUnknownValuesWarnAndGiveTheDesktopOne) {
    struct Case {
        const char* value;
        Window::GlApi api;
        int warnings;
    };
    for (Case c : {Case{nullptr, Window::GlApi::Core, 0}, Case{"", Window::GlApi::Core, 0},
                   Case{"core", Window::GlApi::Core, 0}, Case{"es", Window::GlApi::Es, 0},
                   Case{"gles2", Window::GlApi::Core, 1}}) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        if (c.value)
            setenv("VARNHOLT_GL", c.value, 1);
        else
            unsetenv("VARNHOLT_GL");
        // A new capture for each case keeps the warning counts from adding up.
        LogCapture log;
        EXPECT_EQ(Window::ChosenGlApi(), c.api);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
    }
    // Keeps the last case's value from reaching later tests in this process.
    unsetenv("VARNHOLT_GL");
}

TEST_F(WindowTest, EscapeKeyAndClosingTheWindow) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    // Both events wait for the same step, so handling the key must not keep the close from being
    // read.
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    Runtime::Step(0.02f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Application::IsQuitRequested());
}

}  // namespace
