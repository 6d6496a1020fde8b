// GL objects the renderer makes once and keeps: shader programs, the primitive meshes and their
// instance buffers, the ground's noise, and the images sized by quality (shadow map, multisampling).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "detail/RendererState.h"
#include "detail/UiGeometry.h"
#include "engine/Debug.h"

namespace engine {
namespace detail {

// Points the bound mesh's instance attributes at its instance buffer from instance `first` on:
// GLES 3.0 has no base instance, so one buffer holds several lists by moving these pointers.
void PointInstances(GpuMesh& mesh, std::size_t first, bool always) {
    // The mesh's vertex array must already be bound, as the pointers are stored in it. Each
    // pointer also captures the buffer bound here. The bind comes before the early return, so the
    // instance buffer is the bound array buffer after either path.
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instanceBuffer);
    // instanceOffset remembers where the pointers stand and must change only together with them.
    // `always` is for the first setup, when a matching offset would not mean that the pointers had
    // been set.
    if (!always && mesh.instanceOffset == first) return;
    mesh.instanceOffset = first;
    auto stride = static_cast<GLsizei>(sizeof(Instance));
    std::size_t base = first * sizeof(Instance);
    // A matrix attribute takes one location per column, here 3 to 6, read from the start of
    // Instance. Column 2 of instance 10, for example, lies 10 * sizeof(Instance) + 32 bytes into
    // the buffer.
    for (int column = 0; column < 4; column++)
        glVertexAttribPointer(
            static_cast<GLuint>(3 + column), 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<void*>(base + sizeof(glm::vec4) * static_cast<std::size_t>(column)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(Instance, color)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(Instance, surface)));
}

}  // namespace detail

