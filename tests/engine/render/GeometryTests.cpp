/*
 * Checks generated geometry as plain data, without drawing it. Primitive meshes are tested for
 * their bounds, normals and winding, and filled images for how much of the unit square their
 * triangles cover and on which side. Both are lists of three entries to a triangle, but meshes go
 * through an index list while image shapes are bare points. Each group is a table of cases run
 * through one parameterised test, and only the image tests need the runtime, since they create a
 * GameObject.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include <glm/geometric.hpp>

#include "detail/PrimitiveMesh.h"
#include "detail/UiGeometry.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"

using namespace engine;

namespace {

struct PrimitiveCase {
    std::string name;
    PrimitiveType type;
    glm::vec3 low, high;  // bounds
    // Cases that leave this out get the full mesh. The coarse cases repeat the bounds of the full
    // ones, because swapping the mesh must not change an object's size.
    detail::MeshDetail detail = detail::MeshDetail::Full;
};

// Lets GoogleTest print a case by name in its messages.
void PrintTo(const PrimitiveCase& c, std::ostream* out) {
    *out << c.name;
}

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, UnitSizedAndWoundOutwards) {
    const PrimitiveCase& c = GetParam();
    detail::MeshData mesh = detail::BuildPrimitive(c.type, c.detail);
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    // The bounds start inside out, so the first vertex replaces both. A mesh without vertices
    // would keep them and fail the comparison below.
    glm::vec3 low(1e9f), high(-1e9f);
    for (const auto& vertex : mesh.vertices) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
        EXPECT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f);
    }
    for (int axis = 0; axis < 3; axis++) {
        EXPECT_NEAR(low[axis], c.low[axis], 1e-4f);
        EXPECT_NEAR(high[axis], c.high[axis], 1e-4f);
    }
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto& a = mesh.vertices[mesh.indices[i]];
        const auto& b = mesh.vertices[mesh.indices[i + 1]];
        const auto& d = mesh.vertices[mesh.indices[i + 2]];
        // The cross product of two edges points to one side of the triangle, depending on the
        // order of its corners. The sum of the three normals stands for outwards, so a triangle
        // wound the other way gives a negative product, and one without area gives 0 and fails
        // too.
        glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
        ASSERT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0) << "triangle " << i / 3;
    }
}

// Not all of them measure 1 along each axis: cylinder and capsule are 2 high, and the plane is 10
// x 10. Plane lies in XZ, while quad and disc stand in XY; flat shapes have equal low and high
// bounds on their thin axis.
INSTANTIATE_TEST_SUITE_P(
    Render, PrimitiveTest,
    ::testing::Values(PrimitiveCase{"Cube", PrimitiveType::Cube, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      PrimitiveCase{
                          "Sphere", PrimitiveType::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      PrimitiveCase{"Cylinder", PrimitiveType::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                      PrimitiveCase{"Capsule", PrimitiveType::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                      PrimitiveCase{"Plane", PrimitiveType::Plane, {-5, 0, -5}, {5, 0, 5}},
                      PrimitiveCase{"Quad", PrimitiveType::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
                      PrimitiveCase{"Disc", PrimitiveType::Disc, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
                      PrimitiveCase{"CoarseSphere",
                                    PrimitiveType::Sphere,
                                    {-0.5f, -0.5f, -0.5f},
                                    {0.5f, 0.5f, 0.5f},
                                    detail::MeshDetail::Coarse},
                      PrimitiveCase{"CoarseCylinder",
                                    PrimitiveType::Cylinder,
                                    {-0.5f, -1, -0.5f},
                                    {0.5f, 1, 0.5f},
                                    detail::MeshDetail::Coarse},
                      PrimitiveCase{"CoarseCapsule",
                                    PrimitiveType::Capsule,
                                    {-0.5f, -1, -0.5f},
                                    {0.5f, 1, 0.5f},
                                    detail::MeshDetail::Coarse}),
    [](const auto& info) { return info.param.name; });

// Filled images: the area shown is the fill amount, and the right part of the square is shown.
struct FillCase {
    std::string name;
    Image::FillMethod method;
    // What the number means depends on the method: 0 is left and 1 right for Horizontal, 0 is
    // bottom for Vertical, and 0, 1 and 2 are bottom, right and top for Radial360.
    int origin;
    // The sense of a radial sweep; the horizontal and vertical cases all pass true.
    bool clockwise;
    float amount;
    // Expected share of the unit square. It equals the amount unless that is out of range: an
    // amount of 3 still covers 1.
    float area;
    // Points in the unit square with y going up. The inside point is not looked at when the area
    // is 0, so the empty case leaves it blank.
    glm::vec2 inside, outside;
};

void PrintTo(const FillCase& c, std::ostream* out) {
    *out << c.name;
}

// A point is in a triangle when it lies on the same side of all three edges. Accepting both signs
// makes the winding irrelevant, and 0 counts, so a point on an edge is covered. The list must hold
// whole triangles.
bool Covers(const std::vector<glm::vec2>& triangles, glm::vec2 p) {
    // Positive when q lies to the left of the line from a to b: for a (0, 0), b (1, 0) and q (0,
    // 1) it is 1.
    auto side = [](glm::vec2 a, glm::vec2 b, glm::vec2 q) {
        return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
    };
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        float s0 = side(triangles[i], triangles[i + 1], p);
        float s1 = side(triangles[i + 1], triangles[i + 2], p);
        float s2 = side(triangles[i + 2], triangles[i], p);
        if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) return true;
    }
    return false;
}

class FillTest : public ::testing::TestWithParam<FillCase> {
protected:
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override { Runtime::Reset(); }
};

TEST_P(FillTest, ShowsTheFilledPart) {
    const FillCase& c = GetParam();
    Image* image = GameObject::Create("Bar")->AddComponent<Image>();
    image->type = Image::Type::Filled;
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->fillAmount = c.amount;
    std::vector<glm::vec2> triangles = detail::ImageShape(*image);
    float area = 0;
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        glm::vec2 u = triangles[i + 1] - triangles[i];
        glm::vec2 v = triangles[i + 2] - triangles[i];
        // Half the cross product is a triangle's area, whichever way it is wound. Overlapping
        // triangles would count twice and push the sum over the expected share.
        area += std::abs(u.x * v.y - u.y * v.x) * 0.5f;
    }
    EXPECT_NEAR(area, c.area, 1e-4f);
    if (c.area > 0) {
        EXPECT_TRUE(Covers(triangles, c.inside));
    }
    // Checked for the empty case too, where no triangle may cover the centre.
    EXPECT_FALSE(Covers(triangles, c.outside));
}

using M = Image::FillMethod;
// The eighth from the bottom, for example, starts at the middle of the lower edge and turns 45
// degrees clockwise to the bottom left corner. That is the triangle (0.5, 0.5), (0.5, 0), (0, 0)
// with area 0.125, which holds (0.3, 0.1) but not (0.7, 0.1). Shapes that fill the square need an
// outside point beyond it, such as (1.5, 1.5).
INSTANTIATE_TEST_SUITE_P(
    Render, FillTest,
    ::testing::Values(
        FillCase{"HorizontalFromLeft", M::Horizontal, 0, true, 0.3f, 0.3f, {0.1f, 0.5f}, {0.5f, 0.5f}},
        FillCase{"HorizontalFromRight", M::Horizontal, 1, true, 0.3f, 0.3f, {0.9f, 0.5f}, {0.5f, 0.5f}},
        FillCase{"VerticalFromBottom", M::Vertical, 0, true, 0.5f, 0.5f, {0.5f, 0.2f}, {0.5f, 0.8f}},
        FillCase{"RadialQuarterClockwiseFromTop",
                 M::Radial360,
                 2,
                 true,
                 0.25f,
                 0.25f,
                 {0.75f, 0.75f},
                 {0.25f, 0.75f}},
        FillCase{"RadialQuarterAnticlockwiseFromTop",
                 M::Radial360,
                 2,
                 false,
                 0.25f,
                 0.25f,
                 {0.25f, 0.75f},
                 {0.75f, 0.75f}},
        FillCase{"RadialEighthFromBottom", M::Radial360, 0, true, 0.125f, 0.125f, {0.3f, 0.1f}, {0.7f, 0.1f}},
        FillCase{
            "RadialThreeQuartersFromRight", M::Radial360, 1, true, 0.75f, 0.75f, {0.2f, 0.2f}, {0.8f, 0.8f}},
        FillCase{"RadialFull", M::Radial360, 0, true, 1.0f, 1.0f, {0.1f, 0.9f}, {1.5f, 1.5f}},
        FillCase{"EmptyShowsNothing", M::Radial360, 0, true, 0.0f, 0.0f, {}, {0.5f, 0.5f}},
        FillCase{"OverfullIsFull", M::Horizontal, 0, true, 3.0f, 1.0f, {0.99f, 0.5f}, {1.5f, 0.5f}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
