#pragma once

// One baked navigation mesh with its tile cache, in its own space. Internal to the nav module.

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "BakeCache.h"
#include "BakeInput.h"
#include "engine/NavMesh.h"
#include "engine/SameBits.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtTileCache;

namespace engine {
class Transform;
}

namespace engine::detail {

// A shape cut out of a mesh, in the mesh's own space.
struct ObstacleShape {
    bool box = false;
    glm::vec3 position{0.0f};     // cylinder: centre of the bottom; box: centre
    float radius = 0.0f;          // cylinder
    float height = 0.0f;          // cylinder
    glm::vec3 halfExtents{0.0f};  // box
    float yaw = 0.0f;             // box, radians about +Y
};

enum class SubmitResult { Accepted, Later, Failed };

class BakedNavMesh {
public:
    // Null (after logging why) when the settings are out of range or nothing walkable was found.
    static std::unique_ptr<BakedNavMesh> Build(BakeInput input, const NavMeshBuildSettings& settings);
    // The same without joining the nav system: safe on a worker thread. Register() on the main
    // thread makes it a mesh that queries and obstacles see.
    static std::unique_ptr<BakedNavMesh> BuildDetached(BakeInput input, const NavMeshBuildSettings& settings);
    // The same mesh set up again from the tiles of an earlier bake of the same input, without baking.
    static std::unique_ptr<BakedNavMesh> Restore(BakeInput input, const NavMeshBuildSettings& settings,
                                                 const BakedTiles& tiles);
    // The tiles as bytes, for Restore; taken before any cut, while they are as baked.
    std::shared_ptr<const BakedTiles> Tiles() const;
    void Register();
    // The checks Build makes before any work, logged the same way: settings in range, something walkable.
    static bool CanBake(const BakeInput& input, const NavMeshBuildSettings& settings);
    ~BakedNavMesh();
    BakedNavMesh(const BakedNavMesh&) = delete;
    BakedNavMesh& operator=(const BakedNavMesh&) = delete;

    std::uint64_t Id() const { return id; }
    const NavMeshBuildSettings& Settings() const { return settings; }
    const BakeInput& Input() const { return input; }
    bool Matches(const BakeInput& other, const NavMeshBuildSettings& otherSettings) const {
        return settings == otherSettings && input == other;
    }

    // Where the mesh sits: its owner's transform, or the world when there is none.
    const Transform* owner = nullptr;
    // Seen by queries and cut by obstacles.
    bool active = false;

    glm::vec3 ToLocal(const glm::vec3& world) const;
    glm::vec3 ToWorld(const glm::vec3& local) const;
    float Yaw() const;  // radians about +Y of the owner
    bool Contains(const glm::vec3& world, float margin) const;

    // Queries take and give world points.
    bool Nearest(const glm::vec3& world, float maxDistance, glm::vec3& nearest, float& distance);
    // `corridor` holds the polygons of the last complete path found on this mesh for the same walker
    // (or nothing): when both ends still stand on it and its tiles were not rebuilt since, the corners
    // are redrawn along it without a search. It is left holding this path's polygons when complete.
    // With `kept`, an answer kept there is given again when it is what the work would give, and the
    // answer is kept there.
    NavMeshPathStatus FindPath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners,
                               std::vector<std::uint32_t>& corridor, KeptPathAnswers* kept = nullptr);

    // Obstacle requests are gathered into batches of at most 64 requests and 64 tiles; a flood of
    // them goes in over several batches, so no single pass of rebuilds grows without bound.
    bool Overlaps(const ObstacleShape& shape) const;
    SubmitResult AddObstacle(const ObstacleShape& shape, std::uint32_t& ref);
    SubmitResult RemoveObstacle(std::uint32_t ref);
    bool HasWork() const { return batchRequests > 0 || building; }
    // Rebuilds touched tiles, one per unit of `tileBudget`; true when the batch is done.
    bool Update(int& tileBudget);

