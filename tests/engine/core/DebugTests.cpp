/*
 * Checks how Debug::Clip shortens text for the log: a table pairs text and limit with the exact
 * result, and a plain test covers the default limit.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Debug.h"

namespace {

struct ClipCase {
    const char* name;
    std::string text;
    std::size_t limit;
    std::string logged;
};
// GoogleTest calls this to print a parameter, so a failing case shows its name and not a megabyte
// of text.
void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << c.name;
}

class DebugClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(DebugClip, OutsideTextIsCutWithItsFullSizeNoted) {
    EXPECT_EQ(engine::Debug::Clip(GetParam().text, GetParam().limit), GetParam().logged);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DebugClip,
    ::testing::Values(ClipCase{"ShortStaysWhole", "Player_Tank_Vehicle_0", 200, "Player_Tank_Vehicle_0"},
                      ClipCase{"ExactlyTheLimit", "abcd", 4, "abcd"},
                      ClipCase{"LongIsCut", std::string(1048576, 'x'), 8, "xxxxxxxx...(1048576 bytes)"},
                      // "é" is two bytes: a cut inside it drops the whole character.
                      ClipCase{"CutOnACharacterBoundary", "abé", 3, "ab...(4 bytes)"},
                      ClipCase{"ControlCharactersCannotForgeALine", "a\n[error] b\x7f", 200, "a?[error] b?"},
                      ClipCase{"Empty", "", 200, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DebugClipTest, DefaultLimitKeepsALogLineShort) {
    // 64 << 20 is 67108864, the size the suffix must give; the suffix comes on top of the
    // ClipLimit kept bytes.
    std::string clipped = engine::Debug::Clip(std::string(64 << 20, 'y'));
    EXPECT_EQ(clipped, std::string(engine::Debug::ClipLimit, 'y') + "...(67108864 bytes)");
}

}  // namespace
