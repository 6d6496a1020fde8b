// The identity the game hands the engine decides every environment variable, the data folder and
// the temporary files' names; the engine's own default is named after no game.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Settings.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The label names the test case, and the identity is what the engine is started with.
struct IdentityCase {
    const char* label;
    AppIdentity identity;
};

class IdentityTest : public ::testing::TestWithParam<IdentityCase> {
protected:
    // Empties each variable the test reads or sets, so the developer's own environment can't
    // influence a result, and notes the old values for TearDown. The process id in the folder name
    // keeps parallel runs apart.
    void SetUp() override {
        saved = Application::Identity();
        savedRoot = Resources::Root();
        root = fs::temp_directory_path() / ("varnholt-identity-" + std::to_string(::getpid()));
        const std::string prefix = GetParam().identity.envPrefix;
        // The game's variables too: under another identity they must change nothing.
        for (const std::string& start : {prefix, std::string("VARNHOLT_")})
            for (const char* suffix : {"DATA_DIR", "STORE", "RESOURCES", "SETTINGS", "SERVICE_URL"})
                Clear(start + suffix);
        Clear("XDG_DATA_HOME");
        Clear("HOME");
    }
    void TearDown() override {
        // Entries are restored in the order they were cleared, so a name may be cleared once per
        // test: a second entry would hold no value and undo the first.
        for (auto& [name, value] : environment)
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        Application::SetIdentity(saved);
        Resources::SetRoot(savedRoot);
        Settings::Reset();
        fs::remove_all(root);
    }
    // Records the variable before removing it; an empty optional means it was not set, which
    // TearDown turns back into unset rather than into an empty value.
    void Clear(const std::string& name) {
        const char* value = std::getenv(name.c_str());
        environment.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        unsetenv(name.c_str());
    }

    AppIdentity saved;
    std::string savedRoot;
    fs::path root;
    std::vector<std::pair<std::string, std::optional<std::string>>> environment;
};

// Walks the lookup from the weakest source to the strongest, setting one variable at a time and
// checking the path after each. The order matters, since a stronger variable set early would hide
// the weaker ones.
TEST_P(IdentityTest, NamesTheDataFolderAndEveryVariable) {
    const AppIdentity& identity = GetParam().identity;
    const std::string& prefix = identity.envPrefix;
    Engine engine(identity);
    EXPECT_EQ(Application::Identity().name, identity.name);
    EXPECT_EQ(Application::Identity().folder, identity.folder);
    EXPECT_EQ(Application::Identity().envPrefix, prefix);

    // The game's variables are another application's: they move nothing here.
    setenv("VARNHOLT_DATA_DIR", (root / "game").c_str(), 1);
    setenv("VARNHOLT_STORE", (root / "game.sqlite3").c_str(), 1);
    setenv("VARNHOLT_SERVICE_URL", "http://game.invalid", 1);

    setenv("HOME", (root / "home").c_str(), 1);
    // With just HOME set, the folder name goes below .local/share; XDG_DATA_HOME then takes over
    // from HOME.
    EXPECT_EQ(Application::PersistentDataPath(), (root / "home/.local/share" / identity.folder).string());
    setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);
    EXPECT_EQ(Application::PersistentDataPath(), (root / "xdg" / identity.folder).string());
    EXPECT_EQ(PlayerPrefs::DefaultFilePath(), (root / "xdg" / identity.folder / "prefs.sqlite3").string());
    setenv((prefix + "DATA_DIR").c_str(), (root / "own").c_str(), 1);
    // The application's own DATA_DIR is used exactly as given, with no folder name added, and it
    // wins over XDG_DATA_HOME.
    EXPECT_EQ(Application::PersistentDataPath(), (root / "own").string());
    EXPECT_EQ(Application::TemporaryCachePath(), (root / "own/cache").string());
    setenv((prefix + "STORE").c_str(), (root / "own.sqlite3").c_str(), 1);
    // STORE names the file itself and so overrides the path built from the data folder.
    EXPECT_EQ(PlayerPrefs::DefaultFilePath(), (root / "own.sqlite3").string());

    // The key is put in capitals behind the prefix, so "service_url" becomes "ENGINE_SERVICE_URL"
    // for the default identity.
    EXPECT_EQ(Settings::EnvironmentName("service_url"), prefix + "SERVICE_URL");
    // The fallback comes back although the game's SERVICE_URL is set above, which shows that the
    // other prefix is not read.
    EXPECT_EQ(Settings::Get("service_url", "fallback"), "fallback");
    setenv((prefix + "SERVICE_URL").c_str(), "http://own.invalid", 1);
    EXPECT_EQ(Settings::Get("service_url"), "http://own.invalid");

    fs::create_directories(root / "resources");
    setenv((prefix + "RESOURCES").c_str(), (root / "resources").c_str(), 1);
    Resources::SetRoot("");
    EXPECT_EQ(Resources::Root(), (root / "resources").string());

    // Tests' stores are named after the application's folder too.
    PlayerPrefs::ResetForTests();
    const std::string testStore = PlayerPrefs::FilePath();
    // rfind with position 0 can match at the start alone, so a result of 0 means the name begins
    // with the folder and "-prefs-".
    EXPECT_EQ(fs::path(testStore).filename().string().rfind(identity.folder + "-prefs-", 0), 0u) << testStore;
    // Shut down first so that the store is no longer in use when its files go. The companions are
    // SQLite's side files, and removing one that does not exist is no error.
    engine.Shutdown();
    for (const char* companion : {"", "-wal", "-shm", "-journal"}) fs::remove(testStore + companion);
}

INSTANTIATE_TEST_SUITE_P(Identities, IdentityTest,
                         ::testing::Values(IdentityCase{"EnginesOwnDefault", AppIdentity{}},
                                           IdentityCase{"AnotherGame",
                                                        {"Other Game", "othergame", "OTHER_"}}),
                         [](const auto& info) { return std::string(info.param.label); });

// Pins the defaults as literals, because the parameterised test compares the engine with whatever
// the identity holds and would not notice a changed default.
TEST(AppIdentityTest, TheEnginesDefaultIsNamedAfterNoGame) {
    AppIdentity neutral;
    EXPECT_EQ(neutral.name, "Engine");
    EXPECT_EQ(neutral.folder, "engine");
    EXPECT_EQ(neutral.envPrefix, "ENGINE_");
    EXPECT_EQ(neutral.Variable("GL"), "ENGINE_GL");
}

}  // namespace
}  // namespace engine
