#include "engine/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>

#include <SDL.h>
#include <SDL_image.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "detail/GlProgram.h"
#include "detail/PrimitiveMesh.h"
#include "detail/TextureCache.h"
#include "detail/UiGeometry.h"
#include "engine/Atmosphere.h"
#include "engine/BillboardSource.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Light.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Window.h"

namespace engine {
namespace {

using detail::Program;
using detail::Texture;
using detail::Uniform;

constexpr int primitiveCount = static_cast<int>(PrimitiveType::Disc) + 1;
constexpr float ambient = 0.4f;
constexpr float worldTextPixelsPerUnit = 2.0f;

Renderer* current = nullptr;

struct GpuMesh {
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint instanceBuffer = 0;
    GLsizei indexCount = 0;
    std::size_t instanceOffset = 0;  // the instance the attributes point at now
};

// One instance of a mesh: its model matrix, its colour and its surface (grain), as the shader reads them.
struct Instance {
    glm::mat4 model;
    glm::vec4 color;
    glm::vec4 surface{0.0f};
};

// A mesh kind's opaque instances in groups that draw with one shader each, the lit ones first:
// uploaded once a frame, then drawn by the shadow pass (the lit ones cast) and by the scene pass.
enum OpaqueGroup { LitGrain, LitPlain, UnlitGrain, UnlitPlain, opaqueGroupCount };
constexpr int opaqueGroupFeatures[opaqueGroupCount] = {detail::MeshFeature::lit | detail::MeshFeature::grain,
                                                       detail::MeshFeature::lit, detail::MeshFeature::grain,
                                                       0};
struct OpaqueBatch {
    std::vector<Instance> instances;
    std::array<std::size_t, opaqueGroupCount + 1> starts{};  // group g is [starts[g], starts[g + 1])
    std::size_t LitCount() const { return starts[UnlitGrain]; }
};
using OpaqueBatches = std::array<OpaqueBatch, primitiveCount>;

// The sun's view for the shadow map: everything the camera sees on the ground within this far.
constexpr float shadowReach = 150.0f;
// Casters up to this high over the seen ground throw their shadow into view.
constexpr float shadowCasterHeight = 12.0f;

struct UiVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

}  // namespace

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
    std::array<Program, detail::MeshFeature::count> meshPrograms{};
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
    Program billboardProgram;
    Program uiProgram;
    Program shadowProgram;
    Program skyProgram;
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
    std::array<GpuMesh, primitiveCount> meshes{};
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
    // Draws the opaque casters into the shadow map; returns the matrix from world to its texture.
    glm::mat4 DrawShadows(const Camera& camera, const glm::mat4& viewProjection, glm::vec3 lightDirection,
                          const OpaqueBatches& opaque);
    // Draws an instance of no size with each mix of mesh features and GL state the scene pass uses.
    void WarmMeshPrograms();
    // Draws the meshes and sprites, with the sky behind them when `sky` is given.
    void DrawScene(const Camera& camera, const glm::mat4& viewProjection, const Atmosphere* sky);
    // The mesh program for a draw's features (MeshFeature bits; the frame adds shadows and fog),
    // bound and given the frame's uniforms; nullptr when it does not build.
    const Program* UseMeshProgram(int features);
    void DrawInstances(PrimitiveType mesh, const std::vector<Instance>& instances, int features,
                       const Texture* texture);
    // Draws `count` instances already in the mesh's instance buffer, from `first` on.
    void DrawUploaded(PrimitiveType mesh, std::size_t first, std::size_t count, int features,
                      const Texture* texture);
    void DrawBillboards(const Camera& camera, const glm::mat4& viewProjection);
    void DrawCanvases(Canvas::RenderMode mode, const glm::mat4& matrix, const Camera* camera);
    void Capture(const std::string& path);
};

namespace {

// Points the bound mesh's instance attributes at its instance buffer from instance `first` on:
// GLES 3.0 has no base instance, so one buffer holds several lists by moving these pointers.
void PointInstances(GpuMesh& mesh, std::size_t first, bool always = false) {
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instanceBuffer);
    if (!always && mesh.instanceOffset == first) return;
    mesh.instanceOffset = first;
    auto stride = static_cast<GLsizei>(sizeof(Instance));
    std::size_t base = first * sizeof(Instance);
    for (int column = 0; column < 4; column++)
        glVertexAttribPointer(
            static_cast<GLuint>(3 + column), 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<void*>(base + sizeof(glm::vec4) * static_cast<std::size_t>(column)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(Instance, color)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(Instance, surface)));
}

