#pragma once

// Finished bakes kept by their exact input, so a world baked before is set up again without baking.
// Internal to the nav module.

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "BakeInput.h"
#include "engine/NavMesh.h"

namespace engine::detail {

// A finished bake's tiles as bytes, taken before any cut: enough to set up the same mesh again.
struct BakedTiles {
    // The tile cache's stored floors, in the order they were added.
    std::vector<std::vector<unsigned char>> layers;
    // The navigation mesh's tiles with the references they were added under.
    struct NavTile {
        std::uint64_t ref = 0;
        std::vector<unsigned char> data;
    };
    std::vector<NavTile> navTiles;
    std::size_t Bytes() const;
};

// A few finished bakes, least recently used out first. A hash finds the candidate; the whole input is
// compared bit for bit before it is trusted.
class BakeCache {
public:
    explicit BakeCache(std::size_t maxEntries = 4, std::size_t maxBytes = std::size_t{64} << 20);

    // The tiles of an earlier bake of exactly this input, or null.
    std::shared_ptr<const BakedTiles> Find(const BakeInput& input, const NavMeshBuildSettings& settings);
    // Keeps the tiles of a bake of this input; an entry larger than the byte limit is not kept.
    void Insert(const BakeInput& input, const NavMeshBuildSettings& settings,
                std::shared_ptr<const BakedTiles> tiles);
    void Clear() {
        entries.clear();
        bytes = 0;
    }
    std::size_t Count() const { return entries.size(); }

private:
    struct Entry {
        std::uint64_t hash = 0;
        BakeInput input;
        NavMeshBuildSettings settings;
        std::shared_ptr<const BakedTiles> tiles;
        std::size_t bytes = 0;
    };
    std::list<Entry>::iterator Lookup(std::uint64_t hash, const BakeInput& input,
                                      const NavMeshBuildSettings& settings);

    std::size_t maxEntries;
    std::size_t maxBytes;
    std::size_t bytes = 0;
    std::list<Entry> entries;  // most recently used first
};

}  // namespace engine::detail
