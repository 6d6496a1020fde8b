/*
 * Checks that the clean-up of temporary stores deletes the files of ended processes and nothing
 * else. Each test works in its own folder under the system's temporary directory, filled with
 * one-byte files whose names carry the id of an ended, the current or the parent process.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/TemporaryStore.h"

namespace Varnholt {
namespace {

namespace fs = std::filesystem;

// The id of a process that has ended: a child that exits at once, waited for.
pid_t EndedProcess() {
    pid_t child = ::fork();
    // Leaves with _exit so the child runs no exit handlers and does not flush output buffers
    // copied from the test process. The parent then reaps it; an unreaped child would keep its id
    // in the process table and could still look alive.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

class TemporaryStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs that happen at the same time out of each other's folder.
        folder = fs::temp_directory_path() / ("varnholt-store-test-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    void Touch(const std::string& name) const { std::ofstream(folder / name) << "x"; }
    bool Has(const std::string& name) const { return fs::exists(folder / name); }

    fs::path folder;
};

// Only stores of runs whose process has ended go; a live run's, the player's record and anything
// else in the folder stay.
TEST_F(TemporaryStoreTest, RemovesOnlyTheStoresOfEndedRuns) {
    const std::string dead = std::to_string(EndedProcess());
    const std::string own = std::to_string(::getpid());
    // The parent is still running while it waits for this test, so its id serves as that of
    // another live run.
    const std::string live = std::to_string(::getppid());
    const std::vector<std::string> stale = {
        "varnholt-autoplay-" + dead + ".sqlite3", "varnholt-autoplay-" + dead + ".sqlite3-wal",
        "varnholt-autoplay-" + dead + ".sqlite3-shm", "varnholt-autoplay-" + dead + ".sqlite3.damaged-1",
        "varnholt-screenshots-" + dead + ".sqlite3"};
    const std::vector<std::string> kept = {"varnholt-autoplay-" + own + ".sqlite3",
                                           "varnholt-autoplay-" + own + ".sqlite3-wal",
                                           "varnholt-autoplay-" + live + ".sqlite3",
                                           "prefs.sqlite3",
                                           "prefs.sqlite3-wal",
                                           "varnholt-autoplay-" + dead + ".sqlite3.bak",
                                           "varnholt-autoplay-notes.sqlite3",
                                           "share.png"};
    for (const auto& name : stale) Touch(name);
    for (const auto& name : kept) Touch(name);
    fs::create_directories(folder / ("varnholt-autoplay-" + dead + ".sqlite3-journal"));  // not a file

    // The count covers the five stale files only; the directory is neither counted nor removed.
    EXPECT_EQ(TemporaryStore::RemoveStale(folder), static_cast<int>(stale.size()));
    for (const auto& name : stale) EXPECT_FALSE(Has(name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(Has(name)) << name;
    EXPECT_TRUE(Has("varnholt-autoplay-" + dead + ".sqlite3-journal"));
    // A folder that does not exist gives 0 instead of an error.
    EXPECT_EQ(TemporaryStore::RemoveStale(folder / "missing"), 0);
}

}  // namespace
}  // namespace Varnholt