GpuMesh UploadMesh(const detail::MeshData& data) {
    GpuMesh mesh;
    glGenVertexArrays(1, &mesh.vao);
    glBindVertexArray(mesh.vao);
    glGenBuffers(1, &mesh.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(detail::MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    auto stride = static_cast<GLsizei>(sizeof(detail::MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(detail::MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(detail::MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(detail::MeshVertex, uv)));
    glGenBuffers(1, &mesh.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    glGenBuffers(1, &mesh.instanceBuffer);
    for (GLuint location = 3; location <= 8; location++) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    PointInstances(mesh, 0, true);
    glBindVertexArray(0);
    return mesh;
}

void SetMatrix(const Program& program, Uniform uniform, const glm::mat4& matrix) {
    glUniformMatrix4fv(program[uniform], 1, GL_FALSE, glm::value_ptr(matrix));
}

glm::vec2 Apply(const glm::mat3& m, glm::vec2 point) {
    return glm::vec2(m * glm::vec3(point, 1.0f));
}

// Value noise that tiles, for the ground's grain: looked up instead of computed per pixel, which
// software GL could not afford over a whole screen of ground.
GLuint UploadNoise() {
    constexpr int size = 128;
    constexpr int cells = 16;
    auto lattice = [](int x, int y) {
        std::uint32_t h = static_cast<std::uint32_t>((x & (cells - 1)) * 73856093) ^
                          static_cast<std::uint32_t>((y & (cells - 1)) * 19349663);
        h ^= h >> 13;
        h *= 0x5bd1e995U;
        h ^= h >> 15;
        return static_cast<float>(h & 0xffffU) / 65535.0f;
    };
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size * size));
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++) {
            float value = 0, weight = 0, amplitude = 1;
            for (int octave = 1; octave <= 4; octave *= 2) {
                float fx = static_cast<float>(x * cells * octave) / size,
                      fy = static_cast<float>(y * cells * octave) / size;
                int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
                float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
                tx = tx * tx * (3 - 2 * tx);
                ty = ty * ty * (3 - 2 * ty);
                float top = lattice(ix, iy) + (lattice(ix + 1, iy) - lattice(ix, iy)) * tx;
                float bottom = lattice(ix, iy + 1) + (lattice(ix + 1, iy + 1) - lattice(ix, iy + 1)) * tx;
                value += amplitude * (top + (bottom - top) * ty);
                weight += amplitude;
                amplitude *= 0.5f;
            }
            pixels[static_cast<std::size_t>(y * size + x)] =
                static_cast<unsigned char>(std::lround(255.0f * value / weight));
        }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return texture;
}

void SetVector(const Program& program, Uniform uniform, glm::vec3 value) {
    glUniform3fv(program[uniform], 1, glm::value_ptr(value));
}

// The sun's view and projection around what the camera sees: the ground the camera's corner rays
// reach (or `reach` along those that miss it), up to `casterHeight` above it, and the camera.
// The view turns with the sun only and the box snaps to whole texels and 4 m steps, so the shadow
// edges keep still while the camera pans.
glm::mat4 FitSunView(const glm::mat4& inverseViewProjection, glm::vec3 lightDirection, float reach,
                     float casterHeight, int mapSize) {
    glm::vec3 up = std::abs(lightDirection.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 sunView = glm::lookAt(glm::vec3(0.0f), lightDirection, up);
    std::vector<glm::vec3> points;
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f}) {
            glm::vec4 nearPoint = inverseViewProjection * glm::vec4(x, y, -1.0f, 1.0f);
            glm::vec4 farPoint = inverseViewProjection * glm::vec4(x, y, 1.0f, 1.0f);
            glm::vec3 from = glm::vec3(nearPoint) / nearPoint.w;
            glm::vec3 direction = glm::normalize(glm::vec3(farPoint) / farPoint.w - from);
            float along = reach;
            if (direction.y < -1e-4f) along = std::min(reach, std::max(0.0f, -from.y / direction.y));
            glm::vec3 seen = from + direction * along;
            points.push_back(from);
            points.push_back(seen);
            points.push_back(seen + glm::vec3(0.0f, casterHeight, 0.0f));
        }
    glm::vec3 low(1e30f), high(-1e30f);
    for (glm::vec3 point : points) {
        glm::vec3 inSun = glm::vec3(sunView * glm::vec4(point, 1.0f));
        low = glm::min(low, inSun);
        high = glm::max(high, inSun);
    }
    float extent = std::max(high.x - low.x, high.y - low.y);
    extent = std::ceil(extent / 4.0f) * 4.0f + 4.0f;
    float texel = extent / static_cast<float>(std::max(1, mapSize));
    glm::vec2 centre = (glm::vec2(low) + glm::vec2(high)) * 0.5f;
    glm::vec2 corner = glm::floor((centre - extent * 0.5f) / texel) * texel;
    // Casters behind the seen box, towards the sun, still throw their shadow into it.
    glm::mat4 projection =
        glm::ortho(corner.x, corner.x + extent, corner.y, corner.y + extent, -high.z - 80.0f, -low.z + 2.0f);
    return projection * sunView;
}

}  // namespace

