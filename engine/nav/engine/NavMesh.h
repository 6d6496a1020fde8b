#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class GameObject;

// How a bake turns boxes into a walkable mesh. Units are metres unless said otherwise.
struct NavMeshBuildSettings {
    float agentRadius = 0.45f;  ///< Clearance kept from walls and obstacles. [Limit: > 0]
    float agentHeight = 2.0f;   ///< Headroom an agent needs. [Limit: > 0]
    float agentClimb = 0.4f;    ///< Highest step an agent walks up. [Limit: >= 0]
    float maxSlope = 45.0f;     ///< Steepest walkable slope, degrees. [Limit: 0 .. 90]
    float cellSize = 0.25f;     ///< Horizontal voxel size. [Limit: > 0]
    float cellHeight = 0.1f;    ///< Vertical voxel size. [Limit: > 0]
    int tileSize = 64;        ///< Tile edge in cells; the tile cache stores it in a byte. [Limit: 16 .. 255]
    int maxObstacles = 2048;  ///< Obstacles carved at once per baked mesh. [Limit: 1 .. 65535]

    bool operator==(const NavMeshBuildSettings&) const = default;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

namespace detail {
// One answer a mesh gave a path, in the mesh's own space, and what it was drawn from.
struct KeptPathAnswer {
    std::uint64_t mesh = 0;  // 0: nothing kept
    std::uint64_t meshVersion = 0;
    glm::vec3 from{0.0f}, to{0.0f};
    std::vector<std::uint32_t> corridorIn;  // a redrawn answer only
    std::vector<glm::vec3> corners;
    std::vector<std::uint32_t> corridorOut;
    bool partial = false;
};
// A walker whose refresh asks the same as its last one (it is held in a crowd, its target stands
// still) gets that answer back when nothing it was drawn from changed since: a search when the
// mesh was not rebuilt anywhere, a corridor redrawn when its polygons are still the same.
struct KeptPathAnswers {
    KeptPathAnswer searched, redrawn;
};
}  // namespace detail

// When a world bake on a worker comes into use: at the first query or when its frames run out,
// whichever comes first (the query waits for the worker if need be), or only when its frames run
// out (queries before then find no mesh, and no frame but that one can wait).
enum class NavMeshBakeUse { AtFirstQuery, AfterFrames };

// Corners of a path in world space: the first is the start snapped onto the mesh, the last the end
// (or, for a partial path, the reachable point nearest the end). Reuse one path per walker so the
// corner buffer is not reallocated at every refresh.
struct NavMeshPath {
    std::vector<glm::vec3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    // Keeps the polygons the last complete path ran through, so the next query on this path can
    // reuse them.
    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }

private:
    friend class NavMesh;
    // The polygons of the last complete path and the mesh they belong to. A later query whose ends
    // stand on that run of polygons, on a mesh whose tiles there were not rebuilt, redraws the
    // corners along it instead of searching again.
    std::uint64_t corridorMesh = 0;
    std::vector<std::uint32_t> corridor;
    detail::KeptPathAnswers kept;
};

struct NavMeshHit {
    glm::vec3 position{0.0f};
    float distance = 0.0f;
    bool hit = false;
};

// Queries over every baked navigation mesh that is switched on: the world bake and each enabled
// NavMeshSurface. A point is looked up on the meshes whose bounds hold it; a path is only found within
// one mesh, so pieces that agents cross between (maps and the bridges joining them) must be baked together.
class NavMesh {
public:
    // A path over all areas. True for a complete or partial path; false when either point is farther
    // than 2 m sideways (or one agent height up or down) from any mesh, or the two lie on different meshes.
    static bool CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path);

    // The point of the mesh nearest `point` within `maxDistance`, over all areas.
    static bool SamplePosition(const glm::vec3& point, float maxDistance, NavMeshHit& hit);

    // Bakes every active NavMeshSource under `roots` into one mesh fixed in world space, replacing the
    // previous world bake. Pieces that touch (a map and the bridge grounds at its ends) join up, so
    // paths run across them. Baking the same boxes with the same settings again keeps the built mesh.
    static bool BakeWorld(const std::vector<GameObject*>& roots, const NavMeshBuildSettings& settings = {});

    // BakeWorld with the bake on a worker thread, so the frame that asks does not hold it. The mesh
    // comes into use, waiting for the worker if it is not done, at the end of the frame `framesAhead`
    // frames on or, with `use` AtFirstQuery, at the first query if that comes sooner; obstacles
    // standing on it then are cut in at once. Until then the previous world bake is gone. False when
    // the sources or settings cannot bake (logged); a bake that fails later is logged when it would
    // have come into use.
    static bool BakeWorldInBackground(const std::vector<GameObject*>& roots, int framesAhead,
                                      const NavMeshBuildSettings& settings = {},
                                      NavMeshBakeUse use = NavMeshBakeUse::AtFirstQuery);

    // Obstacle changes that come within `seconds` (unscaled) of the last batch of cuts wait and are
    // cut in together when it has passed: every batch rebuilds the tiles it touches whole, so a crowd
    // stopping one by one costs one rebuild per interval instead of one per frame. 0, the default,
    // cuts each frame's changes at its end. Runtime::Reset restores the default.
    static void SetCutInterval(float seconds);

    // Drops the world bake; surfaces keep their own. Runs on Runtime::Reset too, after the scene's objects
    // (and so every surface and obstacle) are gone.
    static void Reset();
};

}  // namespace engine
