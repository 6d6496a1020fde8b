#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::detail {

// Width in pixels of a run of UTF-8 text at a pixel size.
using MeasureText = std::function<int(std::string_view text, int pixelSize)>;
// Distance in pixels from one line's top to the next at a pixel size.
using LineHeight = std::function<int(int pixelSize)>;

// Lines of `text` no wider than `maxWidth`. Latin words stay whole and break at spaces; Chinese,
// Japanese and Korean characters may break between any two (not before closing punctuation).
// Line feeds always break. A word wider than the line is split between characters only when
// `splitLongWords` is set; otherwise it stands alone on a line that is too wide. A `maxWidth` of
// 0 or less breaks at line feeds only.
std::vector<std::string> BreakLines(std::string_view text, int maxWidth, int pixelSize,
                                    const MeasureText& measure, bool splitLongWords);

struct TextFit {
    int pixelSize = 0;
    std::vector<std::string> lines;
};

struct TextBox {
    int width = 0;   // pixels; 0 or less: no wrapping and no fitting
    int height = 0;  // pixels; 0 or less: as many lines as it takes
    int pixelSize = 14;
    int minPixelSize = 14;  // the smallest it shrinks to; at or above pixelSize it never shrinks
    bool fit = true;        // shrink, then cut with an ellipsis, when the text does not fit
};

// The largest size from box.pixelSize down to box.minPixelSize at which the text fits the box
// with no word split. When none does, the smallest size with over-long words split; the lines
// that still do not fit are dropped and the last one kept ends in "…".
TextFit FitText(std::string_view text, const TextBox& box, const MeasureText& measure,
                const LineHeight& lineHeight);

}  // namespace engine::detail
