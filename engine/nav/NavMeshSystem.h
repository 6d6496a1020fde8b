#pragma once

// The nav module's frame work: the list of baked meshes, the obstacles and their cuts. Internal.

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "BakedNavMesh.h"
#include "engine/Loop.h"

namespace engine {
class NavMeshObstacle;
}

namespace engine::detail {

class NavMeshSystem final : public EngineSystem {
public:
    static NavMeshSystem& Instance();
    ~NavMeshSystem() override;

    void AddMesh(BakedNavMesh* mesh);
    void RemoveMesh(BakedNavMesh* mesh);
    const std::vector<BakedNavMesh*>& Meshes() const { return meshes; }

    void AddObstacle(NavMeshObstacle* obstacle);
    void RemoveObstacle(NavMeshObstacle* obstacle);

    // The bake fixed in world space (NavMesh::BakeWorld).
    std::unique_ptr<BakedNavMesh> world;

    // Finished world bakes: battles on the same maps bake the same input again. They outlive
    // Reset and go with the system.
    BakeCache bakeCache;
    // A world mesh for this input, set up from the cache or baked now (and then kept there). Null
    // when it does not bake. Not registered yet.
    std::unique_ptr<BakedNavMesh> BakeCached(BakeInput input, const NavMeshBuildSettings& settings);

    // A world bake running on a worker (NavMesh::BakeWorldInBackground). It comes into use at a
    // point that does not depend on how fast the worker is, so a run repeats exactly: the first
    // query, or the end of the frame when its frames run out.
    struct BakeResult {
        std::unique_ptr<BakedNavMesh> mesh;
        std::shared_ptr<const BakedTiles> tiles;  // of a fresh bake, for the cache
    };
    struct PendingBake {
        // Ready at once when the cache had the input; still used only when the bake would be.
        std::future<BakeResult> result;
        BakeInput input;
        NavMeshBuildSettings settings;
        int framesLeft = 0;
        NavMeshBakeUse use = NavMeshBakeUse::AtFirstQuery;
    };
    std::optional<PendingBake> pending;
    // Takes a pending world bake into use, waiting for its worker if need be, and cuts the
    // obstacles standing on it now, as the end of the frame it was baked in would have.
    void FinishBake();
    // Before a query: takes a pending bake into use if it comes into use at the first query.
    void BeforeQuery() {
        if (pending && pending->use == NavMeshBakeUse::AtFirstQuery) FinishBake();
    }

    // Obstacle changes of this frame are cut in at its end, so the next frame's paths see them;
    // with a cut interval, changes that follow a batch within it wait and go in together.
    void OnLateFrame() override;
    // Unscaled seconds between batches of cuts (NavMesh::SetCutInterval); 0 cuts every frame.
    double cutInterval = 0;
    // The batch clock goes too: the next run's first change is cut at once, whatever came before.
    void OnReset() override {
        Reset();
        cutInterval = 0;
        clock = 0;
        lastBatch = kNoBatch;
    }
    void Reset();

private:
    friend class EngineState;
    NavMeshSystem();
    BakedNavMesh* FindMesh(std::uint64_t id) const;
    bool Reconcile(NavMeshObstacle& obstacle);
    bool CutNew(NavMeshObstacle& obstacle, BakedNavMesh& mesh);
    void Pump(BakedNavMesh& mesh, bool submit = true);
    bool SubmitAdds(BakedNavMesh& mesh);

    std::vector<BakedNavMesh*> meshes;
    std::vector<NavMeshObstacle*> obstacles;
    double clock = 0;  // unscaled seconds seen by this system, for the re-cut throttle
    static constexpr double kNoBatch = -1e9;
    double lastBatch = kNoBatch;  // when the last changes were sent
};

}  // namespace engine::detail