bool Renderer::State::Initialise() {
    billboardProgram = Program::Located(
        detail::BuildProgram("billboard", detail::billboardVertexShader, detail::billboardFragmentShader));
    uiProgram =
        Program::Located(detail::BuildProgram("ui", detail::uiVertexShader, detail::uiFragmentShader));
    shadowProgram = Program::Located(
        detail::BuildProgram("shadow", detail::shadowVertexShader, detail::shadowFragmentShader));
    skyProgram =
        Program::Located(detail::BuildProgram("sky", detail::skyVertexShader, detail::skyFragmentShader));
    // The plainest and the fullest mesh programs show now whether the mesh shader builds here.
    if (!billboardProgram.id || !uiProgram.id || !shadowProgram.id || !skyProgram.id || !UseMeshProgram(0) ||
        !UseMeshProgram(detail::MeshFeature::count - 1))
        return false;
    // The samplers' texture units never change.
    glUseProgram(uiProgram.id);
    glUniform1i(uiProgram[Uniform::Texture], 0);
    glUseProgram(0);
    glGenVertexArrays(1, &skyVao);
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    noiseTexture = UploadNoise();
    for (int i = 0; i < primitiveCount; i++)
        meshes[i] = UploadMesh(detail::BuildPrimitive(static_cast<PrimitiveType>(i)));

    glGenVertexArrays(1, &billboardVao);
    glBindVertexArray(billboardVao);
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenBuffers(1, &billboardCorners);
    glBindBuffer(GL_ARRAY_BUFFER, billboardCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &billboardInstances);
    glBindBuffer(GL_ARRAY_BUFFER, billboardInstances);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(float) * 8, nullptr);
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(float) * 8,
                          reinterpret_cast<void*>(sizeof(float) * 4));
    glVertexAttribDivisor(2, 1);

    glGenVertexArrays(1, &uiVao);
    glBindVertexArray(uiVao);
    glGenBuffers(1, &uiBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer);
    auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);

    textures = std::make_unique<detail::TextureCache>();

    if (offscreen) {
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glGenRenderbuffers(1, &colorBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
        glGenRenderbuffers(1, &depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Debug::LogError("Renderer: the off-screen image could not be made");
            return false;
        }
    }
    return glGetError() == GL_NO_ERROR;
}

void Renderer::State::ReleaseShadows() {
    if (shadowFramebuffer) glDeleteFramebuffers(1, &shadowFramebuffer);
    if (shadowTexture) glDeleteTextures(1, &shadowTexture);
    shadowFramebuffer = shadowTexture = 0;
    shadowSize = 0;
}

void Renderer::State::ReleaseMultisample() {
    if (msaaFramebuffer) glDeleteFramebuffers(1, &msaaFramebuffer);
    GLuint buffers[] = {msaaColor, msaaDepth};
    glDeleteRenderbuffers(2, buffers);
    msaaFramebuffer = msaaColor = msaaDepth = 0;
    msaaWidth = msaaHeight = msaaSamples = 0;
}

bool Renderer::State::PrepareShadows() {
    int size = std::clamp(quality.shadowMapSize, 0, 4096);
    if (size == shadowSize) return shadowFramebuffer != 0;
    ReleaseShadows();
    if (size <= 0) return false;
    glGenTextures(1, &shadowTexture);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // Linear filtering of a compared depth gives each tap a soft edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
    if (!complete) {
        Debug::LogWarning("Renderer: no shadow map on this GL; drawing without shadows");
        ReleaseShadows();
        quality.shadowMapSize = 0;
        return false;
    }
    shadowSize = size;
    return true;
}

bool Renderer::State::PrepareMultisample() {
    int samples = std::min(quality.multisamples, maxSamples);
    if (samples < 2) {
        ReleaseMultisample();
        return false;
    }
    if (msaaFramebuffer && msaaWidth == width && msaaHeight == height && msaaSamples == samples) return true;
    ReleaseMultisample();
    glGenFramebuffers(1, &msaaFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer);
    glGenRenderbuffers(1, &msaaColor);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor);
    glGenRenderbuffers(1, &msaaDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Debug::LogWarning("Renderer: no multisampled image on this GL; drawing without smoothing");
        ReleaseMultisample();
        quality.multisamples = 0;
        return false;
    }
    msaaWidth = width;
    msaaHeight = height;
    msaaSamples = samples;
    return true;
}

