// The scene pass: the meshes, uploaded once a frame by mesh kind and shader, opaque ones before
// the ground under them, then the sky where they left it, see-through meshes far to near and the
// sprites. Also the mesh programs, one per mix of features, and their warming in a window's first
// frame.
#include <algorithm>
#include <cmath>
#include <map>

#include <glm/gtc/matrix_access.hpp>

#include "detail/Culling.h"
#include "detail/RendererState.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/MeshRenderer.h"
#include "engine/SpriteRenderer.h"

namespace engine {
namespace {

using detail::GpuMesh;
using detail::Instance;
using detail::LitGrain;
using detail::LitPlain;
using detail::meshKindCount;
using detail::OpaqueBatch;
using detail::OpaqueBatches;
using detail::OpaqueGroup;
using detail::opaqueGroupCount;
using detail::opaqueGroupFeatures;
using detail::Program;
using detail::SetMatrix;
using detail::SetVector;
using detail::Texture;
using detail::Uniform;
using detail::UnlitGrain;
using detail::UnlitPlain;

constexpr float ambient = 0.4f;
// The lit ground's cut by where shadows fall: tiles as big as the software renderer's bins, at
// most this many cuts, and only meshes sent with at most this many indices a draw are cut.
constexpr int groundTile = 64;
constexpr std::size_t maxGroundCuts = 40;
constexpr std::size_t maxCutIndices = 1024;

}  // namespace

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

void Renderer::State::BindMeshTextures(bool shadowed) {
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, noiseTexture);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowed ? shadowTexture : 0);
    glActiveTexture(GL_TEXTURE0);
}

// Software GL compiles a shader anew for each mix of GL state it is first drawn with, tens of
// milliseconds apiece. A window's first frame (the loading view or home) pays for every mix the
// scene pass uses, so that no later frame, such as a battle's first, does.
void Renderer::State::WarmMeshPrograms() {
    using namespace detail::MeshFeature;
    const std::vector<Instance> nothing{Instance{glm::mat4(0.0f), glm::vec4(0.0f)}};
    bool shadowed = quality.shadowMapSize > 0 && PrepareShadows();
    BindMeshTextures(shadowed);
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
            DrawInstances(detail::KindOf(PrimitiveType::Cube), nothing, features, nullptr);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (int features : opaqueGroupFeatures)
            DrawInstances(detail::KindOf(PrimitiveType::Cube), nothing, features | cutout, nullptr);
        glDisable(GL_CULL_FACE);
        DrawInstances(detail::KindOf(PrimitiveType::Quad), nothing, cutout, nullptr);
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

void Renderer::State::DrawInstances(int kind, const std::vector<Instance>& instances, int features,
                                    const Texture* texture) {
    if (instances.empty()) return;
    GpuMesh& mesh = meshes[kind];
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
                 instances.data(), GL_STREAM_DRAW);
    DrawUploaded(kind, 0, instances.size(), features, texture);
}

