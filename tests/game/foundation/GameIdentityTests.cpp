// The game runs the engine under its own name; players' records and every VARNHOLT_* variable in
// the scripts and the README are found where they always were.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/Settings.h"
#include "foundation/GameIdentity.h"

namespace Varnholt {
namespace {

namespace fs = std::filesystem;

// Swaps the process-wide application identity and environment variables for the length of a case
// and puts both back afterwards, so other tests in the same process are not affected.
class GameIdentityTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = engine::Application::Identity();
        engine::Application::SetIdentity(GameIdentity());
        // The process id keeps test runs going on at the same time out of one another's folder.
        root = fs::temp_directory_path() / ("varnholt-game-identity-" + std::to_string(::getpid()));
        // These variables steer the paths under test, so a case starts with none of them set. An
        // empty optional records a variable that was unset, which differs from one set to an empty
        // text.
        for (const char* name : {"VARNHOLT_DATA_DIR", "VARNHOLT_STORE", "XDG_DATA_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            environment.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    void TearDown() override {
        for (auto& [name, value] : environment)
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        // Restores the identity read before SetUp replaced it.
        engine::Application::SetIdentity(saved);
        fs::remove_all(root);
    }

    engine::AppIdentity saved;
    fs::path root;
    std::vector<std::pair<std::string, std::optional<std::string>>> environment;
};

TEST_F(GameIdentityTest, KeepsTodaysFoldersVariablesAndTitle) {
    EXPECT_EQ(engine::Application::Identity().name, "Varnholt");

    // Sources are added from weakest to strongest and none is removed, so each new path also
    // proves precedence: XDG_DATA_HOME beats HOME, and VARNHOLT_DATA_DIR beats both and is used
    // without an added folder name.
    setenv("HOME", (root / "home").c_str(), 1);
    EXPECT_EQ(engine::Application::PersistentDataPath(), (root / "home/.local/share/varnholt").string());
    setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);
    EXPECT_EQ(engine::Application::PersistentDataPath(), (root / "xdg/varnholt").string());
    EXPECT_EQ(engine::PlayerPrefs::DefaultFilePath(), (root / "xdg/varnholt/prefs.sqlite3").string());
    setenv("VARNHOLT_DATA_DIR", (root / "own").c_str(), 1);
    EXPECT_EQ(engine::Application::PersistentDataPath(), (root / "own").string());
    // Names the store file itself, and wins although the data folder variable is still set.
    setenv("VARNHOLT_STORE", (root / "own.sqlite3").c_str(), 1);
    EXPECT_EQ(engine::PlayerPrefs::DefaultFilePath(), (root / "own.sqlite3").string());

    // The setting's key is put in upper case behind the game's prefix.
    EXPECT_EQ(engine::Settings::EnvironmentName("leaderboard_service_url"),
              "VARNHOLT_LEADERBOARD_SERVICE_URL");
    EXPECT_EQ(engine::Application::Identity().Variable("GL"), "VARNHOLT_GL");
    EXPECT_EQ(engine::Application::Identity().Variable("RESOURCES"), "VARNHOLT_RESOURCES");
    EXPECT_EQ(engine::Application::Identity().Variable("SETTINGS"), "VARNHOLT_SETTINGS");
}

}  // namespace
}  // namespace Varnholt
