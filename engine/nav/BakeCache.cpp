/*
 * Keeps finished bakes in a list ordered by last use and returns one when the same geometry and
 * settings come again. Find and Insert both hash the input, then go through Lookup, which compares
 * the full bits once the hashes agree. A hit moves to the front, so trimming from the back drops
 * the entry unused longest. Nothing here locks, and even Find reorders the list, so calls on one
 * cache must not overlap.
 */
#include "BakeCache.h"

#include <bit>
#include <cstring>
#include <string_view>
#include <utility>

namespace engine::detail {
namespace {

// Views the vector's own storage without a copy, so the result is valid only while the vector
// lives unchanged. Three floats give a view of 12 bytes.
template <class T>
std::string_view Bytes(const std::vector<T>& values) {
    return {reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T)};
}

// The settings as raw bits: -0 and 0 or two NaNs are told apart, as the bake might.
struct SettingsBits {
    // A setting that affects the bake must have a word here; otherwise two bakes differing only in
    // it would share an entry. Equal-sized words leave no padding to upset the hash or the
    // comparison.
    std::uint32_t words[8];
    explicit SettingsBits(const NavMeshBuildSettings& s)
        : words{std::bit_cast<std::uint32_t>(s.agentRadius), std::bit_cast<std::uint32_t>(s.agentHeight),
                std::bit_cast<std::uint32_t>(s.agentClimb),  std::bit_cast<std::uint32_t>(s.maxSlope),
                std::bit_cast<std::uint32_t>(s.cellSize),    std::bit_cast<std::uint32_t>(s.cellHeight),
                static_cast<std::uint32_t>(s.tileSize),      static_cast<std::uint32_t>(s.maxObstacles)} {}
    std::string_view View() const { return {reinterpret_cast<const char*>(words), sizeof words}; }
};

// FNV-1a over the bytes, one stream after another.
void Mix(std::uint64_t& hash, std::string_view bytes) {
    for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 0x100000001b3ull;
    }
}

std::uint64_t HashOf(const BakeInput& input, const NavMeshBuildSettings& settings) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    // The lengths go in too, so moving a boundary between streams changes the hash.
    const std::uint64_t lengths[3] = {input.vertices.size(), input.triangles.size(), input.areas.size()};
    Mix(hash, {reinterpret_cast<const char*>(lengths), sizeof lengths});
    Mix(hash, Bytes(input.vertices));
    Mix(hash, Bytes(input.triangles));
    Mix(hash, Bytes(input.areas));
    Mix(hash, SettingsBits(settings).View());
    return hash;
}

bool SameBits(const BakeInput& a, const BakeInput& b) {
    return Bytes(a.vertices) == Bytes(b.vertices) && Bytes(a.triangles) == Bytes(b.triangles) &&
           Bytes(a.areas) == Bytes(b.areas);
}

std::size_t InputBytes(const BakeInput& input) {
    return Bytes(input.vertices).size() + Bytes(input.triangles).size() + Bytes(input.areas).size();
}

}  // namespace

// Counts tile payload only, not the vectors' own overhead, so the byte limit is approximate.
std::size_t BakedTiles::Bytes() const {
    std::size_t total = 0;
    for (const auto& layer : layers) total += layer.size();
    for (const NavTile& tile : navTiles) total += tile.data.size();
    return total;
}

BakeCache::BakeCache(std::size_t maxEntries, std::size_t maxBytes)
    : maxEntries(maxEntries), maxBytes(maxBytes) {}

// The cheap hash test comes first, so the full comparison runs only on likely matches. The order
// is left alone; callers move a hit to the front themselves.
std::list<BakeCache::Entry>::iterator BakeCache::Lookup(std::uint64_t hash, const BakeInput& input,
                                                        const NavMeshBuildSettings& settings) {
    const SettingsBits bits(settings);
    for (auto it = entries.begin(); it != entries.end(); ++it)
        if (it->hash == hash && SettingsBits(it->settings).View() == bits.View() &&
            SameBits(it->input, input))
            return it;
    return entries.end();
}

std::shared_ptr<const BakedTiles> BakeCache::Find(const BakeInput& input,
                                                  const NavMeshBuildSettings& settings) {
    auto it = Lookup(HashOf(input, settings), input, settings);
    if (it == entries.end()) return nullptr;
    // Splicing relinks the node without copying it, and the iterator stays valid for the next
    // line.
    entries.splice(entries.begin(), entries, it);
    return it->tiles;
}

void BakeCache::Insert(const BakeInput& input, const NavMeshBuildSettings& settings,
                       std::shared_ptr<const BakedTiles> tiles) {
    if (!tiles || maxEntries == 0) return;
    const std::uint64_t hash = HashOf(input, settings);
    auto it = Lookup(hash, input, settings);
    // A repeat only refreshes the entry's place: the tiles already kept stay, and the ones passed
    // in are dropped.
    if (it != entries.end()) {
        entries.splice(entries.begin(), entries, it);
        return;
    }
    // Measured before the pointer is moved into the entry below.
    const std::size_t size = tiles->Bytes() + InputBytes(input);
    // Tested before anything is evicted, so an oversized bake does not empty the cache for
    // nothing.
    if (size > maxBytes) return;
    entries.push_front({hash, input, settings, std::move(tiles), size});
    bytes += size;
    // The new entry fits both limits by itself, so the loop ends before reaching it. With a limit
    // of 100 bytes, adding 50 to a held 60 makes 110; dropping the older entry leaves 50. Evicted
    // tiles live on while a caller still shares them.
    while (entries.size() > maxEntries || bytes > maxBytes) {
        bytes -= entries.back().bytes;
        entries.pop_back();
    }
}

}  // namespace engine::detail
