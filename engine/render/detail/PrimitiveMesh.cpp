/*
 * Builds the vertex and index lists of the primitive shapes in plain memory, with no GL calls.
 * BuildPrimitive picks a generator by type, and the round shapes take their fineness from
 * DivisionOf. A generator appends vertices through AddVertex and joins them by index through
 * AddTriangle or AddQuad, so a triangle's vertices must be in the mesh before it. Winding is
 * settled in AddTriangle from the vertex normals, which lets generators list corners in either
 * direction.
 */
#include "detail/PrimitiveMesh.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine::detail {
namespace {

// Around and from pole to pole. Multiples of four, so that the extremes along every axis are
// vertices and both forms have the same extents.
struct Division {
    int segments;
    int rings;
};

// A full sphere has 24 * 16 = 384 quads before the poles collapse, a coarse one 12 * 8 = 96.
Division DivisionOf(MeshDetail detail) {
    return detail == MeshDetail::Coarse ? Division{12, 8} : Division{24, 16};
}

// Adds a triangle, turning it round when it faces into the surface.
void AddTriangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const MeshVertex& va = mesh.vertices[a];
    const MeshVertex& vb = mesh.vertices[b];
    const MeshVertex& vc = mesh.vertices[c];
    glm::vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
    // The test is a small threshold rather than zero because the sine of a float pi is about
    // -9e-8, not 0: vertices at the lower pole differ by a hair and would leave slivers with no
    // usable direction.
    if (glm::dot(face, face) < 1e-14f) return;  // collapsed at a pole
    glm::vec3 outward = va.normal + vb.normal + vc.normal;
    // The summed vertex normals stand for the outside, so a wrong normal also gives a wrong
    // winding.
    if (glm::dot(face, outward) < 0) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// The corners must run round the edge, since the quad is split along a-c. At a pole one half
// collapses and the other is kept.
void AddQuad(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    AddTriangle(mesh, a, b, c);
    AddTriangle(mesh, a, c, d);
}

// Returns the new vertex's index, which stays valid as the vectors grow, unlike a reference into
// them.
std::uint32_t AddVertex(MeshData& mesh, glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
    mesh.vertices.push_back({position, normal, uv});
    return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

// Each face has four vertices of its own, 24 in total, because a shared corner could hold only one
// normal and the edges would shade as if round.
MeshData Cube() {
    MeshData mesh;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; axis++) {
        for (float sign : {1.0f, -1.0f}) {
            glm::vec3 n = axes[axis] * sign;
            // Taking the next two axes in cyclic order makes u x v point along the positive axis.
            // On the negative faces it points inward, and AddTriangle turns those triangles.
            glm::vec3 u = axes[(axis + 1) % 3];
            glm::vec3 v = axes[(axis + 2) % 3];
            std::uint32_t first = static_cast<std::uint32_t>(mesh.vertices.size());
            const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (glm::vec2 c : corners) AddVertex(mesh, (n + u * c.x + v * c.y) * 0.5f, n, (c + 1.0f) * 0.5f);
            AddQuad(mesh, first, first + 1, first + 2, first + 3);
        }
    }
    return mesh;
}

// A sphere of radius 0.5 whose upper and lower halves are pulled `stretch` apart: a capsule.
MeshData RoundBody(float stretch, Division division) {
    const auto [segments, rings] = division;
    MeshData mesh;
    int half = rings / 2;
    std::vector<std::uint32_t> previous;
    // A capsule with 16 rings runs from 0 to 17: rings 8 and 9 both use latitude 8, at offsets
    // +0.5 and -0.5, and the quads between them form the straight wall.
    for (int ring = 0; ring <= rings + (stretch > 0 ? 1 : 0); ring++) {
        // With a stretch the equator is made twice, once per half.
        int latitude = stretch > 0 && ring > half ? ring - 1 : ring;
        float theta = glm::pi<float>() * static_cast<float>(latitude) / static_cast<float>(rings);
        float offset = stretch > 0 ? (ring <= half ? stretch : -stretch) : 0.0f;
        std::vector<std::uint32_t> current;
        // The last column repeats the first one's place with u = 1 instead of 0; without it the
        // final strip would run the texture backwards across the whole width.
        for (int segment = 0; segment <= segments; segment++) {
            float phi = glm::two_pi<float>() * static_cast<float>(segment) / static_cast<float>(segments);
            glm::vec3 normal{std::sin(theta) * std::cos(phi), std::cos(theta),
                             std::sin(theta) * std::sin(phi)};
            glm::vec2 uv{static_cast<float>(segment) / segments, static_cast<float>(ring) / (rings + 1)};
            current.push_back(AddVertex(mesh, normal * 0.5f + glm::vec3(0, offset, 0), normal, uv));
        }
        if (!previous.empty())
            for (int segment = 0; segment < segments; segment++)
                AddQuad(mesh, previous[segment], previous[segment + 1], current[segment + 1],
                        current[segment]);
        previous = std::move(current);
    }
    return mesh;
}

// Radius 0.5 and y from -1 to 1. Wall and caps share no vertices, so the rim keeps a hard edge
// between sideways and vertical normals.
MeshData Cylinder(Division division) {
    const int segments = division.segments;
    MeshData mesh;
    for (int segment = 0; segment < segments; segment++) {
        float a0 = glm::two_pi<float>() * static_cast<float>(segment) / segments;
        float a1 = glm::two_pi<float>() * static_cast<float>(segment + 1) / segments;
        glm::vec3 n0{std::cos(a0), 0, std::sin(a0)};
        glm::vec3 n1{std::cos(a1), 0, std::sin(a1)};
        float u0 = static_cast<float>(segment) / segments;
        float u1 = static_cast<float>(segment + 1) / segments;
        std::uint32_t b0 = AddVertex(mesh, n0 * 0.5f + glm::vec3(0, -1, 0), n0, {u0, 0});
        std::uint32_t b1 = AddVertex(mesh, n1 * 0.5f + glm::vec3(0, -1, 0), n1, {u1, 0});
        std::uint32_t t1 = AddVertex(mesh, n1 * 0.5f + glm::vec3(0, 1, 0), n1, {u1, 1});
        std::uint32_t t0 = AddVertex(mesh, n0 * 0.5f + glm::vec3(0, 1, 0), n0, {u0, 1});
        AddQuad(mesh, b0, b1, t1, t0);
    }
    for (float y : {1.0f, -1.0f}) {
        glm::vec3 n{0, y, 0};
        std::uint32_t centre = AddVertex(mesh, {0, y, 0}, n, {0.5f, 0.5f});
        for (int segment = 0; segment < segments; segment++) {
            float a0 = glm::two_pi<float>() * static_cast<float>(segment) / segments;
            float a1 = glm::two_pi<float>() * static_cast<float>(segment + 1) / segments;
            std::uint32_t p0 = AddVertex(mesh, {0.5f * std::cos(a0), y, 0.5f * std::sin(a0)}, n,
                                         {0.5f + 0.5f * std::cos(a0), 0.5f + 0.5f * std::sin(a0)});
            std::uint32_t p1 = AddVertex(mesh, {0.5f * std::cos(a1), y, 0.5f * std::sin(a1)}, n,
                                         {0.5f + 0.5f * std::cos(a1), 0.5f + 0.5f * std::sin(a1)});
            // Angles run from x towards z, so this order faces down: the top cap's triangles are
            // turned and the bottom's are kept.
            AddTriangle(mesh, centre, p0, p1);
        }
    }
    return mesh;
}

// u and v are unit directions in the square's plane and `size` is the full side: 10 reaches from
// -5 to 5. Texture v falls as c.y rises, so the +v edge has texture v = 0.
MeshData FlatSquare(glm::vec3 u, glm::vec3 v, glm::vec3 normal, float size) {
    MeshData mesh;
    const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (glm::vec2 c : corners)
        AddVertex(mesh, (u * c.x + v * c.y) * (size * 0.5f), normal, {(c.x + 1) * 0.5f, (1 - c.y) * 0.5f});
    AddQuad(mesh, 0, 1, 2, 3);
    return mesh;
}

MeshData Disc() {
    MeshData mesh;
    glm::vec3 normal{0, 0, -1};
    std::uint32_t centre = AddVertex(mesh, {0, 0, 0}, normal, {0.5f, 0.5f});
    constexpr int discSegments = 32;
    // The centre is vertex 0 and the rim takes 1 to 33, where 33 closes the circle on 1's place.
    // The last triangle below therefore joins 32 and 33 without wrapping the index.
    for (int segment = 0; segment <= discSegments; segment++) {
        float a = glm::two_pi<float>() * static_cast<float>(segment) / discSegments;
        AddVertex(mesh, {0.5f * std::cos(a), 0.5f * std::sin(a), 0}, normal,
                  {0.5f + 0.5f * std::cos(a), 0.5f - 0.5f * std::sin(a)});
    }
    for (std::uint32_t segment = 1; segment <= discSegments; segment++)
        AddTriangle(mesh, centre, segment, segment + 1);
    return mesh;
}

}  // namespace

MeshData BuildPrimitive(PrimitiveType type, MeshDetail detail) {
    const Division division = DivisionOf(detail);
    switch (type) {
        case PrimitiveType::Cube:
            return Cube();
        case PrimitiveType::Sphere:
            return RoundBody(0.0f, division);
        case PrimitiveType::Capsule:
            return RoundBody(0.5f, division);
        case PrimitiveType::Cylinder:
            return Cylinder(division);
        case PrimitiveType::Plane:
            return FlatSquare({1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 10.0f);
        case PrimitiveType::Quad:
            return FlatSquare({1, 0, 0}, {0, 1, 0}, {0, 0, -1}, 1.0f);
        case PrimitiveType::Disc:
            return Disc();
    }
    // Reached only by a value that is none of the cases above, which gets a cube rather than an
    // empty mesh.
    return Cube();
}

}  // namespace engine::detail
