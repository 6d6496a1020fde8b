// Billboards: every particle of the live particle systems and what other sources add, as
// camera-facing spots, the blended ones far to near and then the glowing ones.
#include <algorithm>
#include <cmath>

#include "detail/RendererState.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"

namespace engine {
namespace {

using detail::SetMatrix;
using detail::SetVector;
using detail::Uniform;

}  // namespace

// Gathers the spots into one list, splits it by kind, sorts the blended part and issues at most
// two instanced draws. On the way out it restores depth writes and normal blending and turns
// blending off, so later passes don't inherit its state.
void Renderer::State::DrawBillboards(const Camera& camera, const glm::mat4& viewProjection) {
    std::vector<Billboard> billboards;
    struct Visit {
        std::vector<Billboard>* out;
    } visit{&billboards};
    // The callback captures nothing; the output list reaches it through the context pointer, which
    // stays valid because visit outlives the call.
    Runtime::ForEachRoot(
        [](GameObject& root, void* context) {
            auto* out = static_cast<Visit*>(context)->out;
            std::vector<ParticleSystem*> systems;
            root.GetComponentsInChildren<ParticleSystem>(systems);
            for (ParticleSystem* system : systems) {
                const ParticleLookModule& look = system->look;
                for (const Particle& particle : system->Particles()) {
                    // Share of the particle's life that has passed, 0 to 1. A lifetime of zero
                    // counts as finished, which also avoids dividing by zero.
                    float t = particle.lifetime > 0 ? std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f)
                                                    : 1.0f;
                    float eased = t * t * (3.0f - 2.0f * t);
                    // Grows fast at first and then slows, as a puff does.
                    float size =
                        particle.size.x * (1.0f + (std::max(0.0f, look.endSize) - 1.0f) * std::sqrt(t));
                    // endColor multiplies the particle's own colour rather than replacing it, and
                    // negative parts count as 0. The eased share starts and ends gently: a quarter
                    // through life it is 0.0625 * 2.5, about 0.16.
                    glm::vec4 color =
                        particle.color * glm::mix(glm::vec4(1.0f), glm::max(look.endColor, 0.0f), eased);
                    out->push_back({system->WorldPosition(particle), size, color, look.additive});
                }
            }
        },
        &visit);
    for (const IBillboardSource* source : billboardSources) source->CollectBillboards(billboards);
    // Leaves before any GL state is touched.
    if (billboards.empty()) return;
    // Blended spots far to near, then the glowing ones, whose order does not matter.
    glm::vec3 eye = camera.GetTransform().Position();
    // The sort below needs the blended spots together at the front; glowing then marks the first
    // additive one, or the end when there is none.
    std::stable_partition(billboards.begin(), billboards.end(),
                          [](const Billboard& b) { return !b.additive; });
    auto glowing =
        std::find_if(billboards.begin(), billboards.end(), [](const Billboard& b) { return b.additive; });
    // Squared distances give the same order as distances without the square roots.
    std::sort(billboards.begin(), glowing, [&](const Billboard& a, const Billboard& b) {
        return glm::dot(a.position - eye, a.position - eye) > glm::dot(b.position - eye, b.position - eye);
    });
    glUseProgram(billboardProgram.id);
    SetMatrix(billboardProgram, Uniform::ViewProjection, viewProjection);
    SetVector(billboardProgram, Uniform::CameraRight, camera.GetTransform().Right());
    SetVector(billboardProgram, Uniform::CameraUp, camera.GetTransform().Up());
    glEnable(GL_DEPTH_TEST);
    // Spots are still hidden by solid things in front of them, but write no depth, so overlapping
    // spots don't cut each other out.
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
        // Eight floats a spot, in the order the vertex shader reads them: centre and size, then
        // colour.
        data.reserve(static_cast<std::size_t>(to - from) * 8);
        for (auto b = from; b != to; ++b)
            data.insert(data.end(), {b->position.x, b->position.y, b->position.z, b->size, b->color.x,
                                     b->color.y, b->color.z, b->color.w});
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                     GL_STREAM_DRAW);
        glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        // Whitens the middle of glowing spots: a channel of 0.2 becomes 0.2 + 0.8 * 0.55 = 0.64 at
        // the centre. Blended spots keep their colour.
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

}  // namespace engine
