// The sun's depth map: fitted around the ground the camera sees, drawn from the opaque lit
// instances within its box that the scene pass has uploaded.
#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "detail/Culling.h"
#include "detail/RendererState.h"

namespace engine {
namespace {

using detail::GpuMesh;
using detail::Instance;
using detail::meshKindCount;
using detail::OpaqueBatch;
using detail::OpaqueBatches;
using detail::Program;
using detail::Texture;
using detail::Uniform;

// The sun's view for the shadow map: everything the camera sees on the ground within this far.
constexpr float shadowReach = 150.0f;
// Casters up to this high over the seen ground throw their shadow into view.
constexpr float shadowCasterHeight = 12.0f;

}  // namespace

namespace detail {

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

}  // namespace detail

glm::mat4 Renderer::State::SunView(const Camera& camera, const glm::mat4& viewProjection,
                                   glm::vec3 lightDirection) const {
    return detail::FitSunView(glm::inverse(viewProjection), lightDirection,
                              std::min(shadowReach, camera.farClipPlane), shadowCasterHeight, shadowSize);
}

glm::mat4 Renderer::State::DrawShadows(const glm::mat4& sun, const OpaqueBatches& opaque) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glViewport(0, 0, shadowSize, shadowSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // The offset keeps lit faces from shadowing themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(shadowProgram.id);
    SetMatrix(shadowProgram, Uniform::ViewProjection, sun);
    // A closed mesh's nearest depth is always on a face turned to the sun, so only those are sent:
    // half the triangles to set up. The sun's look-at view is mirrored against the camera's, so
    // outward faces turn anticlockwise in it. Flat sheets cast from both faces.
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    for (int kind = 0; kind < meshKindCount; kind++) {
        std::size_t casters = opaque[kind].CasterCount();
        if (casters == 0) continue;
        GpuMesh& mesh = meshes[kind];
        if (detail::IsClosedKind(kind))
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        glBindVertexArray(mesh.vao);
        PointInstances(mesh, opaque[kind].CasterStart());
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(casters));
        stats.drawCalls++;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
    glViewport(0, 0, width, height);
    // From clip space to the map's texture coordinates and depth.
    glm::mat4 toTexture =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    return toTexture * sun;
}

}  // namespace engine
