#include "BakedNavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "NavMeshSystem.h"
#include "TilePolyMesh.h"
#include "engine/Debug.h"
#include "engine/Transform.h"

namespace engine::detail {
namespace {

constexpr int kMaxPathPolys = 256;
constexpr int kMaxQueryNodes = 2048;
// Threads a bake shares its tiles over, at most.
constexpr int kBakeThreads = 4;
// Requests and tiles one batch of cuts takes at most.
constexpr int kMaxBatchRequests = 64;
constexpr int kMaxBatchTiles = 64;
// Start and end of a path may lie this far sideways from the mesh, e.g. inside a neighbour's carved hole.
constexpr float kPathSnapDistance = 2.0f;
// The first box those ends are looked for in, half-width: most ends stand on the mesh.
constexpr float kFirstSnapReach = 0.25f;
constexpr unsigned char kWalkableArea = 0;
constexpr unsigned short kWalkableFlag = 1;

std::uint64_t nextMeshId = 1;

// Recast reports through a context; errors go to the game's log, the rest is dropped.
class RecastLog final : public rcContext {
public:
    RecastLog() : rcContext(true) { enableTimer(false); }

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_ERROR)
            Debug::LogError("Navigation bake: " + std::string(message, static_cast<std::size_t>(length)));
    }
};

// Tiles are kept as they are: the package ships no compressor, and memory is cheap next to rebuild time.
struct CopyCompressor final : dtTileCacheCompressor {
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        return Copy(buffer, bufferSize, compressed, maxCompressedSize, compressedSize);
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        return Copy(compressed, compressedSize, buffer, maxBufferSize, bufferSize);
    }
    static dtStatus Copy(const unsigned char* from, int size, unsigned char* to, int capacity, int* written) {
        if (size < 0 || size > capacity) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(to, from, static_cast<std::size_t>(size));
        *written = size;
        return DT_SUCCESS;
    }
};

// Recast leaves polygon flags at 0, and a query filter passes no polygon without a flag. Every tile
// the cache builds passes through here, so it also gets a bounding-volume tree: without one, each
// nearest-polygon look-up scans every polygon of the tiles it touches.
struct TileBuildHook final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* areas, unsigned short* flags) override {
        for (int i = 0; i < params->polyCount; i++) {
            areas[i] = kWalkableArea;
            flags[i] = kWalkableFlag;
        }
        params->buildBvTree = true;
    }
};

// A tile rebuild allocates and frees many small blocks; bumping through one buffer, reset per tile,
// avoids that churn. Blocks past the buffer come from malloc, and the buffer grows for the next tile.
class TileArena final : public dtTileCacheAlloc {
public:
    void reset() override {
        for (void* block : overflow) std::free(block);
        if (!overflow.empty()) buffer.resize(buffer.size() * 2);
        overflow.clear();
        top = 0;
    }
    void* alloc(const size_t size) override {
        std::size_t aligned = (size + 15) & ~std::size_t{15};
        if (top + aligned <= buffer.size()) {
            void* block = buffer.data() + top;
            top += aligned;
            return block;
        }
        void* block = std::malloc(size);
        if (block) overflow.push_back(block);
        return block;
    }
    void free(void* /*block*/) override {}
    ~TileArena() override { reset(); }

private:
    std::vector<unsigned char> buffer = std::vector<unsigned char>(256 * 1024);
    std::vector<void*> overflow;
    std::size_t top = 0;
};

