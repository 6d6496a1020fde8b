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

using namespace engine;

namespace {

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
        if (!window) GTEST_SKIP() << "no SDL video driver can open a window here";
    }
    void TearDown() override {
        window.reset();
        Screen::SetSize(Screen::defaultWidth, Screen::defaultHeight);
        Runtime::Reset();
    }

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
    EXPECT_EQ(Screen::Width(), window->Width());
    EXPECT_EQ(Screen::Height(), window->Height());
    EXPECT_GT(window->Width(), 0);
}

TEST_F(WindowTest, TakesTheGamesIconAndRefusesAMissingOne) {
    std::optional<std::string> icon = Resources::FilePath("UIIcons/Window.png");
    ASSERT_TRUE(icon) << "the window icon is among the resources";
    EXPECT_TRUE(window->SetIcon(*icon));
    LogCapture log;
    EXPECT_FALSE(window->SetIcon(*icon + ".missing"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(WindowTest, FocusLossAndMinimisePauseUntilBothAreOver) {
    auto* recorder = GameObject::Create("Listener")->AddComponent<PauseRecorder>();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Runtime::Step(0.02f);
    EXPECT_TRUE(Application::IsPaused());
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Runtime::Step(0.02f);
    EXPECT_TRUE(Application::IsPaused()) << "still minimised";
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    Runtime::Step(0.02f);
    EXPECT_FALSE(Application::IsPaused());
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
    EXPECT_EQ(Input::MousePosition(), glm::vec3(10, window->Height() - 1, 0));
}

TEST_F(WindowTest, EscapeKeyAndClosingTheWindow) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    Runtime::Step(0.02f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Application::IsQuitRequested());
}

}  // namespace
