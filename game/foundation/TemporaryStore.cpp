/*
 * Names, deletes and sweeps up SQLite stores that belong to a single process. The process id that
 * PathFor writes into the file name is what RemoveStale later reads back to decide whether the
 * owner still runs, so the name format and the pattern must change together.
 */
#include "foundation/TemporaryStore.h"

#include <signal.h>
#include <unistd.h>
#include <cerrno>
#include <charconv>
#include <regex>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"

namespace Varnholt {

namespace {

namespace fs = std::filesystem;

// A process that exists, ours or another user's, keeps its store.
bool Running(long pid) {
    if (pid == ::getpid()) return true;
    // Signal 0 delivers nothing and only tests for the process; EPERM means it exists but may not
    // be signalled.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

fs::path TemporaryStore::PathFor(std::string_view kind) {
    return fs::path(engine::Application::TemporaryCachePath()) /
           ("varnholt-" + std::string(kind) + "-" + std::to_string(::getpid()) + ".sqlite3");
}

void TemporaryStore::Remove(const fs::path& store) {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(store.string() + suffix, ignored);
}

int TemporaryStore::RemoveStale(const fs::path& folder) {
    // Only these two kinds are swept; a store of another kind stays until its name is added here.
    static const std::regex runStore(
        R"(varnholt-(autoplay|screenshots)-([0-9]{1,9})\.sqlite3(-wal|-shm|-journal|\.damaged-[0-9]+)?)");
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) return 0;
    std::vector<fs::path> stale;
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        std::smatch match;
        if (!std::regex_match(name, match, runStore) || !entry.is_regular_file(error)) continue;
        long pid = 0;
        const std::string digits = match[2].str();
        std::from_chars(digits.data(), digits.data() + digits.size(), pid);
        // Paths are collected first and deleted after the loop, so the folder does not change
        // while it is being iterated.
        if (pid > 0 && !Running(pid)) stale.push_back(entry.path());
    }
    int removed = 0;
    for (const fs::path& path : stale) removed += fs::remove(path, error) ? 1 : 0;
    if (removed > 0)
        engine::Debug::Log("Removed " + std::to_string(removed) + " files of killed runs' stores from " +
                           folder.string());
    return removed;
}

}  // namespace Varnholt
