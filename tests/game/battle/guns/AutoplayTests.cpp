/*
 * Plays the autoplay run twice in one process with equal options and demands exit code 0 and the
 * same text both times. Both plays go through Run, which resets the shared state and masks the
 * wall-clock figures, since those differ between runs. The lines of the first text are then
 * checked one by one.
 */
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "GunTestSupport.h"
#include "battle/AutoplayBot.h"

using namespace Varnholt;

namespace {

class AutoplayTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        engine::Runtime::Reset();
        Varnholt::testing::ResetBattleSingletons();
    }
    // The run's text with the wall-clock figures taken out, and its exit code.
    static std::string Run(int levels, std::uint32_t seed, int& exitCode) {
        // SetUp runs once per test, yet a test may call Run twice; without this the second run
        // would start from what the first left behind.
        Reset();
        std::ostringstream out;
        AutoplayOptions options;
        options.levels = levels;
        options.seed = seed;
        exitCode = AutoplayRun::Play(options, out);
        return std::regex_replace(out.str(), std::regex("wall [0-9.]+ s"), "wall -");
    }
};

TEST_F(AutoplayTest, SameSeedPlaysTheSameRunWithALinePerLevelAndASummary) {
    int first = -1, second = -1;
    std::string a = Run(2, 3, first);
    std::string b = Run(2, 3, second);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(a, b);
    // Matched against masked text, hence the closing "wall -". The [1-9] demands at least one
    // deployed fighter.
    std::regex level(
        "level [0-9]+: (won|lost|stuck), maps cleared [0-9]+/[0-9]+, fighters deployed [1-9][0-9]*, enemies "
        "destroyed [0-9]+, game [0-9.]+ s, wall -");
    std::istringstream lines(a);
    std::string line;
    int levelLines = 0;
    while (std::getline(lines, line)) {
        if (line.rfind("summary:", 0) == 0) {
            EXPECT_NE(line.find("2 levels"), std::string::npos) << line;
            EXPECT_NE(line.find("engine errors 0"), std::string::npos) << line;
            continue;
        }
        EXPECT_TRUE(std::regex_match(line, level)) << line;
        levelLines++;
    }
    EXPECT_EQ(levelLines, 2);
}

}  // namespace
