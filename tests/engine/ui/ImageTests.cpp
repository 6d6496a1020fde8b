/*
 * Checks that sprite names are turned into files below the resources root, with unknown names
 * giving no sprite, and that an image's fill amount is brought into range when read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "UiScene.h"
#include "engine/Debug.h"
#include "engine/Resources.h"

using namespace engine;

namespace {

// Builds a resources folder of its own, named after the process id, with one icon file in it.
class SpriteTest : public UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        root = std::filesystem::temp_directory_path() / ("varnholt-sprites-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "FighterIcons");
        // Headless sprites are names only; the bytes are never read here.
        std::ofstream(root / "FighterIcons" / "Player_Tank_Vehicle_0.png") << "png";
        Resources::SetRoot(root.string());
    }
    void TearDown() override {
        // The root is static state shared with other tests, so it is moved off this folder before
        // the folder is deleted.
        Resources::SetRoot("");
        std::filesystem::remove_all(root);
        UiScene::TearDown();
    }
    std::filesystem::path root;
};

TEST_F(SpriteTest, LoadsByNameWithOrWithoutExtension) {
    auto bare = Sprite::Load("FighterIcons/Player_Tank_Vehicle_0");
    auto named = Sprite::Load("FighterIcons/Player_Tank_Vehicle_0.png");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->FilePath(), named->FilePath());
    EXPECT_EQ(bare->FilePath(), (root / "FighterIcons" / "Player_Tank_Vehicle_0.png").string());
}

// A failed lookup leaves the image without a sprite and logs a warning with the missing name. The
// path with ".." leads back to a file that does exist, so the null result comes from the rule
// about names and not from a missing file.
TEST_F(SpriteTest, UnknownNameGivesNoSprite) {
    LogCapture log;
    Image* icon = ImageAt("Icon", nullptr, 0, 0, 10, 10);
    icon->SetSprite("FighterIcons/Player_Drone_Vehicle_9");
    EXPECT_EQ(icon->sprite, nullptr);
    EXPECT_TRUE(log.Contains("Player_Drone_Vehicle_9", LogLevel::Warning));
    // Names never leave the resources folder.
    EXPECT_EQ(Sprite::Load("../" + root.filename().string() + "/FighterIcons/Player_Tank_Vehicle_0.png"),
              nullptr);
}

// The field itself takes whatever is assigned; the limit is applied on reading, so 1.5 gives 1 and
// -0.25 gives 0.
TEST_F(UiScene, FillAmountIsClampedWhenUsed) {
    Image* bar = ImageAt("Bar", nullptr, 0, 0, 10, 10);
    bar->fillAmount = 1.5f;
    EXPECT_EQ(bar->ClampedFillAmount(), 1.0f);
    bar->fillAmount = -0.25f;
    EXPECT_EQ(bar->ClampedFillAmount(), 0.0f);
}

}  // namespace
