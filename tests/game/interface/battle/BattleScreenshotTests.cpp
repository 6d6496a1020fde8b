// The battle screens drawn for real, off screen or under Xvfb, checked on coarse properties of
// the picture. Skipped where no OpenGL context can be made.

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <SDL.h>
#include <unistd.h>

#include "BattleViewTestSupport.h"
#include "battle/BattleScene.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "support/Picture.h"

namespace Varnholt::BattleViewTest {
namespace {

using testsupport::Picture;
using testsupport::Rgb;

bool Whitish(Rgb c) {
    return c.r > 200 && c.g > 200 && c.b > 200;
}
bool LightningBlue(Rgb c) {
    return c.b > 170 && c.b > c.r + 80 && c.b > c.g + 40;
}
bool SlamOrange(Rgb c) {
    return c.r > 150 && c.r > c.g + 40 && c.g > c.b + 30;
}
bool Dark(Rgb c) {
    return c.r < 60 && c.g < 60 && c.b < 70;
}
bool Gold(Rgb c) {
    return c.r > 200 && c.g > 150 && c.b < 120;
}

class BattleScreenshotTest : public BattleViewFixture {
protected:
    void SetUp() override {
        BattleViewFixture::SetUp();
        renderer = engine::Renderer::CreateOffscreen(Width, Height);
        if (!renderer) GTEST_SKIP() << "no OpenGL 3.3 context here";
        folder =
            std::filesystem::temp_directory_path() / ("varnholt-battle-shots-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        renderer.reset();
        BattleViewFixture::TearDown();
        if (!folder.empty() && !std::getenv("VARNHOLT_KEEP_SHOTS")) std::filesystem::remove_all(folder);
    }

    std::string Capture(const std::string& name) {
        std::string path = (folder / name).string();
        renderer->CaptureScreenshot(path);
        Step();
        EXPECT_TRUE(std::filesystem::is_regular_file(path));
        return path;
    }

    // The real battle with the real fighters, the views over it, and a deploy made by the finger.
    void StartRealBattle() {
        Record record;
        record.unlocked = {{"Player_Handgun_Soldier_0", FighterID::Hangun_Soldier, 5}};
        SaveRecord(record);
        PlaceServicesAndViews();
        flow = BattleScene::Build(BattleScene::RegisterTemplates());
        Step();
        WaitForPlay();
    }

    static constexpr int Width = 1280;
    static constexpr int Height = 720;
    std::unique_ptr<engine::Renderer> renderer;
    std::filesystem::path folder;
};

TEST_F(BattleScreenshotTest, TheInGameViewMidBattleShowsItsBarButtonsAndTexts) {
    StartRealBattle();
    Drag(TouchPointOf(Ingame()->ListActiveSlot()[0]), GroundPoint(0, 6));
    Step(Frames(2.0f));
    Picture shot(Capture("ingame.png"));
    ASSERT_TRUE(shot.Loaded());
    ASSERT_EQ(shot.Width(), Width);
    EXPECT_LT(shot.LargestColourShare(), 0.9) << "a field and a screen, not a blank picture";
    // The skill buttons stand in the lower right, lightning on top, each with its picture's tile.
    EXPECT_GT(shot.Count(LightningBlue, Width - 160, Height - 420, Width, Height - 270), 1000);
    EXPECT_GT(shot.Count(SlamOrange, Width - 160, Height - 290, Width, Height - 140), 1000);
    // The level text in the upper left; the deploy bar at the bottom with its cooling slot.
    EXPECT_GT(shot.Count(Whitish, 0, 0, 320, 80), 150);
    EXPECT_GT(shot.Count(Dark, Width / 2 - 60, Height - 150, Width / 2 + 60, Height - 20), 2000);
}

TEST_F(BattleScreenshotTest, TheEndGameViewCoversTheFieldWithItsPanels) {
    StartRealBattle();
    coins->AddCollectedCoins(12, 0);
    flow->GameOver();
    Step(Frames(2.0f));
    ASSERT_EQ(ActiveView(), ViewType::ENDGAME_VIEW);
    Picture shot(Capture("endgame.png"));
    ASSERT_TRUE(shot.Loaded());
    EXPECT_LT(shot.LargestColourShare(), 0.95);
    EXPECT_GT(shot.Count(Dark, 0, 0, Width, Height), Width * Height / 2) << "the dim cover and the panels";
    EXPECT_GT(shot.Count(Gold, Width / 2 - 260, Height / 2 - 140, Width / 2 + 260, Height / 2 + 20), 200)
        << "the collected coins";
    EXPECT_GT(shot.Count(Whitish, 0, 0, Width, 170), 300) << "the title and level in the top panel";
}

}  // namespace
}  // namespace Varnholt::BattleViewTest
