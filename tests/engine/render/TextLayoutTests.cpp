/*
 * Checks how text is broken into lines and fitted to a box, using a made-up font so that expected
 * lines follow from simple arithmetic. Measure and LineHeight go into BreakLines and FitText as
 * callbacks, and some tests call them again to check the returned size and lines. A table covers
 * the breaking rules; the FitText tests then cover keeping the size, shrinking, splitting a word
 * and ending in an ellipsis.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "detail/TextLayout.h"

using namespace engine;
using detail::FitText;
using detail::TextBox;

namespace {

// A font where an ASCII character is half the pixel size wide and anything else the full size;
// a line is 1.25 times the size tall.
int Measure(std::string_view text, int pixelSize) {
    int width = 0;
    for (std::size_t i = 0; i < text.size(); i++) {
        auto byte = static_cast<unsigned char>(text[i]);
        // A multi-byte character counts once, at its first byte; continuation bytes (10xxxxxx) add
        // nothing. The halving drops the remainder, so an ASCII character is 8 px wide at both 16
        // and 17.
        if (byte < 0x80)
            width += pixelSize / 2;
        else if ((byte & 0xC0) != 0x80)
            width += pixelSize;
    }
    return width;
}
int LineHeight(int pixelSize) {
    return pixelSize * 5 / 4;
}

bool ValidUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        // The first byte gives the sequence length. A continuation byte in that place gives 0 and
        // is rejected, as is a sequence that would run past the end.
        std::size_t length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; k++)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

struct BreakCase {
    std::string name;
    std::string text;
    int maxWidth;  // at pixel size 20: 10 px an ASCII character, 20 a Chinese one
    bool split;
    std::vector<std::string> lines;
};

void PrintTo(const BreakCase& c, std::ostream* out) {
    *out << c.name;
}

class BreakLinesTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(BreakLinesTest, BreaksWhereTheScriptAllows) {
    const BreakCase& c = GetParam();
    EXPECT_EQ(detail::BreakLines(c.text, c.maxWidth, 20, Measure, c.split), c.lines);
}

// Several widths are exact fits: "Leaderboard" is 110 px in a limit of 110, and "one two" is 70 in
// 70. In ClosingPunctuationStays three characters fill the 60 px, but the full stop may not start
// a line, so the character before it moves down too. A width of 0 means no limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, BreakLinesTest,
    ::testing::Values(
        BreakCase{"WordsStayWhole", "Open Leaderboard now", 110, false, {"Open", "Leaderboard", "now"}},
        BreakCase{"SpacesDropAtTheBreak", "one two   three", 70, false, {"one two", "three"}},
        BreakCase{"ChineseBreaksAnywhere", "排行榜排行", 60, false, {"排行榜", "排行"}},
        BreakCase{"ClosingPunctuationStays", "排行榜。好", 60, false, {"排行", "榜。好"}},
        BreakCase{"MixedScripts", "排行榜 Leaderboard", 120, false, {"排行榜", "Leaderboard"}},
        BreakCase{"LatinAfterChinese", "金币Coins", 80, false, {"金币", "Coins"}},
        BreakCase{"LineFeedsKept", "Home\n\nSettings\r\nBack", 1000, false, {"Home", "", "Settings", "Back"}},
        BreakCase{"NoWidthBreaksOnlyAtLineFeeds", "a very long line\nb", 0, false, {"a very long line", "b"}},
        BreakCase{"LongWordAloneWhenNotSplit", "a Leaderboard b", 60, false, {"a", "Leaderboard", "b"}},
        BreakCase{"LongWordSplitAsLastResort", "Leaderboard", 60, true, {"Leader", "board"}},
        BreakCase{"SplitKeepsCharactersWhole", "排行榜", 30, true, {"排", "行", "榜"}}));

TEST(FitTextTest, KeepsTheSizeWhenTheTextFits) {
    TextBox box{200, 60, 20, 10, true};
    detail::TextFit fit = FitText("Leaderboard", box, Measure, LineHeight);
    EXPECT_EQ(fit.pixelSize, 20);
    EXPECT_EQ(fit.lines, std::vector<std::string>{"Leaderboard"});
}

TEST(FitTextTest, ShrinksRatherThanSplittingAWord) {
    // 11 characters at 20 px need 110 px; the box has 90, so the size drops until the word fits.
    TextBox box{90, 60, 20, 10, true};
    detail::TextFit fit = FitText("Leaderboard", box, Measure, LineHeight);
    EXPECT_EQ(fit.lines, std::vector<std::string>{"Leaderboard"});
    EXPECT_LT(fit.pixelSize, 20);
    // The halving makes 17 px measure 88 as well, so the bound admits 16 and 17; 18 px would need
    // 11 * 9 = 99.
    EXPECT_GE(fit.pixelSize, 16);  // the largest size that fits: 11 * 8 = 88 <= 90
    EXPECT_LE(Measure(fit.lines[0], fit.pixelSize), 90);
}

TEST(FitTextTest, ShrinksSoWrappedLinesFitTheHeight) {
    // At 20 px the words take three lines (75 px tall) but the box is 50 px tall.
    TextBox box{90, 50, 20, 8, true};
    // At 19 px "alpha beta" is exactly 90 wide, which leaves two lines of 23 px, 46 in all. The
    // checks accept any smaller size that keeps both limits.
    detail::TextFit fit = FitText("alpha beta gamma", box, Measure, LineHeight);
    EXPECT_LT(fit.pixelSize, 20);
    EXPECT_LE(static_cast<int>(fit.lines.size()) * LineHeight(fit.pixelSize), 50);
    for (const std::string& line : fit.lines) EXPECT_LE(Measure(line, fit.pixelSize), 90);
}

TEST(FitTextTest, EndsInAnEllipsisAtTheMinimumSize) {
    TextBox box{100, 30, 20, 16, true};  // one line of 20 px, or of 16 px: 24 tall
    // At 16 px a line is 20 tall, so a second one would exceed 30. The ellipsis is 16 wide, which
    // leaves 84 px, or ten ASCII characters; "the quick" takes 72.
    detail::TextFit fit = FitText("the quick brown fox jumps over the lazy dog", box, Measure, LineHeight);
    EXPECT_EQ(fit.pixelSize, 16);
    ASSERT_EQ(fit.lines.size(), 1u);
    EXPECT_EQ(fit.lines[0].substr(fit.lines[0].size() - 3), "\xE2\x80\xA6");
    EXPECT_LE(Measure(fit.lines[0], 16), 100);
    EXPECT_EQ(fit.lines[0].rfind("the quick", 0), 0u);
}

TEST(FitTextTest, SplitsAWordOnlyWhenShrinkingCannotSaveIt) {
    // Even at the minimum of 16 px the word needs 88 px, so it is split after eight characters,
    // exactly 64 px.
    TextBox box{64, 200, 20, 16, true};
    detail::TextFit fit = FitText("Leaderboard", box, Measure, LineHeight);
    EXPECT_EQ(fit.pixelSize, 16);
    EXPECT_EQ(fit.lines, (std::vector<std::string>{"Leaderbo", "ard"}));
}

TEST(FitTextTest, ChineseEllipsisNeverCutsACharacter) {
    TextBox box{70, 25, 20, 20, true};  // three characters wide, one line
    // The minimum equals the starting size, so nothing can shrink. The ellipsis is as wide as a
    // Chinese character and takes the third place.
    detail::TextFit fit = FitText("每日奖励排行榜设置", box, Measure, LineHeight);
    ASSERT_EQ(fit.lines.size(), 1u);
    EXPECT_EQ(fit.lines[0], "每日\xE2\x80\xA6");
    EXPECT_TRUE(ValidUtf8(fit.lines[0]));
}

TEST(TextBreakTest, BrokenUtf8StaysWhole) {
    // A stray continuation byte and a cut-off sequence are kept as they are, never spliced.
    std::string text = "ab\x80 \xE6\x8E cd \xE6\x8E\x92\xE8\xA1\x8C";
    // At 30 px no two neighbouring words share a line, so each space falls at a break and is
    // dropped. Joining the lines must then give back the other bytes in order, broken ones
    // included.
    std::vector<std::string> lines = detail::BreakLines(text, 30, 20, Measure, true);
    std::string joined;
    for (const std::string& line : lines) joined += line;
    std::string withoutSpaces;
    for (char c : text)
        if (c != ' ') withoutSpaces += c;
    EXPECT_EQ(joined, withoutSpaces);
    EXPECT_TRUE(ValidUtf8(lines.back()));
}

TEST(FitTextTest, WithoutFittingItWrapsAtTheGivenSize) {
    // With the last flag false the height is ignored: three lines of 25 px come back for a box 20
    // px tall, with no shrinking and no ellipsis.
    TextBox box{60, 20, 20, 10, false};
    detail::TextFit fit = FitText("Leaderboard of all", box, Measure, LineHeight);
    EXPECT_EQ(fit.pixelSize, 20);
    EXPECT_EQ(fit.lines, (std::vector<std::string>{"Leader", "board", "of all"}));
}

}  // namespace
