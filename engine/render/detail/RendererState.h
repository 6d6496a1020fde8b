#pragma once

// What the renderer keeps between frames and the passes of a frame, shared by its files:
//   Renderer.cpp           the public Renderer: context, quality, the frame (Draw) and screenshots
//   RendererResources.cpp  GL objects: programs, meshes, noise, the shadow map, the multisampled image
//   ShadowPass.cpp         the sun's depth map around what the camera sees
//   ScenePass.cpp          meshes (one upload a frame, a shader per feature mix), sky, sprites
//   BillboardPass.cpp      particles and other billboards
//   CanvasPass.cpp         UI images and text, in the world and on the screen
// Needs the renderer's GL context current.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "detail/GlProgram.h"
#include "detail/PrimitiveMesh.h"
#include "detail/TextureCache.h"
#include "engine/Atmosphere.h"
#include "engine/BillboardSource.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Renderer.h"
#include "engine/Window.h"

namespace engine {
namespace detail {

constexpr int primitiveCount = static_cast<int>(PrimitiveType::Disc) + 1;

// The meshes the renderer holds, by kind: each primitive at full detail under its own number,
// then the round ones again coarse (see MeshDetail).
constexpr int meshKindCount = primitiveCount + 3;
constexpr int KindOf(PrimitiveType type) {
    return static_cast<int>(type);
}
// The kind of a primitive's coarse mesh; its own kind when it has only one form.
constexpr int CoarseKindOf(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere:
            return primitiveCount;
        case PrimitiveType::Cylinder:
            return primitiveCount + 1;
        case PrimitiveType::Capsule:
            return primitiveCount + 2;
        default:
            return KindOf(type);
    }
}
// Whether a kind's mesh encloses a volume, so that its faces turned away are always hidden
// behind its others. The plane, quad and disc are one-sided sheets.
constexpr bool IsClosedKind(int kind) {
    return kind != KindOf(PrimitiveType::Plane) && kind != KindOf(PrimitiveType::Quad) &&
           kind != KindOf(PrimitiveType::Disc);
}

struct GpuMesh {
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint instanceBuffer = 0;
    GLsizei indexCount = 0;
    float radius = 0;                 // how far from its origin its vertices reach
    glm::vec3 low{0.0f}, high{0.0f};  // the box round its vertices
    std::size_t instanceOffset = 0;   // the instance the attributes point at now
};

// One instance of a mesh: its model matrix, its colour and its surface (grain), as the shader reads them.
struct Instance {
    glm::mat4 model;
    glm::vec4 color;
    glm::vec4 surface{0.0f};
};

// A mesh kind's opaque instances, uploaded once a frame as two lists: those the camera may see,
// in groups that draw with one shader each, then the lit ones that may cast into the shadow map.
enum OpaqueGroup { LitGrain, LitPlain, UnlitGrain, UnlitPlain, opaqueGroupCount };
constexpr int opaqueGroupFeatures[opaqueGroupCount] = {MeshFeature::lit | MeshFeature::grain,
                                                       MeshFeature::lit, MeshFeature::grain, 0};
struct OpaqueBatch {
    std::vector<Instance> instances;
    std::array<std::size_t, opaqueGroupCount + 1> starts{};  // group g is [starts[g], starts[g + 1])
    std::size_t CasterStart() const { return starts[opaqueGroupCount]; }
    std::size_t CasterCount() const { return instances.size() - CasterStart(); }
};
using OpaqueBatches = std::array<OpaqueBatch, meshKindCount>;

// One corner of a UI quad.
struct UiVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

// Points the bound mesh's instance attributes at its instance buffer from instance `first` on:
// GLES 3.0 has no base instance, so one buffer holds several lists by moving these pointers.
void PointInstances(GpuMesh& mesh, std::size_t first, bool always = false);

inline void SetMatrix(const Program& program, Uniform uniform, const glm::mat4& matrix) {
    glUniformMatrix4fv(program[uniform], 1, GL_FALSE, glm::value_ptr(matrix));
}

inline void SetVector(const Program& program, Uniform uniform, glm::vec3 value) {
    glUniform3fv(program[uniform], 1, glm::value_ptr(value));
}

}  // namespace detail