namespace {

using detail::GpuMesh;
using detail::Instance;
using detail::OpaqueBatches;
using detail::primitiveCount;
using detail::Program;
using detail::Texture;
using detail::UiVertex;
using detail::Uniform;

GpuMesh UploadMesh(const detail::MeshData& data) {
    GpuMesh mesh;
    // The box starts inside out so that the first vertex replaces both ends; a mesh without
    // vertices would keep low above high. The radius is measured from the origin, not from the
    // box's middle: a cube gives sqrt(0.75), about 0.87.
    mesh.low = glm::vec3(1e30f);
    mesh.high = glm::vec3(-1e30f);
    for (const detail::MeshVertex& vertex : data.vertices) {
        mesh.radius = std::max(mesh.radius, glm::length(vertex.position));
        mesh.low = glm::min(mesh.low, vertex.position);
        mesh.high = glm::max(mesh.high, vertex.position);
    }
    glGenVertexArrays(1, &mesh.vao);
    // Bound before the buffers because the attribute pointers, the enabled locations and the index
    // buffer binding below are all recorded in this vertex array.
    glBindVertexArray(mesh.vao);
    glGenBuffers(1, &mesh.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(detail::MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    auto stride = static_cast<GLsizei>(sizeof(detail::MeshVertex));
    // Locations 0 to 2 advance per vertex, and 3 to 8 once per instance through the divisor set
    // below. The shaders' attribute locations have to agree with these numbers.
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
    // Only the name is made here; no storage is given to the instance buffer yet. PointInstances
    // can still record its offsets, since they are read only when something is drawn.
    glGenBuffers(1, &mesh.instanceBuffer);
    for (GLuint location = 3; location <= 8; location++) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    PointInstances(mesh, 0, true);
    // Unbound so that a later index buffer bind cannot replace the one recorded in this mesh.
    glBindVertexArray(0);
    return mesh;
}

// Value noise that tiles, for the ground's grain: looked up instead of computed per pixel, which
// software GL could not afford over a whole screen of ground.
GLuint UploadNoise() {
    constexpr int size = 128;
    constexpr int cells = 16;
    auto lattice = [](int x, int y) {
        // The mask wraps lattice points at 16, so point 16 hashes like point 0 and the image's
        // edges meet. It needs `cells` to be a power of two. The signed product stays in range, at
        // most 15 * 73856093 = 1107841395, and the steps after it are unsigned and may wrap.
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
            // Three layers, with 16, 32 and 64 cells across the image and weights 1, 0.5 and 0.25.
            // The finer ones repeat the 16-point lattice two and four times, so they tile as well.
            // At x = 127 the first layer has fx = 15.875 and blends point 15 with 16, which is 0
            // again.
            for (int octave = 1; octave <= 4; octave *= 2) {
                float fx = static_cast<float>(x * cells * octave) / size,
                      fy = static_cast<float>(y * cells * octave) / size;
                int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
                float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
                // Smoothstep flattens the blend at the lattice points, where a straight one would
                // show creases: 0.25 becomes 0.15625.
                tx = tx * tx * (3 - 2 * tx);
                ty = ty * ty * (3 - 2 * ty);
                float top = lattice(ix, iy) + (lattice(ix + 1, iy) - lattice(ix, iy)) * tx;
                float bottom = lattice(ix, iy + 1) + (lattice(ix + 1, iy + 1) - lattice(ix, iy + 1)) * tx;
                value += amplitude * (top + (bottom - top) * ty);
                weight += amplitude;
                amplitude *= 0.5f;
            }
            // Dividing by the summed weights, 1.75, keeps the value within 0 to 1, so the rounded
            // result fits a byte.
            pixels[static_cast<std::size_t>(y * size + x)] =
                static_cast<unsigned char>(std::lround(255.0f * value / weight));
        }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The rows are packed bytes without padding. This setting belongs to the context, not the
    // texture, and stays at 1 after the call.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    // The minifying filter below reads mipmaps; without a full set the texture would be incomplete
    // and could not be sampled properly.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return texture;
}

}  // namespace

// Needs a current context. Programs come first, so a shader that does not build ends the setup
// before the meshes and buffers are made. A false return may leave some objects behind; Release
// deletes them as long as the context is set.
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
    // glUniform1i writes to the program in use, hence the glUseProgram before it. The value is
    // kept in the program, so it need not be set again per draw.
    glUniform1i(uiProgram[Uniform::Texture], 0);
    glUseProgram(0);
    // Carries no attributes of its own here, but a core profile refuses to draw with no vertex
    // array bound.
    glGenVertexArrays(1, &skyVao);
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    noiseTexture = UploadNoise();
    for (int i = 0; i < primitiveCount; i++) {
        auto type = static_cast<PrimitiveType>(i);
        meshes[i] = UploadMesh(detail::BuildPrimitive(type));
        // CoarseKindOf gives the slot in `meshes` for the coarse form. A type that maps to its own
        // index has no separate one, and uploading it again would overwrite the full mesh and lose
        // its GL names.
        int coarse = detail::CoarseKindOf(type);
        if (coarse != i)
            meshes[coarse] = UploadMesh(detail::BuildPrimitive(type, detail::MeshDetail::Coarse));
    }

    glGenVertexArrays(1, &billboardVao);
    glBindVertexArray(billboardVao);
    // Two triangles forming a unit square about the origin, six vertices drawn without an index
    // buffer.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenBuffers(1, &billboardCorners);
    glBindBuffer(GL_ARRAY_BUFFER, billboardCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &billboardInstances);
    glBindBuffer(GL_ARRAY_BUFFER, billboardInstances);
    glEnableVertexAttribArray(1);
    // An instance is eight floats, 32 bytes: location 1 reads the first four and location 2 the
    // next four, from byte 16. Whatever fills this buffer must keep that layout.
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

    // Renderbuffers suffice as attachments because they are drawn to and never sampled as
    // textures. The framebuffer is left bound, and its size is the width and height at this
    // moment.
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
    // GL keeps errors until they are asked for, so this one query also catches a failure in the
    // calls above.
    return glGetError() == GL_NO_ERROR;
}

void Renderer::State::ReleaseShadows() {
    if (shadowFramebuffer) glDeleteFramebuffers(1, &shadowFramebuffer);
    if (shadowTexture) glDeleteTextures(1, &shadowTexture);
    // Zeroed names make a second call harmless, and size 0 makes the next PrepareShadows with a
    // positive size build anew.
    shadowFramebuffer = shadowTexture = 0;
    shadowSize = 0;
}

void Renderer::State::ReleaseMultisample() {
    if (msaaFramebuffer) glDeleteFramebuffers(1, &msaaFramebuffer);
    GLuint buffers[] = {msaaColor, msaaDepth};
    // Zero names are skipped by GL, so this also works when nothing, or only part of the image,
    // was made.
    glDeleteRenderbuffers(2, buffers);
    msaaFramebuffer = msaaColor = msaaDepth = 0;
    msaaWidth = msaaHeight = msaaSamples = 0;
}

// Returns whether there is a shadow map to draw into, rebuilding it only when the clamped size
// changes: a setting of 8192 becomes 4096 and then matches on later calls.
bool Renderer::State::PrepareShadows() {
    int size = std::clamp(quality.shadowMapSize, 0, 4096);
    // Also the way out while shadows are off: 0 equals the released size 0, and the missing
    // framebuffer gives false.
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
    // With comparison on, a shadow sampler returns how much of the tap passes the depth test, from
    // 0 to 1, instead of the depth itself. GL_LEQUAL passes a reference no farther than the stored
    // depth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    GLenum none = GL_NONE;
    // There is no colour attachment, so drawing and reading colour are switched off; some GL
    // versions call the framebuffer incomplete otherwise.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Bound back before the result is looked at, so that the scene's framebuffer is current on
    // success and failure alike.
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
    if (!complete) {
        Debug::LogWarning("Renderer: no shadow map on this GL; drawing without shadows");
        ReleaseShadows();
        // Turning the setting off makes later calls stop at the size check instead of trying,
        // failing and warning again.
        quality.shadowMapSize = 0;
        return false;
    }
    shadowSize = size;
    return true;
}

bool Renderer::State::PrepareMultisample() {
    // The request is capped by what the GL offers: 8 wanted with a limit of 4 gives 4. Fewer than
    // 2 samples smooth nothing, so the image is released and false returned.
    int samples = std::min(quality.multisamples, maxSamples);
    if (samples < 2) {
        ReleaseMultisample();
        return false;
    }
    // The sample count compared is the capped one; comparing the raw setting would rebuild the
    // image on each call when it exceeds the limit. A change of width or height also leads to a
    // rebuild.
    if (msaaFramebuffer && msaaWidth == width && msaaHeight == height && msaaSamples == samples) return true;
    ReleaseMultisample();
    glGenFramebuffers(1, &msaaFramebuffer);
    // This binding is not put back: after a build the new framebuffer stays bound, while the early
    // return above leaves the binding alone. Code after the call cannot count on either.
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer);
    glGenRenderbuffers(1, &msaaColor);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor);
    glGenRenderbuffers(1, &msaaDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth);
    // Depth must have the same sample count as colour, or the framebuffer is incomplete.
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
    // The context marks whether there is anything to release. It is cleared at the end, so a
    // second call returns here even though several names below keep their old values.
    if (!context) return;
    // GL deletes act on the current context, so this one has to be current first.
    SDL_GL_MakeCurrent(window->Handle(), context);
    ReleaseShadows();
    ReleaseMultisample();
    if (skyVao) glDeleteVertexArrays(1, &skyVao);
    skyVao = 0;
    if (noiseTexture) glDeleteTextures(1, &noiseTexture);
    noiseTexture = 0;
    // The cached textures go while the context still exists, before the cache object itself is
    // destroyed.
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
    // Last, because the deletes above need the context.
    SDL_GL_DeleteContext(context);
    context = nullptr;
}

}  // namespace engine
