/*
 * Turns the NavMeshSource boxes of an object tree into triangles in mesh space, each marked
 * walkable or not. CollectSources converts the slope limit to a least normal height, CollectUnder
 * carries the matrix down the tree, and AppendBox writes the triangles. Output is appended to one
 * BakeInput without clearing it, and every triangle gets exactly one area.
 */
#include "BakeInput.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <Recast.h>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/NavMeshSource.h"

namespace engine::detail {
namespace {

// Maps the object's local space to its parent's: scale applies first, then rotation, then
// translation.
glm::mat4 LocalMatrix(const Transform& transform) {
    return glm::translate(glm::mat4(1.0f), transform.localPosition) *
           glm::mat4_cast(transform.localRotation) * glm::scale(glm::mat4(1.0f), transform.localScale);
}

// All eight corners are checked before the first write, so a skipped box leaves no partial output.
void AppendBox(const NavMeshSource& source, const glm::mat4& toMesh, float minNormalY, BakeInput& out) {
    // Corner i has +x when bit 0 is set, +y for bit 1, +z for bit 2.
    glm::vec3 half = glm::abs(source.size) * 0.5f;
    glm::vec3 corners[8];
    for (int i = 0; i < 8; i++) {
        glm::vec3 corner = source.center + glm::vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y,
                                                     i & 4 ? half.z : -half.z);
        corners[i] = glm::vec3(toMesh * glm::vec4(corner, 1.0f));
        // One sum tests all three coordinates, since a NaN or infinity in one of them carries
        // through.
        if (!std::isfinite(corners[i].x + corners[i].y + corners[i].z)) {
            Debug::LogWarning("NavMeshSource on '" + source.Owner().Name() +
                              "' is not a finite box; skipped");
            return;
        }
    }
    // Indices continue after the vertices already there: 24 floats from one earlier box give a
    // base of 8.
    int base = static_cast<int>(out.vertices.size() / 3);
    for (const glm::vec3& corner : corners)
        out.vertices.insert(out.vertices.end(), {corner.x, corner.y, corner.z});
    struct Face {
        int quad[4];
        glm::vec3 axis;
    };
    // Each quad runs around the edge of its face, so its two triangles share a diagonal. The
    // winding is mixed: 0, 2, 6 on the -x face points to +x and gets turned below, while 1, 3, 7
    // already points outward.
    static const Face faces[6] = {
        {{0, 2, 6, 4}, {-1, 0, 0}}, {{1, 3, 7, 5}, {1, 0, 0}},  {{0, 1, 5, 4}, {0, -1, 0}},
        {{2, 3, 7, 6}, {0, 1, 0}},  {{0, 1, 3, 2}, {0, 0, -1}}, {{4, 5, 7, 6}, {0, 0, 1}},
    };
    // Dropping the translation lets the axes map as directions.
    const glm::mat3 linear(toMesh);
    for (const Face& face : faces) {
        // The mapped axis has the sign of the true outward normal even under uneven scale.
        glm::vec3 outward = linear * face.axis;
        const int triangles[2][3] = {{face.quad[0], face.quad[1], face.quad[2]},
                                     {face.quad[0], face.quad[2], face.quad[3]}};
        for (const auto& triangle : triangles) {
            int a = triangle[0], b = triangle[1], c = triangle[2];
            glm::vec3 normal = glm::cross(corners[b] - corners[a], corners[c] - corners[a]);
            float length = glm::length(normal);
            // The length is twice the triangle's area; skipping tiny ones also keeps the division
            // below away from zero.
            if (length < 1e-9f) continue;  // a side of a flat box
            if (glm::dot(normal, outward) < 0) {
                normal = -normal;
                // Swapping two corners reverses the winding, so the stored triangle agrees with
                // the flipped normal.
                std::swap(b, c);
            }
            // Steep faces and those of other areas are still written, only with the null area, so
            // they remain part of the geometry.
            bool walkable = source.area == NavMeshArea::Walkable && normal.y / length >= minNormalY;
            out.triangles.insert(out.triangles.end(), {base + a, base + b, base + c});
            out.areas.push_back(walkable ? RC_WALKABLE_AREA : RC_NULL_AREA);
        }
    }
}

// An inactive or destroyed object ends the walk for its whole subtree. The matrix passed in
// already includes this object's own transform, so only the children's are multiplied in.
void CollectUnder(const GameObject& object, const glm::mat4& toMesh, float minNormalY, BakeInput& out) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    for (const auto& component : object.Components())
        if (auto* source = dynamic_cast<const NavMeshSource*>(component.get()))
            AppendBox(*source, toMesh, minNormalY, out);
    for (const Transform* child : object.GetTransform().Children())
        CollectUnder(child->Owner(), toMesh * LocalMatrix(*child), minNormalY, out);
}

}  // namespace

// A face counts as walkable when its unit normal's y reaches the cosine of the slope limit: 45
// degrees gives about 0.7071, less the tolerance 0.7070. Clamping to 90 keeps downward faces, with
// y near -1, out.
void CollectSources(const GameObject& root, const glm::mat4& rootToMesh, float maxSlopeDegrees,
                    BakeInput& out) {
    // A small tolerance keeps faces tilted by float noise from flipping in and out of walkable.
    float minNormalY = std::cos(glm::radians(std::clamp(maxSlopeDegrees, 0.0f, 90.0f))) - 1e-4f;
    CollectUnder(root, rootToMesh, minNormalY, out);
}

}  // namespace engine::detail
