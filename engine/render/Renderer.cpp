// The public renderer: the GL context for a window or an off-screen image, quality, and the frame
// (cameras in depth order, each with its scene, billboards and world canvases, then the screen's
// UI, resolved into the target) and its screenshots. The passes are in detail/, listed atop
// detail/RendererState.h.
#include "engine/Renderer.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_image.h>
#include <glm/gtc/matrix_transform.hpp>

#include "detail/RendererState.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"

namespace engine {
namespace {

Renderer* current = nullptr;

}  // namespace

std::unique_ptr<Renderer::State> Renderer::MakeContext(Window& window, bool offscreen, int width,
                                                       int height) {
    auto state = std::make_unique<Renderer::State>();
    state->window = &window;
    state->offscreen = offscreen;
    state->width = width;
    state->height = height;
    bool es = window.Api() == Window::GlApi::Es;
    state->context = SDL_GL_CreateContext(window.Handle());
    if (!state->context) {
        Debug::LogError(std::string("Renderer: no ") + (es ? "OpenGL ES 3.0" : "OpenGL 3.3 core") +
                        " context: " + SDL_GetError());
        return nullptr;
    }
    detail::UseShaderDialect(window.Api());
    SDL_GL_MakeCurrent(window.Handle(), state->context);
    if (!offscreen) SDL_GL_SetSwapInterval(1);
    if (!state->Initialise()) {
        Debug::LogError("Renderer: OpenGL set-up failed");
        state->Release();
        return nullptr;
    }
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    std::string named = version ? version : "?";
    // ES drivers name the API themselves ("OpenGL ES 3.2 Mesa ..."); desktop ones give a number.
    if (named.rfind("OpenGL", 0) != 0) named = "OpenGL " + named;
    Debug::Log("Renderer: " + named);
    // Measured on Mesa's software renderer at 1280x720: 4 samples a pixel double the frame time
    // and a 2048 shadow map adds two thirds, a 1024 one under half; the calling thread shades
    // every vertex, and a battle's spheres alone held 85% of them. A window there gets shadows
    // from the smaller map, no smoothing and coarse small round meshes; saved pictures, which
    // nobody waits for, get the best.
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::string renderer = name ? name : "";
    bool software = renderer.find("llvmpipe") != std::string::npos ||
                    renderer.find("softpipe") != std::string::npos ||
                    renderer.find("swrast") != std::string::npos;
    if (software && !offscreen) state->quality = {0, 1024, 24};
    return state;
}

Renderer::Renderer(std::unique_ptr<State> s) : state(std::move(s)) {
    current = this;
    Runtime::AddSystem(this);
}

Renderer::~Renderer() {
    Runtime::RemoveSystem(this);
    if (current == this) current = nullptr;
    state->Release();
    state->ownWindow.reset();
}

std::unique_ptr<Renderer> Renderer::CreateForWindow(Window& window) {
    auto state = MakeContext(window, false, window.Width(), window.Height());
    if (!state) return nullptr;
    return std::unique_ptr<Renderer>(new Renderer(std::move(state)));
}

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    auto window = Window::Open({width, height, "", Window::Visibility::Hidden, false});
    if (!window) return nullptr;
    auto state = MakeContext(*window, true, width, height);
    if (!state) return nullptr;
    state->ownWindow = std::move(window);
    Screen::SetSize(width, height);
    return std::unique_ptr<Renderer>(new Renderer(std::move(state)));
}

Renderer* Renderer::Current() {
    return current;
}

void Renderer::CaptureScreenshot(const std::string& path) {
    state->pendingCaptures.push_back(path);
}

void Renderer::AddBillboardSource(const IBillboardSource* source) {
    if (std::find(state->billboardSources.begin(), state->billboardSources.end(), source) ==
        state->billboardSources.end())
        state->billboardSources.push_back(source);
}

void Renderer::RemoveBillboardSource(const IBillboardSource* source) {
    std::erase(state->billboardSources, source);
}