template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* object) const { Free(object); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactPtr =
    std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using LayerSetPtr =
    std::unique_ptr<rcHeightfieldLayerSet, Freer<rcHeightfieldLayerSet, rcFreeHeightfieldLayerSet>>;

struct DtFree {
    void operator()(unsigned char* data) const { dtFree(data); }
};

int NextPowerOfTwo(int value) {
    int result = 1;
    while (result < value) result <<= 1;
    return result;
}

int Log2(int powerOfTwo) {
    int bits = 0;
    while ((1 << bits) < powerOfTwo) bits++;
    return bits;
}

bool ValidSettings(const NavMeshBuildSettings& s, std::string& problem) {
    auto finite = [](float v) { return std::isfinite(v); };
    if (!finite(s.agentRadius) || s.agentRadius <= 0)
        problem = "agentRadius must be > 0";
    else if (!finite(s.agentHeight) || s.agentHeight <= 0)
        problem = "agentHeight must be > 0";
    else if (!finite(s.agentClimb) || s.agentClimb < 0)
        problem = "agentClimb must be >= 0";
    else if (!finite(s.maxSlope) || s.maxSlope < 0 || s.maxSlope > 90)
        problem = "maxSlope must be 0..90";
    else if (!finite(s.cellSize) || s.cellSize <= 0)
        problem = "cellSize must be > 0";
    else if (!finite(s.cellHeight) || s.cellHeight <= 0)
        problem = "cellHeight must be > 0";
    else if (s.tileSize < 16 || s.tileSize > 255)
        problem = "tileSize must be 16..255 cells";
    else if (s.maxObstacles < 1 || s.maxObstacles > 65535)
        problem = "maxObstacles must be 1..65535";
    return problem.empty();
}

// Same bounds as the tile cache computes for an obstacle, so batches count the tiles it will touch.
void ShapeBounds(const ObstacleShape& shape, float* bmin, float* bmax) {
    if (shape.box) {
        float reach = 1.41f * std::max(shape.halfExtents.x, shape.halfExtents.z);
        bmin[0] = shape.position.x - reach;
        bmin[1] = shape.position.y - shape.halfExtents.y;
        bmin[2] = shape.position.z - reach;
        bmax[0] = shape.position.x + reach;
        bmax[1] = shape.position.y + shape.halfExtents.y;
        bmax[2] = shape.position.z + reach;
    } else {
        bmin[0] = shape.position.x - shape.radius;
        bmin[1] = shape.position.y;
        bmin[2] = shape.position.z - shape.radius;
        bmax[0] = shape.position.x + shape.radius;
        bmax[1] = shape.position.y + shape.height;
        bmax[2] = shape.position.z + shape.radius;
    }
}

// The grid a bake works on: the bounds, the tiles over them and the agent measured in cells.
struct BakeGrid {
    float bmin[3] = {};
    float bmax[3] = {};
    float cs = 0, ch = 0;
    int tileSize = 0, tilesX = 0, tilesZ = 0;
    int heightCells = 0, climbCells = 0, radiusCells = 0, border = 0;
};

bool PlanGrid(const BakeInput& input, const NavMeshBuildSettings& s, BakeGrid& grid) {
    const int vertexCount = static_cast<int>(input.vertices.size() / 3);
    rcCalcBounds(input.vertices.data(), vertexCount, grid.bmin, grid.bmax);
    // Headroom above the highest floor, and a cell below the lowest, so flat input still has a height range.
    grid.bmin[1] -= s.cellHeight;
    grid.bmax[1] += s.agentHeight;

    grid.cs = s.cellSize;
    grid.ch = s.cellHeight;
    grid.tileSize = s.tileSize;
    int gridWidth = 0, gridHeight = 0;
    rcCalcGridSize(grid.bmin, grid.bmax, grid.cs, &gridWidth, &gridHeight);
    grid.tilesX = (gridWidth + grid.tileSize - 1) / grid.tileSize;
    grid.tilesZ = (gridHeight + grid.tileSize - 1) / grid.tileSize;
    if (static_cast<long long>(grid.tilesX) * grid.tilesZ > 4096) {
        Debug::LogError("Navigation bake: the area needs " + std::to_string(grid.tilesX) + " x " +
                        std::to_string(grid.tilesZ) + " tiles, more than 4096; raise tileSize or cellSize");
        return false;
    }
    grid.heightCells = static_cast<int>(std::ceil(s.agentHeight / grid.ch));
    grid.climbCells = static_cast<int>(std::floor(s.agentClimb / grid.ch));
    grid.radiusCells = static_cast<int>(std::ceil(s.agentRadius / grid.cs));
    grid.border = grid.radiusCells + 3;
    return true;
}

// Each triangle's xz extent, to hand a tile only the triangles that reach it.
std::vector<float> TriangleBounds(const BakeInput& input) {
    const int triangleCount = static_cast<int>(input.triangles.size() / 3);
    std::vector<float> triangleBounds(static_cast<std::size_t>(triangleCount) * 4);
    for (int t = 0; t < triangleCount; t++) {
        float* bounds = &triangleBounds[static_cast<std::size_t>(t) * 4];
        bounds[0] = bounds[1] = 1e30f;
        bounds[2] = bounds[3] = -1e30f;
        for (int k = 0; k < 3; k++) {
            const float* v = &input.vertices[static_cast<std::size_t>(input.triangles[t * 3 + k]) * 3];
            bounds[0] = std::min(bounds[0], v[0]);
            bounds[1] = std::min(bounds[1], v[2]);
            bounds[2] = std::max(bounds[2], v[0]);
            bounds[3] = std::max(bounds[3], v[2]);
        }
    }
    return triangleBounds;
}

using LayerData = std::unique_ptr<unsigned char, DtFree>;

// One tile's stored layers, or that it failed.
struct TileLayers {
    std::vector<LayerData> data;
    std::vector<int> sizes;
    bool failed = false;
};

// Rasterises the triangles that reach one tile (with its border) and splits the floor into layers.
// An empty layer set (no triangles) is a success; layers is left unallocated then.
bool RasteriseTile(const BakeInput& input, const std::vector<float>& triangleBounds, const BakeGrid& grid,
                   int tx, int tz, RecastLog& log, LayerSetPtr& layers) {
    const int tileSize = grid.tileSize, border = grid.border;
    const float cs = grid.cs;
    const float tileMin[3] = {grid.bmin[0] + static_cast<float>(tx * tileSize - border) * cs, grid.bmin[1],
                              grid.bmin[2] + static_cast<float>(tz * tileSize - border) * cs};
    const float tileMax[3] = {grid.bmin[0] + static_cast<float>((tx + 1) * tileSize + border) * cs,
                              grid.bmax[1],
                              grid.bmin[2] + static_cast<float>((tz + 1) * tileSize + border) * cs};
    const int triangleCount = static_cast<int>(input.triangles.size() / 3);
    std::vector<int> tileTriangles;
    std::vector<unsigned char> tileAreas;
    for (int t = 0; t < triangleCount; t++) {
        const float* bounds = &triangleBounds[static_cast<std::size_t>(t) * 4];
        if (bounds[0] > tileMax[0] || bounds[2] < tileMin[0] || bounds[1] > tileMax[2] ||
            bounds[3] < tileMin[2])
            continue;
        tileTriangles.insert(tileTriangles.end(), &input.triangles[t * 3], &input.triangles[t * 3] + 3);
        tileAreas.push_back(input.areas[static_cast<std::size_t>(t)]);
    }
    if (tileAreas.empty()) return true;

    const int vertexCount = static_cast<int>(input.vertices.size() / 3);
    const int cells = tileSize + border * 2;
    HeightfieldPtr solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&log, *solid, cells, cells, tileMin, tileMax, cs, grid.ch))
        return false;
    if (!rcRasterizeTriangles(&log, input.vertices.data(), vertexCount, tileTriangles.data(),
                              tileAreas.data(), static_cast<int>(tileAreas.size()), *solid, grid.climbCells))
        return false;
    rcFilterLowHangingWalkableObstacles(&log, grid.climbCells, *solid);
    rcFilterLedgeSpans(&log, grid.heightCells, grid.climbCells, *solid);
    rcFilterWalkableLowHeightSpans(&log, grid.heightCells, *solid);
    CompactPtr compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&log, grid.heightCells, grid.climbCells, *solid, *compact))
        return false;
    solid.reset();
    if (!rcErodeWalkableArea(&log, grid.radiusCells, *compact)) return false;
    layers.reset(rcAllocHeightfieldLayerSet());
    return layers && rcBuildHeightfieldLayers(&log, *compact, border, grid.heightCells, *layers);
}