    // Obstacles that went away while their removal did not fit a batch yet.
    std::vector<std::uint32_t> pendingRemovals;
    // Set when some obstacle waits for its first cut here.
    bool pendingAdds = false;

private:
    BakedNavMesh();
    // The query, the bounds and what the mesh keeps, once its tiles are in.
    bool FinishSetup(BakeInput bakedInput, const NavMeshBuildSettings& bakedSettings, const float* bmin,
                     const float* bmax);
    bool NearestLocal(const glm::vec3& local, float maxDistance, glm::vec3& nearest) const;
    bool SnapToPoly(const glm::vec3& local, unsigned int& ref, float* point) const;
    // SnapToPoly, answered from keptSnaps when it was asked the same on this mesh as it stands.
    bool SnapKept(const glm::vec3& local, unsigned int& ref, float* point);
    // True when no polygon of the list was rebuilt or removed since it was found.
    bool StillBuilt(const std::vector<std::uint32_t>& polys) const;
    bool StandsOn(unsigned int ref, const glm::vec3& local, float* point) const;
    int ReuseCorridor(const glm::vec3& localFrom, const glm::vec3& localTo,
                      const std::vector<std::uint32_t>& corridor, float* start, float* end) const;
    bool FitsBatch(const unsigned int* tiles, int count) const;
    void AddToBatch(const unsigned int* tiles, int count);
    void RebuildTile(unsigned int tileRef);
    // The answer in world corners, the status it stands for.
    NavMeshPathStatus GiveKept(const KeptPathAnswer& answer, std::vector<glm::vec3>& corners,
                               std::vector<std::uint32_t>& corridor) const;

    struct Helpers;
    std::uint64_t id = 0;
    // Counts the rebuilds of tiles of the detour mesh: a search is only repeated on an unchanged mesh.
    std::uint64_t version = 0;
    // Recent answers of a query, by the bits of what was asked (many walkers ask about the same
    // standing target); all of them go stale when a tile is rebuilt.
    template <class Answer>
    struct KeptQueries {
        struct Entry {
            bool used = false;
            std::uint64_t version = 0;
            std::uint32_t key[4] = {};
            Answer answer{};
        };
        std::array<Entry, 256> entries{};
        // The entry kept for the key; with `fresh` set it holds nothing for it yet and is taken.
        Entry& Find(const std::uint32_t (&key)[4], std::uint64_t meshVersion, bool& fresh) {
            Entry& entry = entries[(key[0] * 73856093u ^ key[1] * 19349663u ^ key[2] * 83492791u ^ key[3]) %
                                   entries.size()];
            fresh = !entry.used || entry.version != meshVersion || !SameBits(entry.key, key);
            if (fresh) {
                entry.used = true;
                entry.version = meshVersion;
                std::memcpy(entry.key, key, sizeof key);
            }
            return entry;
        }
    };
    struct NearestAnswer {
        bool found = false;
        glm::vec3 point{0.0f};
    };
    struct SnapAnswer {
        bool found = false;
        unsigned int ref = 0;
        float point[3] = {};
    };
    KeptQueries<NearestAnswer> keptNearest;
    KeptQueries<SnapAnswer> keptSnaps;
    bool registered = false;
    NavMeshBuildSettings settings;
    BakeInput input;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
    std::unique_ptr<Helpers> helpers;
    dtTileCache* tileCache = nullptr;
    dtNavMesh* navMesh = nullptr;
    dtNavMeshQuery* query = nullptr;

    // The cuts are kept here, not in the tile cache, which only stores each tile's floor: a tile is
    // rebuilt from its floor and the cuts that reach it, and no step walks every cut there is.
    struct Cut {
        ObstacleShape shape;
        float rotation[2] = {};  // a box's yaw in the form the area marker takes
        std::vector<unsigned int> tiles;
    };
    std::unordered_map<std::uint32_t, Cut> cuts;
    std::vector<std::vector<std::uint32_t>> tileCuts;  // by tile index
    std::uint32_t nextCutRef = 1;
    // Cuts held, counting those whose removal is in a batch still being built.
    int heldCuts = 0;
    int batchRemovals = 0;

    std::vector<unsigned int> batchTiles;
    std::size_t nextBatchTile = 0;
    int batchRequests = 0;
    bool building = false;
    bool warnedFull = false;
};

}  // namespace engine::detail
