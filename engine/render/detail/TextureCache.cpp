/*
 * Turns image files and strings into GL textures, keeps them, and hands out pointers into its own
 * maps. Sprites stay until Release, while strings carry the frame they were last asked for and are
 * swept by EndFrame, which drives the frame counter. For a new string, Text lets FitText choose
 * size and lines, measuring through fonts that Font opens and keeps, then draws the lines onto one
 * surface and uploads it. A pointer from Text therefore holds only until its entry is swept or
 * released. Construction, lookups, EndFrame and Release all make GL calls, so the context must be
 * current.
 */
#include "detail/TextureCache.h"

#include "detail/TextLayout.h"

#include <algorithm>
#include <filesystem>
#include <tuple>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/Debug.h"
#include "engine/Resources.h"

namespace engine::detail {
namespace {

// The system fonts tried in order when a text names no font of its own: Chinese first.
const char* const defaultFonts[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

// The sweep runs every 60 frames and needs an age above 120, so an unused string goes 121 to 180
// frames after its last use.
constexpr long long textLifetimeFrames = 120;

// Returns a texture with id 0 when the conversion fails. The caller still owns `source` and frees
// it. The surface's top row lands at v = 0.
Texture Upload(SDL_Surface* source) {
    Texture texture;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return texture;
    glGenTextures(1, &texture.id);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Row length counts pixels while pitch counts bytes, and the pitch may include padding. It is
    // global GL state, so it is set back to 0 below; otherwise later uploads would be read with
    // this image's stride.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // The default minifying filter expects mipmaps. None are uploaded, so without this the texture
    // would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    texture.width = rgba->w;
    texture.height = rgba->h;
    SDL_FreeSurface(rgba);
    return texture;
}

}  // namespace

// Whatever changes the drawn result has to appear in both ties, in the same order; a field left
// out would let two different strings share one texture.
bool TextureCache::TextKey::operator<(const TextKey& other) const {
    return std::tie(font, pixelSize, bold, wrapWidth, boxHeight, minPixelSize, align, text) <
           std::tie(other.font, other.pixelSize, other.bold, other.wrapWidth, other.boxHeight,
                    other.minPixelSize, other.align, other.text);
}

TextureCache::TextureCache() {
    const unsigned char pixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white.id);
    glBindTexture(GL_TEXTURE_2D, white.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    white.width = white.height = 1;
    // If this fails, Font returns nullptr and so does Text, while sprites keep working.
    ttfReady = TTF_Init() == 0;
    if (!ttfReady) Debug::LogError(std::string("Renderer: fonts unavailable: ") + TTF_GetError());
}

TextureCache::~TextureCache() {
    Release();
}

// Ids are zeroed, maps emptied and ttfReady cleared, so the destructor may call this again after
// an explicit call. Fonts must be closed before TTF_Quit.
void TextureCache::Release() {
    auto drop = [](Texture& texture) {
        if (texture.id) glDeleteTextures(1, &texture.id);
        texture.id = 0;
    };
    drop(white);
    for (auto& [path, texture] : sprites) drop(texture);
    for (auto& [key, entry] : texts) drop(entry.texture);
    sprites.clear();
    texts.clear();
    for (auto& [key, font] : fonts) TTF_CloseFont(font);
    fonts.clear();
    if (ttfReady) TTF_Quit();
    ttfReady = false;
}

const Texture* TextureCache::Sprite(const std::string& path) {
    if (auto it = sprites.find(path); it != sprites.end()) return &it->second;
    // A failed path is remembered, so the disk is not read and the error not logged again on each
    // request.
    if (failedSprites.count(path)) return nullptr;
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        Debug::LogError("Renderer: image " + path + " could not be read: " + IMG_GetError());
        failedSprites[path] = true;
        return nullptr;
    }
    Texture texture = Upload(surface);
    SDL_FreeSurface(surface);
    if (!texture.id) {
        failedSprites[path] = true;
        return nullptr;
    }
    // References to unordered_map elements survive rehashing, so pointers handed out earlier stay
    // valid as sprites are added.
    return &(sprites[path] = texture);
}

std::string TextureCache::FontPath(const std::string& name) {
    if (!name.empty()) {
        // The name is tried as given, then under Fonts/, and then the system fonts take over. The
        // result is empty when none of them exists.
        if (auto path = Resources::FilePath(name)) return *path;
        if (auto path = Resources::FilePath("Fonts/" + name)) return *path;
        if (!warnedFonts[name])
            Debug::LogWarning("Renderer: font '" + name + "' is not among the resources; using the default");
        warnedFonts[name] = true;
    }
    std::error_code error;
    for (const char* candidate : defaultFonts)
        if (std::filesystem::exists(candidate, error)) return candidate;
    return {};
}

TTF_Font* TextureCache::Font(const std::string& name, int pixelSize, bool bold) {
    if (!ttfReady) return nullptr;
    std::string path = FontPath(name);
    if (path.empty()) return nullptr;
    // Bold is a style set on the open font, so regular and bold need separate handles. Keying by
    // resolved path lets names that fall back to the same default share one.
    std::string key = path + "|" + std::to_string(pixelSize) + (bold ? "|b" : "|n");
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        if (!warnedFonts[key]) Debug::LogError("Renderer: font " + path + " did not open: " + TTF_GetError());
        warnedFonts[key] = true;
        return nullptr;
    }
    if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    fonts[key] = font;
    return font;
}