void Renderer::State::Release() {
    if (!context) return;
    SDL_GL_MakeCurrent(window->Handle(), context);
    ReleaseShadows();
    ReleaseMultisample();
    if (skyVao) glDeleteVertexArrays(1, &skyVao);
    skyVao = 0;
    if (noiseTexture) glDeleteTextures(1, &noiseTexture);
    noiseTexture = 0;
    if (textures) textures->Release();
    textures.reset();
    for (GpuMesh& mesh : meshes) {
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
        glDeleteBuffers(1, &mesh.instanceBuffer);
        glDeleteVertexArrays(1, &mesh.vao);
    }
    GLuint buffers[] = {billboardCorners, billboardInstances, uiBuffer};
    glDeleteBuffers(3, buffers);
    GLuint arrays[] = {billboardVao, uiVao};
    glDeleteVertexArrays(2, arrays);
    for (const Program* program : {&billboardProgram, &uiProgram, &shadowProgram, &skyProgram})
        if (program->id) glDeleteProgram(program->id);
    for (Program& program : meshPrograms)
        if (program.id) glDeleteProgram(program.id);
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    GLuint renderbuffers[] = {colorBuffer, depthBuffer};
    glDeleteRenderbuffers(2, renderbuffers);
    SDL_GL_DeleteContext(context);
    context = nullptr;
}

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
    // and a 2048 shadow map adds two thirds, a 1024 one under half. A window there gets shadows
    // from the smaller map and no smoothing; saved pictures, which nobody waits for, get the best.
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::string renderer = name ? name : "";
    bool software = renderer.find("llvmpipe") != std::string::npos ||
                    renderer.find("softpipe") != std::string::npos ||
                    renderer.find("swrast") != std::string::npos;
    if (software && !offscreen) state->quality = {0, 1024};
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
    auto window = Window::Open({width, height, "Varnholt", Window::Visibility::Hidden, false});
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

void Renderer::State::DrawSky(const Atmosphere& atmosphere, const glm::mat4& viewProjection) {
    glUseProgram(skyProgram.id);
    SetMatrix(skyProgram, Uniform::InverseViewProjection, glm::inverse(viewProjection));
    SetVector(skyProgram, Uniform::Zenith, atmosphere.zenithColor);
    SetVector(skyProgram, Uniform::Horizon, atmosphere.horizonColor);
    SetVector(skyProgram, Uniform::Ground, glm::mix(atmosphere.horizonColor, atmosphere.groundColor, 0.5f));
    // Drawn after the opaque meshes at the far plane, so only the pixels they left are shaded.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    stats.drawCalls++;
    glDepthMask(GL_TRUE);
}

glm::mat4 Renderer::State::DrawShadows(const Camera& camera, const glm::mat4& viewProjection,
                                       glm::vec3 lightDirection, const OpaqueBatches& opaque) {
    glm::mat4 sun = FitSunView(glm::inverse(viewProjection), lightDirection,
                               std::min(shadowReach, camera.farClipPlane), shadowCasterHeight, shadowSize);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glViewport(0, 0, shadowSize, shadowSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Both faces: flat quads cast too. The offset keeps lit faces from shadowing themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(shadowProgram.id);
    SetMatrix(shadowProgram, Uniform::ViewProjection, sun);
    for (int type = 0; type < primitiveCount; type++) {
        std::size_t casters = opaque[type].LitCount();
        if (casters == 0) continue;
        GpuMesh& mesh = meshes[type];
        glBindVertexArray(mesh.vao);
        PointInstances(mesh, 0);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(casters));
        stats.drawCalls++;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
    glViewport(0, 0, width, height);
    // From clip space to the map's texture coordinates and depth.
    glm::mat4 toTexture =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    return toTexture * sun;
}

// Software GL compiles a shader anew for each mix of GL state it is first drawn with, tens of
// milliseconds apiece. A window's first frame (the loading view or home) pays for every mix the
// scene pass uses, so that no later frame, such as a battle's first, does.
void Renderer::State::WarmMeshPrograms() {
    using namespace detail::MeshFeature;
    const std::vector<Instance> nothing{Instance{glm::mat4(0.0f), glm::vec4(0.0f)}};
    bool shadowed = quality.shadowMapSize > 0 && PrepareShadows();
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, noiseTexture);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowed ? shadowTexture : 0);
    glActiveTexture(GL_TEXTURE0);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    for (int frameFeatures : {0, fog, shadows, shadows | fog}) {
        if ((frameFeatures & shadows) && !shadowed) continue;
        meshFrame.features = frameFeatures;
        meshFrame.stamp++;
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glEnable(GL_CULL_FACE);
        for (int features : opaqueGroupFeatures)
            DrawInstances(PrimitiveType::Cube, nothing, features, nullptr);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (int features : opaqueGroupFeatures)
            DrawInstances(PrimitiveType::Cube, nothing, features | cutout, nullptr);
        glDisable(GL_CULL_FACE);
        DrawInstances(PrimitiveType::Quad, nothing, cutout, nullptr);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    stats = FrameStats{};
}

