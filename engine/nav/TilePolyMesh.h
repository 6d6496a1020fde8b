#pragma once

// The polygons of one cut tile, built from its contours. Internal to the nav module.

#include <cstdint>
#include <vector>

#include <DetourStatus.h>

struct dtTileCacheContourSet;

namespace engine::detail {

// Laid out as the tile cache's own polygon mesh: verts 3 per vertex (cells), polys 2 * kVertsPerPoly
// per polygon (its vertices, then its neighbours), areas and flags one per polygon.
struct TilePolyMesh {
    static constexpr int kVertsPerPoly = 6;
    std::vector<unsigned short> verts;
    std::vector<unsigned short> polys;
    std::vector<unsigned char> areas;
    std::vector<unsigned short> flags;
    int vertCount = 0;
    int polyCount = 0;
};

// Gives the same mesh as dtBuildTileCachePolyMesh for the same contours. That one finds each merge of
// triangles into polygons by measuring every pair of a contour again, cubic in the contour's size and
// most of a cut tile's rebuild when many fighters stand on it; here a pair is measured again only when
// one of its polygons changed. Its buffers are kept from one tile to the next.
class TilePolyMeshBuilder {
public:
    struct Edge {
        unsigned short vert[2];
        unsigned short polyEdge[2];
        unsigned short poly[2];
    };

    // Reused by the polygon merges: the value of each pair and each polygon's vertex mask.
    struct MergeScratch {
        std::vector<int> values;
        std::vector<std::uint64_t> masks;
    };

    dtStatus Build(const dtTileCacheContourSet& contours, TilePolyMesh& mesh);

private:
    std::vector<unsigned char> removable;
    std::vector<unsigned short> nextVert;
    std::vector<unsigned short> indices;
    std::vector<unsigned short> triangles;
    std::vector<unsigned short> contourPolys;
    MergeScratch merge;
    std::vector<unsigned short> edgeLists;
    std::vector<Edge> edges;
};

}  // namespace engine::detail
