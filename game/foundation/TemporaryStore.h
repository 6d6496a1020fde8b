#pragma once

#include <filesystem>
#include <string_view>

namespace Varnholt {

// The record stores that headless runs keep in the cache folder while they play, named after the
// run's kind and process id ("varnholt-autoplay-1234.sqlite3", with SQLite's companion files), so a
// run never touches the player's saved game. A killed run cannot remove its own; the next start
// does.
class TemporaryStore {
public:
    // "<cache folder>/varnholt-<kind>-<this process id>.sqlite3".
    static std::filesystem::path PathFor(std::string_view kind);
    // Removes the store and its companions ("-wal", "-shm", "-journal").
    static void Remove(const std::filesystem::path& store);
    // Removes from `folder` every run store, its companions and set-aside damaged copies, whose
    // process no longer runs. Stores of live processes and every other file stay. Returns how many
    // files went.
    static int RemoveStale(const std::filesystem::path& folder);
};

}  // namespace Varnholt