// Packs a tile's layers in the form the tile cache stores.
bool StoreTileLayers(const rcHeightfieldLayerSet& layers, int tx, int tz, dtTileCacheCompressor& compressor,
                     TileLayers& out) {
    for (int i = 0; i < layers.nlayers; i++) {
        const rcHeightfieldLayer& layer = layers.layers[i];
        dtTileCacheLayerHeader header;
        std::memset(&header, 0, sizeof header);
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = tz;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        // The layer is one tile wide, and tileSize <= 255 keeps these in a byte.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int size = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons,
                                                 &data, &size))) {
            Debug::LogError("Navigation bake: a tile layer could not be stored");
            return false;
        }
        out.data.emplace_back(data);
        out.sizes.push_back(size);
    }
    return true;
}

bool BuildTile(const BakeInput& input, const std::vector<float>& triangleBounds, const BakeGrid& grid, int tx,
               int tz, dtTileCacheCompressor& compressor, RecastLog& log, TileLayers& out) {
    LayerSetPtr layers;
    if (!RasteriseTile(input, triangleBounds, grid, tx, tz, log, layers)) return false;
    return !layers || StoreTileLayers(*layers, tx, tz, compressor, out);
}

// Tiles are rasterised apart from each other, so they are shared out over a few threads; their
// layers are joined in tile order afterwards, so the mesh is the same whatever the threads do.
std::vector<TileLayers> BuildAllTiles(const BakeInput& input, const BakeGrid& grid,
                                      dtTileCacheCompressor& compressor) {
    const std::vector<float> triangleBounds = TriangleBounds(input);
    std::vector<TileLayers> tiles(static_cast<std::size_t>(grid.tilesX) *
                                  static_cast<std::size_t>(grid.tilesZ));
    std::atomic<int> nextTile{0};
    auto work = [&] {
        RecastLog log;
        for (int index = nextTile++; index < static_cast<int>(tiles.size()); index = nextTile++)
            if (!BuildTile(input, triangleBounds, grid, index % grid.tilesX, index / grid.tilesX, compressor,
                           log, tiles[static_cast<std::size_t>(index)]))
                tiles[static_cast<std::size_t>(index)].failed = true;
    };
    const int threadCount =
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 2, 1, kBakeThreads);
    std::vector<std::thread> workers;
    for (int i = 1; i < std::min(threadCount, static_cast<int>(tiles.size())); i++)
        workers.emplace_back(work);
    work();
    for (std::thread& thread : workers) thread.join();
    return tiles;
}

// All tiles' layers in tile order; false when a tile failed or no floor was found.
bool JoinTileLayers(std::vector<TileLayers>& tiles, std::vector<LayerData>& layerData,
                    std::vector<int>& layerSizes) {
    for (TileLayers& tile : tiles) {
        if (tile.failed) return false;
        for (std::size_t i = 0; i < tile.data.size(); i++) {
            layerData.push_back(std::move(tile.data[i]));
            layerSizes.push_back(tile.sizes[i]);
        }
    }
    if (layerData.empty()) {
        Debug::LogWarning("Navigation bake found no floor an agent fits on");
        return false;
    }
    return true;
}

// Sets up the tile cache and hands it the layers; it owns each layer once added.
bool FillTileCache(dtTileCache*& tileCache, const BakeGrid& grid, const NavMeshBuildSettings& s, int maxTiles,
                   dtTileCacheAlloc& arena, dtTileCacheCompressor& compressor,
                   dtTileCacheMeshProcess& meshProcess, std::vector<LayerData>& layerData,
                   const std::vector<int>& layerSizes) {
    dtTileCacheParams cacheParams;
    std::memset(&cacheParams, 0, sizeof cacheParams);
    dtVcopy(cacheParams.orig, grid.bmin);
    cacheParams.cs = grid.cs;
    cacheParams.ch = grid.ch;
    cacheParams.width = grid.tileSize;
    cacheParams.height = grid.tileSize;
    cacheParams.walkableHeight = s.agentHeight;
    cacheParams.walkableRadius = s.agentRadius;
    cacheParams.walkableClimb = s.agentClimb;
    cacheParams.maxSimplificationError = 1.3f;
    cacheParams.maxTiles = maxTiles;
    cacheParams.maxObstacles = 1;  // the mesh keeps its cuts itself
    tileCache = dtAllocTileCache();
    if (!tileCache || dtStatusFailed(tileCache->init(&cacheParams, &arena, &compressor, &meshProcess))) {
        Debug::LogError("Navigation bake: the tile cache could not be set up");
        return false;
    }
    for (std::size_t i = 0; i < layerData.size(); i++) {
        if (dtStatusFailed(tileCache->addTile(layerData[i].get(), layerSizes[i], DT_COMPRESSEDTILE_FREE_DATA,
                                              nullptr))) {
            Debug::LogError("Navigation bake: a tile could not be added");
            return false;
        }
        layerData[i].release();  // the cache owns it now
    }
    return true;
}

