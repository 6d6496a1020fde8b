/*
 * Checks how settings are looked up through their layers: the resources file, a user file named by
 * an environment variable, a variable per key, and values set in code. The fixture gives each test
 * an empty temporary folder and clears the variables it depends on; a test then writes its files,
 * sets its variables and reads through Settings while a LogCapture records what is logged. Files
 * are read after the last Reset, so a test may write them once SetUp is done but must do so before
 * its first read. Tables cover layering, variable names, typed reads and broken files, and single
 * tests cover secrets, Reset and the shipped file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/Debug.h"
#include "engine/Loop.h"
#include "engine/Resources.h"
#include "engine/Settings.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Sets an environment variable for one scope and puts back what was there.
class ScopedEnvironment {
public:
    // The parameter hides the member of the same name and has been moved from by the time the body
    // runs, so the body must say this->name.
    ScopedEnvironment(std::string name, const std::optional<std::string>& value) : name(std::move(name)) {
        // The old value is copied because the pointer from getenv may no longer hold after setenv
        // or unsetenv.
        if (const char* old = std::getenv(this->name.c_str())) previous = old;
        if (value)
            ::setenv(this->name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(this->name.c_str());
    }
    // Nested scopes on the same variable unwind in reverse order. A test's own scope returns to
    // the unset state made by the fixture, and the fixture's scope then returns to the value from
    // outside.
    ~ScopedEnvironment() {
        if (previous)
            ::setenv(name.c_str(), previous->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }

private:
    std::string name;
    // Empty means the variable was not set at all, which is different from being set to an empty
    // text.
    std::optional<std::string> previous;
};

// Replaces any earlier content. The stream closes on return, so the file is complete before a
// caller reads it; the folder must already exist.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        originalRoot = Resources::Root();
        // The process id keeps test processes running side by side out of each other's folder.
        // remove_all clears what an earlier run with the same id may have left.
        folder = fs::temp_directory_path() / ("varnholt-settings-test-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "resources");
        Resources::SetRoot((folder / "resources").string());
        // Comes after SetRoot so that the next read starts afresh from the new root.
        Settings::Reset();
    }
    void TearDown() override {
        Settings::Reset();
        // The root is put back before its folder is deleted, so Resources does not keep pointing
        // at a removed path.
        Resources::SetRoot(originalRoot);
        fs::remove_all(folder);
        Runtime::Reset();
    }
    void WriteDefaults(const std::string& json) { WriteFile(folder / "resources" / "settings.json", json); }
    // Writing the file is not enough: it takes effect only once VARNHOLT_SETTINGS holds the
    // returned path.
    std::string WriteUserFile(const std::string& json) {
        fs::path path = folder / "user.json";
        WriteFile(path, json);
        return path.string();
    }

    std::string originalRoot;
    fs::path folder;
    // These two members are built before SetUp and destroyed after TearDown, so variables set on
    // the developer's machine cannot change a result.
    ScopedEnvironment noUserFile{"VARNHOLT_SETTINGS", std::nullopt};
    ScopedEnvironment noHostVariable{"VARNHOLT_GIFTHOST", std::nullopt};
};

// ---- Each layer overrides the one before it.

struct LayerCase {
    const char* name;
    const char* defaults;
    // In this and the next two fields nullopt leaves the layer out, while an empty text is a value
    // that overrides the layers below.
    std::optional<std::string> user;
    std::optional<std::string> environment;
    std::optional<std::string> set;
    std::string want;
};

void PrintTo(const LayerCase& c, std::ostream* out) {
    *out << c.name;
}

// SettingsTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SettingsLayerTest : public SettingsTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(SettingsLayerTest, LaterLayerWins) {
    const LayerCase& c = GetParam();
    WriteDefaults(c.defaults);
    std::optional<std::string> userFile;
    if (c.user) userFile = WriteUserFile(*c.user);
    // Without a user file the optional is empty and the variable stays unset. Both scopes must
    // stand before the first Get and last until the end of the test.
    ScopedEnvironment user("VARNHOLT_SETTINGS", userFile);
    ScopedEnvironment variable("VARNHOLT_GIFTHOST", c.environment);
    if (c.set) Settings::Set("giftHost", *c.set);
    LogCapture log;
    EXPECT_EQ(Settings::Get("giftHost", "fallback"), c.want);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// With a.test in resources, b.test in the user file and c.test in the environment, the answer is
// c.test; a value set in code beats all three. An environment variable set to nothing still hides
// a.test.
INSTANTIATE_TEST_SUITE_P(
    Layers, SettingsLayerTest,
    ::testing::Values(LayerCase{"NowhereGivesFallback", R"({"secretKeys": []})", std::nullopt, std::nullopt,
                                std::nullopt, "fallback"},
                      LayerCase{"ResourcesFile", R"({"giftHost": "a.test"})", std::nullopt, std::nullopt,
                                std::nullopt, "a.test"},
                      LayerCase{"UserFileOverResources", R"({"giftHost": "a.test"})",
                                R"({"giftHost": "b.test"})", std::nullopt, std::nullopt, "b.test"},
                      LayerCase{"UserFileAddsKey", R"({})", R"({"giftHost": "b.test"})", std::nullopt,
                                std::nullopt, "b.test"},
                      LayerCase{"EnvironmentOverFiles", R"({"giftHost": "a.test"})",
                                R"({"giftHost": "b.test"})", "c.test", std::nullopt, "c.test"},
                      LayerCase{"EmptyEnvironmentStillCounts", R"({"giftHost": "a.test"})", std::nullopt, "",
                                std::nullopt, ""},
                      LayerCase{"SetOverEverything", R"({"giftHost": "a.test"})", R"({"giftHost": "b.test"})",
                                "c.test", "d.test", "d.test"}),
    [](const auto& info) { return std::string(info.param.name); });

struct NameCase {
    const char* key;
    const char* want;
};

void PrintTo(const NameCase& c, std::ostream* out) {
    *out << c.key;
}

class SettingsNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(SettingsNameTest, EnvironmentName) {
    EXPECT_EQ(Settings::EnvironmentName(GetParam().key), GetParam().want);
}

// Letters become capitals, digits stay, and other bytes turn into underscores. The last key ends
// in a two-byte character, hence two underscores. Tests are named by index because keys may hold
// characters that GoogleTest does not allow in names.
INSTANTIATE_TEST_SUITE_P(Keys, SettingsNameTest,
                         ::testing::Values(NameCase{"giftHost", "VARNHOLT_GIFTHOST"},
                                           NameCase{"sdk.login-result", "VARNHOLT_SDK_LOGIN_RESULT"},
                                           NameCase{"leaderboard_code2", "VARNHOLT_LEADERBOARD_CODE2"},
                                           NameCase{"a b\xc3\xa9", "VARNHOLT_A_B__"}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// ---- Typed reads.

struct TypedCase {
    const char* name;
    const char* json;  // the value of "v" in the resources file
    int wantInt;       // with fallback -1
    bool wantBool;     // with fallback true
    // Counts the errors of both reads together, which tells a failed read from a value that
    // happens to equal the fallback.
    int errors;
};

void PrintTo(const TypedCase& c, std::ostream* out) {
    *out << c.name;
}

class SettingsTypedTest : public SettingsTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(SettingsTypedTest, ParsesOrFallsBack) {
    const TypedCase& c = GetParam();
    // The value is pasted in as raw JSON, so a text must bring its own quotes: "42" in quotes
    // gives {"v": "42"}.
    WriteDefaults(std::string(R"({"v": )") + c.json + "}");
    LogCapture log;
    EXPECT_EQ(Settings::GetInt("v", -1), c.wantInt);
    EXPECT_EQ(Settings::GetBool("v", true), c.wantBool);
    EXPECT_EQ(log.Count(LogLevel::Error), c.errors);
}

// The text 42 is a valid int but not a bool, so it gives 42, the fallback true and one error. For
// 12ab both reads fail, giving -1, true and two errors. 99999999999 is beyond a 32-bit int, whose
// largest value is 2147483647.
INSTANTIATE_TEST_SUITE_P(Values, SettingsTypedTest,
                         ::testing::Values(TypedCase{"NumberOne", "1", 1, true, 0},
                                           TypedCase{"NumberZero", "0", 0, false, 0},
                                           TypedCase{"TextNumber", R"("42")", 42, true, 1},
                                           TypedCase{"Negative", "-3", -3, true, 1},
                                           TypedCase{"JsonFalse", "false", -1, false, 1},
                                           TypedCase{"TextOff", R"("OFF")", -1, false, 1},
                                           TypedCase{"TrailingJunk", R"("12ab")", -1, true, 2},
                                           TypedCase{"Fraction", "1.5", -1, true, 2},
                                           TypedCase{"TooLarge", "99999999999", -1, true, 2},
                                           TypedCase{"Empty", R"("")", -1, true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Secrets never reach the log.

TEST_F(SettingsTest, SecretKeysAreHiddenFromFilesListingThem) {
    WriteDefaults(R"({"secretKeys": ["clientSecret"], "clientSecret": "s3cr3t-one", "giftHost": "a.test"})");
    // Each file lists one secret key of its own, and the lists add up: the user file's list does
    // not replace the one from resources.
    ScopedEnvironment user("VARNHOLT_SETTINGS",
                           WriteUserFile(R"({"secretKeys": ["userToken"], "userToken": "s3cr3t-two"})"));
    LogCapture log;
    EXPECT_EQ(Settings::Get("clientSecret"), "s3cr3t-one");
    EXPECT_TRUE(Settings::IsSecret("clientSecret"));
    EXPECT_TRUE(Settings::IsSecret("userToken"));
    EXPECT_FALSE(Settings::IsSecret("giftHost"));
    EXPECT_EQ(Settings::Describe("clientSecret"), "clientSecret = <hidden>");
    EXPECT_EQ(Settings::Describe("userToken"), "userToken = <hidden>");
    EXPECT_EQ(Settings::Describe("giftHost"), "giftHost = 'a.test'");
    EXPECT_EQ(Settings::Describe("absent"), "absent = (unset)");
    // Neither secret parses as a number or a bool, so these two reads produce exactly the two
    // errors counted below. They are the messages most likely to quote a value.
    EXPECT_EQ(Settings::GetInt("clientSecret", 7), 7);
    EXPECT_EQ(Settings::GetBool("userToken", true), true);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    // Both secret values share a prefix, so one search per line covers them.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("s3cr3t"), std::string::npos) << line.text;
    }
}

// ---- Broken files are reported and leave the other layers working.

struct BrokenCase {
    const char* name;
    const char* defaults;
    const char* user;  // nullptr: no user file; "<missing>": named but absent
    const char* key;
    std::string want;
    const char* logFragment;
};

void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.name;
}

class SettingsBrokenTest : public SettingsTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(SettingsBrokenTest, ErrorAndDefaults) {
    const BrokenCase& c = GetParam();
    WriteDefaults(c.defaults);
    std::optional<std::string> userFile;
    // The missing file is named but never written, so the variable points at a path that cannot be
    // opened.
    if (c.user)
        userFile =
            std::string(c.user) == "<missing>" ? (folder / "absent.json").string() : WriteUserFile(c.user);
    ScopedEnvironment user("VARNHOLT_SETTINGS", userFile);
    LogCapture log;
    // Depending on the case, the wanted value comes from the layer that still works or, if none
    // has the key, from the fallback.
    EXPECT_EQ(Settings::Get(c.key, "fallback"), c.want);
    EXPECT_TRUE(log.Contains(c.logFragment, LogLevel::Error));
}

// A file that does not parse to an object loses the whole layer, but a wrong type inside a good
// object costs only that entry: with secretKeys given as text, giftHost still reads a.test.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsBrokenTest,
    ::testing::Values(BrokenCase{"ResourcesNotJson", R"({"giftHost": "a.test",)", nullptr, "giftHost",
                                 "fallback", "is not a JSON object"},
                      BrokenCase{"ResourcesNotAnObject", R"(["giftHost"])", nullptr, "giftHost", "fallback",
                                 "is not a JSON object"},
                      BrokenCase{"UserNotJsonKeepsResources", R"({"giftHost": "a.test"})", "{oops",
                                 "giftHost", "a.test", "user.json is not a JSON object"},
                      BrokenCase{"UserMissingKeepsResources", R"({"giftHost": "a.test"})", "<missing>",
                                 "giftHost", "a.test", "cannot read"},
                      BrokenCase{"NestedValueIgnored", R"({"giftHost": {"name": "a.test"}, "other": "x"})",
                                 nullptr, "giftHost", "fallback", "'giftHost' is not text"},
                      BrokenCase{"SecretKeysNotAList",
                                 R"({"secretKeys": "clientSecret", "giftHost": "a.test"})", nullptr,
                                 "giftHost", "a.test", "'secretKeys' is not a list"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, ResetReadsTheFilesAgain) {
    WriteDefaults(R"({"giftHost": "a.test"})");
    Settings::Set("giftHost", "set.test");
    EXPECT_EQ(Settings::Get("giftHost"), "set.test");
    WriteDefaults(R"({"giftHost": "b.test"})");
    // Reset has to drop the value set in code as well as re-read the file; if it survived, it
    // would still hide b.test.
    Settings::Reset();
    EXPECT_EQ(Settings::Get("giftHost"), "b.test");
}

TEST_F(SettingsTest, ShippedSettingsFileReadsCleanly) {
    Resources::SetRoot(originalRoot);
    // The root now points at the real resources again, and the reset makes the next read load from
    // there.
    Settings::Reset();
    LogCapture log;
    // The result is ignored; the call only forces the files to be read while the log is being
    // captured.
    Settings::Get("anything");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

}  // namespace
