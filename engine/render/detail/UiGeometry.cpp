/*
 * Builds the triangles that cover the visible part of an image in unit-square coordinates, and
 * places a block inside a box. ImageShape picks a plain rectangle or, for a partial radial fill, a
 * fan from the centre built by Radial.
 */
#include "detail/UiGeometry.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine::detail {
namespace {

void Square(float x0, float y0, float x1, float y1, std::vector<glm::vec2>& out) {
    out.insert(out.end(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}});
}

// The point where a ray from the centre at `angle` leaves the unit square.
glm::vec2 OnSquareEdge(float angle) {
    glm::vec2 direction{std::cos(angle), std::sin(angle)};
    // Scaling by the larger component puts the point on the edge: 0 degrees gives (1, 0.5) and 45
    // degrees gives (1, 1). It is at least about 0.7, so the division is sound.
    float reach = std::max(std::abs(direction.x), std::abs(direction.y));
    return glm::vec2(0.5f) + direction * (0.5f / reach);
}

void Radial(const Image& image, float amount, std::vector<glm::vec2>& out) {
    const float quarter = glm::half_pi<float>();
    // Bottom, right, top, left.
    const float origins[4] = {-quarter, 0.0f, quarter, 2 * quarter};
    float start = origins[std::clamp(image.fillOrigin, 0, 3)];
    float direction = image.fillClockwise ? -1.0f : 1.0f;
    float sweep = amount * glm::two_pi<float>();
    // Corners of the square sit at odd multiples of 45 degrees; the edge bends only there.
    std::vector<float> steps{0.0f};
    // The range spans -675 to 765 degrees, enough for a full turn either way from any origin. From
    // the top, clockwise, at 0.5, the steps are 0, 45, 135 and 180 degrees: three triangles. The
    // margins drop corners that coincide with either end.
    for (int k = -8; k <= 8; k++) {
        float corner = glm::quarter_pi<float>() * static_cast<float>(2 * k + 1);
        float along = (corner - start) * direction;
        if (along > 1e-6f && along < sweep - 1e-6f) steps.push_back(along);
    }
    steps.push_back(sweep);
    std::sort(steps.begin(), steps.end());
    glm::vec2 centre(0.5f);
    for (std::size_t i = 0; i + 1 < steps.size(); i++) {
        glm::vec2 a = OnSquareEdge(start + direction * steps[i]);
        glm::vec2 b = OnSquareEdge(start + direction * steps[i + 1]);
        out.insert(out.end(), {centre, a, b});
    }
}

}  // namespace

std::vector<glm::vec2> ImageShape(const Image& image) {
    std::vector<glm::vec2> triangles;
    if (image.type == Image::Type::Simple) {
        Square(0, 0, 1, 1, triangles);
        return triangles;
    }
    float amount = image.ClampedFillAmount();
    if (amount <= 0) return triangles;
    switch (image.fillMethod) {
        case Image::FillMethod::Horizontal:
            // Origin 1 fills from the far side: an amount of 0.25 covers x from 0.75 to 1.
            if (image.fillOrigin == 1)
                Square(1 - amount, 0, 1, 1, triangles);
            else
                Square(0, 0, amount, 1, triangles);
            break;
        case Image::FillMethod::Vertical:
            if (image.fillOrigin == 1)
                Square(0, 1 - amount, 1, 1, triangles);
            else
                Square(0, 0, 1, amount, triangles);
            break;
        case Image::FillMethod::Radial360:
            if (amount >= 1)
                Square(0, 0, 1, 1, triangles);
            else
                Radial(image, amount, triangles);
            break;
    }
    return triangles;
}

// A block of 40 in a box of 100 at fraction 0.5 moves by 30. A block of 140 moves by -20 and
// overhangs both sides equally.
glm::vec2 AlignInBox(glm::vec2 boxMin, glm::vec2 boxSize, glm::vec2 blockSize, glm::vec2 fraction) {
    return boxMin + (boxSize - blockSize) * fraction;
}

}  // namespace engine::detail
