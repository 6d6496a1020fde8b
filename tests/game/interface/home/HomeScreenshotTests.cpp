// The home and fighter screens drawn off screen (Mesa under Xvfb, or SDL's offscreen driver),
// checked on coarse properties of the picture; skipped where there is no OpenGL.

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <SDL.h>
#include <unistd.h>

#include "engine/Renderer.h"
#include "game/interface/home/HomeTestSupport.h"
#include "support/Picture.h"

namespace Varnholt::HomeTest {
namespace {

using testsupport::Picture;
using testsupport::Rgb;

bool Gold(Rgb c) {
    return c.r > 200 && c.g > 150 && c.r > c.b + 60;
}
// The bars' dark slate, also where it lies over the sky.
bool Slate(Rgb c) {
    return c.r < 90 && c.g < 100 && c.b < 130 && c.b >= c.r;
}
bool Sky(Rgb c) {
    return c.b > 170 && c.b > c.r + 40;
}
bool Grass(Rgb c) {
    return c.g > c.r + 15 && c.g > c.b + 15;
}
bool Red(Rgb c) {
    return c.r > 180 && c.g < 80 && c.b < 80;
}
bool Whitish(Rgb c) {
    return c.r > 200 && c.g > 200 && c.b > 200;
}

class HomeScreenshotTest : public HomeTestBase {
protected:
    void SetUp() override {
        HomeTestBase::SetUp();
        renderer = engine::Renderer::CreateOffscreen(960, 540);
        if (!renderer) GTEST_SKIP() << "no OpenGL 3.3 context here";
        folder =
            std::filesystem::temp_directory_path() / ("varnholt-home-shots-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        InstallLogin();
    }
    void TearDown() override {
        renderer.reset();
        if (!std::getenv("VARNHOLT_KEEP_SHOTS")) {
            std::error_code error;
            std::filesystem::remove_all(folder, error);
        }
        HomeTestBase::TearDown();
    }

    std::string Capture(const std::string& name) {
        std::string path = (folder / name).string();
        renderer->CaptureScreenshot(path);
        engine::Runtime::Step(frame);
        return path;
    }

    std::unique_ptr<engine::Renderer> renderer;
    std::filesystem::path folder;
};

TEST_F(HomeScreenshotTest, HomeViewShowsItsBarsTitleAndTheForestBattle) {
    ASSERT_TRUE(OpenHome());
    engine::Runtime::StepFrames(90, frame);  // the bars slide in and the title grows
    Picture shot(Capture("home.png"));
    ASSERT_TRUE(shot.Loaded());
    EXPECT_GT(shot.CountInShare(Slate, 0, 0, 1, 0.1), 960 * 50 * 0.6) << "the top bar";
    EXPECT_GT(shot.CountInShare(Slate, 0, 0.85, 1, 1), 960 * 60 * 0.3) << "the bottom bar behind its buttons";
    EXPECT_GT(shot.CountInShare(Gold, 0.3, 0.12, 0.7, 0.35), 500) << "the title";
    EXPECT_GT(shot.CountInShare(Gold, 0.4, 0.82, 0.6, 0.98), 2000) << "the play button";
    EXPECT_GT(shot.CountInShare(Sky, 0, 0.12, 1, 0.8), 20000) << "the sky over the battle";
    EXPECT_GT(shot.CountInShare(Grass, 0, 0.3, 1, 0.85), 20000) << "the forest ground";
}

TEST_F(HomeScreenshotTest, FighterViewShowsTheListThePanelAndTheFighter) {
    PlayerDataHandler::SaveData(HomeManager::FirstRunRecord());
    ASSERT_TRUE(OpenFighter());
    engine::Runtime::StepFrames(60, frame);  // the fade-in ends
    Picture shot(Capture("fighter.png"));
    ASSERT_TRUE(shot.Loaded());
    EXPECT_GT(shot.CountInShare(Slate, 0, 0, 1, 0.1), 960 * 50 * 0.6) << "the top bar";
    EXPECT_GT(shot.CountInShare(Gold, 0.75, 0, 1, 0.12), 100) << "the coin total";
    EXPECT_GT(shot.CountInShare(Red, 0, 0.8, 1, 1), 300) << "the selected list entry's red background";
    EXPECT_GT(shot.CountInShare(Slate, 0.6, 0.2, 0.98, 0.75), 40000) << "the upgrade panel";
    EXPECT_GT(shot.CountInShare(Whitish, 0.6, 0.2, 0.98, 0.75), 300) << "the panel's texts";
    // The handgun soldier stands on its pedestal left of the panel, not just sky and grass.
    EXPECT_GT(shot.CountInShare([](Rgb c) { return !Sky(c) && !Grass(c); }, 0.3, 0.25, 0.55, 0.75), 3000);
}

}  // namespace
}  // namespace Varnholt::HomeTest
