/*
 * Checks what reaches the share sheet and the URL opener, first without a renderer and then with
 * an offscreen one whose picture is read back from the PNG. The base fixture sets the store link
 * and hides the display; the derived one brings the display back just long enough to create a
 * renderer, then builds a small scene. Services are created by a separate call, so that renderer
 * and scene can come first. Sharing is spread over frames, so tests step the runtime before they
 * look at the result.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "engine/UI.h"
#include "game/platform2/Platform2Support.h"

using namespace Varnholt;
using namespace Varnholt::platform2;

namespace {

namespace fs = std::filesystem;

constexpr const char* storeLink = "https://store.example/app/varnholt";

class ShareTest : public ClockedTest {
protected:
    void SetUp() override {
        ClockedTest::SetUp();
        unsetenv("DISPLAY");  // the URL opener only logs
        engine::Settings::Set("store_app_url", storeLink);
    }
    void TearDown() override {
        // The scene is reset while the renderer still exists. Screen size and DISPLAY belong to
        // the whole process, so both are put back for the tests that follow.
        engine::Runtime::Reset();
        renderer.reset();
        engine::Screen::SetSize(engine::Screen::defaultWidth, engine::Screen::defaultHeight);
        if (display) setenv("DISPLAY", display->c_str(), 1);
        ClockedTest::TearDown();
    }

    void Start() {
        share = CreateServices().share;
        engine::Runtime::Step(frame);
    }

    // Plants plain text under the screenshot's name, so a stale file can be told from a new
    // capture: it does not load as a picture.
    static void LeaveAnOldScreenshot() {
        std::ofstream(ShareManager::ScreenshotFilePath()) << "an old capture";
    }

    // Initialised when the fixture is constructed, before SetUp removes the variable. It is a copy
    // because the pointer from getenv may not survive later changes to the environment.
    std::optional<std::string> display =
        std::getenv("DISPLAY") ? std::optional<std::string>(std::getenv("DISPLAY")) : std::nullopt;
    std::unique_ptr<engine::Renderer> renderer;
    // Null until Start has run; the scene object holds the component.
    ShareManager* share = nullptr;
};

TEST_F(ShareTest, WithoutARendererTheTextIsSharedAloneWithAnError) {
    Start();
    LeaveAnOldScreenshot();
    // Opened before the share call so that it catches an error logged there or in the frames after
    // it.
    engine::LogCapture log;
    share->ShareWithSystemSheet();
    engine::Runtime::StepFrames(3, frame);

    auto shared = engine::ShareSheet::Shared();
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_TRUE(shared[0].files.empty()) << "an old file is never shared";
    EXPECT_EQ(shared[0].subject, "Share With");
    EXPECT_EQ(shared[0].text, std::string("Can you beat my score!!! ") + storeLink);
    EXPECT_TRUE(log.Contains("no renderer", engine::LogLevel::Error));
}

TEST_F(ShareTest, TheRateButtonOpensTheLinkTheShareCarries) {
    Start();
    share->OpenAllUrl();
    ASSERT_EQ(engine::Device::OpenedUrls().size(), 1u);
    EXPECT_EQ(engine::Device::OpenedUrls()[0], share->AppUrl());
    EXPECT_EQ(share->AppUrl(), storeLink);
    EXPECT_TRUE(share->ShareMessage().ends_with(" " + share->AppUrl()));
}

TEST_F(ShareTest, TheScreenshotFileSitsInTheTemporaryCacheFolder) {
    EXPECT_EQ(fs::path(ShareManager::ScreenshotFilePath()),
              fs::path(engine::Application::TemporaryCachePath()) / "Screenshot.png");
}

// Under a display (Xvfb) or SDL's offscreen driver; skipped where no GL context can be made.
class ShareWithRendererTest : public ShareTest {
protected:
    void SetUp() override {
        ShareTest::SetUp();
        // The base setup has removed DISPLAY, but creating the context needs it where there is
        // one. Without one, the offscreen driver is chosen, and the final 0 keeps a driver the
        // caller has already set.
        if (!display)
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        else
            setenv("DISPLAY", display->c_str(), 1);
        renderer = engine::Renderer::CreateOffscreen(320, 240);
        // Skipping leaves SetUp here and the test body does not run, but TearDown still does, with
        // no renderer and no services made.
        if (!renderer) GTEST_SKIP() << "no OpenGL 3.3 context here";
        unsetenv("DISPLAY");
        Banner();
        Start();
    }

    // A blue band across the top of the screen, to tell top from bottom in the file.
    static void Banner() {
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->AddComponent<engine::Camera>()->backgroundColor = {0.1f, 0.1f, 0.1f, 1};
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>()->referenceResolution = {320, 240};
        engine::GameObject* banner = engine::GameObject::Create("Banner", canvas);
        auto* rect = banner->AddComponent<engine::RectTransform>();
        // Both anchors lie on the top edge and span the full width, and the pivot is at the top,
        // so the band hangs down 40 units. The reference resolution equals the render size, which
        // makes that rows 0 to 39 of 240.
        rect->anchorMin = {0, 1};
        rect->anchorMax = {1, 1};
        rect->pivot = {0.5f, 1};
        rect->sizeDelta = {0, 40};
        banner->AddComponent<engine::Image>()->color = {0, 0, 0.8f, 1};
    }
};

// RGBA32 stores the bytes as red, green, blue, alpha on every platform. The band's blue of 0.8 is
// about 204 of 255, well over 150, while the background's 0.1 is about 26.
bool BannerBlue(const SDL_Surface* rgba, int x, int y) {
    auto* p = static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return p[2] > 150 && p[0] < 40 && p[1] < 40;
}

TEST_F(ShareWithRendererTest, SharesAFreshUprightPngOfTheScreen) {
    LeaveAnOldScreenshot();
    share->ShareWithSystemSheet();
    share->ShareWithSystemSheet();  // a double tap shares once
    ASSERT_TRUE(engine::Runtime::StepUntil([] { return !engine::ShareSheet::Shared().empty(); }, 10, frame));
    // Runs on for the length of another capture, so a second share from the double tap would have
    // time to show up in the list.
    engine::Runtime::StepFrames(ShareManager::CaptureFrames, frame);

    auto shared = engine::ShareSheet::Shared();
    ASSERT_EQ(shared.size(), 1u);
    ASSERT_EQ(shared[0].files, std::vector<std::string>{ShareManager::ScreenshotFilePath()});
    EXPECT_EQ(shared[0].text, std::string("Can you beat my score!!! ") + storeLink);

    SDL_Surface* loaded = IMG_Load(shared[0].files[0].c_str());
    ASSERT_NE(loaded, nullptr) << "a PNG, not the old file";
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The conversion made a new surface, so the loaded one is freed before the check that may end
    // the test.
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 320);
    EXPECT_EQ(rgba->h, 240);
    // Row 5 lies inside the band and row 235 near the bottom edge, so a picture written upside
    // down fails both checks.
    EXPECT_TRUE(BannerBlue(rgba, 160, 5)) << "the banner is at the top of the file";
    EXPECT_FALSE(BannerBlue(rgba, 160, 235));
    SDL_FreeSurface(rgba);
    EXPECT_FALSE(share->IsSharing());
}

}  // namespace