const Texture* TextureCache::Text(const TextKey& key) {
    if (key.text.empty()) return nullptr;
    if (auto it = texts.find(key); it != texts.end()) {
        it->second.lastUsed = frame;
        return &it->second.texture;
    }
    int pixelSize = std::clamp(key.pixelSize, 1, 1200);
    // Checked before layout because `measure` returns 0 without a font, which would make any text
    // seem narrow enough.
    if (!Font(key.font, pixelSize, key.bold)) return nullptr;
    MeasureText measure = [&](std::string_view text, int size) {
        TTF_Font* font = Font(key.font, size, key.bold);
        int width = 0, height = 0;
        // SDL_ttf needs a terminated string, which a string_view does not promise, hence the copy.
        if (!font || text.empty() || TTF_SizeUTF8(font, std::string(text).c_str(), &width, &height) != 0)
            return 0;
        return width;
    };
    LineHeight lineHeight = [&](int size) {
        TTF_Font* font = Font(key.font, size, key.bold);
        // Taking the larger of the two keeps rows from overlapping, which the unblended copy below
        // depends on.
        return font ? std::max(TTF_FontLineSkip(font), TTF_FontHeight(font)) : size;
    };
    TextBox box;
    box.width = key.wrapWidth;
    box.height = key.boxHeight;
    box.pixelSize = pixelSize;
    box.minPixelSize = key.minPixelSize > 0 ? std::min(key.minPixelSize, pixelSize) : pixelSize;
    box.fit = key.minPixelSize > 0;
    TextFit fit = FitText(key.text, box, measure, lineHeight);
    TTF_Font* font = Font(key.font, fit.pixelSize, key.bold);
    if (!font || fit.lines.empty()) return nullptr;

    // Each line drawn on its own, then copied under the one before, aligned in the widest.
    const SDL_Color white{255, 255, 255, 255};
    std::vector<SDL_Surface*> rendered;
    // Starts at 1 so that text made only of blank lines still gets a surface. Blank or failed
    // lines stay in `rendered` as nullptr, so later lines keep their row.
    int width = 1;
    for (const std::string& line : fit.lines) {
        SDL_Surface* surface = line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), white);
        if (surface) width = std::max(width, surface->w);
        rendered.push_back(surface);
    }
    int step = lineHeight(fit.pixelSize);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, step * static_cast<int>(rendered.size()),
                                                          32, SDL_PIXELFORMAT_RGBA32);
    if (surface) {
        // Transparent but white: linear filtering at glyph edges would otherwise mix in a dark
        // colour.
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 0));
        for (std::size_t i = 0; i < rendered.size(); i++) {
            if (!rendered[i]) continue;
            // In a block 100 wide, a line of 61 leaves 39 free: it starts at 0, 19 or 39 for left,
            // centre or right.
            int free = width - rendered[i]->w;
            SDL_Rect to{key.align == 1   ? free / 2
                        : key.align == 2 ? free
                                         : 0,
                        step * static_cast<int>(i), 0, 0};
            // Copied, not blended: lines never overlap and blending would darken the edges.
            SDL_SetSurfaceBlendMode(rendered[i], SDL_BLENDMODE_NONE);
            SDL_BlitSurface(rendered[i], nullptr, surface, &to);
        }
    }
    for (SDL_Surface* line : rendered)
        if (line) SDL_FreeSurface(line);
    if (!surface) return nullptr;
    Texture texture = Upload(surface);
    SDL_FreeSurface(surface);
    if (!texture.id) return nullptr;
    // Stored only after a successful upload, so a string that failed is tried again on the next
    // call.
    TextEntry& entry = texts[key];
    entry.texture = texture;
    entry.lastUsed = frame;
    return &entry.texture;
}

// Meant to run once per frame, since ages are counted in calls to it.
void TextureCache::EndFrame() {
    frame++;
    if (frame % 60 != 0) return;
    for (auto it = texts.begin(); it != texts.end();) {
        if (frame - it->second.lastUsed > textLifetimeFrames) {
            glDeleteTextures(1, &it->second.texture.id);
            it = texts.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::detail
