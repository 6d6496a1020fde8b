#include "NavMeshSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include "detail/EngineState.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/NavMeshObstacle.h"
#include "engine/Time.h"

namespace engine::detail {
namespace {

// A moving obstacle is cut again at most this often.
constexpr double kRecutInterval = 0.1;
// Rotation of a box that makes it cut again, radians.
constexpr float kRecutYaw = 0.035f;
// Tile rebuilds per mesh and frame; a batch of 64 tiles fits, larger floods spill into the next frame.
constexpr int kTileBudgetPerFrame = 64;

float YawOf(const glm::quat& rotation) {
    glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    return std::atan2(forward.x, forward.z);
}

float AngleBetween(float a, float b) {
    float difference = std::fmod(std::abs(a - b), glm::two_pi<float>());
    return std::min(difference, glm::two_pi<float>() - difference);
}

// The obstacle as the mesh sees it, widened by the mesh's agent radius.
ObstacleShape Localize(const NavMeshObstacle& obstacle, const BakedNavMesh& mesh) {
    const Transform& transform = obstacle.GetTransform();
    glm::vec3 scale = glm::abs(transform.LossyScale());
    glm::vec3 center = mesh.ToLocal(transform.TransformPoint(obstacle.center));
    float agentRadius = mesh.Settings().agentRadius;
    ObstacleShape shape;
    if (obstacle.shape == NavMeshObstacleShape::Box) {
        shape.box = true;
        shape.position = center;
        shape.halfExtents = glm::abs(obstacle.size) * scale * 0.5f + glm::vec3(agentRadius, 0, agentRadius);
        shape.yaw = YawOf(transform.Rotation()) - mesh.Yaw();
    } else {
        shape.radius = std::abs(obstacle.radius) * std::max(scale.x, scale.z) + agentRadius;
        shape.height = std::abs(obstacle.height) * scale.y;
        shape.position = center - glm::vec3(0, shape.height * 0.5f, 0);
    }
    return shape;
}

bool Finite(const ObstacleShape& shape) {
    return std::isfinite(shape.position.x + shape.position.y + shape.position.z + shape.radius +
                         shape.height + shape.halfExtents.x + shape.halfExtents.y + shape.halfExtents.z +
                         shape.yaw);
}

}  // namespace

NavMeshSystem& NavMeshSystem::Instance() {
    return StateOf<NavMeshSystem>(Module::Navigation);
}

NavMeshSystem::NavMeshSystem() {
    Runtime::AddSystem(this);
}

NavMeshSystem::~NavMeshSystem() {
    Reset();  // the world bake leaves the mesh list while the system is whole
    Runtime::RemoveSystem(this);
}

void NavMeshSystem::AddMesh(BakedNavMesh* mesh) {
    meshes.push_back(mesh);
}

void NavMeshSystem::RemoveMesh(BakedNavMesh* mesh) {
    std::erase(meshes, mesh);
}

BakedNavMesh* NavMeshSystem::FindMesh(std::uint64_t id) const {
    for (BakedNavMesh* mesh : meshes)
        if (mesh->Id() == id) return mesh;
    return nullptr;
}

void NavMeshSystem::AddObstacle(NavMeshObstacle* obstacle) {
    obstacles.push_back(obstacle);
}

void NavMeshSystem::RemoveObstacle(NavMeshObstacle* obstacle) {
    auto it = std::find(obstacles.begin(), obstacles.end(), obstacle);
    if (it == obstacles.end()) return;
    for (const auto& carve : obstacle->carves)
        if (carve.ref)
            if (BakedNavMesh* mesh = FindMesh(carve.meshId)) mesh->pendingRemovals.push_back(carve.ref);
    *it = obstacles.back();
    obstacles.pop_back();
}

// Cuts into the dropped world mesh are forgotten lazily, at the next frame; surfaces keep theirs.
void NavMeshSystem::Reset() {
    if (pending) {
        pending->result.wait();
        pending.reset();
    }
    world.reset();
}

std::unique_ptr<BakedNavMesh> NavMeshSystem::BakeCached(BakeInput input,
                                                        const NavMeshBuildSettings& settings) {
    if (std::shared_ptr<const BakedTiles> tiles = bakeCache.Find(input, settings))
        if (std::unique_ptr<BakedNavMesh> mesh = BakedNavMesh::Restore(input, settings, *tiles)) return mesh;
    std::unique_ptr<BakedNavMesh> mesh = BakedNavMesh::BuildDetached(std::move(input), settings);
    if (mesh) bakeCache.Insert(mesh->Input(), settings, mesh->Tiles());
    return mesh;
}

void NavMeshSystem::FinishBake() {
    if (!pending) return;
    BakeResult result = pending->result.get();
    std::unique_ptr<BakedNavMesh> mesh = std::move(result.mesh);
    if (mesh && result.tiles) bakeCache.Insert(mesh->Input(), mesh->Settings(), std::move(result.tiles));
    pending.reset();
    world.reset();
    if (!mesh) {
        Debug::LogError("Navigation bake: the world mesh did not bake");
        return;
    }
    world = std::move(mesh);
    world->Register();
    world->active = true;
    for (NavMeshObstacle* obstacle : obstacles) CutNew(*obstacle, *world);
    Pump(*world);
}

void NavMeshSystem::OnLateFrame() {
    clock += Time::UnscaledDeltaTime();
    if (pending && --pending->framesLeft <= 0) FinishBake();
    if (meshes.empty()) return;
    // Each batch rebuilds every tile it touches whole, however few cuts it carries: changes that
    // come soon after one wait and are cut in together. A change after a quiet spell goes at once.
    const bool submit = clock - lastBatch >= cutInterval - 1e-9;
    if (submit) {
        bool changed = false;
        for (NavMeshObstacle* obstacle : obstacles) changed |= Reconcile(*obstacle);
        for (BakedNavMesh* mesh : meshes) changed |= !mesh->pendingRemovals.empty();
        if (changed) lastBatch = clock;
    }
    for (BakedNavMesh* mesh : meshes) Pump(*mesh, submit);
}

// Decides which meshes the obstacle should cut now; removals go to the mesh, new cuts wait for
// Pump. True when it changed anything.
bool NavMeshSystem::Reconcile(NavMeshObstacle& obstacle) {
    const bool wanted = obstacle.carving && obstacle.IsActiveAndEnabled() && !obstacle.Owner().IsDestroyed();
    if (!wanted && obstacle.carves.empty()) return false;
    bool changed = false;
    const bool mayRecut = clock - obstacle.lastCarveTime >= kRecutInterval;
    auto& carves = obstacle.carves;
    for (std::size_t i = carves.size(); i-- > 0;) {
        auto& carve = carves[i];
        BakedNavMesh* mesh = FindMesh(carve.meshId);
        bool keep = mesh != nullptr && wanted && mesh->active;
        if (keep) {
            ObstacleShape shape = Localize(obstacle, *mesh);
            keep = Finite(shape) && mesh->Overlaps(shape);
            // A cut still waiting for its first batch takes the latest pose when it is sent.
            if (keep && carve.ref && mayRecut &&
                (glm::distance(shape.position, carve.localPosition) > obstacle.carvingMoveThreshold ||
                 (shape.box && AngleBetween(shape.yaw, carve.localYaw) > kRecutYaw)))
                keep = false;
        }
        if (keep) continue;
        if (mesh && carve.ref) mesh->pendingRemovals.push_back(carve.ref);
        carves.erase(carves.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
    }
    if (!wanted) return changed;
    for (BakedNavMesh* mesh : meshes) changed |= CutNew(obstacle, *mesh);
    return changed;
}

// Starts a cut of the obstacle into the mesh, unless it has one there or is not wanted. True when
// it started one.
bool NavMeshSystem::CutNew(NavMeshObstacle& obstacle, BakedNavMesh& mesh) {
    if (!mesh.active) return false;
    if (!obstacle.carving || !obstacle.IsActiveAndEnabled() || obstacle.Owner().IsDestroyed()) return false;
    auto& carves = obstacle.carves;
    bool cut =
        std::any_of(carves.begin(), carves.end(), [&](const auto& c) { return c.meshId == mesh.Id(); });
    if (cut) return false;
    ObstacleShape shape = Localize(obstacle, mesh);
    if (!Finite(shape) || !mesh.Overlaps(shape)) return false;
    carves.push_back({mesh.Id(), 0, shape.position, shape.yaw});
    mesh.pendingAdds = true;
    obstacle.lastCarveTime = clock;
    return true;
}

// Sends waiting cuts in batches and rebuilds the touched tiles, within the frame's tile budget.
// Without `submit` it only goes on with a batch already sent.
void NavMeshSystem::Pump(BakedNavMesh& mesh, bool submit) {
    int budget = kTileBudgetPerFrame;
    if (!submit) {
        if (mesh.HasWork()) mesh.Update(budget);
        return;
    }
    while (true) {
        bool deferred = false;
        auto& removals = mesh.pendingRemovals;
        std::size_t sent = 0;
        for (; sent < removals.size(); sent++) {
            if (mesh.RemoveObstacle(removals[sent]) == SubmitResult::Later) {
                deferred = true;
                break;
            }
        }
        removals.erase(removals.begin(), removals.begin() + static_cast<std::ptrdiff_t>(sent));
        if (!deferred && mesh.pendingAdds && mesh.active) deferred = SubmitAdds(mesh);
        if (!mesh.HasWork()) return;
        if (!mesh.Update(budget) || !deferred || budget <= 0) return;
    }
}

// True when some cut did not fit this batch.
bool NavMeshSystem::SubmitAdds(BakedNavMesh& mesh) {
    bool waiting = false;
    for (NavMeshObstacle* obstacle : obstacles) {
        for (auto& carve : obstacle->carves) {
            if (carve.meshId != mesh.Id() || carve.ref) continue;
            ObstacleShape shape = Localize(*obstacle, mesh);
            std::uint32_t ref = 0;
            SubmitResult result = mesh.AddObstacle(shape, ref);
            if (result == SubmitResult::Later) return true;
            if (result == SubmitResult::Failed) {
                waiting = true;  // the mesh is full; try again next frame
                continue;
            }
            carve.ref = ref;
            carve.localPosition = shape.position;
            carve.localYaw = shape.yaw;
        }
    }
    // A full mesh keeps the flag so the cut is retried each frame; nothing else is left.
    mesh.pendingAdds = waiting;
    return false;
}

}  // namespace engine::detail
