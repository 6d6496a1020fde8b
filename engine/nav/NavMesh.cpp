/*
 * Answers path and nearest-point queries by trying the active meshes in turn, and sets up the
 * world mesh either at once or through a pending bake. A query calls BeforeQuery first, then skips
 * meshes whose bounds, widened by a margin, miss its points. Both kinds of bake gather the same
 * input and keep the present world mesh when it already matches. Shared state sits in the single
 * NavMeshSystem, while the corridor and kept answers travel in the caller's path.
 */
#include "engine/NavMesh.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <limits>
#include <string>

#include "BakedNavMesh.h"
#include "NavMeshSystem.h"
#include "engine/GameObject.h"

namespace engine {
namespace {

bool Finite(const glm::vec3& point) {
    // One test covers all three: a NaN or infinity in any coordinate makes the sum non-finite.
    // Coordinates so large that their sum overflows are refused too.
    return std::isfinite(point.x + point.y + point.z);
}

// How far outside a mesh's bounds a path end may lie and still be looked up there.
float PathMargin(const detail::BakedNavMesh& mesh) {
    return std::max(2.0f, mesh.Settings().agentHeight);
}

// What a world bake of these roots takes in, in world space.
detail::BakeInput WorldInput(const std::vector<GameObject*>& roots, const NavMeshBuildSettings& settings) {
    detail::BakeInput input;
    for (GameObject* root : roots)
        if (root)
            detail::CollectSources(*root, root->GetTransform().LocalToWorld(), settings.maxSlope, input);
    return input;
}

}  // namespace

bool NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path) {
    detail::NavMeshSystem::Instance().BeforeQuery();
    path.ClearCorners();
    if (!Finite(from) || !Finite(to)) return false;
    for (detail::BakedNavMesh* mesh : detail::NavMeshSystem::Instance().Meshes()) {
        if (!mesh->active) continue;
        float margin = PathMargin(*mesh);
        if (!mesh->Contains(from, margin) || !mesh->Contains(to, margin)) continue;
        // Corridor polygons only mean something on the mesh they were found on, so they are
        // dropped when another mesh is tried.
        if (path.corridorMesh != mesh->Id()) {
            path.corridor.clear();
            path.corridorMesh = mesh->Id();
        }
        // Overlapping meshes: a partial path is kept only until a complete one turns up.
        if (path.status == NavMeshPathStatus::PathPartial) {
            // Separate corners keep the earlier partial path intact unless this mesh completes it.
            std::vector<glm::vec3> corners;
            if (mesh->FindPath(from, to, corners, path.corridor, &path.kept) ==
                NavMeshPathStatus::PathComplete) {
                path.corners = std::move(corners);
                path.status = NavMeshPathStatus::PathComplete;
                break;
            }
            continue;
        }
        path.status = mesh->FindPath(from, to, path.corners, path.corridor, &path.kept);
        if (path.status == NavMeshPathStatus::PathComplete) break;
    }
    if (path.status == NavMeshPathStatus::PathInvalid) path.corners.clear();
    // A partial path also returns true; callers that need to arrive must check the status.
    return path.status != NavMeshPathStatus::PathInvalid;
}

bool NavMesh::SamplePosition(const glm::vec3& point, float maxDistance, NavMeshHit& hit) {
    detail::NavMeshSystem::Instance().BeforeQuery();
    hit = NavMeshHit{};
    hit.distance = std::numeric_limits<float>::infinity();
    // Written as a negation so that a NaN distance is refused as well.
    if (!Finite(point) || !(maxDistance > 0)) return false;
    for (detail::BakedNavMesh* mesh : detail::NavMeshSystem::Instance().Meshes()) {
        if (!mesh->active || !mesh->Contains(point, maxDistance)) continue;
        glm::vec3 nearest;
        float distance = 0;
        // The reach shrinks to the best hit so far: with maxDistance 5 and a hit at 2, later
        // meshes search only within 2. On a tie the earlier mesh wins.
        float reach = std::min(maxDistance, hit.distance);
        if (mesh->Nearest(point, reach, nearest, distance) && distance < hit.distance) {
            hit.position = nearest;
            hit.distance = distance;
            hit.hit = true;
        }
    }
    return hit.hit;
}

bool NavMesh::BakeWorld(const std::vector<GameObject*>& roots, const NavMeshBuildSettings& settings) {
    auto& system = detail::NavMeshSystem::Instance();
    system.FinishBake();
    detail::BakeInput input = WorldInput(roots, settings);
    if (system.world && system.world->Matches(input, settings)) return true;
    system.world = system.BakeCached(std::move(input), settings);
    // A failed bake leaves no world mesh, as the assignment above has already dropped the old one.
    if (!system.world) return false;
    system.world->Register();
    system.world->active = true;
    return true;
}

bool NavMesh::BakeWorldInBackground(const std::vector<GameObject*>& roots, int framesAhead,
                                    const NavMeshBuildSettings& settings, NavMeshBakeUse use) {
    auto& system = detail::NavMeshSystem::Instance();
    detail::BakeInput input = WorldInput(roots, settings);
    if (system.pending && system.pending->settings == settings && system.pending->input == input) {
        // The same bake is already under way, so only its use changes; framesAhead is ignored and
        // the countdown keeps running.
        system.pending->use = use;
        return true;
    }
    system.FinishBake();
    if (system.world && system.world->Matches(input, settings)) return true;
    // Checked before the reset below, so a refused request leaves the old world mesh in place.
    if (!detail::BakedNavMesh::CanBake(input, settings)) return false;
    system.world.reset();
    detail::NavMeshSystem::PendingBake bake;
    // Copied, because the cache lookup and the worker still need the input, and later calls
    // compare against this copy.
    bake.input = input;
    bake.settings = settings;
    bake.framesLeft = std::max(1, framesAhead);
    bake.use = use;
    std::unique_ptr<detail::BakedNavMesh> kept;
    if (std::shared_ptr<const detail::BakedTiles> tiles = system.bakeCache.Find(input, settings))
        kept = detail::BakedNavMesh::Restore(input, settings, *tiles);
    if (kept) {
        // A restored mesh goes into an already fulfilled future, so it is collected just like a
        // worker's result. Its tiles stay null.
        std::promise<detail::NavMeshSystem::BakeResult> ready;
        ready.set_value({std::move(kept), nullptr});
        bake.result = ready.get_future();
    } else {
        // The worker owns its input and settings, and BuildDetached leaves registration to the
        // main thread.
        bake.result = std::async(std::launch::async, [input = std::move(input), settings]() mutable {
            detail::NavMeshSystem::BakeResult result;
            result.mesh = detail::BakedNavMesh::BuildDetached(std::move(input), settings);
            if (result.mesh) result.tiles = result.mesh->Tiles();
            return result;
        });
    }
    system.pending = std::move(bake);
    return true;
}

void NavMesh::SetCutInterval(float seconds) {
    // Negative, NaN and infinite values all become 0.
    detail::NavMeshSystem::Instance().cutInterval = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
}

void NavMesh::Reset() {
    detail::NavMeshSystem::Instance().Reset();
}

}  // namespace engine
