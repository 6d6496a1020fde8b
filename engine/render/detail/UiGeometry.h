#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/Image.h"

namespace engine::detail {

// Triangles, three points each, covering what an image shows, in fractions of its rectangle
// (0, 0 bottom-left). A simple image is the whole square; a filled one only its filled part.
std::vector<glm::vec2> ImageShape(const Image& image);

// Where a block of w x h sits in `box` (x, y, width, height) for an alignment fraction
// (0, 0 bottom-left .. 1, 1 top-right): returns its bottom-left corner.
glm::vec2 AlignInBox(glm::vec2 boxMin, glm::vec2 boxSize, glm::vec2 blockSize, glm::vec2 fraction);

}  // namespace engine::detail
