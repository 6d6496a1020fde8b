#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

// The game's window. Opening one sets the screen size and feeds its mouse, keyboard and text
// events to Input every frame. Losing focus or being minimised pauses the application; getting
// focus back resumes it. Closing the window asks the application to quit.
//
// With no DISPLAY (and no Wayland display) SDL's offscreen driver is chosen, so windows open on
// machines without a screen too; nothing is shown there.
class Window {
public:
    enum class Visibility { Shown, Hidden };
    struct Settings {
        int width = 1280;  // [Limit: >= 1] pixels
        int height = 720;  // [Limit: >= 1] pixels
        std::string title = "Varnholt";
        Visibility visibility = Visibility::Shown;
        bool resizable = true;
    };

    // nullptr, with the reason in the error log, when SDL cannot open a window.
    static std::unique_ptr<Window> Open(const Settings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    SDL_Window* Handle() const { return handle; }
    // The picture the desktop shows for the window (title bar, task switcher). False, with the
    // reason in the warning log, when the image cannot be read; the window keeps its old icon.
    bool SetIcon(const std::string& imagePath);
    // Reads SDL's event queue now; Input calls this before each frame's snapshot.
    void PumpEvents();

private:
    Window() = default;
    void HandleFocus(bool focused);

    SDL_Window* handle = nullptr;
    int width = 0;
    int height = 0;
    bool focused = true;
    bool minimised = false;
};

}  // namespace engine