// Sets up an empty navigation mesh over the grid.
bool InitNavMesh(dtNavMesh*& navMesh, const BakeGrid& grid, int maxTiles, int polyBits) {
    dtNavMeshParams meshParams;
    std::memset(&meshParams, 0, sizeof meshParams);
    dtVcopy(meshParams.orig, grid.bmin);
    meshParams.tileWidth = static_cast<float>(grid.tileSize) * grid.cs;
    meshParams.tileHeight = static_cast<float>(grid.tileSize) * grid.cs;
    meshParams.maxTiles = maxTiles;
    meshParams.maxPolys = 1 << polyBits;
    navMesh = dtAllocNavMesh();
    if (!navMesh || dtStatusFailed(navMesh->init(&meshParams))) {
        Debug::LogError("Navigation bake: the navigation mesh could not be set up");
        return false;
    }
    return true;
}

// Sets up the navigation mesh and builds every tile of it from the cache.
bool BuildNavMeshTiles(dtNavMesh*& navMesh, dtTileCache& tileCache, const BakeGrid& grid, int maxTiles,
                       int polyBits) {
    if (!InitNavMesh(navMesh, grid, maxTiles, polyBits)) return false;
    for (int tz = 0; tz < grid.tilesZ; tz++)
        for (int tx = 0; tx < grid.tilesX; tx++)
            if (dtStatusFailed(tileCache.buildNavMeshTilesAt(tx, tz, navMesh))) {
                Debug::LogError("Navigation bake: a tile could not be built");
                return false;
            }
    return true;
}

// Tile and polygon counts for a mesh of this many stored floors; false (logged) when they do not fit.
bool TileBits(int layerCount, int& maxTiles, int& polyBits) {
    maxTiles = NextPowerOfTwo(layerCount);
    // Polygon references are 32 bits and Detour wants at least 10 of them for the salt.
    polyBits = std::min(16, 22 - Log2(maxTiles));
    if (polyBits < 8) {
        Debug::LogError("Navigation bake: too many tiles (" + std::to_string(layerCount) + ")");
        return false;
    }
    return true;
}

// A copy Detour may own and free.
LayerData CopyForDetour(const std::vector<unsigned char>& bytes) {
    LayerData data(static_cast<unsigned char*>(dtAlloc(bytes.size(), DT_ALLOC_PERM)));
    if (data) std::memcpy(data.get(), bytes.data(), bytes.size());
    return data;
}

}  // namespace

struct BakedNavMesh::Helpers {
    CopyCompressor compressor;
    TileBuildHook meshProcess;
    TileArena arena;
    TilePolyMeshBuilder polyBuilder;
    TilePolyMesh polyMesh;
    dtQueryFilter filter;
    dtPolyRef polys[kMaxPathPolys];
    float straight[kMaxPathPolys * 3];
};

BakedNavMesh::BakedNavMesh() : helpers(std::make_unique<Helpers>()) {}

void BakedNavMesh::Register() {
    if (registered) return;
    id = nextMeshId++;
    registered = true;
    NavMeshSystem::Instance().AddMesh(this);
}

BakedNavMesh::~BakedNavMesh() {
    if (registered) NavMeshSystem::Instance().RemoveMesh(this);
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(navMesh);
    dtFreeTileCache(tileCache);
}

bool BakedNavMesh::CanBake(const BakeInput& input, const NavMeshBuildSettings& s) {
    std::string problem;
    if (!ValidSettings(s, problem)) {
        Debug::LogError("Navigation bake: " + problem);
        return false;
    }
    if (std::none_of(input.areas.begin(), input.areas.end(),
                     [](unsigned char a) { return a != RC_NULL_AREA; })) {
        Debug::LogWarning("Navigation bake found nothing walkable");
        return false;
    }
    return true;
}

std::unique_ptr<BakedNavMesh> BakedNavMesh::Build(BakeInput input, const NavMeshBuildSettings& settings) {
    std::unique_ptr<BakedNavMesh> mesh = BuildDetached(std::move(input), settings);
    if (mesh) mesh->Register();
    return mesh;
}

std::unique_ptr<BakedNavMesh> BakedNavMesh::BuildDetached(BakeInput input, const NavMeshBuildSettings& s) {
    if (!CanBake(input, s)) return nullptr;
    BakeGrid grid;
    if (!PlanGrid(input, s, grid)) return nullptr;

    std::unique_ptr<BakedNavMesh> mesh(new BakedNavMesh());
    std::vector<TileLayers> tiles = BuildAllTiles(input, grid, mesh->helpers->compressor);
    std::vector<LayerData> layerData;
    std::vector<int> layerSizes;
    if (!JoinTileLayers(tiles, layerData, layerSizes)) return nullptr;

    int maxTiles = 0, polyBits = 0;
    if (!TileBits(static_cast<int>(layerData.size()), maxTiles, polyBits)) return nullptr;
    Helpers& parts = *mesh->helpers;
    if (!FillTileCache(mesh->tileCache, grid, s, maxTiles, parts.arena, parts.compressor, parts.meshProcess,
                       layerData, layerSizes))
        return nullptr;
    if (!BuildNavMeshTiles(mesh->navMesh, *mesh->tileCache, grid, maxTiles, polyBits)) return nullptr;
    if (!mesh->FinishSetup(std::move(input), s, grid.bmin, grid.bmax)) return nullptr;
    return mesh;
}

