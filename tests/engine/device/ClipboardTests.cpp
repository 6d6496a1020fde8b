/*
 * Checks that clipboard text is kept in memory while SDL video is off and goes through SDL once it
 * is on.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/Device.h"

namespace {

class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Device::ResetForTests(); }
    void TearDown() override {
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        engine::Device::ResetForTests();
    }
};

TEST_F(ClipboardTest, WithoutVideoTheTextIsKeptInMemory) {
    ASSERT_FALSE(SDL_WasInit(SDL_INIT_VIDEO));
    engine::Device::SetClipboardText("open-id 7f3a");
    EXPECT_EQ(engine::Device::ClipboardText(), "open-id 7f3a");
}

TEST_F(ClipboardTest, WithVideoTheTextGoesThroughSdl) {
    // The last argument 0 keeps a driver that is already chosen in the environment.
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video here: " << SDL_GetError();
    engine::Device::SetClipboardText("账号 7f3a");
    char* system = SDL_GetClipboardText();
    ASSERT_NE(system, nullptr);
    EXPECT_STREQ(system, "账号 7f3a");
    // SDL allocates the returned text, so SDL_free has to release it.
    SDL_free(system);
    EXPECT_EQ(engine::Device::ClipboardText(), "账号 7f3a");
}

}  // namespace
