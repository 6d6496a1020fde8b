#pragma once

#include <map>
#include <string>
#include <unordered_map>

#include "detail/Gl.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::detail {

struct Texture {
    GLuint id = 0;
    int width = 0;
    int height = 0;
};

// GPU copies of sprite files and of rendered strings. Needs the renderer's GL context current;
// Release must run while it still is.
class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    const Texture& White() const { return white; }
    // nullptr when the file cannot be read (logged once per file).
    const Texture* Sprite(const std::string& path);

    struct TextKey {
        std::string font;  // resource name, empty for the default
        int pixelSize = 14;
        bool bold = false;
        int wrapWidth = 0;     // pixels; 0 = one line per line break
        int boxHeight = 0;     // pixels; 0 = as tall as it takes
        int minPixelSize = 0;  // it shrinks to fit the box down to this; 0 never shrinks
        int align = 0;         // 0 left, 1 centre, 2 right, for wrapped lines
        std::string text;
        bool operator<(const TextKey& other) const;
    };
    // The string drawn white with an alpha edge, broken into lines and fitted to the box;
    // nullptr for empty text or when no font opens.
    const Texture* Text(const TextKey& key);

    // Forgets strings not drawn for a while, so changing numbers do not pile up.
    void EndFrame();
    void Release();

private:
    TTF_Font* Font(const std::string& name, int pixelSize, bool bold);
    std::string FontPath(const std::string& name);

    Texture white;
    std::unordered_map<std::string, Texture> sprites;
    std::unordered_map<std::string, bool> failedSprites;
    struct TextEntry {
        Texture texture;
        long long lastUsed = 0;
    };
    std::map<TextKey, TextEntry> texts;
    std::map<std::string, TTF_Font*> fonts;
    std::unordered_map<std::string, bool> warnedFonts;
    long long frame = 0;
    bool ttfReady = false;
};

}  // namespace engine::detail