std::unique_ptr<BakedNavMesh> BakedNavMesh::Restore(BakeInput input, const NavMeshBuildSettings& s,
                                                    const BakedTiles& baked) {
    std::string problem;
    BakeGrid grid;
    if (!ValidSettings(s, problem) || !PlanGrid(input, s, grid)) return nullptr;
    int maxTiles = 0, polyBits = 0;
    if (!TileBits(static_cast<int>(baked.layers.size()), maxTiles, polyBits)) return nullptr;

    std::unique_ptr<BakedNavMesh> mesh(new BakedNavMesh());
    std::vector<LayerData> layerData;
    std::vector<int> layerSizes;
    for (const auto& layer : baked.layers) {
        layerData.emplace_back(CopyForDetour(layer));
        if (!layerData.back()) return nullptr;
        layerSizes.push_back(static_cast<int>(layer.size()));
    }
    Helpers& parts = *mesh->helpers;
    if (!FillTileCache(mesh->tileCache, grid, s, maxTiles, parts.arena, parts.compressor, parts.meshProcess,
                       layerData, layerSizes))
        return nullptr;
    if (!InitNavMesh(mesh->navMesh, grid, maxTiles, polyBits)) return nullptr;
    // Each tile goes back under its old reference, in the old order, so polygon references and links
    // come out as the bake made them.
    for (const BakedTiles::NavTile& tile : baked.navTiles) {
        LayerData data = CopyForDetour(tile.data);
        if (!data || dtStatusFailed(mesh->navMesh->addTile(data.get(), static_cast<int>(tile.data.size()),
                                                           DT_TILE_FREE_DATA,
                                                           static_cast<dtTileRef>(tile.ref), nullptr))) {
            Debug::LogError("Navigation bake: a kept tile could not be set up again");
            return nullptr;
        }
        data.release();  // the mesh owns it now
    }
    if (!mesh->FinishSetup(std::move(input), s, grid.bmin, grid.bmax)) return nullptr;
    return mesh;
}

std::shared_ptr<const BakedTiles> BakedNavMesh::Tiles() const {
    auto baked = std::make_shared<BakedTiles>();
    for (int i = 0; i < tileCache->getTileCount(); i++) {
        const dtCompressedTile* tile = tileCache->getTile(i);
        if (tile->header && tile->data) baked->layers.emplace_back(tile->data, tile->data + tile->dataSize);
    }
    const dtNavMesh& mesh = *navMesh;
    for (int i = 0; i < mesh.getMaxTiles(); i++) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (!tile->header || !tile->data) continue;
        baked->navTiles.push_back({mesh.getTileRef(tile), {tile->data, tile->data + tile->dataSize}});
    }
    return baked;
}

bool BakedNavMesh::FinishSetup(BakeInput bakedInput, const NavMeshBuildSettings& bakedSettings,
                               const float* bmin, const float* bmax) {
    query = dtAllocNavMeshQuery();
    if (!query || dtStatusFailed(query->init(navMesh, kMaxQueryNodes))) {
        Debug::LogError("Navigation bake: the path query could not be set up");
        return false;
    }
    settings = bakedSettings;
    boundsMin = glm::make_vec3(bmin);
    boundsMax = glm::make_vec3(bmax);
    input = std::move(bakedInput);
    tileCuts.resize(static_cast<std::size_t>(tileCache->getTileCount()));
    return true;
}

glm::vec3 BakedNavMesh::ToLocal(const glm::vec3& world) const {
    return owner ? owner->InverseTransformPoint(world) : world;
}

glm::vec3 BakedNavMesh::ToWorld(const glm::vec3& local) const {
    return owner ? owner->TransformPoint(local) : local;
}

float BakedNavMesh::Yaw() const {
    if (!owner) return 0.0f;
    glm::vec3 forward = owner->Forward();
    return std::atan2(forward.x, forward.z);
}

bool BakedNavMesh::Contains(const glm::vec3& world, float margin) const {
    glm::vec3 local = ToLocal(world);
    return glm::all(glm::greaterThanEqual(local, boundsMin - margin)) &&
           glm::all(glm::lessThanEqual(local, boundsMax + margin));
}

bool BakedNavMesh::Nearest(const glm::vec3& world, float maxDistance, glm::vec3& nearest, float& distance) {
    const glm::vec3 local = ToLocal(world);
    std::uint32_t key[4];
    std::memcpy(key, &local, sizeof local);
    std::memcpy(&key[3], &maxDistance, sizeof maxDistance);
    bool fresh = false;
    NearestAnswer& kept = keptNearest.Find(key, version, fresh).answer;
    if (fresh) kept.found = NearestLocal(local, maxDistance, kept.point);
    if (!kept.found) return false;
    nearest = ToWorld(kept.point);
    distance = glm::distance(world, nearest);
    return true;
}

