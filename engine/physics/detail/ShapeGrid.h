#pragma once

// A grid seen from above of the world's collider shapes, for the character mover's neighbour
// search: in a crowd it finds the few shapes near a mover for much less than Bullet's tree, whose
// many moving leaves it keeps wide and deep.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "detail/ShapeMath.h"

namespace engine::detail {

// Where one shape stands in the grid; the owner embeds it.
struct GridSlot {
    glm::vec3 low{0.0f}, high{0.0f};  // bounds of the shape as placed
    int cellX0 = 0, cellZ0 = 0, cellX1 = -1, cellZ1 = -1;
    int oversizeIndex = -1;  // in the list of shapes too wide for cells, else -1
    bool inGrid = false;
    std::uint64_t visited = 0;  // the last query that reported it, so one query reports it once
};

// Bounds of a shape, a hair wider so a shape touching a box is never left out by rounding.
void BoundsOf(const WorldShape& shape, glm::vec3& low, glm::vec3& high);

class ShapeGrid {
public:
    ShapeGrid();
    // Puts the slot in, or moves it, by the bounds given; bounds that are not finite take it out.
    void Place(GridSlot& slot, const glm::vec3& low, const glm::vec3& high);
    void Remove(GridSlot& slot);

    // Calls visit(GridSlot&) once for each slot whose bounds overlap the box; a visit must not query.
    template <typename Visit>
    void Query(const glm::vec3& low, const glm::vec3& high, Visit&& visit) {
        const std::uint64_t stamp = ++queries;
        auto report = [&](GridSlot& slot) {
            if (slot.visited == stamp) return;
            slot.visited = stamp;
            if (slot.low.x > high.x || slot.high.x < low.x || slot.low.y > high.y || slot.high.y < low.y ||
                slot.low.z > high.z || slot.high.z < low.z)
                return;
            visit(slot);
        };
        for (GridSlot* slot : oversize) report(*slot);
        const int x0 = Cell(low.x), x1 = Cell(high.x), z0 = Cell(low.z), z1 = Cell(high.z);
        if (static_cast<std::int64_t>(x1 - x0 + 1) * (z1 - z0 + 1) > MaxQueryCells) {
            for (auto& bucket : buckets)
                for (GridSlot* slot : bucket) report(*slot);
            return;
        }
        for (int x = x0; x <= x1; x++)
            for (int z = z0; z <= z1; z++)
                for (GridSlot* slot : buckets[Bucket(x, z)]) report(*slot);
    }

private:
    static constexpr float CellSize = 2.0f;
    static constexpr int BucketBits = 12;
    // A shape over more cells than this is kept in a list of its own; a query over more than
    // MaxQueryCells looks through every bucket instead.
    static constexpr int MaxCells = 16;
    static constexpr int MaxQueryCells = 256;

    static int Cell(float at);
    static std::size_t Bucket(int x, int z);
    void Unlink(GridSlot& slot);

    std::vector<std::vector<GridSlot*>> buckets;
    std::vector<GridSlot*> oversize;
    std::uint64_t queries = 0;
};

}  // namespace engine::detail
