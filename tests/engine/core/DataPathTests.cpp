#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "engine/Application.h"

using namespace engine;

namespace {

// Sets or clears the variables the data folder is found by, and puts them back afterwards.
class DataPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() / ("varnholt-datapath-" + std::to_string(::getpid()));
        for (const char* name : names)
            if (const char* value = std::getenv(name)) saved.emplace_back(name, value);
        for (const char* name : names) unsetenv(name);
    }
    void TearDown() override {
        for (const char* name : names) unsetenv(name);
        for (auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
        std::filesystem::remove_all(root);
    }

    static constexpr const char* names[] = {"VARNHOLT_DATA_DIR", "XDG_DATA_HOME", "HOME"};
    std::filesystem::path root;
    std::vector<std::pair<std::string, std::string>> saved;
};

TEST_F(DataPathTest, OverrideThenXdgThenHomeThenTheSystemsOwnPlace) {
    setenv("HOME", (root / "home").c_str(), 1);
    EXPECT_EQ(Application::PersistentDataPath(), (root / "home/.local/share/varnholt").string());
    setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);
    EXPECT_EQ(Application::PersistentDataPath(), (root / "xdg/varnholt").string());
    setenv("VARNHOLT_DATA_DIR", (root / "own").c_str(), 1);
    EXPECT_EQ(Application::PersistentDataPath(), (root / "own").string());

    // A phone has no home folder; the system's app-data place (or, failing that, a temporary
    // one) still gives a folder that exists.
    for (const char* name : names) unsetenv(name);
    std::string path = Application::PersistentDataPath();
    EXPECT_FALSE(path.empty());
    EXPECT_TRUE(std::filesystem::is_directory(path)) << path;
    EXPECT_TRUE(std::filesystem::is_directory(Application::TemporaryCachePath()));
}

}  // namespace
