/*
 * Checks which links are handed to the desktop's opener program, and in what form, by putting a
 * fake opener on PATH. The fake leaves a record file, so the absence of that file shows that
 * nothing was started. The opener runs as a separate process, so each test waits for it before
 * looking at the record. DISPLAY decides whether an accepted link is started or just logged, while
 * a refused link is neither started nor listed as opened.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/Debug.h"
#include "engine/Device.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the life of a test and puts the old value back.
class ScopedEnvironment {
public:
    // The old value is copied into a string because the pointer from getenv may go stale once the
    // variable changes. The name is kept as a bare pointer, so it has to outlive this object; the
    // callers pass literals.
    ScopedEnvironment(const char* name, std::optional<std::string> value) : name(name) {
        if (const char* old = std::getenv(name)) previous = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment() {
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    const char* name;
    std::optional<std::string> previous;
};

// Puts a fake `xdg-open` first on PATH that writes its argument count and arguments to a file,
// one per line, so a test can see exactly what the opener was given.
class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Device::ResetForTests();
        folder = fs::temp_directory_path() / ("varnholt-opener-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        record = folder / "arguments.txt";
        fs::path script = folder / "xdg-open";
        // The shell's printf repeats its format for each argument, so the count lands on the first
        // line and each argument on a line after it.
        std::ofstream(script) << "#!/bin/sh\n"
                              << "printf '%s\\n' \"$#\" \"$@\" > '" << record.string() << "'\n";
        ::chmod(script.c_str(), 0755);
        path.emplace("PATH", folder.string() + ":" + std::getenv("PATH"));
    }
    void TearDown() override {
        engine::Device::ResetForTests();
        // PATH is put back before the folder it points into is deleted.
        path.reset();
        fs::remove_all(folder);
    }

    std::string Recorded() const {
        std::ifstream in(record);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder;
    fs::path record;
    std::optional<ScopedEnvironment> path;
};

TEST_F(UrlOpenerTest, WithADisplayTheLinkIsTheOpenersOnlyArgumentUntouchedByAShell) {
    ScopedEnvironment display("DISPLAY", ":77");
    const std::string url = "https://store.example/app?id=1&x=$(touch pwned);y=`id` 'q' \"d\"|more";
    ASSERT_TRUE(engine::Device::OpenUrl(url));
    engine::Device::WaitForUrlOpeners();

    EXPECT_EQ(Recorded(), "1\n" + url + "\n");
    // A shell would have run the $(touch pwned) part and left this file in the working directory.
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
    EXPECT_EQ(engine::Device::OpenedUrls(), std::vector<std::string>{url});
}

TEST_F(UrlOpenerTest, WithoutADisplayTheLinkIsOnlyLogged) {
    ScopedEnvironment display("DISPLAY", std::nullopt);
    engine::LogCapture log;
    ASSERT_TRUE(engine::Device::OpenUrl("https://store.example/app"));
    engine::Device::WaitForUrlOpeners();

    EXPECT_FALSE(fs::exists(record)) << "nothing was started";
    EXPECT_TRUE(log.Contains("https://store.example/app", engine::LogLevel::Info));
    EXPECT_EQ(engine::Device::OpenedUrls(), std::vector<std::string>{"https://store.example/app"});
}

struct RefusedLink {
    const char* name;
    std::string url;
};

void PrintTo(const RefusedLink& value, std::ostream* out) {
    *out << value.name;
}

class RefusedLinkTest : public UrlOpenerTest, public ::testing::WithParamInterface<RefusedLink> {};

TEST_P(RefusedLinkTest, IsNotHandedOn) {
    // A display is set so that a missing record comes from the refusal and not from the lack of a
    // screen.
    ScopedEnvironment display("DISPLAY", ":77");
    engine::LogCapture log;
    EXPECT_FALSE(engine::Device::OpenUrl(GetParam().url));
    engine::Device::WaitForUrlOpeners();

    EXPECT_FALSE(fs::exists(record));
    EXPECT_TRUE(engine::Device::OpenedUrls().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

// The name becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Links, RefusedLinkTest,
    ::testing::Values(RefusedLink{"FileScheme", "file:///etc/passwd"}, RefusedLink{"Option", "--help"},
                      RefusedLink{"Script", "javascript:alert(1)"}, RefusedLink{"NoHost", "https://"},
                      RefusedLink{"LineBreak", "https://a.example/\nsecond line"}, RefusedLink{"Empty", ""},
                      RefusedLink{"Ftp", "ftp://a.example/"}),
    [](const ::testing::TestParamInfo<RefusedLink>& info) { return std::string(info.param.name); });

}  // namespace
