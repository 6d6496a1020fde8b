#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/NavMesh.h"

namespace engine {

namespace detail {
class BakedNavMesh;
}

// A navigation mesh carried by its object: Bake() reads the NavMeshSources under the object in the
// object's own space, and queries follow the object wherever it is moved afterwards (a pooled map baked
// once and placed anew at each level). Queries see the mesh while the surface is active and enabled;
// the bake is kept while it is off.
class NavMeshSurface : public Behaviour {
public:
    NavMeshSurface();
    ~NavMeshSurface() override;

    NavMeshBuildSettings settings;

    // Bakes the active sources under this object as they stand now. Baking unchanged boxes again keeps
    // the built mesh. False (and no mesh) when nothing walkable is found or the settings are out of range.
    bool Bake();
    bool HasData() const { return mesh != nullptr; }
    void RemoveData();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::unique_ptr<detail::BakedNavMesh> mesh;
};

}  // namespace engine
