#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace engine {

// The game's window. Opening one sets the screen size and feeds its mouse, finger, keyboard and
// text events to Input every frame. Losing focus, being minimised or the app going to the
// background (on a phone) pauses the application; it resumes when all of them are over. Closing
// the window asks the application to quit.
//
// With no DISPLAY (and no Wayland display) SDL's offscreen driver is chosen, so windows open on
// machines without a screen too; nothing is shown there.
class Window {
public:
    enum class Visibility { Shown, Hidden };
    // The OpenGL a window's renderer gets: desktop 3.3 core (the default) or OpenGL ES 3.0, as a
    // phone has.
    enum class GlApi { Core, Es };
    struct Settings {
        int width = 1280;   // [Limit: >= 1] pixels
        int height = 720;   // [Limit: >= 1] pixels
        std::string title;  // empty: the application's name (Application::Identity())
        Visibility visibility = Visibility::Shown;
        bool resizable = true;
    };

    // nullptr, with the reason in the error log, when SDL cannot open a window.
    static std::unique_ptr<Window> Open(const Settings& settings);
    // The OpenGL that windows opened now ask for: <prefix>GL=es (the prefix is the application's,
    // Application::Identity()) selects ES, unset or "core" the desktop one; any other value is
    // warned about and gives the desktop one.
    static GlApi ChosenGlApi();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    SDL_Window* Handle() const { return handle; }
    // The picture the desktop shows for the window (title bar, task switcher). False, with the
    // reason in the warning log, when the image cannot be read; the window keeps its old icon.
    bool SetIcon(const std::string& imagePath);
    GlApi Api() const { return api; }
    // Reads SDL's event queue now; Input calls this before each frame's snapshot.
    void PumpEvents();

private:
    Window() = default;
    bool Paused() const { return unfocused || minimised || background; }
    // Sets one of the reasons to pause; the application pauses when the first one starts and
    // resumes when the last one ends.
    void SetPauseCause(bool& cause, bool value);
    glm::vec2 FingerPixel(float x, float y) const;

    SDL_Window* handle = nullptr;
    int width = 0;
    int height = 0;
    bool unfocused = false;
    bool minimised = false;
    bool background = false;
    GlApi api = GlApi::Core;
};

}  // namespace engine
