#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>
#include <unistd.h>

#include "FrameTestSupport.h"
#include "GameWindow.h"
#include "ScreenshotTour.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "foundation/PlayerData.h"
#include "support/FingerEvents.h"
#include "support/Picture.h"

namespace Varnholt::FrameTest {
namespace {

using testsupport::Picture;
using testsupport::Rgb;

bool Whitish(Rgb c) {
    return c.r > 200 && c.g > 200 && c.b > 200;
}
bool BarYellow(Rgb c) {
    return c.r > 200 && c.g > 150 && c.g < 220 && c.b < 100;
}
bool Greenish(Rgb c) {
    return c.g > c.r + 10 && c.g > c.b + 10;
}

// Off screen where there is no display, in the Xvfb window where there is one; skipped where no
// OpenGL context can be made.
class ScreenshotTest : public FrameTestBase {
protected:
    void SetUp() override {
        FrameTestBase::SetUp();
        // The windowed run opens the sound device; the dummy one plays nothing and waits for nothing.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!engine::Renderer::CreateOffscreen(8, 8)) GTEST_SKIP() << "no OpenGL 3.3 context here";
        folder = std::filesystem::temp_directory_path() / ("varnholt-shots-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
    }
    void TearDown() override {
        FrameTestBase::TearDown();
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
};

TEST_F(ScreenshotTest, WritesEveryScreenAndLeavesTheSavedGameAlone) {
    // A saved game of the player's own, which the pictures must leave alone.
    PlayerData saved;
    saved.CurrentLevel = 7;
    PlayerDataHandler::SaveData(saved);
    const std::string savedStore = engine::PlayerPrefs::FilePath();

    ASSERT_EQ(GameWindow::WriteScreenshots((folder / "shots").string()), 0);

    for (const char* file : ScreenshotTour::Files) {
        SCOPED_TRACE(file);
        Picture shot((folder / "shots" / file).string());
        ASSERT_TRUE(shot.Loaded());
        EXPECT_EQ(shot.Width(), GameWindow::Width);
        EXPECT_EQ(shot.Height(), GameWindow::Height);
        EXPECT_LT(shot.LargestColourShare(), 0.97) << "a screen, not one flat colour";
        EXPECT_GT(shot.Count(Whitish), 300) << "its words";
    }

    Picture loading((folder / "shots" / "loading.png").string());
    EXPECT_GT(loading.Count(BarYellow), 4000) << "the bar, about half full";
    EXPECT_LT(loading.Count(BarYellow), 20000) << "and not full";

    Picture battle((folder / "shots" / "battle.png").string());
    EXPECT_GT(battle.Count(Greenish), battle.Width() * battle.Height() / 20) << "map ground";
    // The run's record has the tutorial seen, so no panel hides the battle screen's top bar.
    EXPECT_GT(battle.Count(Whitish, 0, 0, -1, 120), 100) << "the in-game view's level text at the top";

    engine::PlayerPrefs::Open(savedStore);
    PlayerDataHandler::ResetForTests();
    EXPECT_EQ(PlayerDataHandler::GetCurrentLevel(), 7);
    EXPECT_FALSE(PlayerDataHandler::IsWatchedTutorial());
}

// Sets VARNHOLT_GL for the windows opened while it lives.
class GlApiChoice {
public:
    explicit GlApiChoice(const char* value) {
        if (const char* old = std::getenv("VARNHOLT_GL")) before = old;
        setenv("VARNHOLT_GL", value, 1);
    }
    ~GlApiChoice() {
        if (before)
            setenv("VARNHOLT_GL", before->c_str(), 1);
        else
            unsetenv("VARNHOLT_GL");
    }

private:
    std::optional<std::string> before;
};

// Pixels where two pictures of one size differ by more than `tolerance` in some channel, and the
// largest such difference.
std::pair<int, int> Difference(const Picture& a, const Picture& b, int tolerance) {
    int outside = 0, largest = 0;
    for (int y = 0; y < a.Height(); y++)
        for (int x = 0; x < a.Width(); x++) {
            Rgb p = a.At(x, y), q = b.At(x, y);
            int difference = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            largest = std::max(largest, difference);
            if (difference > tolerance) outside++;
        }
    return {outside, largest};
}

// The phone's OpenGL ES 3.0 draws every screen as the desktop's 3.3 core does, up to rounding.
// A screen that shows the wall clock or the time a tour took changes between two tours on the same
// path; those are told apart by a second desktop tour and only reported.
TEST_F(ScreenshotTest, OpenGlEsDrawsTheSameScreensAsDesktopOpenGl) {
    auto tour = [this](const char* name) {
        engine::Random::InitState(17);  // the same smoke and sparks on every tour
        return GameWindow::WriteScreenshots((folder / name).string());
    };
    {
        GlApiChoice core("core");
        ASSERT_EQ(tour("core"), 0);
        ASSERT_EQ(tour("core-again"), 0);
    }
    GlApiChoice es("es");
    if (!engine::Renderer::CreateOffscreen(8, 8)) GTEST_SKIP() << "no OpenGL ES 3.0 context here";
    ASSERT_EQ(tour("es"), 0);

    // A channel may differ by a few steps where the two drivers round differently.
    constexpr int tolerance = 8;
    std::size_t compared = 0;
    for (const char* file : ScreenshotTour::Files) {
        SCOPED_TRACE(file);
        Picture desktop((folder / "core" / file).string());
        Picture again((folder / "core-again" / file).string());
        Picture phone((folder / "es" / file).string());
        ASSERT_TRUE(desktop.Loaded() && again.Loaded() && phone.Loaded());
        ASSERT_EQ(phone.Width(), desktop.Width());
        ASSERT_EQ(phone.Height(), desktop.Height());
        auto [outside, largest] = Difference(desktop, phone, tolerance);
        auto [unsteady, unsteadyLargest] = Difference(desktop, again, tolerance);
        std::printf(
            "%-17s GLES 3.0 against GL 3.3 core: %6d pixels beyond %d steps, largest %3d; "
            "GL 3.3 core twice: %6d, largest %3d\n",
            file, outside, tolerance, largest, unsteady, unsteadyLargest);
        if (unsteady > 0) continue;
        compared++;
        EXPECT_EQ(outside, 0);
    }
    EXPECT_GE(compared * 2, std::size(ScreenshotTour::Files)) << "most screens draw the same on every tour";
}

TEST_F(ScreenshotTest, AFolderThatCannotBeMadeIsAnError) {
    std::filesystem::create_directories(folder);
    std::string file = (folder / "plain-file").string();
    std::FILE* handle = std::fopen(file.c_str(), "w");
    ASSERT_NE(handle, nullptr);
    std::fclose(handle);
    engine::LogCapture log;
    EXPECT_EQ(GameWindow::WriteScreenshots(file + "/inside"), 1);
    EXPECT_EQ(GameWindow::WriteScreenshots(""), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

// Closes the window the way the player does, by the window manager's quit event.
class WindowCloser : public engine::Behaviour {
public:
    static inline int frames = 0;
    static inline int width = 0, height = 0;
    void Update() override {
        width = engine::Screen::Width();
        height = engine::Screen::Height();
        if (++frames != 5) return;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
};

TEST_F(ScreenshotTest, WindowedRunPlaysUntilTheWindowCloses) {
    WindowCloser::frames = 0;
    // The home scene syncs the server clock; the request goes to a local port where nothing listens.
    engine::Settings::Set("gift_code_service_url", "http://127.0.0.1:" + std::to_string(RefusingPort()));
    std::string firstScene;
    // The window registers the game's own scenes; the closer joins the first one that loads.
    engine::SceneManager::OnSceneLoaded([&firstScene](const std::string& name) {
        if (!firstScene.empty()) return;
        firstScene = name;
        engine::GameObject::Create("Closer")->AddComponent<WindowCloser>();
    });
    EXPECT_EQ(GameWindow::RunWindowed(), 0);
    EXPECT_EQ(firstScene, GameWindow::FirstScene);
    EXPECT_EQ(WindowCloser::frames, 6) << "the frame after the close event ends the run";
    EXPECT_EQ(WindowCloser::width, GameWindow::Width);
    EXPECT_EQ(WindowCloser::height, GameWindow::Height);
}

// Plays the home screen with fingers, as on a phone: a tap on Play while a second finger, put
// down after it, rests on the field. SDL's mouse copies of the tap come along, as they would.
class FingerPlayer : public engine::Behaviour {
public:
    static inline int frames = 0;
    void Update() override {
        ++frames;
        if (frames == 30) {
            testsupport::PushFinger(SDL_FINGERDOWN, 1, 0.5f, 653.0f / 720.0f);  // the Play button
            testsupport::PushTouchMouseButton(SDL_MOUSEBUTTONDOWN, GameWindow::Width / 2, 653);
        }
        if (frames == 31) testsupport::PushFinger(SDL_FINGERDOWN, 2, 0.5f, 0.4f);
        if (frames == 33) {
            testsupport::PushFinger(SDL_FINGERUP, 1, 0.5f, 653.0f / 720.0f);
            testsupport::PushTouchMouseButton(SDL_MOUSEBUTTONUP, GameWindow::Width / 2, 653);
            // Would drag the field, were it the touch.
            testsupport::PushFinger(SDL_FINGERMOTION, 2, 0.2f, 0.4f);
        }
    }
};

TEST_F(ScreenshotTest, WindowedRunOnOpenGlEsIsPlayedWithFingers) {
    GlApiChoice es("es");
    if (!engine::Renderer::CreateOffscreen(8, 8)) GTEST_SKIP() << "no OpenGL ES 3.0 context here";
    FingerPlayer::frames = 0;
    engine::Settings::Set("gift_code_service_url", "http://127.0.0.1:" + std::to_string(RefusingPort()));
    std::vector<std::string> scenes;
    engine::SceneManager::OnSceneLoaded([&scenes](const std::string& name) {
        scenes.push_back(name);
        if (name == GameWindow::FirstScene)
            engine::GameObject::Create("Fingers")->AddComponent<FingerPlayer>();
        if (name == "Ingame") {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    });
    // Ends on its own should the tap be lost.
    class Timeout : public engine::Behaviour {
    public:
        int frames = 0;
        void Update() override {
            if (++frames < 300) return;
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    };
    engine::GameObject* guard = engine::GameObject::Create("Timeout");
    guard->AddComponent<Timeout>();
    engine::DontDestroyOnLoad(guard);
    EXPECT_EQ(GameWindow::RunWindowed(), 0);
    // The tap on Play goes through the loading screen into a battle.
    EXPECT_EQ(scenes, (std::vector<std::string>{GameWindow::FirstScene, "Loading", "Ingame"}));
}

}  // namespace
}  // namespace Varnholt::FrameTest