// Renderer's state; its methods are spread over the files listed above.
struct Renderer::State {
    std::unique_ptr<Window> ownWindow;
    Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool offscreen = false;
    int width = 0;
    int height = 0;
    GLuint framebuffer = 0;
    GLuint colorBuffer = 0;
    GLuint depthBuffer = 0;

    // One mesh program for each mix of features, built when first drawn with.
    std::array<detail::Program, detail::MeshFeature::count> meshPrograms{};
    std::array<bool, detail::MeshFeature::count> meshProgramFailed{};
    std::array<int, detail::MeshFeature::count> meshProgramStamps{};
    // What every mesh draw of the camera being drawn shares; a program gets it on its first draw.
    struct MeshFrame {
        int stamp = 0;
        int features = 0;  // shadows and fog
        glm::mat4 viewProjection{1.0f};
        glm::mat4 shadowMatrix{1.0f};
        glm::vec3 lightDirection{0.0f}, lightColor{0.0f}, ambientSky{0.0f}, ambientGround{0.0f};
        glm::vec3 eye{0.0f}, fogColor{0.0f}, fog{0.0f};
        float shadowTexel = 0;
    } meshFrame;
    detail::Program billboardProgram;
    detail::Program uiProgram;
    detail::Program shadowProgram;
    detail::Program skyProgram;
    GLuint skyVao = 0;
    GLuint noiseTexture = 0;
    Quality quality;

    // The sun's depth, when shadows are on.
    GLuint shadowFramebuffer = 0;
    GLuint shadowTexture = 0;
    int shadowSize = 0;
    // Where the scene is drawn before it is resolved into the target, when multisampling.
    GLuint sceneFramebuffer = 0;  // the one bound while drawing
    GLuint msaaFramebuffer = 0;
    GLuint msaaColor = 0;
    GLuint msaaDepth = 0;
    int msaaWidth = 0, msaaHeight = 0, msaaSamples = 0;
    int maxSamples = 0;
    std::array<detail::GpuMesh, detail::meshKindCount> meshes{};
    GLuint billboardVao = 0;
    GLuint billboardCorners = 0;
    GLuint billboardInstances = 0;
    GLuint uiVao = 0;
    GLuint uiBuffer = 0;
    std::unique_ptr<detail::TextureCache> textures;

    std::vector<const IBillboardSource*> billboardSources;
    std::vector<std::string> pendingCaptures;
    bool warmed = false;
    FrameStats stats;

    bool Initialise();
    void Release();
    void ReleaseShadows();
    void ReleaseMultisample();
    bool PrepareShadows();
    bool PrepareMultisample();
    void Draw();
    void DrawSky(const Atmosphere& atmosphere, const glm::mat4& viewProjection);
    // The sun's view and projection for the shadow map around what the camera sees.
    glm::mat4 SunView(const Camera& camera, const glm::mat4& viewProjection, glm::vec3 lightDirection) const;
    // Draws the opaque casters into the shadow map; returns the matrix from world to its texture.
    glm::mat4 DrawShadows(const glm::mat4& sun, const detail::OpaqueBatches& opaque);
    // The ground's grain on unit 2 and the sun's depth map (none when not `shadowed`) on unit 1,
    // leaving unit 0 active for pictures.
    void BindMeshTextures(bool shadowed);
    // Draws an instance of no size with each mix of mesh features and GL state the scene pass uses.
    void WarmMeshPrograms();
    // Draws the meshes and sprites, with the sky behind them when `sky` is given.
    void DrawScene(const Camera& camera, const glm::mat4& viewProjection, const Atmosphere* sky);
    // The mesh program for a draw's features (MeshFeature bits; the frame adds shadows and fog),
    // bound and given the frame's uniforms; nullptr when it does not build.
    const detail::Program* UseMeshProgram(int features);
    // Uploads and draws instances of a mesh kind (detail::KindOf, detail::CoarseKindOf).
    void DrawInstances(int kind, const std::vector<detail::Instance>& instances, int features,
                       const detail::Texture* texture);
    // Draws `count` instances already in the kind's instance buffer, from `first` on.
    void DrawUploaded(int kind, std::size_t first, std::size_t count, int features,
                      const detail::Texture* texture);
    void DrawBillboards(const Camera& camera, const glm::mat4& viewProjection);
    void DrawCanvases(Canvas::RenderMode mode, const glm::mat4& matrix, const Camera* camera);
    void Capture(const std::string& path);
};

}  // namespace engine
