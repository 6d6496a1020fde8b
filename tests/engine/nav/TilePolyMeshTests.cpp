// The cut tile's polygon builder against the tile cache's own, on floors cut by many fighters.

#include <gtest/gtest.h>

#include <DetourTileCacheBuilder.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "TilePolyMesh.h"

namespace {

using engine::detail::TilePolyMesh;
using engine::detail::TilePolyMeshBuilder;

// Cells along each side of the tile. At kCell world units per cell it spans 64 * 0.25 = 16 units.
constexpr int kSize = 64;
constexpr int kClimb = 4;  // cells
constexpr float kCell = 0.25f;
constexpr float kCellHeight = 0.2f;

struct HeapAlloc final : dtTileCacheAlloc {
    void* alloc(const size_t size) override { return std::malloc(size); }
    void free(void* block) override { std::free(block); }
};

// One tile's floor as the tile cache stores it: a flat ground with a raised step and a block no one
// stands on, open to the neighbour tiles on every side.
struct Floor {
    // The heights must be final before the links are computed, because the climb test below reads
    // them.
    Floor() : heights(kSize * kSize, 10), areas(kSize * kSize, 63), cons(kSize * kSize, 0) {
        header.width = header.height = kSize;
        header.minx = header.miny = 0;
        header.maxx = header.maxy = kSize - 1;
        for (int z = 40; z < 52; z++)
            for (int x = 8; x < 30; x++) heights[x + z * kSize] = 13;  // a step up within the climb
        // This block stays clear of the tile border, so it takes away no portal.
        for (int z = 10; z < 20; z++)
            for (int x = 44; x < 56; x++) areas[x + z * kSize] = DT_TILECACHE_NULL_AREA;
        // Directions 0 to 3 are -x, +z, +x and -z. The bit positions in cons depend on this order.
        const int dx[4] = {-1, 0, 1, 0}, dz[4] = {0, 1, 0, -1};
        for (int z = 0; z < kSize; z++)
            for (int x = 0; x < kSize; x++) {
                // The low four bits of cons are links to neighbour cells and the high four are
                // portals out of the tile. Corner cell (0, 0) gets portals for directions 0 and 3
                // (16 + 128) and links for 1 and 2 (2 + 4), so 150.
                const int i = x + z * kSize;
                if (areas[i] == DT_TILECACHE_NULL_AREA) continue;
                for (int dir = 0; dir < 4; dir++) {
                    const int nx = x + dx[dir], nz = z + dz[dir];
                    if (nx < 0 || nz < 0 || nx >= kSize || nz >= kSize) {
                        cons[i] |= static_cast<unsigned char>(1 << (dir + 4));  // a portal
                        continue;
                    }
                    const int n = nx + nz * kSize;
                    // The raised step links to the ground because |13 - 10| = 3 is within kClimb.
                    if (areas[n] != DT_TILECACHE_NULL_AREA && std::abs(heights[n] - heights[i]) <= kClimb)
                        cons[i] |= static_cast<unsigned char>(1 << dir);
                }
            }
    }
    dtTileCacheLayerHeader header{};
    std::vector<unsigned char> heights, areas, cons;
};

// The floor with `cuts` round holes and `boxes` turned boxes marked as the mesh marks them.
struct CutLayer {
    // Copies the floor's arrays, so the cuts of one seed never show up in the next.
    CutLayer(const Floor& floor, unsigned seed, int cuts, int boxes)
        : header(floor.header),
          heights(floor.heights),
          areas(floor.areas),
          cons(floor.cons),
          regs(kSize * kSize) {
        // The layer holds bare pointers into this object's own vectors, so those must not be
        // resized while the layer is in use.
        layer.header = &header;
        layer.heights = heights.data();
        layer.areas = areas.data();
        layer.cons = cons.data();
        layer.regs = regs.data();
        std::mt19937 random(seed);
        // The tile runs from 0 to 16 units; centres may fall up to 1 unit outside, so some cuts
        // cross the border.
        std::uniform_real_distribution<float> across(-1.0f, kSize * kCell + 1.0f), radius(0.6f, 1.4f),
            angle(0.0f, 6.28f);
        const float origin[3] = {0, 0, 0};
        for (int i = 0; i < cuts; i++) {
            const float position[3] = {across(random), 0.0f, across(random)};
            // Area 0 marks cells as not walkable. From y 0 with height 4 the cylinder covers
            // height cells 0 to 20, which takes in both 10 and 13.
            dtMarkCylinderArea(layer, origin, kCell, kCellHeight, position, radius(random), 4.0f, 0);
        }
        for (int i = 0; i < boxes; i++) {
            const float center[3] = {across(random), 1.0f, across(random)};
            const float half[3] = {radius(random), 2.0f, radius(random) * 0.5f};
            const float yaw = angle(random);
            // The half-angle form dtMarkBoxArea expects, equal to half of sin(-yaw) and half of
            // cos(yaw). A yaw of 0 gives {0, 0.5}.
            const float rotation[2] = {std::cos(0.5f * yaw) * std::sin(-0.5f * yaw),
                                       std::cos(0.5f * yaw) * std::cos(0.5f * yaw) - 0.5f};
            dtMarkBoxArea(layer, origin, kCell, kCellHeight, center, half, rotation, 0);
        }
    }
    dtTileCacheLayerHeader header;
    std::vector<unsigned char> heights, areas, cons, regs;
    dtTileCacheLayer layer{};
};

TEST(TilePolyMeshTest, GivesTheTileCacheBuildersMeshForTheSameContours) {
    const Floor floor;
    HeapAlloc alloc;
    TilePolyMeshBuilder builder;  // kept from case to case, as the mesh keeps it from tile to tile
    TilePolyMesh mesh;
    int built = 0;
    for (unsigned seed = 1; seed <= 60; seed++) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Gives 0 to 57 holes and 0 to 3 boxes. Seed 19 has 57 and 3, while seeds 20, 40 and 60
        // leave the floor uncut.
        CutLayer cut(floor, seed, static_cast<int>(seed % 20) * 3, static_cast<int>(seed % 4));
        if (dtStatusFailed(dtBuildTileCacheRegions(&alloc, cut.layer, kClimb))) continue;  // too many regions
        dtTileCacheContourSet* contours = dtAllocTileCacheContourSet(&alloc);
        ASSERT_TRUE(dtStatusSucceed(dtBuildTileCacheContours(&alloc, cut.layer, kClimb, 1.3f, *contours)));
        dtTileCachePolyMesh* expected = dtAllocTileCachePolyMesh(&alloc);
        const dtStatus libraryStatus = dtBuildTileCachePolyMesh(&alloc, *contours, *expected);
        const dtStatus status = builder.Build(*contours, mesh);
        // Both builders must agree on failure too; the meshes are compared only when both succeed.
        ASSERT_EQ(dtStatusSucceed(status), dtStatusSucceed(libraryStatus));
        if (dtStatusSucceed(status)) {
            built++;
            // The counts are asserted first because the comparisons below use them as lengths into
            // both meshes' arrays.
            ASSERT_EQ(mesh.vertCount, expected->nverts);
            ASSERT_EQ(mesh.polyCount, expected->npolys);
            EXPECT_EQ(
                std::vector<unsigned short>(mesh.verts.begin(), mesh.verts.begin() + mesh.vertCount * 3),
                std::vector<unsigned short>(expected->verts, expected->verts + expected->nverts * 3));
            // Each polygon takes two runs of kVertsPerPoly shorts, vertex indices and then
            // neighbours. Only the used front of the arrays is compared, as the mesh object is
            // reused between seeds.
            const int polyShorts = mesh.polyCount * TilePolyMesh::kVertsPerPoly * 2;
            EXPECT_EQ(std::vector<unsigned short>(mesh.polys.begin(), mesh.polys.begin() + polyShorts),
                      std::vector<unsigned short>(expected->polys, expected->polys + polyShorts));
            EXPECT_EQ(std::vector<unsigned char>(mesh.areas.begin(), mesh.areas.begin() + mesh.polyCount),
                      std::vector<unsigned char>(expected->areas, expected->areas + expected->npolys));
        }
        dtFreeTileCachePolyMesh(&alloc, expected);
        dtFreeTileCacheContourSet(&alloc, contours);
    }
    EXPECT_GT(built, 40);  // the cuts leave most floors buildable, so the comparison is not vacuous
}

}  // namespace