const Program* Renderer::State::UseMeshProgram(int features) {
    using namespace detail::MeshFeature;
    features |= meshFrame.features & fog;
    if (features & lit) features |= meshFrame.features & shadows;
    auto index = static_cast<std::size_t>(features);
    Program& program = meshPrograms[index];
    if (!program.id) {
        if (meshProgramFailed[index]) return nullptr;
        program = Program::Located(detail::BuildProgram("mesh", detail::meshVertexShader,
                                                        detail::meshFragmentShader,
                                                        detail::MeshFeatureDefines(features)));
        if (!program.id) {
            meshProgramFailed[index] = true;
            return nullptr;
        }
        // The samplers' texture units never change.
        glUseProgram(program.id);
        glUniform1i(program[Uniform::Texture], 0);
        glUniform1i(program[Uniform::ShadowMap], 1);
        glUniform1i(program[Uniform::Noise], 2);
        meshProgramStamps[index] = meshFrame.stamp - 1;
    }
    glUseProgram(program.id);
    if (meshProgramStamps[index] != meshFrame.stamp) {
        meshProgramStamps[index] = meshFrame.stamp;
        SetMatrix(program, Uniform::ViewProjection, meshFrame.viewProjection);
        SetVector(program, Uniform::LightDirection, meshFrame.lightDirection);
        SetVector(program, Uniform::LightColor, meshFrame.lightColor);
        SetVector(program, Uniform::AmbientSky, meshFrame.ambientSky);
        SetVector(program, Uniform::AmbientGround, meshFrame.ambientGround);
        SetVector(program, Uniform::Eye, meshFrame.eye);
        SetVector(program, Uniform::FogColor, meshFrame.fogColor);
        SetVector(program, Uniform::Fog, meshFrame.fog);
        SetMatrix(program, Uniform::ShadowMatrix, meshFrame.shadowMatrix);
        glUniform1f(program[Uniform::ShadowTexel], meshFrame.shadowTexel);
    }
    return &program;
}

void Renderer::State::DrawInstances(PrimitiveType type, const std::vector<Instance>& instances, int features,
                                    const Texture* texture) {
    if (instances.empty()) return;
    GpuMesh& mesh = meshes[static_cast<int>(type)];
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
                 instances.data(), GL_STREAM_DRAW);
    DrawUploaded(type, 0, instances.size(), features, texture);
}

void Renderer::State::DrawUploaded(PrimitiveType type, std::size_t first, std::size_t count, int features,
                                   const Texture* texture) {
    if (count == 0) return;
    if (texture) features |= detail::MeshFeature::textured | detail::MeshFeature::cutout;
    if (!UseMeshProgram(features)) return;
    GpuMesh& mesh = meshes[static_cast<int>(type)];
    glBindTexture(GL_TEXTURE_2D, texture ? texture->id : textures->White().id);
    glBindVertexArray(mesh.vao);
    PointInstances(mesh, first);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
    stats.drawCalls++;
    stats.sceneDrawCalls++;
    stats.instances += static_cast<int>(count);
}