const Renderer::FrameStats& Renderer::LastFrameStats() const {
    return state->stats;
}
void Renderer::SetQuality(const Quality& quality) {
    state->quality = quality;
}
Renderer::Quality Renderer::GetQuality() const {
    return state->quality;
}
int Renderer::Multisamples() const {
    return std::max(1, std::min(state->quality.multisamples, state->maxSamples));
}
int Renderer::Width() const {
    return state->width;
}
int Renderer::Height() const {
    return state->height;
}

void Renderer::OnRender() {
    // Nobody sees an off-screen frame unless it is saved, so only those are drawn.
    if (state->offscreen && state->pendingCaptures.empty()) return;
    RenderFrame();
}

void Renderer::OnReset() {
    state->pendingCaptures.clear();
}

void Renderer::RenderFrame() {
    SDL_GL_MakeCurrent(state->window->Handle(), state->context);
    if (!state->offscreen) {
        SDL_GL_GetDrawableSize(state->window->Handle(), &state->width, &state->height);
        state->width = std::max(1, state->width);
        state->height = std::max(1, state->height);
    }
    state->Draw();
    for (const std::string& path : state->pendingCaptures) state->Capture(path);
    state->pendingCaptures.clear();
    if (!state->offscreen) SDL_GL_SwapWindow(state->window->Handle());
    state->textures->EndFrame();
}

void Renderer::State::Draw() {
    stats = FrameStats{};
    bool multisampled = PrepareMultisample();
    sceneFramebuffer = multisampled ? msaaFramebuffer : framebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    // A window's frames are waited for; pictures saved off-screen are not.
    if (!warmed && !offscreen) WarmMeshPrograms();
    warmed = true;
    Canvas::ForceUpdateCanvases();

    std::vector<Camera*> cameras;
    for (Camera* camera : Camera::All())
        if (camera->IsActiveAndEnabled() && !camera->Owner().IsDestroyed()) cameras.push_back(camera);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Atmosphere* atmosphere = Atmosphere::Current();
    for (Camera* camera : cameras) {
        glm::mat4 viewProjection = camera->ProjectionMatrix() * camera->WorldToCameraMatrix();
        if (camera->clearFlags == Camera::ClearFlags::SolidColor) {
            glm::vec4 c = camera->backgroundColor;
            glClearColor(c.x, c.y, c.z, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        bool sky = camera->clearFlags == Camera::ClearFlags::SolidColor && atmosphere;
        DrawScene(*camera, viewProjection, sky ? atmosphere : nullptr);
        DrawBillboards(*camera, viewProjection);
        DrawCanvases(Canvas::RenderMode::WorldSpace, viewProjection, camera);
    }
    glm::mat4 screen =
        glm::ortho(0.0f, static_cast<float>(Screen::Width()), 0.0f, static_cast<float>(Screen::Height()));
    DrawCanvases(Canvas::RenderMode::ScreenSpaceOverlay, screen, nullptr);
    if (multisampled) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void Renderer::State::Capture(const std::string& path) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    if (!offscreen) glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom to top; files run top to bottom. The image is opaque.
    std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> upright(pixels.size());
    for (int y = 0; y < height; y++) {
        const unsigned char* from = pixels.data() + static_cast<std::size_t>(height - 1 - y) * row;
        unsigned char* to = upright.data() + static_cast<std::size_t>(y) * row;
        std::copy(from, from + row, to);
        for (std::size_t x = 3; x < row; x += 4) to[x] = 255;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(upright.data(), width, height, 32,
                                                              static_cast<int>(row), SDL_PIXELFORMAT_RGBA32);
    if (!surface || IMG_SavePNG(surface, path.c_str()) != 0) {
        Debug::LogError("Renderer: screenshot " + path + " was not written: " + SDL_GetError());
    } else {
        Debug::Log("Renderer: screenshot written to " + path);
    }
    if (surface) SDL_FreeSurface(surface);
}

}  // namespace engine
