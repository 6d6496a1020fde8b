/*
 * Pins down the command-line parser with a table of accepted argument lists, a table of refused
 * ones, and separate tests for help and the data folder. Parse returns a result that tests false
 * on refusal and puts the reason in the string passed to it. A new flag rule usually needs just
 * one more row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandLine.h"

using Varnholt::CommandLine;

namespace {

// A row spells out every compared field, so flags left out of args are checked for their defaults
// too: levels 1, seed 1 and no screenshot folder.
struct GoodCase {
    const char* name;
    std::vector<std::string> args;
    bool headless;
    bool autoplay;
    int levels;
    std::uint32_t seed;
    std::string screenshots;
};

// Holds no state and only ties the row type to the test. A fixture takes one parameter type, which
// is why the refused rows have their own.
class CommandLineGoodTest : public ::testing::TestWithParam<GoodCase> {};

TEST_P(CommandLineGoodTest, ParsesTheFlags) {
    const GoodCase& c = GetParam();
    std::string error;
    auto parsed = CommandLine::Parse(c.args, error);
    // Has to be an ASSERT, since the lines below dereference the result.
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->headless, c.headless);
    EXPECT_EQ(parsed->autoplay, c.autoplay);
    EXPECT_EQ(parsed->levels, c.levels);
    EXPECT_EQ(parsed->seed, c.seed);
    EXPECT_EQ(parsed->screenshotsDirectory, c.screenshots);
}

// The rows cover the edges of what is accepted: flags in any order, values after a space or an
// equals sign, seed 0, and 4294967295, the largest 32-bit seed. Screenshots shows that headless
// also works without autoplay. The lambda turns the row name into the test name, so names must be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Flags, CommandLineGoodTest,
    ::testing::Values(
        GoodCase{"NoFlagsIsTheWindow", {}, false, false, 1, 1, ""},
        GoodCase{"AutoplayDefaults", {"--headless", "--autoplay"}, true, true, 1, 1, ""},
        GoodCase{"LevelsAndSeed",
                 {"--autoplay", "--levels", "3", "--headless", "--seed", "1"},
                 true,
                 true,
                 3,
                 1,
                 ""},
        GoodCase{
            "EqualsForm", {"--headless", "--autoplay", "--levels=12", "--seed=0"}, true, true, 12, 0, ""},
        GoodCase{"LargestSeed",
                 {"--headless", "--autoplay", "--seed", "4294967295"},
                 true,
                 true,
                 1,
                 4294967295u,
                 ""},
        GoodCase{"Screenshots", {"--headless", "--screenshots", "shots"}, true, false, 1, 1, "shots"}),
    [](const ::testing::TestParamInfo<GoodCase>& info) { return std::string(info.param.name); });

struct BadCase {
    const char* name;
    std::vector<std::string> args;
    const char* mentions;  // a piece of the error message
};

class CommandLineBadTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(CommandLineBadTest, RefusesWithAReason) {
    std::string error;
    // The error string starts out empty, so a refusal that gives no message fails the search
    // below.
    EXPECT_FALSE(CommandLine::Parse(GetParam().args, error));
    EXPECT_NE(error.find(GetParam().mentions), std::string::npos) << error;
}

// Several rows sit just past a limit: 4294967296 is one above the largest seed, and 0 is one below
// the smallest level count. 3x must not be read as 3, and +4 is refused although its value would
// fit. Where a flag lacks its partner, the message has to name the missing flag, so a lone
// --autoplay expects --headless.
INSTANTIATE_TEST_SUITE_P(
    Flags, CommandLineBadTest,
    ::testing::Values(
        BadCase{"UnknownFlag", {"--headless", "--autoplay", "--fresh"}, "--fresh"},
        BadCase{"LevelsMissingValue", {"--headless", "--autoplay", "--levels"}, "--levels"},
        BadCase{"LevelsZero", {"--headless", "--autoplay", "--levels", "0"}, "--levels"},
        BadCase{"LevelsNegative", {"--headless", "--autoplay", "--levels", "-3"}, "--levels"},
        BadCase{"LevelsNotANumber", {"--headless", "--autoplay", "--levels", "3x"}, "--levels"},
        BadCase{"LevelsTooMany", {"--headless", "--autoplay", "--levels", "100001"}, "--levels"},
        BadCase{"SeedTooLarge", {"--headless", "--autoplay", "--seed", "4294967296"}, "--seed"},
        BadCase{"SeedWithSign", {"--headless", "--autoplay", "--seed", "+4"}, "--seed"},
        BadCase{"AutoplayNeedsHeadless", {"--autoplay"}, "--headless"},
        BadCase{"HeadlessNeedsAMode", {"--headless"}, "--autoplay"},
        BadCase{"LevelsWithoutAutoplay", {"--levels", "2"}, "--autoplay"},
        BadCase{"FlagTakesNoValue", {"--headless=yes", "--autoplay"}, "--headless=yes"},
        BadCase{"DataMissingValue", {"--headless", "--autoplay", "--data"}, "--data"},
        BadCase{"DataNotAFolder",
                {"--headless", "--autoplay", "--data", "/nonexistent/varnholt-data"},
                "'/nonexistent/varnholt-data' is not a folder"},
        BadCase{
            "DataWithoutAutoplay", {"--headless", "--screenshots", "shots", "--data", "/tmp"}, "--autoplay"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// Help is accepted alone, although a lone --headless is refused. The usage search includes the
// placeholders, so changing N, S or DIR there means changing this list.
TEST(CommandLineTest, HelpNeedsNothingElseAndTheUsageNamesEveryFlag) {
    std::string error;
    auto parsed = CommandLine::Parse({"--help"}, error);
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed->help);
    std::string usage = CommandLine::Usage("varnholt");
    for (const char* flag :
         {"--headless", "--autoplay", "--levels N", "--seed S", "--data DIR", "--screenshots DIR"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    EXPECT_NE(usage.find("battles to play, won or lost"), std::string::npos) << usage;
}

// Uses the test temp folder because Parse refuses a path that is not a folder. The second parse
// leaves the flag out and expects an empty path, so the first value must not carry over.
TEST(CommandLineTest, DataTakesAnExistingFolder) {
    std::string error;
    const std::string folder = ::testing::TempDir();
    auto parsed = CommandLine::Parse({"--headless", "--autoplay", "--data", folder}, error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->dataDirectory, folder);
    parsed = CommandLine::Parse({"--headless", "--autoplay"}, error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_TRUE(parsed->dataDirectory.empty());
}

}  // namespace
