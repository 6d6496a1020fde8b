/*
 * Resolves a resource name to a file and shares one Sprite per path through a cache.
 */
#include "engine/Sprite.h"

#include <optional>
#include <unordered_map>

#include "detail/EngineState.h"
#include "engine/Debug.h"
#include "engine/Resources.h"

namespace engine {

std::shared_ptr<const Sprite> Sprite::Load(const std::string& name) {
    auto& cache = detail::StateOf<std::unordered_map<std::string, std::shared_ptr<const Sprite>>>(
        detail::Module::SpriteCache);
    std::optional<std::string> path = Resources::FilePath(name);
    // The name as given wins, then .png, then .jpg.
    for (const char* extension : {".png", ".jpg"}) {
        if (path) break;
        path = Resources::FilePath(name + extension);
    }
    if (!path) {
        Debug::LogWarning("Sprite '" + name + "' is not among the resources");
        return nullptr;
    }
    // Keyed by path, so names resolving to the same file share a sprite, which keeps the name it
    // was first loaded with.
    auto& entry = cache[*path];
    if (!entry) entry = std::make_shared<const Sprite>(name, *path);
    return entry;
}

}  // namespace engine
