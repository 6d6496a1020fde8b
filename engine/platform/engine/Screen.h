#pragma once

namespace engine {

// Size of the game's screen in pixels: the window's drawable size, the offscreen renderer's
// size, or a default when the game runs with no window at all.
class Screen {
public:
    static int Width() { return width; }
    static int Height() { return height; }
    // Sizes below one pixel are raised to one, so aspect ratios stay finite.
    static void SetSize(int newWidth, int newHeight);

    static constexpr int defaultWidth = 1280;
    static constexpr int defaultHeight = 720;

private:
    static inline int width = defaultWidth;
    static inline int height = defaultHeight;
};

}  // namespace engine
