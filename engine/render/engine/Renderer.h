#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/BillboardSource.h"
#include "engine/Loop.h"

namespace engine {

class Window;

// Draws each frame after LateUpdate: for every camera the sky, the sun's shadow map, the meshes (one
// instanced draw per mesh and material kind), sprites, particles and world-space canvases, then the
// screen-space UI on top, multisampled and resolved into the window or the off-screen image.
// OpenGL 3.3 core through SDL, or OpenGL ES 3.0 when the window asks for it (<prefix>GL=es, see Window).
// Headless runs make no renderer; everything else works without one.
class Renderer : public EngineSystem {
public:
    // Draws into the window and shows each frame. nullptr, with the reason logged, without GL.
    static std::unique_ptr<Renderer> CreateForWindow(Window& window);
    // Draws into an off-screen image of this size (a hidden window with SDL's offscreen driver
    // when there is no display) and sets the screen size to it. It draws only the frames that
    // are to be saved. nullptr without GL.
    static std::unique_ptr<Renderer> CreateOffscreen(int width, int height);
    // The renderer alive now, or nullptr.
    static Renderer* Current();

    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Saves the next drawn frame as an upright PNG at `path`; the result is logged.
    void CaptureScreenshot(const std::string& path);
    // Draws one frame now, outside the frame loop, and saves it when a capture is pending.
    void RenderFrame();

    void AddBillboardSource(const IBillboardSource* source);
    void RemoveBillboardSource(const IBillboardSource* source);

    struct FrameStats {
        int drawCalls = 0;       // every draw call of the frame
        int sceneDrawCalls = 0;  // meshes and sprites
        int instances = 0;       // meshes and sprites drawn
        int billboards = 0;
        int uiQuads = 0;
    };
    const FrameStats& LastFrameStats() const;

    // What the frames cost: smoothing, shadows and round meshes' faces, each off at 0. A GL that cannot do
    // one turns it off with a warning.
    struct Quality {
        int multisamples = 4;      // samples a pixel; the GL's most when it offers fewer [Limit: 0..16]
        int shadowMapSize = 2048;  // texels along the sun's depth map's side; 0 = no shadows [Limit: 0..4096]
        // Round meshes (spheres, capsules, cylinders) less than this many pixels across are
        // drawn with a quarter of the faces, off by under half a pixel; 0 = never [Limit: 0..]
        int coarseBelowPixels = 0;
    };
    void SetQuality(const Quality& quality);
    Quality GetQuality() const;
    // Samples a pixel this GL draws with now: 1 without smoothing.
    int Multisamples() const;
    int Width() const;
    int Height() const;

    void OnRender() override;
    void OnReset() override;

private:
    struct State;
    explicit Renderer(std::unique_ptr<State> state);
    static std::unique_ptr<State> MakeContext(Window& window, bool offscreen, int width, int height);
    std::unique_ptr<State> state;
};

}  // namespace engine