bool BakedNavMesh::NearestLocal(const glm::vec3& local, float maxDistance, glm::vec3& nearest) const {
    // Tiles have no polygon tree, so a wide box scans many polygons. Grow the box from small: a point found
    // no farther than the half-size of the box it was found in is the nearest one overall.
    float reach = std::min(maxDistance, 1.0f);
    while (true) {
        const float extents[3] = {reach, reach, reach};
        dtPolyRef ref = 0;
        float point[3];
        if (dtStatusSucceed(
                query->findNearestPoly(glm::value_ptr(local), extents, &helpers->filter, &ref, point)) &&
            ref) {
            float found = glm::distance(local, glm::make_vec3(point));
            if (found <= reach || reach >= maxDistance) {
                if (found > maxDistance) return false;
                nearest = glm::make_vec3(point);
                return true;
            }
        }
        if (reach >= maxDistance) return false;
        reach = std::min(maxDistance, reach * 4.0f);
    }
}

// The polygon Detour's findNearestPoly would pick within kPathSnapDistance sideways and one agent
// height up or down, searched from a small box outwards: crowded ground is cut into many small
// polygons, and testing each of them in the full box is most of a path's cost. Detour ranks a polygon
// the point stands over by its height above it less the climb, any other by the squared distance; a
// polygon outside a box of half-width r is farther than r sideways, so a find ranked under r*r is the
// one the full box would give.
bool BakedNavMesh::SnapToPoly(const glm::vec3& local, unsigned int& ref, float* point) const {
    for (float reach = kFirstSnapReach;; reach = std::min(kPathSnapDistance, reach * 4.0f)) {
        const float extents[3] = {reach, settings.agentHeight, reach};
        dtPolyRef found = 0;
        bool over = false;
        if (dtStatusSucceed(query->findNearestPoly(glm::value_ptr(local), extents, &helpers->filter, &found,
                                                   point, &over)) &&
            found) {
            const glm::vec3 offset = local - glm::make_vec3(point);
            const float above = std::max(0.0f, std::abs(offset.y) - settings.agentClimb);
            const float rank = over ? above * above : glm::dot(offset, offset);
            if (rank < reach * reach || reach >= kPathSnapDistance) {
                ref = found;
                return true;
            }
        }
        if (reach >= kPathSnapDistance) return false;
    }
}

bool BakedNavMesh::SnapKept(const glm::vec3& local, unsigned int& ref, float* point) {
    std::uint32_t key[4] = {};
    std::memcpy(key, &local, sizeof local);
    bool fresh = false;
    SnapAnswer& kept = keptSnaps.Find(key, version, fresh).answer;
    if (fresh) kept.found = SnapToPoly(local, kept.ref, kept.point);
    if (!kept.found) return false;
    ref = kept.ref;
    dtVcopy(point, kept.point);
    return true;
}

// True when the point stands over the polygon within the climb height, where snapping would take it
// as well (at no distance); `point` is the spot on the polygon.
bool BakedNavMesh::StandsOn(unsigned int ref, const glm::vec3& local, float* point) const {
    bool over = false;
    if (dtStatusFailed(query->closestPointOnPoly(ref, glm::value_ptr(local), point, &over)) || !over)
        return false;
    return std::abs(point[1] - local.y) <= settings.agentClimb;
}

// Where along the corridor a path from `localFrom` to `localTo` starts, or -1 when the corridor
// cannot carry it: a polygon of it was rebuilt (a cut came or went there), the start has left its
// first few polygons or the end its last one. A walker that follows its path stays on it.
int BakedNavMesh::ReuseCorridor(const glm::vec3& localFrom, const glm::vec3& localTo,
                                const std::vector<std::uint32_t>& corridor, float* start, float* end) const {
    constexpr int kStartSearch = 4;
    if (corridor.empty() || !StillBuilt(corridor)) return -1;
    if (!StandsOn(corridor.back(), localTo, end)) return -1;
    const int count = static_cast<int>(corridor.size());
    for (int i = 0; i < std::min(count, kStartSearch); i++)
        if (StandsOn(corridor[static_cast<std::size_t>(i)], localFrom, start)) return i;
    return -1;
}

bool BakedNavMesh::StillBuilt(const std::vector<std::uint32_t>& polys) const {
    return std::all_of(polys.begin(), polys.end(),
                       [this](std::uint32_t ref) { return navMesh->isValidPolyRef(ref); });
}

