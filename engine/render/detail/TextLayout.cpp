/*
 * Breaks UTF-8 text into lines for a pixel width and searches for a font size at which those lines
 * fit a box. BreakLines cuts the text at line breaks, then BreakParagraph packs the pieces from
 * Segments into lines and hands a piece that is too wide to SplitWord when splitting is allowed.
 * FitText repeats that pass for each size it tries, checks the result with Fits, and falls back to
 * split words and Ellipsize. Nothing is kept between calls: widths and line heights come from the
 * caller's two functions.
 */
#include "detail/TextLayout.h"

#include <algorithm>

namespace engine::detail {
namespace {

constexpr std::string_view ellipsis = "\xE2\x80\xA6";  // …

// The code point at `at` and its length in bytes. A byte that starts no well-formed sequence
// stands alone, so cutting between units never splits a real character.
std::pair<char32_t, std::size_t> Decode(std::string_view text, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    // A lead above 0xF4 was given length 3 above and is turned away here, together with stray
    // continuation bytes and a sequence that would run past the end of the text.
    if (length == 0 || lead > 0xF4 || at + length > text.size()) return {0xFFFD, 1};
    // The shift leaves the payload bits of the lead: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. E2
    // 80 A6 gives 0x2, then 0x80, then 0x2026.
    char32_t point = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; i++) {
        if ((byte(at + i) & 0xC0) != 0x80) return {0xFFFD, 1};
        point = (point << 6) | (byte(at + i) & 0x3F);
    }
    // Two-byte overlong forms need no test, since leads 0xC0 and 0xC1 already got length 0.
    bool overlong = (length == 3 && point < 0x800) || (length == 4 && point < 0x10000);
    if (overlong || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return {0xFFFD, 1};
    return {point, length};
}

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Scripts written without spaces, where a line may break between any two characters.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Closing punctuation stays with what it closes; opening punctuation with what it opens.
bool StartsNoLine(char32_t c) {
    static constexpr std::u32string_view closing =
        U",.;:!?)]}%\u3001\u3002\uFF0C\uFF0E\uFF1B\uFF1A\uFF01\uFF1F\uFF09\uFF3D\uFF5D\u300D\u300F\u300B"
        U"\u3009\u3011\u3015\u3017\u3019\u301B\u2026\u00B7\u30FC\u2014";
    return closing.find(c) != std::u32string_view::npos;
}
bool EndsNoLine(char32_t c) {
    static constexpr std::u32string_view opening =
        U"([{\uFF08\uFF3B\uFF5B\u300C\u300E\u300A\u3008\u3010\u3014\u3016";
    return opening.find(c) != std::u32string_view::npos;
}

// A piece that is never broken inside, followed by the spaces after it.
struct Segment {
    std::string_view text;    // with its trailing spaces
    std::size_t visible = 0;  // bytes before the trailing spaces
};

// Walks the paragraph once and closes a piece at each permitted break. "ab  cd" gives "ab  " with
// visible 2, then "cd" with visible 2. Spaces at the very start come out as a piece with visible
// 0, and an empty paragraph gives one empty piece.
std::vector<Segment> Segments(std::string_view paragraph) {
    std::vector<Segment> segments;
    std::size_t start = 0;
    std::size_t visibleEnd = 0;
    char32_t previous = 0;
    bool previousSpace = false;
    for (std::size_t at = 0; at < paragraph.size();) {
        auto [point, length] = Decode(paragraph, at);
        bool space = IsSpace(point);
        bool breakBefore = false;
        // No break is made before a space, so a run of spaces stays with the text it follows.
        // After a space the punctuation rules are not consulted.
        if (at > 0 && !space) {
            if (previousSpace)
                breakBefore = true;
            else if (BreaksAnywhere(previous) || BreaksAnywhere(point))
                breakBefore = !StartsNoLine(point) && !EndsNoLine(previous);
        }
        if (breakBefore) {
            segments.push_back({paragraph.substr(start, at - start), visibleEnd - start});
            start = at;
        }
        if (!space) visibleEnd = at + length;
        // Leading spaces of a paragraph belong to its first piece.
        if (space && visibleEnd < start) visibleEnd = start;
        previous = point;
        previousSpace = space;
        at += length;
    }
    if (start < paragraph.size() || segments.empty())
        segments.push_back({paragraph.substr(start), std::max(visibleEnd, start) - start});
    return segments;
}

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // These three bytes are U+3000, which IsSpace also accepts. The recursion catches ordinary
    // spaces and tabs that stand before it.
    if (text.size() >= 3 && text.substr(text.size() - 3) == "\xE3\x80\x80")
        return TrimEnd(text.substr(0, text.size() - 3));
    return text;
}

// Splits one over-long piece into lines between characters, at least one character a line.
void SplitWord(std::string_view word, int maxWidth, int pixelSize, const MeasureText& measure,
               std::vector<std::string>& lines, std::string& line) {
    for (std::size_t at = 0; at < word.size();) {
        std::size_t length = Decode(word, at).second;
        std::string candidate = line + std::string(word.substr(at, length));
        // At 10 pixels a character and a limit of 25, "abcde" emits "ab" and "cd" and leaves "e"
        // in `line` for the caller. The `continue` does not advance `at`: the same character is
        // retried on an empty line, which takes it at any width, so the loop ends.
        if (!line.empty() && measure(TrimEnd(candidate), pixelSize) > maxWidth) {
            lines.emplace_back(TrimEnd(line));
            line.clear();
            continue;
        }
        line = std::move(candidate);
        at += length;
    }
}

void BreakParagraph(std::string_view paragraph, int maxWidth, int pixelSize, const MeasureText& measure,
                    bool splitLongWords, std::vector<std::string>& lines) {
    if (maxWidth <= 0) {
        lines.emplace_back(paragraph);
        return;
    }
    std::string line;
    for (const Segment& segment : Segments(paragraph)) {
        std::string_view visible = segment.text.substr(0, segment.visible);
        std::string candidate = line + std::string(visible);
        // Trailing spaces are added to the line but not measured with the piece they follow, so a
        // word that just fits is not pushed down by the space after it.
        if (measure(candidate, pixelSize) <= maxWidth) {
            line += segment.text;
            continue;
        }
        if (!TrimEnd(line).empty()) {
            lines.emplace_back(TrimEnd(line));
            line.clear();
        }
        // With splitting off, a piece that is too wide becomes the current line anyway; Fits
        // relies on seeing that overflow to reject the size.
        if (measure(visible, pixelSize) <= maxWidth || !splitLongWords) {
            line = std::string(segment.text);
            continue;
        }
        SplitWord(visible, maxWidth, pixelSize, measure, lines, line);
        // SplitWord leaves the word's last part in `line`. Its spaces go back on so that the next
        // word can continue there.
        line += segment.text.substr(segment.visible);
    }
    lines.emplace_back(TrimEnd(line));
}

// Width is checked as well as height because whole-word breaking can return lines wider than the
// box. The product is taken in long long so that many lines cannot overflow int.
bool Fits(const std::vector<std::string>& lines, const TextBox& box, int pixelSize,
          const MeasureText& measure, const LineHeight& lineHeight) {
    if (box.height > 0 && static_cast<long long>(lines.size()) * lineHeight(pixelSize) > box.height)
        return false;
    return std::all_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return measure(line, pixelSize) <= box.width; });
}

