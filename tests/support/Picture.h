#pragma once

#include <algorithm>
#include <map>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

namespace testsupport {

struct Rgb {
    int r, g, b;
};

// A written PNG read back for coarse checks; row 0 is the top of the picture.
class Picture {
public:
    explicit Picture(const std::string& path) : surface(IMG_Load(path.c_str())) {
        if (surface) {
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(surface);
            surface = rgba;
        }
    }
    ~Picture() {
        if (surface) SDL_FreeSurface(surface);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool Loaded() const { return surface != nullptr; }
    int Width() const { return surface->w; }
    int Height() const { return surface->h; }
    Rgb At(int x, int y) const {
        auto* p = static_cast<const unsigned char*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }

    // Pixels passing `test` in the box [left, right) x [top, bottom) in pixels; -1 reaches the edge.
    template <class Test>
    int Count(Test test, int left = 0, int top = 0, int right = -1, int bottom = -1) const {
        right = right < 0 ? Width() : std::min(right, Width());
        bottom = bottom < 0 ? Height() : std::min(bottom, Height());
        int count = 0;
        for (int y = std::max(0, top); y < bottom; y++)
            for (int x = std::max(0, left); x < right; x++)
                if (test(At(x, y))) count++;
        return count;
    }

    // The same with the box in fractions of the picture.
    template <class Test>
    int CountInShare(Test test, double left, double top, double right, double bottom) const {
        return Count(test, static_cast<int>(left * Width()), static_cast<int>(top * Height()),
                     static_cast<int>(right * Width()), static_cast<int>(bottom * Height()));
    }

    // The share of the picture that its most common colour (in steps of 16) covers.
    double LargestColourShare() const {
        std::map<int, int> counts;
        for (int y = 0; y < Height(); y++)
            for (int x = 0; x < Width(); x++) {
                Rgb c = At(x, y);
                counts[(c.r / 16) << 8 | (c.g / 16) << 4 | (c.b / 16)]++;
            }
        int largest = 0;
        for (auto& [colour, count] : counts) largest = std::max(largest, count);
        return static_cast<double>(largest) / (Width() * Height());
    }

private:
    SDL_Surface* surface;
};

}  // namespace testsupport