NavMeshPathStatus BakedNavMesh::GiveKept(const KeptPathAnswer& answer, std::vector<glm::vec3>& corners,
                                         std::vector<std::uint32_t>& corridor) const {
    corridor = answer.corridorOut;
    corners.clear();
    for (const glm::vec3& corner : answer.corners) corners.push_back(ToWorld(corner));
    return answer.partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

NavMeshPathStatus BakedNavMesh::FindPath(const glm::vec3& from, const glm::vec3& to,
                                         std::vector<glm::vec3>& corners,
                                         std::vector<std::uint32_t>& corridor, KeptPathAnswers* kept) {
    const glm::vec3 localFrom = ToLocal(from), localTo = ToLocal(to);
    // Bit for bit: the same ends give the same answer, and only then.
    auto sameEnds = [&](const KeptPathAnswer& answer) {
        return answer.mesh == id && SameBits(answer.from, localFrom) && SameBits(answer.to, localTo);
    };
    // A corridor redrawn depends on its ends and its polygons alone.
    if (kept && sameEnds(kept->redrawn) && corridor == kept->redrawn.corridorIn && StillBuilt(corridor))
        return GiveKept(kept->redrawn, corners, corridor);
    KeptPathAnswer* answer = nullptr;
    float start[3], end[3];
    int polyCount = 0;
    bool partial = false;
    if (int first = ReuseCorridor(localFrom, localTo, corridor, start, end); first >= 0) {
        if (kept) {
            answer = &kept->redrawn;
            answer->mesh = 0;  // until this one is whole
            answer->corridorIn = corridor;
        }
        polyCount = static_cast<int>(corridor.size()) - first;
        std::copy(corridor.begin() + first, corridor.end(), helpers->polys);
    } else {
        corridor.clear();
        // A search depends on its ends and the whole mesh.
        if (kept && sameEnds(kept->searched) && kept->searched.meshVersion == version)
            return GiveKept(kept->searched, corners, corridor);
        if (kept) {
            answer = &kept->searched;
            answer->mesh = 0;
        }
        dtPolyRef startRef = 0, endRef = 0;
        if (!SnapKept(localFrom, startRef, start) || !SnapKept(localTo, endRef, end))
            return NavMeshPathStatus::PathInvalid;
        dtStatus status = query->findPath(startRef, endRef, start, end, &helpers->filter, helpers->polys,
                                          &polyCount, kMaxPathPolys);
        if (dtStatusFailed(status) || polyCount == 0) return NavMeshPathStatus::PathInvalid;
        partial = helpers->polys[polyCount - 1] != endRef;
    }
    float target[3];
    dtVcopy(target, end);
    if (partial) {
        // Detour ends a cut-off path at the polygon it entered nearest the goal, which need not be the one
        // reaching nearest to it; walk only as far as the polygon whose closest point is nearest the goal.
        float best = std::numeric_limits<float>::infinity();
        int keep = polyCount;
        for (int i = 0; i < polyCount; i++) {
            float closest[3];
            if (dtStatusFailed(query->closestPointOnPoly(helpers->polys[i], end, closest, nullptr))) continue;
            float distance = dtVdistSqr(closest, end);
            if (distance < best) {
                best = distance;
                keep = i + 1;
                dtVcopy(target, closest);
            }
        }
        polyCount = keep;
    }

    int cornerCount = 0;
    dtStatus status = query->findStraightPath(start, target, helpers->polys, polyCount, helpers->straight,
                                              nullptr, nullptr, &cornerCount, kMaxPathPolys);
    if (dtStatusFailed(status) || cornerCount == 0) {
        corridor.clear();
        return NavMeshPathStatus::PathInvalid;
    }
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) partial = true;
    if (partial)
        corridor.clear();
    else
        corridor.assign(helpers->polys, helpers->polys + polyCount);
    corners.clear();
    for (int i = 0; i < cornerCount; i++)
        corners.push_back(ToWorld(glm::make_vec3(&helpers->straight[i * 3])));
    if (answer) {
        answer->mesh = id;
        answer->meshVersion = version;
        answer->from = localFrom;
        answer->to = localTo;
        answer->corners.clear();
        for (int i = 0; i < cornerCount; i++)
            answer->corners.push_back(glm::make_vec3(&helpers->straight[i * 3]));
        answer->corridorOut = corridor;
        answer->partial = partial;
    }
    return partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

bool BakedNavMesh::Overlaps(const ObstacleShape& shape) const {
    float bmin[3], bmax[3];
    ShapeBounds(shape, bmin, bmax);
    return bmin[0] <= boundsMax.x && bmax[0] >= boundsMin.x && bmin[1] <= boundsMax.y &&
           bmax[1] >= boundsMin.y && bmin[2] <= boundsMax.z && bmax[2] >= boundsMin.z;
}

bool BakedNavMesh::FitsBatch(const unsigned int* tiles, int count) const {
    if (batchRequests >= kMaxBatchRequests) return false;
    int added = 0;
    for (int i = 0; i < count; i++)
        if (std::find(batchTiles.begin(), batchTiles.end(), tiles[i]) == batchTiles.end()) added++;
    return static_cast<int>(batchTiles.size()) + added <= kMaxBatchTiles;
}

void BakedNavMesh::AddToBatch(const unsigned int* tiles, int count) {
    for (int i = 0; i < count; i++)
        if (std::find(batchTiles.begin(), batchTiles.end(), tiles[i]) == batchTiles.end())
            batchTiles.push_back(tiles[i]);
    batchRequests++;
}

SubmitResult BakedNavMesh::AddObstacle(const ObstacleShape& shape, std::uint32_t& ref) {
    if (building) return SubmitResult::Later;
    float bmin[3], bmax[3];
    ShapeBounds(shape, bmin, bmax);
    dtCompressedTileRef touched[DT_MAX_TOUCHED_TILES];
    int touchedCount = 0;
    tileCache->queryTiles(bmin, bmax, touched, &touchedCount, DT_MAX_TOUCHED_TILES);
    if (!FitsBatch(touched, touchedCount)) return SubmitResult::Later;
    if (heldCuts >= settings.maxObstacles) {
        if (!warnedFull) {
            warnedFull = true;
            Debug::LogWarning("Navigation mesh holds " + std::to_string(settings.maxObstacles) +
                              " obstacles already; more wait until some are switched off");
        }
        return SubmitResult::Failed;
    }
    Cut cut;
    cut.shape = shape;
    if (shape.box) {
        // The marker tests cells against the box turned back by the yaw, in this half-angle form.
        const float cosHalf = std::cos(0.5f * shape.yaw);
        const float sinHalf = std::sin(-0.5f * shape.yaw);
        cut.rotation[0] = cosHalf * sinHalf;
        cut.rotation[1] = cosHalf * cosHalf - 0.5f;
    }
    cut.tiles.assign(touched, touched + touchedCount);
    ref = nextCutRef++;
    if (nextCutRef == 0) nextCutRef = 1;
    for (unsigned int tile : cut.tiles) tileCuts[tileCache->decodeTileIdTile(tile)].push_back(ref);
    cuts.emplace(ref, std::move(cut));
    heldCuts++;
    AddToBatch(touched, touchedCount);
    return SubmitResult::Accepted;
}

SubmitResult BakedNavMesh::RemoveObstacle(std::uint32_t ref) {
    if (building) return SubmitResult::Later;
    auto found = cuts.find(ref);
    if (found == cuts.end()) return SubmitResult::Accepted;  // already gone
    const std::vector<unsigned int>& tiles = found->second.tiles;
    if (!FitsBatch(tiles.data(), static_cast<int>(tiles.size()))) return SubmitResult::Later;
    for (unsigned int tile : tiles) std::erase(tileCuts[tileCache->decodeTileIdTile(tile)], ref);
    AddToBatch(tiles.data(), static_cast<int>(tiles.size()));
    cuts.erase(found);
    batchRemovals++;  // its place is held until the tiles are rebuilt without it
    return SubmitResult::Accepted;
}

// The tile built again from its stored floor with the cuts that reach it. A step that fails leaves
// the tile as it was.
void BakedNavMesh::RebuildTile(unsigned int tileRef) {
    version++;
    const dtCompressedTile* tile = tileCache->getTileByRef(tileRef);
    if (!tile || !tile->header) return;
    const dtTileCacheParams& params = *tileCache->getParams();
    dtTileCacheAlloc& alloc = helpers->arena;
    alloc.reset();
    struct Parts {
        dtTileCacheAlloc& alloc;
        dtTileCacheLayer* layer = nullptr;
        dtTileCacheContourSet* contours = nullptr;
        ~Parts() {
            dtFreeTileCacheContourSet(&alloc, contours);
            dtFreeTileCacheLayer(&alloc, layer);
        }
    } parts{alloc};
    if (dtStatusFailed(dtDecompressTileCacheLayer(&alloc, &helpers->compressor, tile->data, tile->dataSize,
                                                  &parts.layer)))
        return;
    dtTileCacheLayer& layer = *parts.layer;
    for (std::uint32_t ref : tileCuts[tileCache->decodeTileIdTile(tileRef)]) {
        const Cut& cut = cuts.at(ref);
        const ObstacleShape& shape = cut.shape;
        if (shape.box)
            dtMarkBoxArea(layer, tile->header->bmin, params.cs, params.ch, glm::value_ptr(shape.position),
                          glm::value_ptr(shape.halfExtents), cut.rotation, 0);
        else
            dtMarkCylinderArea(layer, tile->header->bmin, params.cs, params.ch,
                               glm::value_ptr(shape.position), shape.radius, shape.height, 0);
    }

    const int climbCells = static_cast<int>(params.walkableClimb / params.ch);
    if (dtStatusFailed(dtBuildTileCacheRegions(&alloc, layer, climbCells))) return;
    parts.contours = dtAllocTileCacheContourSet(&alloc);
    if (!parts.contours || dtStatusFailed(dtBuildTileCacheContours(
                               &alloc, layer, climbCells, params.maxSimplificationError, *parts.contours)))
        return;
    TilePolyMesh& mesh = helpers->polyMesh;
    if (dtStatusFailed(helpers->polyBuilder.Build(*parts.contours, mesh))) return;

    const dtTileCacheLayerHeader& header = *tile->header;
    const dtTileRef old = navMesh->getTileRefAt(header.tx, header.ty, header.tlayer);
    if (mesh.polyCount == 0) {
        navMesh->removeTile(old, nullptr, nullptr);  // everything here is cut away
        return;
    }
    dtNavMeshCreateParams create;
    std::memset(&create, 0, sizeof create);
    create.verts = mesh.verts.data();
    create.vertCount = mesh.vertCount;
    create.polys = mesh.polys.data();
    create.polyAreas = mesh.areas.data();
    create.polyFlags = mesh.flags.data();
    create.polyCount = mesh.polyCount;
    create.nvp = DT_VERTS_PER_POLYGON;
    create.walkableHeight = params.walkableHeight;
    create.walkableRadius = params.walkableRadius;
    create.walkableClimb = params.walkableClimb;
    create.tileX = header.tx;
    create.tileY = header.ty;
    create.tileLayer = header.tlayer;
    create.cs = params.cs;
    create.ch = params.ch;
    dtVcopy(create.bmin, header.bmin);
    dtVcopy(create.bmax, header.bmax);
    helpers->meshProcess.process(&create, mesh.areas.data(), mesh.flags.data());
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&create, &data, &dataSize)) return;
    navMesh->removeTile(old, nullptr, nullptr);
    if (data && dtStatusFailed(navMesh->addTile(data, dataSize, DT_TILE_FREE_DATA, 0, nullptr))) dtFree(data);
}

bool BakedNavMesh::Update(int& tileBudget) {
    if (!HasWork()) return true;
    if (tileBudget <= 0) return false;
    if (!building) {
        building = true;
        batchRequests = 0;
        nextBatchTile = 0;
        if (batchTiles.empty()) tileBudget--;  // a batch that reaches no tile still takes its turn
    }
    while (tileBudget > 0 && nextBatchTile < batchTiles.size()) {
        RebuildTile(batchTiles[nextBatchTile++]);
        tileBudget--;
    }
    if (nextBatchTile < batchTiles.size()) return false;
    building = false;
    batchTiles.clear();
    nextBatchTile = 0;
    heldCuts -= batchRemovals;
    batchRemovals = 0;
    return true;
}

}  // namespace engine::detail