void Renderer::State::DrawScene(const Camera& camera, const glm::mat4& viewProjection,
                                const Atmosphere* sky) {
    using namespace detail::MeshFeature;
    // Opaque meshes by mesh and shader; transparent ones afterwards, far to near.
    std::array<std::array<std::vector<Instance>, opaqueGroupCount>, primitiveCount> groups;
    OpaqueBatches opaque;
    struct Blended {
        float depth;
        PrimitiveType mesh;
        int features;
        Instance instance;
    };
    std::vector<Blended> blended;
    glm::vec3 eye = camera.GetTransform().Position();
    glm::vec3 forward = camera.GetTransform().Forward();
    for (MeshRenderer* renderer : MeshRenderer::All()) {
        if (!renderer->IsActiveAndEnabled() || renderer->Owner().IsDestroyed()) continue;
        float grainAmount = std::clamp(renderer->material.grain, 0.0f, 1.0f);
        Instance instance{renderer->GetTransform().LocalToWorld(), renderer->material.color,
                          glm::vec4(grainAmount, 0.0f, 0.0f, 0.0f)};
        bool isLit = renderer->material.shading == Material::Shading::Lit;
        bool grained = grainAmount > 0.0f;
        if (instance.color.w < 0.999f) {
            float depth = glm::dot(glm::vec3(instance.model[3]) - eye, forward);
            blended.push_back(
                {depth, renderer->mesh, (isLit ? lit : 0) | (grained ? grain : 0) | cutout, instance});
        } else {
            OpaqueGroup group = isLit ? (grained ? LitGrain : LitPlain) : (grained ? UnlitGrain : UnlitPlain);
            groups[static_cast<int>(renderer->mesh)][group].push_back(instance);
        }
    }
    // One upload a kind for both passes.
    for (int type = 0; type < primitiveCount; type++) {
        OpaqueBatch& batch = opaque[type];
        for (int group = 0; group < opaqueGroupCount; group++) {
            batch.starts[group] = batch.instances.size();
            batch.instances.insert(batch.instances.end(), groups[type][group].begin(),
                                   groups[type][group].end());
        }
        batch.starts[opaqueGroupCount] = batch.instances.size();
        if (batch.instances.empty()) continue;
        glBindBuffer(GL_ARRAY_BUFFER, meshes[type].instanceBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.instances.size() * sizeof(Instance)),
                     batch.instances.data(), GL_STREAM_DRAW);
    }

    glm::vec3 lightDirection = glm::normalize(glm::vec3(0.3f, -1.0f, 0.45f));
    glm::vec3 lightColor(1.0f);
    bool castsShadows = false;
    for (Light* light : Light::All()) {
        if (!light->IsActiveAndEnabled()) continue;
        lightDirection = light->GetTransform().Forward();
        lightColor = light->color * std::max(0.0f, light->intensity);
        castsShadows = light->shadows;
        break;
    }
    glm::mat4 shadowMatrix(1.0f);
    bool shadowed = castsShadows && PrepareShadows();
    if (shadowed) shadowMatrix = DrawShadows(camera, viewProjection, lightDirection, opaque);

    const Atmosphere* atmosphere = Atmosphere::Current();
    MeshFrame& frame = meshFrame;
    frame.stamp++;
    frame.viewProjection = viewProjection;
    frame.lightDirection = lightDirection;
    frame.lightColor = lightColor;
    // Without an atmosphere the same plain ambient from every side.
    frame.ambientSky = atmosphere ? glm::vec3(0.28f) + 0.22f * atmosphere->zenithColor : glm::vec3(ambient);
    frame.ambientGround = atmosphere ? glm::vec3(0.16f) + 0.3f * atmosphere->groundColor : glm::vec3(ambient);
    frame.eye = eye;
    frame.fogColor = atmosphere ? atmosphere->horizonColor : glm::vec3(0.0f);
    frame.fog = atmosphere ? glm::vec3(atmosphere->fogStart,
                                       std::max(atmosphere->fogEnd, atmosphere->fogStart + 0.01f),
                                       std::clamp(atmosphere->fogDensity, 0.0f, 1.0f))
                           : glm::vec3(0.0f, 1.0f, 0.0f);
    frame.shadowMatrix = shadowMatrix;
    frame.shadowTexel = shadowed ? 1.0f / static_cast<float>(shadowSize) : 0.0f;
    frame.features = (shadowed ? shadows : 0) | (frame.fog.z > 0.0f ? fog : 0);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, noiseTexture);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowed ? shadowTexture : 0);
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Meshes are wound with (b - a) x (c - a) outwards; in a left-handed world that is clockwise on screen.
    glFrontFace(GL_CW);
    // Things before the ground they stand on: the depth test then skips the ground's pixels under
    // them, and the mottled, lit ground is the dearest thing to shade.
    for (bool ground : {false, true})
        for (int type = 0; type < primitiveCount; type++) {
            const OpaqueBatch& batch = opaque[type];
            for (OpaqueGroup group :
                 ground ? std::array{UnlitGrain, LitGrain} : std::array{UnlitPlain, LitPlain})
                DrawUploaded(static_cast<PrimitiveType>(type), batch.starts[group],
                             batch.starts[group + 1] - batch.starts[group], opaqueGroupFeatures[group],
                             nullptr);
        }
    if (sky) {
        DrawSky(*sky, viewProjection);
        glEnable(GL_CULL_FACE);
    }

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    std::stable_sort(blended.begin(), blended.end(),
                     [](const Blended& a, const Blended& b) { return a.depth > b.depth; });
    // Runs of the same mesh and shader share one draw.
    for (std::size_t i = 0; i < blended.size();) {
        std::vector<Instance> run;
        std::size_t j = i;
        while (j < blended.size() && blended[j].mesh == blended[i].mesh &&
               blended[j].features == blended[i].features)
            run.push_back(blended[j++].instance);
        DrawInstances(blended[i].mesh, run, blended[i].features, nullptr);
        i = j;
    }

    // Sprites: flat, unlit and seen from both sides, grouped by picture.
    glDisable(GL_CULL_FACE);
    std::map<std::string, std::vector<Instance>> pictures;
    std::vector<Instance> discs, squares;
    for (SpriteRenderer* sprite : SpriteRenderer::All()) {
        if (!sprite->IsActiveAndEnabled() || sprite->Owner().IsDestroyed()) continue;
        Instance instance{sprite->GetTransform().LocalToWorld(), sprite->color};
        if (sprite->sprite)
            pictures[sprite->sprite->FilePath()].push_back(instance);
        else if (sprite->shape == SpriteRenderer::Shape::Disc)
            discs.push_back(instance);
        else
            squares.push_back(instance);
    }
    DrawInstances(PrimitiveType::Disc, discs, cutout, nullptr);
    DrawInstances(PrimitiveType::Quad, squares, cutout, nullptr);
    for (auto& [path, instances] : pictures) {
        const Texture* texture = textures->Sprite(path);
        DrawInstances(PrimitiveType::Quad, instances, cutout, texture ? texture : &textures->White());
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Renderer::State::DrawBillboards(const Camera& camera, const glm::mat4& viewProjection) {
    std::vector<Billboard> billboards;
    struct Visit {
        std::vector<Billboard>* out;
    } visit{&billboards};
    Runtime::ForEachRoot(
        [](GameObject& root, void* context) {
            auto* out = static_cast<Visit*>(context)->out;
            std::vector<ParticleSystem*> systems;
            root.GetComponentsInChildren<ParticleSystem>(systems);
            for (ParticleSystem* system : systems) {
                const ParticleLookModule& look = system->look;
                for (const Particle& particle : system->Particles()) {
                    float t = particle.lifetime > 0 ? std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f)
                                                    : 1.0f;
                    float eased = t * t * (3.0f - 2.0f * t);
                    // Grows fast at first and then slows, as a puff does.
                    float size =
                        particle.size.x * (1.0f + (std::max(0.0f, look.endSize) - 1.0f) * std::sqrt(t));
                    glm::vec4 color =
                        particle.color * glm::mix(glm::vec4(1.0f), glm::max(look.endColor, 0.0f), eased);
                    out->push_back({system->WorldPosition(particle), size, color, look.additive});
                }
            }
        },
        &visit);
    for (const IBillboardSource* source : billboardSources) source->CollectBillboards(billboards);
    if (billboards.empty()) return;
    // Blended spots far to near, then the glowing ones, whose order does not matter.
    glm::vec3 eye = camera.GetTransform().Position();
    std::stable_partition(billboards.begin(), billboards.end(),
                          [](const Billboard& b) { return !b.additive; });
    auto glowing =
        std::find_if(billboards.begin(), billboards.end(), [](const Billboard& b) { return b.additive; });
    std::sort(billboards.begin(), glowing, [&](const Billboard& a, const Billboard& b) {
        return glm::dot(a.position - eye, a.position - eye) > glm::dot(b.position - eye, b.position - eye);
    });
    glUseProgram(billboardProgram.id);
    SetMatrix(billboardProgram, Uniform::ViewProjection, viewProjection);
    SetVector(billboardProgram, Uniform::CameraRight, camera.GetTransform().Right());
    SetVector(billboardProgram, Uniform::CameraUp, camera.GetTransform().Up());
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBindVertexArray(billboardVao);
    glBindBuffer(GL_ARRAY_BUFFER, billboardInstances);
    // One draw a kind; each uploads its own spots (GLES 3.0 has no base instance).
    auto draw = [&](std::vector<Billboard>::const_iterator from, std::vector<Billboard>::const_iterator to,
                    bool additive) {
        if (from == to) return;
        std::vector<float> data;
        data.reserve(static_cast<std::size_t>(to - from) * 8);
        for (auto b = from; b != to; ++b)
            data.insert(data.end(), {b->position.x, b->position.y, b->position.z, b->size, b->color.x,
                                     b->color.y, b->color.z, b->color.w});
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                     GL_STREAM_DRAW);
        glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glUniform1f(billboardProgram[Uniform::Core], additive ? 0.55f : 0.0f);
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(to - from));
        stats.drawCalls++;
    };
    draw(billboards.begin(), glowing, false);
    draw(glowing, billboards.end(), true);
    stats.billboards += static_cast<int>(billboards.size());
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Renderer::State::DrawCanvases(Canvas::RenderMode mode, const glm::mat4& matrix, const Camera* camera) {
    std::vector<Canvas::GraphicEntry> entries;
    Canvas::CollectGraphics(mode, entries);
    if (entries.empty()) return;
    bool screenSpace = mode == Canvas::RenderMode::ScreenSpaceOverlay;

    glUseProgram(uiProgram.id);
    SetMatrix(uiProgram, Uniform::Matrix, matrix);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (screenSpace)
        glDisable(GL_DEPTH_TEST);
    else
        glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);

    std::vector<UiVertex> batch;
    GLuint batchTexture = 0;
    bool batchClipped = false;
    Rect batchClip;
    auto flush = [&] {
        if (batch.empty()) return;
        if (batchClipped) {
            glEnable(GL_SCISSOR_TEST);
            // The canvas works in screen pixels; the image may be of another size.
            float sx = static_cast<float>(width) / static_cast<float>(Screen::Width());
            float sy = static_cast<float>(height) / static_cast<float>(Screen::Height());
            glScissor(static_cast<GLint>(std::floor(batchClip.x * sx)),
                      static_cast<GLint>(std::floor(batchClip.y * sy)),
                      static_cast<GLsizei>(std::ceil(batchClip.width * sx)),
                      static_cast<GLsizei>(std::ceil(batchClip.height * sy)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, batchTexture);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(UiVertex)), batch.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.size()));
        stats.drawCalls++;
        batch.clear();
    };

    for (const Canvas::GraphicEntry& entry : entries) {
        const Graphic& graphic = *entry.graphic;
        const RectTransform* rect = graphic.FindRectTransform();
        if (!rect) continue;
        glm::vec4 color = graphic.color * graphic.tintColor;
        color.w *= entry.alpha;
        if (color.w <= 0.001f) continue;

        // Where the element's own space lands: screen pixels, or the world for world canvases.
        glm::mat3 toCanvas = rect->LocalToCanvas();
        glm::mat4 canvasToTarget(1.0f);
        float pixelsPerUnit = worldTextPixelsPerUnit;
        if (screenSpace) {
            glm::mat3 m = entry.canvas->CanvasToScreen();
            canvasToTarget = glm::mat4(glm::vec4(m[0].x, m[0].y, 0, 0), glm::vec4(m[1].x, m[1].y, 0, 0),
                                       glm::vec4(0, 0, 1, 0), glm::vec4(m[2].x, m[2].y, 0, 1));
            pixelsPerUnit = entry.canvas->ScaleFactor();
        } else {
            const Transform& transform = entry.canvas->GetTransform();
            canvasToTarget = transform.LocalToWorld();
            if (entry.canvas->faceCamera && camera)
                canvasToTarget = glm::translate(glm::mat4(1.0f), transform.Position()) *
                                 glm::mat4_cast(camera->GetTransform().Rotation()) *
                                 glm::scale(glm::mat4(1.0f), transform.LossyScale());
        }
        auto place = [&](glm::vec2 local) {
            glm::vec2 inCanvas = Apply(toCanvas, local);
            return glm::vec3(canvasToTarget * glm::vec4(inCanvas, 0.0f, 1.0f));
        };

        const Texture* texture = &textures->White();
        std::vector<UiVertex> vertices;
        Rect local = rect->GetRect();
        if (auto* image = dynamic_cast<const Image*>(&graphic)) {
            if (image->sprite)
                if (const Texture* sprite = textures->Sprite(image->sprite->FilePath())) texture = sprite;
            for (glm::vec2 f : detail::ImageShape(*image)) {
                glm::vec2 point = local.Min() + f * local.Size();
                vertices.push_back({place(point), {f.x, 1.0f - f.y}, color});
            }
        } else if (auto* text = dynamic_cast<const Text*>(&graphic)) {
            detail::TextureCache::TextKey key;
            key.font = text->font;
            key.pixelSize = std::max(
                1, static_cast<int>(std::lround(static_cast<float>(text->fontSize) * pixelsPerUnit)));
            key.bold = text->fontStyle == Text::FontStyle::Bold;
            if (text->horizontalOverflow == Text::HorizontalWrapMode::Wrap) {
                key.wrapWidth = std::max(0, static_cast<int>(std::floor(local.width * pixelsPerUnit)));
                if (text->shrinkToFit) {
                    key.boxHeight = std::max(0, static_cast<int>(std::floor(local.height * pixelsPerUnit)));
                    key.minPixelSize =
                        std::max(1, static_cast<int>(std::lround(static_cast<float>(text->MinimumFontSize()) *
                                                                 pixelsPerUnit)));
                }
            }
            glm::vec2 fraction = AnchorFraction(text->alignment);
            key.align = static_cast<int>(std::lround(fraction.x * 2.0f));
            key.text = text->text;
            const Texture* rendered = textures->Text(key);
            if (!rendered) continue;
            texture = rendered;
            glm::vec2 size = glm::vec2(rendered->width, rendered->height) / pixelsPerUnit;
            glm::vec2 low = detail::AlignInBox(local.Min(), local.Size(), size, fraction);
            glm::vec2 high = low + size;
            glm::vec3 bl = place(low), br = place({high.x, low.y}), tr = place(high),
                      tl = place({low.x, high.y});
            vertices = {{bl, {0, 1}, color}, {br, {1, 1}, color}, {tr, {1, 0}, color},
                        {bl, {0, 1}, color}, {tr, {1, 0}, color}, {tl, {0, 0}, color}};
        } else {
            continue;
        }
        bool sameState = texture->id == batchTexture && entry.clipped == batchClipped &&
                         (!entry.clipped || entry.clip == batchClip);
        if (!sameState) {
            flush();
            batchTexture = texture->id;
            batchClipped = entry.clipped && screenSpace;
            batchClip = entry.clip;
        }
        batch.insert(batch.end(), vertices.begin(), vertices.end());
        stats.uiQuads++;
    }
    flush();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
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
