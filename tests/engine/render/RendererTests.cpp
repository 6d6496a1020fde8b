/*
 * Renders small scenes through OpenGL and judges them by the colours in the saved picture and by
 * the renderer's frame statistics. A test builds its objects, then Shoot requests a screenshot,
 * steps the runtime once and returns the path, from which Picture loads the image. The offscreen
 * renderer draws only for a screenshot or an explicit RenderFrame, so the statistics describe the
 * last frame drawn that way. Picture rows count down from the top, while the camera's screen
 * points count up from the bottom.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <SDL.h>
#include <unistd.h>

#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Loop.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "engine/UI.h"
#include "engine/Window.h"
#include "support/Picture.h"

using namespace engine;

namespace {

using testsupport::Picture;
using testsupport::Rgb;

// The wide margins accept lit and shaded faces of a red box alike, while a grey, with its equal
// channels, can never pass.
bool Reddish(Rgb c) {
    return c.r > 120 && c.g < 60 && c.b < 60;
}
bool Greenish(Rgb c) {
    return c.g > 150 && c.r < 80 && c.b < 80;
}
// Tighter than the other two, as it is meant for full blue drawn unlit or as background.
bool Bluish(Rgb c) {
    return c.b > 200 && c.r < 40 && c.g < 40;
}
// The banner's 0.6 blue is 153 of 255, the middle of this range; the upper limit keeps full blue
// out.
bool BannerBlue(Rgb c) {
    return c.b > 130 && c.b < 175 && c.r < 30 && c.g < 30;
}
// Soft glyph edges blended into a dark ground fall below these limits, so the counts hold the
// solid parts of the text.
bool Whitish(Rgb c) {
    return c.r > 200 && c.g > 200 && c.b > 200;
}

// Draws into an off-screen image; skipped where no GL context can be made.
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Debug::SetConsoleLevel(LogLevel::Warning);
        // Must come before the renderer is made, since SDL reads the variable when its video
        // starts. The final 0 keeps a driver that the environment already names.
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        renderer = Renderer::CreateOffscreen(320, 240);
        // A skip here leaves folder empty and camera null; the body does not run, but TearDown
        // does.
        if (!renderer) GTEST_SKIP() << "no OpenGL context here";
        // The process ID keeps test processes that run side by side out of each other's pictures.
        folder = std::filesystem::temp_directory_path() / ("varnholt-render-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        cameraObject = GameObject::Create("Main Camera");
        cameraObject->tag = "MainCamera";
        camera = cameraObject->AddComponent<Camera>();
        // A dark grey of about 25 in each channel, which none of the colour checks above accept,
        // so the background never adds to a count.
        camera->backgroundColor = {0.1f, 0.1f, 0.1f, 1};
    }
    void TearDown() override {
        Runtime::Reset();
        renderer.reset();
        // The path is empty if SetUp skipped before choosing a folder.
        if (!folder.empty()) std::filesystem::remove_all(folder);
        Screen::SetSize(Screen::defaultWidth, Screen::defaultHeight);
        Debug::SetConsoleLevel(LogLevel::Info);
    }

    // The request has to come before the step, which draws the frame and writes the file. The path
    // is returned even if writing failed, so tests that depend on the picture check Loaded first.
    // Each call also moves game time on by a sixtieth of a second.
    std::string Shoot(const std::string& name) {
        std::string path = (folder / name).string();
        renderer->CaptureScreenshot(path);
        Runtime::Step(1.0f / 60.0f);
        return path;
    }

    // The cube is centred on its position, so a box at y 0.5 stands on ground at y 0.
    GameObject* Box(const std::string& name, glm::vec3 position, glm::vec4 color) {
        GameObject* box = GameObject::Create(name);
        box->GetTransform().localPosition = position;
        box->AddComponent<MeshRenderer>(PrimitiveType::Cube, Material{color});
        return box;
    }

    std::unique_ptr<Renderer> renderer;
    std::filesystem::path folder;
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
};

TEST_F(RendererTest, DrawsBoxesAndTextIntoAnUprightPicture) {
    // Seen from the -Z side, +X is to the right, so the green box at x -3 belongs in the left
    // half.
    cameraObject->GetTransform().localPosition = {0, 6, -10};
    cameraObject->GetTransform().LookAt({0, 0, 0});
    GameObject::Create("Sun")->AddComponent<Light>()->GetTransform().SetEulerAngles({50, -30, 0});
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<MeshRenderer>(PrimitiveType::Plane, Material{{0.4f, 0.4f, 0.4f, 1}});
    Box("Red", {0, 0.5f, 0}, {1, 0, 0, 1});
    Box("Green", {-3, 0.5f, 0}, {0, 1, 0, 1});

    // A dark banner across the top with white text on it.
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    // The reference resolution equals the picture size, so one canvas unit is one pixel.
    canvasObject->AddComponent<Canvas>()->referenceResolution = {320, 240};
    GameObject* banner = GameObject::Create("Banner", canvasObject);
    auto* bannerRect = banner->AddComponent<RectTransform>();
    // The anchors span the top edge, so sizeDelta adds 0 to the full width and gives a height of
    // 40. With the pivot at the top the banner hangs down from the edge and fills rows 0 to 39.
    bannerRect->anchorMin = {0, 1};
    bannerRect->anchorMax = {1, 1};
    bannerRect->pivot = {0.5f, 1};
    bannerRect->sizeDelta = {0, 40};
    banner->AddComponent<Image>()->color = {0, 0, 0.6f, 1};
    GameObject* label = GameObject::Create("Level", banner);
    auto* labelRect = label->AddComponent<RectTransform>();
    // Anchors in opposite corners and no extra size make the label fill the banner.
    labelRect->anchorMin = {0, 0};
    labelRect->anchorMax = {1, 1};
    labelRect->sizeDelta = {0, 0};
    auto* text = label->AddComponent<Text>();
    text->text = "等级: 12";
    text->fontSize = 24;
    text->color = {1, 1, 1, 1};
    text->alignment = TextAnchor::MiddleLeft;

    Picture picture(Shoot("frame.png"));
    ASSERT_TRUE(picture.Loaded());
    EXPECT_EQ(picture.Width(), 320);
    EXPECT_EQ(picture.Height(), 240);
    // The four numbers are left, top, right and bottom in picture pixels.
    EXPECT_GT(picture.Count(Reddish, 120, 100, 200, 200), 200) << "the red box in the middle";
    EXPECT_GT(picture.Count(Greenish), 100) << "the green box to the left";
    EXPECT_EQ(picture.Count(Greenish, 160, 0, 320, 240), 0) << "left stays left";
    // The banner is at the top of the file, not the bottom: the picture is upright.
    EXPECT_TRUE(BannerBlue(picture.At(300, 5)));
    // Both samples are taken in column 300, clear of the left-aligned text, so they read the
    // banner and not a glyph.
    EXPECT_FALSE(BannerBlue(picture.At(300, 235)));
    EXPECT_GT(picture.Count(Whitish, 0, 0, 200, 40), 40) << "text pixels on the banner";
}

TEST_F(RendererTest, TextTooBigForItsBoxShrinksInsideIt) {
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>()->referenceResolution = {320, 240};
    GameObject* label = GameObject::Create("Label", canvasObject);
    auto* rect = label->AddComponent<RectTransform>();
    rect->sizeDelta = {90, 40};  // centred: x 115..205, y 100..140 from the top
    auto* text = label->AddComponent<Text>();
    text->text = "排行榜 Leaderboard";
    // At this size the three Chinese characters alone would take about 90 pixels, the whole width
    // of the box, so the text has to shrink.
    text->fontSize = 30;
    text->color = {1, 1, 1, 1};
    text->alignment = TextAnchor::MiddleCenter;

    Picture picture(Shoot("fit.png"));
    ASSERT_TRUE(picture.Loaded());
    int inside = picture.Count(Whitish, 115, 100, 205, 140);
    // Without this, a label that was not drawn at all would pass the next check with 0 equal to 0.
    EXPECT_GT(inside, 40) << "the label is drawn";
    EXPECT_EQ(picture.Count(Whitish), inside) << "and nothing of it spills out of its box";
}

TEST_F(RendererTest, HundredsOfFightersCostAFewDraws) {
    cameraObject->GetTransform().localPosition = {0, 40, -40};
    cameraObject->GetTransform().LookAt({0, 0, 0});
    for (int i = 0; i < 300; i++) {
        // 20 columns and 15 rows, 2 units apart: x runs from -20 to 18 and z from -15 to 13.
        Box("Fighter", {static_cast<float>(i % 20) * 2 - 20, 0.5f, static_cast<float>(i / 20) * 2 - 15},
            {1, 0, 0, 1});
        GameObject* body = GameObject::Create("Body");
        // The bodies all stand at z 0, so 15 of them share each spot; they still count as separate
        // instances.
        body->GetTransform().localPosition = {static_cast<float>(i % 20) * 2 - 20, 1.5f, 0};
        body->AddComponent<MeshRenderer>(PrimitiveType::Capsule, Material{{0, 0, 1, 1}});
    }
    Shoot("crowd.png");
    const auto& stats = renderer->LastFrameStats();
    // 300 cubes and 300 capsules. Objects with the same mesh and material go out in one draw,
    // which leaves one for each of the two kinds.
    EXPECT_EQ(stats.instances, 600);
    EXPECT_EQ(stats.sceneDrawCalls, 2);
}

// Windows on software GL draw small spheres with fewer faces; big ones keep theirs, and the
// small one's outline barely moves.
TEST_F(RendererTest, SmallRoundMeshesDrawCoarseAndKeepTheirOutline) {
    cameraObject->GetTransform().localPosition = {0, 0, -10};
    // Unlit gives the whole sphere one flat colour, so counting pixels measures its outline.
    const Material blue{{0, 0, 1, 1}, Material::Shading::Unlit};
    GameObject* big = GameObject::Create("Big");
    big->GetTransform().localPosition = {-2, 0, 0};
    big->GetTransform().localScale = glm::vec3(4);  // about 90 pixels across
    big->AddComponent<MeshRenderer>(PrimitiveType::Sphere, blue);
    GameObject* small = GameObject::Create("Small");
    small->GetTransform().localPosition = {6, 0, 10};
    small->GetTransform().localScale = glm::vec3(2);  // about 20 pixels across
    small->AddComponent<MeshRenderer>(PrimitiveType::Sphere, blue);

    // The third setting decides which spheres get the coarse mesh: at 0 none do, at 24 the one
    // about 20 pixels across does and the one about 90 across keeps its own.
    renderer->SetQuality({0, 0, 0});
    Picture full(Shoot("full.png"));
    ASSERT_TRUE(full.Loaded());
    // Both spheres share mesh and material and so need one draw; once they use different meshes
    // they need two.
    EXPECT_EQ(renderer->LastFrameStats().sceneDrawCalls, 1) << "every sphere at full detail";
    renderer->SetQuality({0, 0, 24});
    Picture coarse(Shoot("coarse.png"));
    EXPECT_EQ(renderer->LastFrameStats().sceneDrawCalls, 2) << "the small one from the coarse mesh";

    // Column 205 runs between the spheres, so each side holds one of them. Discs 90 and 20 pixels
    // across have about 6360 and 314 pixels, hence the limits of 5000 and 250.
    int bigFull = full.Count(Bluish, 0, 0, 205), smallFull = full.Count(Bluish, 205, 0);
    EXPECT_GT(bigFull, 5000);
    EXPECT_GT(smallFull, 250);
    // The big sphere must match to the pixel, as its mesh does not change; the small one may
    // differ by 8 percent, about 25 pixels.
    EXPECT_EQ(coarse.Count(Bluish, 0, 0, 205), bigFull);
    EXPECT_NEAR(coarse.Count(Bluish, 205, 0), smallFull, smallFull * 0.08);
}

// The shadow pass sends closed meshes' sunward faces only; one-sided sheets cast either way up.
TEST_F(RendererTest, SolidsAndSheetsFacingEitherWayCastShadows) {
    cameraObject->GetTransform().localPosition = {0, 14, 0};
    // The view goes straight down, along the Y axis, so +Z is given as the up direction of the
    // picture.
    cameraObject->GetTransform().LookAt({0, 0, 0}, {0, 0, 1});
    GameObject::Create("Sun")->AddComponent<Light>()->GetTransform().SetEulerAngles({60, 0, 0});
    GameObject* ground = GameObject::Create("Ground");
    ground->GetTransform().localScale = glm::vec3(3);
    // Grained ground is drawn without shadow look-ups where no shadow can fall.
    Material groundLook{{0.8f, 0.8f, 0.8f, 1}};
    groundLook.grain = 0.2f;
    ground->AddComponent<MeshRenderer>(PrimitiveType::Plane, groundLook);
    // A pitch of 90 or -90 lays a quad flat, so that one of the two turns its front to the sun and
    // the other its back.
    struct Caster {
        PrimitiveType mesh;
        float x;
        float pitch;
    };
    const Caster casters[] = {{PrimitiveType::Sphere, -6, 0},
                              {PrimitiveType::Cube, -2, 0},
                              {PrimitiveType::Quad, 2, 90},
                              {PrimitiveType::Quad, 6, -90}};
    // The direction of the light set above, worked out from its pitch of 60 degrees: about (0,
    // -0.87, 0.5).
    const glm::vec3 sun =
        glm::normalize(glm::vec3(0, -std::sin(glm::radians(60.0f)), std::cos(glm::radians(60.0f))));
    for (const Caster& c : casters) {
        GameObject* object = GameObject::Create("Caster");
        object->GetTransform().localPosition = {c.x, 3, 0};
        object->GetTransform().SetEulerAngles({c.pitch, 0, 0});
        object->GetTransform().localScale = glm::vec3(1.5f);
        object->AddComponent<MeshRenderer>(c.mesh, Material{{0.8f, 0.8f, 0.8f, 1}});
    }
    Picture picture(Shoot("shadows.png"));
    ASSERT_TRUE(picture.Loaded());
    // Adds up the channels of the pixel where a world point shows. The row is flipped because
    // screen points count from the bottom: y 0 is row 239 of the picture.
    auto brightness = [&](glm::vec3 world) {
        glm::vec3 screen = camera->WorldToScreenPoint(world);
        Rgb c = picture.At(static_cast<int>(screen.x), picture.Height() - 1 - static_cast<int>(screen.y));
        return c.r + c.g + c.b;
    };
    for (const Caster& c : casters) {
        glm::vec3 centre(c.x, 3, 0);
        // Follows the light down from the caster's centre to the ground: 3 / 0.87 is about 3.46
        // units along it, which moves the shadow about 1.73 towards +Z.
        glm::vec3 shadow = centre + sun * (3.0f / -sun.y);
        // The spot 2.5 units towards -Z is outside the shadow, and the shadow must be at least a
        // fifth darker than it.
        EXPECT_LT(brightness(shadow), brightness(shadow + glm::vec3(0, 0, -2.5f)) * 0.8)
            << "the shadow of the caster at x " << c.x;
    }
}

TEST_F(RendererTest, QuadShowsItsFrontOnlyAndMarkersDrawFlat) {
    // A quad's front faces -Z, the side the camera starts on.
    cameraObject->GetTransform().localPosition = {0, 0, -5};
    GameObject* quad = GameObject::Create("Quad");
    quad->AddComponent<MeshRenderer>(PrimitiveType::Quad, Material{{0, 0, 1, 1}, Material::Shading::Unlit});
    quad->GetTransform().localScale = {3, 3, 1};
    Picture front(Shoot("front.png"));
    ASSERT_TRUE(front.Loaded());
    EXPECT_TRUE(Bluish(front.At(160, 120)));

    // From behind, the quad's back is culled.
    cameraObject->GetTransform().localPosition = {0, 0, 5};
    // The turn depends on where the camera stands, so the position is set first.
    cameraObject->GetTransform().LookAt({0, 0, 0});
    Picture back(Shoot("back.png"));
    EXPECT_EQ(back.Count(Bluish), 0);

    // A red ground marker seen from above, lying flat; sprites show from both sides.
    quad->SetActive(false);
    cameraObject->GetTransform().localPosition = {0, 10, 0};
    cameraObject->GetTransform().LookAt({0, 0, 0}, {0, 0, 1});
    GameObject* marker = GameObject::Create("Marker");
    // The sprite stands upright like a quad; a pitch of 90 lays it on the ground.
    marker->GetTransform().SetEulerAngles({90, 0, 0});
    marker->GetTransform().localScale = {4, 4, 1};
    marker->AddComponent<SpriteRenderer>()->color = {1, 0, 0, 1};
    Picture above(Shoot("marker.png"));
    EXPECT_TRUE(Reddish(above.At(160, 120)));
    EXPECT_FALSE(Reddish(above.At(5, 5))) << "a disc, not the whole view";
}

TEST_F(RendererTest, WorldSpaceHealthBarShowsItsFill) {
    cameraObject->GetTransform().localPosition = {0, 0, -4};
    GameObject* bar = GameObject::Create("HealthBar");
    auto* rect = bar->AddComponent<RectTransform>();
    rect->sizeDelta = {200, 40};
    bar->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
    // The rectangle's 200 x 40 units become 2 x 0.4 in the world, about 104 x 21 pixels from 4
    // units away.
    bar->GetTransform().localScale = {0.01f, 0.01f, 0.01f};
    GameObject* fill = GameObject::Create("Fill", bar);
    auto* fillRect = fill->AddComponent<RectTransform>();
    fillRect->anchorMin = {0, 0};
    fillRect->anchorMax = {1, 1};
    fillRect->sizeDelta = {0, 0};
    auto* image = fill->AddComponent<Image>();
    image->color = {0, 1, 0, 1};
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Horizontal;
    image->fillAmount = 1;
    Picture full(Shoot("full.png"));
    // Only the fill changes between the two pictures, so the ratio of their counts does not depend
    // on the bar's exact size on screen.
    image->fillAmount = 0.5f;
    Picture half(Shoot("half.png"));
    int fullCount = full.Count(Greenish);
    int halfCount = half.Count(Greenish);
    EXPECT_GT(fullCount, 500);
    EXPECT_NEAR(static_cast<double>(halfCount) / fullCount, 0.5, 0.08);
    // The bar is centred on column 160, so a fill from the left stays in the left half.
    EXPECT_GT(half.Count(Greenish, 0, 0, 160, 240), half.Count(Greenish, 160, 0, 320, 240))
        << "fills from the left";
}

TEST_F(RendererTest, ScrollViewClipsItsContent) {
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    auto* canvas = canvasObject->AddComponent<Canvas>();
    // Canvas units are pixels in this mode, so no reference resolution is needed.
    canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    GameObject* view = GameObject::Create("View", canvasObject);
    auto* viewRect = view->AddComponent<RectTransform>();
    viewRect->sizeDelta = {100, 100};  // centred: 110..210 x 70..170
    view->AddComponent<ScrollRect>();
    GameObject* wide = GameObject::Create("Wide", view);
    // Centred in the view, the content reaches from column 10 to 310. Column 250 would therefore
    // be green if the view did not clip it.
    wide->AddComponent<RectTransform>()->sizeDelta = {300, 50};
    wide->AddComponent<Image>()->color = {0, 1, 0, 1};
    Picture picture(Shoot("clip.png"));
    EXPECT_TRUE(Greenish(picture.At(160, 120)));
    EXPECT_FALSE(Greenish(picture.At(250, 120))) << "outside the viewport";
}

TEST_F(RendererTest, ParticlesDrawAsBillboards) {
    cameraObject->GetTransform().localPosition = {0, 0, -10};
    // Hands the renderer one red billboard of size 3 at the origin whenever it is asked.
    struct Spots : IBillboardSource {
        void CollectBillboards(std::vector<Billboard>& out) const override {
            out.push_back({{0, 0, 0}, 3, {1, 0, 0, 1}});
        }
    } spots;
    renderer->AddBillboardSource(&spots);
    Picture picture(Shoot("spots.png"));
    // The source lives on this function's stack and was handed over by pointer, so it is taken out
    // before it goes. It would also add to the count of the next picture.
    renderer->RemoveBillboardSource(&spots);
    EXPECT_TRUE(Reddish(picture.At(160, 120)));
    EXPECT_EQ(renderer->LastFrameStats().billboards, 1);

    // A particle system's particles need no registration.
    GameObject* effect = GameObject::Create("Effect");
    effect->GetTransform().localPosition = {2, 0, 0};
    auto* particles = effect->AddComponent<ParticleSystem>();
    // With no speed and no radius the particles stay at the effect's own place, x 2, where they
    // show wholly in the right half.
    particles->main.startSpeed = 0;
    particles->main.startSize = 2;
    particles->main.startColor = {0, 1, 0, 1};
    particles->shape.radius = 0;
    particles->emission.rateOverTime = 0;
    // With the steady rate at 0, the burst at time 0 is the only source of particles.
    particles->emission.SetBursts({{0.0f, 4}});
    particles->Play();
    Picture burst(Shoot("burst.png"));
    EXPECT_EQ(renderer->LastFrameStats().billboards, particles->ParticleCount());
    // Keeps the comparison above from passing with no particles on either side.
    EXPECT_GT(particles->ParticleCount(), 0);
    EXPECT_GT(burst.Count(Greenish, 160, 0, 320, 240), 50) << "right of the centre, where +X shows";
}

TEST_F(RendererTest, WindowRendererShowsAndCapturesFrames) {
    // The offscreen renderer goes first, so Current can only name the one made for the window.
    renderer.reset();
    auto window = Window::Open({200, 100, "test", Window::Visibility::Hidden, false});
    ASSERT_NE(window, nullptr);
    renderer = Renderer::CreateForWindow(*window);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(Renderer::Current(), renderer.get());
    camera->backgroundColor = {0, 0, 1, 1};
    Picture picture(Shoot("window.png"));
    ASSERT_TRUE(picture.Loaded());
    EXPECT_EQ(picture.Width(), window->Width());
    EXPECT_TRUE(Bluish(picture.At(picture.Width() / 2, picture.Height() / 2)));
    // The window is a local that ends before TearDown, so the renderer drawing into it is released
    // here, while the window still exists.
    renderer.reset();
    EXPECT_EQ(Renderer::Current(), nullptr);
}

TEST_F(RendererTest, OffscreenFramesAreDrawnOnlyWhenSaved) {
    Box("Red", {0, 0, 5}, {1, 0, 0, 1});
    Shoot("one.png");
    EXPECT_EQ(renderer->LastFrameStats().instances, 1);
    // Added after the last drawn frame. Three steps without a screenshot request draw nothing, so
    // the count stays at 1 until RenderFrame draws both boxes.
    Box("Another", {1, 0, 5}, {1, 0, 0, 1});
    Runtime::StepFrames(3, 1.0f / 60.0f);
    EXPECT_EQ(renderer->LastFrameStats().instances, 1) << "no frame drawn since";
    renderer->RenderFrame();
    EXPECT_EQ(renderer->LastFrameStats().instances, 2);
}

TEST_F(RendererTest, BadScreenshotPathIsReportedNotFatal) {
    LogCapture log;
    // The temporary folder exists but the two below it do not, so the file cannot be created. The
    // error is looked for after the step, and reaching that line shows that the failure did not
    // end the run.
    renderer->CaptureScreenshot((folder / "missing" / "deeper" / "x.png").string());
    Runtime::Step(1.0f / 60.0f);
    EXPECT_TRUE(log.Contains("was not written", LogLevel::Error));
}

}  // namespace
