#pragma once

#include <string>

#include "engine/Graphic.h"
#include "engine/TextAnchor.h"

namespace engine {

// A UTF-8 label in its rectangle. The font is a file under resources/ ("Fonts/Title.ttf") or, when
// empty or missing, a system font with Chinese glyphs (DejaVu Sans when that is not installed).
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

    Text() { color = {0.196f, 0.196f, 0.196f, 1.0f}; }
};

}  // namespace engine