// `line` cut short enough to end in an ellipsis inside the width.
std::string Ellipsize(std::string_view line, int maxWidth, int pixelSize, const MeasureText& measure) {
    std::vector<std::size_t> starts;  // where each character starts
    for (std::size_t at = 0; at < line.size(); at += Decode(line, at).second) starts.push_back(at);
    std::string_view kept = TrimEnd(line);
    // Drops one character per round, along with any spaces this exposes: "ab cd" becomes "ab c",
    // "ab", "a". If nothing fits, the ellipsis is returned alone, even when it is too wide itself.
    while (!kept.empty() && measure(std::string(kept) + std::string(ellipsis), pixelSize) > maxWidth) {
        while (!starts.empty() && starts.back() >= kept.size()) starts.pop_back();
        kept = TrimEnd(line.substr(0, starts.empty() ? 0 : starts.back()));
    }
    return std::string(kept) + std::string(ellipsis);
}

}  // namespace

// Every paragraph adds at least one line, so blank lines survive, empty text gives one empty line,
// and the result is never empty.
std::vector<std::string> BreakLines(std::string_view text, int maxWidth, int pixelSize,
                                    const MeasureText& measure, bool splitLongWords) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find_first_of("\r\n", start);
        BreakParagraph(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start),
            maxWidth, pixelSize, measure, splitLongWords, lines);
        if (end == std::string_view::npos) break;
        // A CR LF pair counts as one break and a lone CR or LF as one each: "a\r\n\nb" gives "a",
        // "" and "b".
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

TextFit FitText(std::string_view text, const TextBox& box, const MeasureText& measure,
                const LineHeight& lineHeight) {
    int largest = std::max(1, box.pixelSize);
    if (!box.fit || box.width <= 0) return {largest, BreakLines(text, box.width, largest, measure, true)};
    int smallest = std::clamp(box.minPixelSize, 1, largest);
    auto wholeWords = [&](int size) { return BreakLines(text, box.width, size, measure, false); };
    std::vector<std::string> lines = wholeWords(largest);
    if (Fits(lines, box, largest, measure, lineHeight)) return {largest, std::move(lines)};
    // Binary search for the largest size that fits between smallest and largest - 1.
    TextFit best;
    // Relies on text that fits at one size also fitting at smaller ones. With sizes 10 to 20 and
    // 15 the largest that fits, it tries 14, 17, 15 and 16. When smallest equals largest the loop
    // does not run.
    int low = smallest, high = largest - 1;
    while (low <= high) {
        int middle = low + (high - low) / 2;
        std::vector<std::string> tried = wholeWords(middle);
        if (Fits(tried, box, middle, measure, lineHeight)) {
            best = {middle, std::move(tried)};
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    // BreakLines returns at least one line, so an empty list here means that no size fitted.
    if (!best.lines.empty()) return best;
    // Nothing fits whole: words split at the smallest size, and what still overflows is cut.
    lines = BreakLines(text, box.width, smallest, measure, true);
    if (box.height > 0) {
        // Whole lines only: a height of 50 with lines of 16 has room for 3. The inner max prevents
        // a division by zero, and the outer one keeps a line for Ellipsize even in a box lower
        // than one line.
        std::size_t room =
            static_cast<std::size_t>(std::max(1, box.height / std::max(1, lineHeight(smallest))));
        if (lines.size() > room) {
            lines.resize(room);
            lines.back() = Ellipsize(lines.back(), box.width, smallest, measure);
        }
    }
    return {smallest, std::move(lines)};
}

}  // namespace engine::detail
