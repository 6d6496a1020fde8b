#pragma once

#include <string>

#include "engine/Graphic.h"
#include "engine/TextAnchor.h"

namespace engine {

// A UTF-8 label in its rectangle. The font is a file under resources/ ("Fonts/Title.ttf") or, when
// empty or missing, a system font with Chinese glyphs (DejaVu Sans when that is not installed).
// Wrapped text breaks between words (between any two Chinese characters) and at line feeds; text
// too big for its rectangle shrinks, down to the minimum size, then ends in an ellipsis.
class Text : public Graphic {
public:
    enum class FontStyle { Normal, Bold };
    enum class HorizontalWrapMode { Wrap, Overflow };

    std::string text;
    std::string font;
    int fontSize = 14;  // [Limit: 1..300] canvas units
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    bool shrinkToFit = true;  // only for wrapped text; otherwise it overflows its rectangle
    int minFontSize = 0;      // [Limit: 0..300] canvas units; 0 = half of fontSize

    // The smallest size it shrinks to, in canvas units.
    int MinimumFontSize() const {
        int size = fontSize < 1 ? 1 : fontSize;
        int minimum = minFontSize > 0 ? minFontSize : (size + 1) / 2;
        return minimum < size ? minimum : size;
    }

    Text() { color = {0.196f, 0.196f, 0.196f, 1.0f}; }
};

}  // namespace engine
