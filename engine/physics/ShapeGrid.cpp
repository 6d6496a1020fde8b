/*
 * Files shapes by their bounds into hashed square cells over x and z; height plays no part in the
 * choice. Place adds a slot or moves it when its cells change, and Remove takes it out, both using
 * Unlink to clear old entries. Shapes covering more than MaxCells cells go to the oversize list
 * instead. The lists hold plain pointers, so a slot must keep its address while it is in the grid.
 */
#include "detail/ShapeGrid.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::detail {

void BoundsOf(const WorldShape& shape, glm::vec3& low, glm::vec3& high) {
    glm::vec3 extent(shape.radius);
    if (shape.kind == ColliderShape::Box) {
        const glm::mat3 turn = glm::mat3_cast(shape.rotation);
        // Sums the reach of the three turned axes: a box with half extents of 1, turned 45 degrees
        // about y, reaches 0.707 + 0.707 = 1.414 along x.
        extent = glm::abs(turn[0]) * shape.halfExtents.x + glm::abs(turn[1]) * shape.halfExtents.y +
                 glm::abs(turn[2]) * shape.halfExtents.z;
    } else if (shape.kind == ColliderShape::Capsule) {
        extent += glm::abs(shape.rotation * glm::vec3(0, shape.halfSegment, 0));
    }
    // Rounding in the sums above stays far below this.
    extent += glm::vec3(1e-3f) + glm::abs(shape.center) * 1e-6f;
    low = shape.center - extent;
    high = shape.center + extent;
}

ShapeGrid::ShapeGrid() : buckets(std::size_t{1} << BucketBits) {}

int ShapeGrid::Cell(float at) {
    // Far outside any map (or not a number): every such shape shares the outermost cell.
    constexpr float Limit = 1e6f;
    const float cell = std::floor(at / CellSize);
    if (!(cell > -Limit)) return static_cast<int>(-Limit);
    if (!(cell < Limit)) return static_cast<int>(Limit);
    return static_cast<int>(cell);
}

std::size_t ShapeGrid::Bucket(int x, int z) {
    const auto hash = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u;
    return hash & ((std::size_t{1} << BucketBits) - 1);
}

void ShapeGrid::Unlink(GridSlot& slot) {
    if (slot.oversizeIndex >= 0) {
        GridSlot* last = oversize.back();
        oversize[static_cast<std::size_t>(slot.oversizeIndex)] = last;
        // If the slot is itself the last entry, this writes its own index back, so the reset to -1
        // must come afterwards.
        last->oversizeIndex = slot.oversizeIndex;
        oversize.pop_back();
        slot.oversizeIndex = -1;
        return;
    }
    for (int x = slot.cellX0; x <= slot.cellX1; x++)
        for (int z = slot.cellZ0; z <= slot.cellZ1; z++) {
            // Two cells of one shape can hash to the same bucket, which then lists the slot twice;
            // each pass removes one entry.
            auto& bucket = buckets[Bucket(x, z)];
            auto it = std::find(bucket.begin(), bucket.end(), &slot);
            if (it == bucket.end()) continue;
            *it = bucket.back();
            bucket.pop_back();
        }
}

void ShapeGrid::Place(GridSlot& slot, const glm::vec3& low, const glm::vec3& high) {
    // Bounds that are not numbers would overlap nothing and everything; such a shape stays out.
    if (!IsFinite(low) || !IsFinite(high)) {
        Remove(slot);
        return;
    }
    const int x0 = Cell(low.x), x1 = Cell(high.x), z0 = Cell(low.z), z1 = Cell(high.z);
    slot.low = low;
    slot.high = high;
    // Clamped cells can span 2000001 each way, and that product needs 64 bits.
    const bool wide = static_cast<std::int64_t>(x1 - x0 + 1) * (z1 - z0 + 1) > MaxCells;
    if (slot.inGrid) {
        // Most moves stay within the cells the shape already covers.
        if (wide && slot.oversizeIndex >= 0) return;
        if (!wide && slot.oversizeIndex < 0 && x0 == slot.cellX0 && x1 == slot.cellX1 && z0 == slot.cellZ0 &&
            z1 == slot.cellZ1)
            return;
        // Must run before the cell range is overwritten, as Unlink finds the old buckets from it.
        Unlink(slot);
    }
    slot.inGrid = true;
    slot.cellX0 = x0;
    slot.cellX1 = x1;
    slot.cellZ0 = z0;
    slot.cellZ1 = z1;
    if (wide) {
        slot.oversizeIndex = static_cast<int>(oversize.size());
        oversize.push_back(&slot);
        return;
    }
    for (int x = x0; x <= x1; x++)
        for (int z = z0; z <= z1; z++) buckets[Bucket(x, z)].push_back(&slot);
}

void ShapeGrid::Remove(GridSlot& slot) {
    if (!slot.inGrid) return;
    Unlink(slot);
    slot.inGrid = false;
}

}  // namespace engine::detail
