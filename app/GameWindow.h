#pragma once

#include <filesystem>
#include <string>

namespace engine {
class Renderer;
}

namespace Varnholt {

// The window and screenshot ends of the program; main() picks one by its flags.
class GameWindow {
public:
    static constexpr int Width = 1280;           // pixels
    static constexpr int Height = 720;           // pixels
    static constexpr int DefaultFrameRate = 60;  // when the game has set none
    static constexpr const char* FirstScene = "Home";
    static constexpr const char* WindowIcon = "UIIcons/Window.png";

    struct Size {
        int width = Width;
        int height = Height;
        bool operator==(const Size&) const = default;
    };
    // The window for a screen whose usable area is `screenWidth` x `screenHeight` pixels: the
    // designed Width x Height, or on a smaller screen the largest size of the same shape that
    // fits, so no button sits off the screen. An unknown area (0 or less) keeps the design.
    static Size FitWindow(int screenWidth, int screenHeight);

    // Registers every scene of the game: the battle, "Loading", and stand-ins for the scenes that
    // nobody has registered yet.
    static void RegisterScenes();

    // What the windowed program does once its window is up: sound through the sound device
    // (silent, after one warning, when there is none), the scenes registered and `firstScene`
    // loading. StopPlaying closes the device again; call it while the window is still open.
    static void StartPlaying(const std::string& firstScene);
    static void StopPlaying();

    // Opens the window and plays from "Home" in real time, one frame per tick of the target frame
    // rate, with the mouse as the touch, until the window is closed.
    // 0 when the window was closed; 1 when no window or renderer could be made.
    static int RunWindowed();

    // Plays off screen (no window is shown) through every screen and writes one PNG per screen
    // (ScreenshotTour::Files) into `directory`, which is created when missing. 0 when all were
    // written, else 1.
    // The run plays a new player's record, tutorial seen, in a store of its own that it removes
    // afterwards; the saved game is never read or written.
    static int WriteScreenshots(const std::string& directory);

private:
    static int CaptureScreens(engine::Renderer& renderer, const std::filesystem::path& folder);
};

}  // namespace Varnholt
