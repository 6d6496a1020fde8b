/*
 * Translates between layer names and numbers and builds bit masks from names, using the name table
 * held by the physics world.
 */
#include "engine/LayerMask.h"

#include "detail/PhysicsWorld.h"
#include "engine/Debug.h"

namespace engine {
namespace {

// Layer n sets bit n, so layers 3 and 5 give 8 | 32 = 40. Repeated names change nothing, and an
// unknown one is skipped with a warning.
void AddNamed(LayerMask& mask, std::string_view name) {
    int layer = LayerMask::NameToLayer(name);
    if (layer < 0) {
        Debug::LogWarning("LayerMask::GetMask: no layer is named '" + std::string(name) + "'");
        return;
    }
    mask.value |= 1u << layer;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Otherwise an empty name would match the first layer whose name is empty.
    if (name.empty()) return -1;
    const auto& names = detail::PhysicsWorld::Get().layerNames;
    // The lowest layer wins if two share a name.
    for (int layer = 0; layer < static_cast<int>(names.size()); layer++)
        if (names[layer] == name) return layer;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return detail::PhysicsWorld::Get().layerNames[layer];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) AddNamed(mask, name);
    return mask;
}

LayerMask LayerMask::GetMask(const std::vector<std::string>& names) {
    LayerMask mask;
    for (const std::string& name : names) AddNamed(mask, name);
    return mask;
}

}  // namespace engine