void Renderer::State::DrawUploaded(int kind, std::size_t first, std::size_t count, int features,
                                   const Texture* texture) {
    if (count == 0) return;
    if (texture) features |= detail::MeshFeature::textured | detail::MeshFeature::cutout;
    if (!UseMeshProgram(features)) return;
    GpuMesh& mesh = meshes[kind];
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
    bool shadowed = castsShadows && PrepareShadows();
    glm::mat4 sun = shadowed ? SunView(camera, viewProjection, lightDirection) : glm::mat4(1.0f);
    // What lies wholly outside the camera's view is not drawn; a lit one may still cast a shadow
    // into it from within the sun's box.
    const detail::ClipVolume seen(viewProjection);
    const detail::ClipVolume sunBox(sun);

    // Opaque meshes by mesh kind and shader; transparent ones afterwards, far to near.
    std::array<std::array<std::vector<Instance>, opaqueGroupCount>, meshKindCount> groups;
    std::array<std::vector<Instance>, meshKindCount> casters;
    OpaqueBatches opaque;
    struct Blended {
        float depth;
        int kind;
        int features;
        Instance instance;
    };
    std::vector<Blended> blended;
    glm::vec3 eye = camera.GetTransform().Position();
    glm::vec3 forward = camera.GetTransform().Forward();
    // A round mesh is drawn coarse when its bounds come out fewer than coarseBelow pixels across
    // on screen: their radius times `across` over the clip-space w of their centre.
    const float across = static_cast<float>(height) * std::abs(camera.ProjectionMatrix()[1][1]);
    const auto coarseBelow = static_cast<float>(quality.coarseBelowPixels);
    const glm::vec4 clipW = glm::row(viewProjection, 3);
    // Twice the shadow map's texels to a metre, for the sizes below measured in texels.
    const float sunTexelScale = glm::length(glm::vec3(glm::row(sun, 0))) * static_cast<float>(shadowSize);
    // A caster under 12 texels in radius is sent to the shadow map coarse: its outline moves
    // under half a texel.
    const float coarseCasterRadius = shadowed ? 24.0f / sunTexelScale : 0.0f;
    // For the ground's split by where shadows can fall: the casters and the heights the lit ground spans.
    std::vector<detail::Sphere> casterBounds;
    float groundLow = 1e30f, groundHigh = -1e30f;
    for (MeshRenderer* renderer : MeshRenderer::All()) {
        if (!renderer->IsActiveAndEnabled() || renderer->Owner().IsDestroyed()) continue;
        float grainAmount = std::clamp(renderer->material.grain, 0.0f, 1.0f);
        Instance instance{renderer->GetTransform().LocalToWorld(), renderer->material.color,
                          glm::vec4(grainAmount, 0.0f, 0.0f, 0.0f)};
        const int full = detail::KindOf(renderer->mesh);
        const int coarse = detail::CoarseKindOf(renderer->mesh);
        detail::Sphere bounds = detail::WorldBounds(instance.model, meshes[full].radius);
        bool inView = !seen.Excludes(bounds);
        bool isLit = renderer->material.shading == Material::Shading::Lit;
        bool grained = grainAmount > 0.0f;
        int kind = full;
        if (inView && coarse != full) {
            float w = glm::dot(clipW, glm::vec4(bounds.centre, 1.0f));
            if (w > bounds.radius && bounds.radius * across < coarseBelow * w) kind = coarse;
        }
        if (instance.color.w < 0.999f) {
            if (!inView) continue;
            float depth = glm::dot(glm::vec3(instance.model[3]) - eye, forward);
            blended.push_back({depth, kind, (isLit ? lit : 0) | (grained ? grain : 0) | cutout, instance});
            continue;
        }
        // Ground lies under everything it could shade; in the shadow map it would only cover the
        // whole map with depth that nothing is compared against but itself.
        if (isLit && shadowed && !grained && !sunBox.Excludes(bounds)) {
            casters[bounds.radius < coarseCasterRadius ? coarse : full].push_back(instance);
            casterBounds.push_back(bounds);
        }
        if (inView && isLit && grained) {
            const GpuMesh& mesh = meshes[full];
            glm::vec3 centre = glm::vec3(instance.model * glm::vec4((mesh.low + mesh.high) * 0.5f, 1.0f));
            glm::mat3 axes(instance.model);
            glm::vec3 half = (mesh.high - mesh.low) * 0.5f;
            float reach =
                std::abs(axes[0].y) * half.x + std::abs(axes[1].y) * half.y + std::abs(axes[2].y) * half.z;
            groundLow = std::min(groundLow, centre.y - reach);
            groundHigh = std::max(groundHigh, centre.y + reach);
        }
        if (inView) {
            OpaqueGroup group = isLit ? (grained ? LitGrain : LitPlain) : (grained ? UnlitGrain : UnlitPlain);
            groups[kind][group].push_back(instance);
        }
    }
    // One upload a kind for both passes.
    for (int kind = 0; kind < meshKindCount; kind++) {
        OpaqueBatch& batch = opaque[kind];
        for (int group = 0; group < opaqueGroupCount; group++) {
            batch.starts[group] = batch.instances.size();
            batch.instances.insert(batch.instances.end(), groups[kind][group].begin(),
                                   groups[kind][group].end());
        }
        batch.starts[opaqueGroupCount] = batch.instances.size();
        batch.instances.insert(batch.instances.end(), casters[kind].begin(), casters[kind].end());
        if (batch.instances.empty()) continue;
        glBindBuffer(GL_ARRAY_BUFFER, meshes[kind].instanceBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.instances.size() * sizeof(Instance)),
                     batch.instances.data(), GL_STREAM_DRAW);
    }

    glm::mat4 shadowMatrix(1.0f);
    if (shadowed) shadowMatrix = DrawShadows(sun, opaque);
    // Most of the lit ground lies where no shadow can fall: cut into tiles, the ground is drawn
    // without the shadow map's look-ups on the tiles that no caster's shadow reaches, the dearest
    // part of the dearest shader on the software renderer. Worth it when enough is clear and the
    // cuts stay few, since every cut sends the ground's vertices again.
    detail::TileSplit groundSplit;
    if (shadowed && groundLow <= groundHigh) {
        float texel = 2.0f / sunTexelScale;
        // The filter's taps and the normal offset of the shadow look-up reach this far past an edge.
        float spread = 3.0f * texel + 0.2f;
        std::vector<detail::ScreenBox> boxes;
        boxes.reserve(casterBounds.size());
        for (const detail::Sphere& caster : casterBounds)
            boxes.push_back(detail::ShadowFootprint(viewProjection, width, height, caster, lightDirection,
                                                    groundLow, groundHigh, spread));
        groundSplit = detail::SplitIntoTiles(width, height, groundTile, boxes);
        long clear = 0;
        for (const detail::ScreenBox& box : groundSplit.untouched)
            clear += static_cast<long>(box.x1 - box.x0) * (box.y1 - box.y0);
        if (groundSplit.touched.size() + groundSplit.untouched.size() > maxGroundCuts ||
            clear * 5 < static_cast<long>(width) * height)
            groundSplit = {};
    }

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
    BindMeshTextures(shadowed);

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
        for (int kind = 0; kind < meshKindCount; kind++) {
            const OpaqueBatch& batch = opaque[kind];
            for (OpaqueGroup group :
                 ground ? std::array{UnlitGrain, LitGrain} : std::array{UnlitPlain, LitPlain}) {
                std::size_t first = batch.starts[group], count = batch.starts[group + 1] - first;
                bool split = group == LitGrain && !groundSplit.untouched.empty() &&
                             static_cast<std::size_t>(meshes[kind].indexCount) * count <= maxCutIndices;
                if (!split) {
                    DrawUploaded(kind, first, count, opaqueGroupFeatures[group], nullptr);
                    continue;
                }
                glEnable(GL_SCISSOR_TEST);
                for (bool touched : {false, true}) {
                    if (!touched) frame.features &= ~shadows;
                    for (const detail::ScreenBox& box :
                         touched ? groundSplit.touched : groundSplit.untouched) {
                        glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
                        DrawUploaded(kind, first, count, opaqueGroupFeatures[group], nullptr);
                    }
                    frame.features |= shadows;
                }
                glDisable(GL_SCISSOR_TEST);
            }
        }
    if (sky) {
        DrawSky(*sky, viewProjection);
        glEnable(GL_CULL_FACE);
    }
    // The opaque meshes are most of the frame's pixels. Sent on now, a software GL's threads
    // shade them while this thread goes on through the see-through things and the UI, instead of
    // all of it waiting for the buffer swap.
    glFlush();

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    std::stable_sort(blended.begin(), blended.end(),
                     [](const Blended& a, const Blended& b) { return a.depth > b.depth; });
    // Runs of the same mesh and shader share one draw.
    for (std::size_t i = 0; i < blended.size();) {
        std::vector<Instance> run;
        std::size_t j = i;
        while (j < blended.size() && blended[j].kind == blended[i].kind &&
               blended[j].features == blended[i].features)
            run.push_back(blended[j++].instance);
        DrawInstances(blended[i].kind, run, blended[i].features, nullptr);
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
    DrawInstances(detail::KindOf(PrimitiveType::Disc), discs, cutout, nullptr);
    DrawInstances(detail::KindOf(PrimitiveType::Quad), squares, cutout, nullptr);
    for (auto& [path, instances] : pictures) {
        const Texture* texture = textures->Sprite(path);
        DrawInstances(detail::KindOf(PrimitiveType::Quad), instances, cutout,
                      texture ? texture : &textures->White());
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace engine
