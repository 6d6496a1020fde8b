#include "engine/NavMeshSurface.h"

#include <glm/mat4x4.hpp>

#include "BakedNavMesh.h"
#include "engine/GameObject.h"

namespace engine {

NavMeshSurface::NavMeshSurface() = default;

NavMeshSurface::~NavMeshSurface() = default;

bool NavMeshSurface::Bake() {
    // Sources are read relative to this object, not through world space, so a surface baked again after
    // being moved produces the same input and keeps its mesh.
    detail::BakeInput input;
    detail::CollectSources(Owner(), glm::mat4(1.0f), settings.maxSlope, input);
    if (mesh && mesh->Matches(input, settings)) return true;
    mesh = detail::BakedNavMesh::Build(std::move(input), settings);
    if (!mesh) return false;
    mesh->owner = &GetTransform();
    mesh->active = IsActiveAndEnabled();
    return true;
}

void NavMeshSurface::RemoveData() {
    mesh.reset();
}

void NavMeshSurface::OnEnable() {
    if (mesh) mesh->active = true;
}

void NavMeshSurface::OnDisable() {
    if (mesh) mesh->active = false;
}

}  // namespace engine
