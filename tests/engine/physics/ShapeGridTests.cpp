// The mover's neighbour grid: what a query reports as shapes move between cells, grow past the
// cell limit and back, leave, or stand far out.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "detail/ShapeGrid.h"

namespace {

using engine::detail::GridSlot;
using engine::detail::ShapeGrid;

class Grid : public ::testing::Test {
protected:
    // A square seen from above, `half` each way about (x, z), 2 m tall.
    void Put(GridSlot& slot, float x, float z, float half) {
        grid.Place(slot, {x - half, 0, z - half}, {x + half, 2, z + half});
    }
    std::vector<GridSlot*> Found(float x, float z, float half, float y = 1) {
        std::vector<GridSlot*> found;
        grid.Query({x - half, y, z - half}, {x + half, y, z + half},
                   [&](GridSlot& slot) { found.push_back(&slot); });
        return found;
    }
    using Slots = std::vector<GridSlot*>;
    ShapeGrid grid;
};

TEST_F(Grid, ReportsEachOverlappingShapeOnceAndOnlyThose) {
    GridSlot across, beside, above;
    Put(across, 0, 0, 1.5f);  // over several cells each way
    Put(beside, 4, 0, 0.5f);
    grid.Place(above, {-1, 5, -1}, {1, 6, 1});
    EXPECT_EQ(Found(0, 0, 3), (Slots{&across}));
    EXPECT_EQ(Found(0, 0, 3, 5.5f), (Slots{&above}));
    auto both = Found(2, 0, 2);
    EXPECT_EQ(both.size(), 2u);
    EXPECT_TRUE(Found(2.6f, 0, 0.5f).empty());  // between the two
}

TEST_F(Grid, FollowsAShapeThatMovesGrowsAndLeaves) {
    GridSlot slot;
    Put(slot, 0, 0, 0.5f);
    Put(slot, 100, -60, 0.5f);
    EXPECT_TRUE(Found(0, 0, 1).empty());
    EXPECT_EQ(Found(100, -60, 1), (Slots{&slot}));
    // Wider than the cells take: found from anywhere under it, and only near it once small again.
    Put(slot, 0, 0, 100);
    EXPECT_EQ(Found(-90, 80, 1), (Slots{&slot}));
    EXPECT_EQ(Found(0, 0, 1), (Slots{&slot}));
    Put(slot, 10, 10, 0.5f);
    EXPECT_TRUE(Found(-90, 80, 1).empty());
    EXPECT_EQ(Found(10, 10, 1), (Slots{&slot}));
    grid.Remove(slot);
    EXPECT_TRUE(Found(10, 10, 1).empty());
    grid.Remove(slot);  // twice is harmless
}

TEST_F(Grid, AQueryOverTheWholeWorldAndShapesFarOutAreHandled) {
    GridSlot near, far, lost;
    Put(near, 1, 1, 0.5f);
    Put(far, 1e9f, -1e9f, 0.5f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    grid.Place(lost, {nan, 0, nan}, {nan, 2, nan});
    EXPECT_EQ(Found(1e9f, -1e9f, 1), (Slots{&far}));
    // Wider than any cell walk: every bucket is looked through; the shape that is not a number is out.
    EXPECT_EQ(Found(0, 0, 1e4f), (Slots{&near}));
    grid.Remove(far);
    EXPECT_TRUE(Found(1e9f, -1e9f, 1).empty());
}

}  // namespace
