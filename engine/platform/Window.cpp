/*
 * Opens an SDL window, sets the OpenGL attributes for its context and translates SDL events into
 * calls on Input, Screen and Application. Open gives Input a pump that calls PumpEvents on the new
 * window, so events are read inside BeginFrame and count in that same frame. SDL measures
 * positions from the top left; they are flipped here to the bottom-left origin that Input uses.
 * Three pause causes combine into one paused state, and the destructor undoes the pump, the pause
 * and the start of SDL's video.
 */
#include "engine/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Screen.h"

namespace engine {
namespace {

// The window whose events Input reads: the one opened last.
Window* pumpingWindow = nullptr;

// A variable that is set but empty counts as unset.
bool HasEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// Keys not listed give None, which PumpEvents does not inject; typed characters arrive separately
// as text events.
KeyCode TranslateKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_AC_BACK:
            return KeyCode::Escape;  // a phone's back key
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        default:
            return KeyCode::None;
    }
}

// SDL numbers the middle button 2 and the right one 3, while Input has right as 1 and middle as 2,
// so subtracting one would swap them. -1 marks a button Input has no number for.
int TranslateButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

std::unique_ptr<Window> Window::Open(const Settings& settings) {
    // Without any display SDL would probe X11 and Wayland and complain; go straight offscreen.
    if (!HasEnvironment("SDL_VIDEODRIVER") && !HasEnvironment("DISPLAY") &&
        !HasEnvironment("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // On X11 SDL drops a press that comes within a few milliseconds of the window taking focus,
    // so a tap right after the window came back did nothing at all. A player's tap always counts.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The driver is chosen in this call, so the driver hint has to be set before it. SDL counts
    // the starts, and each successful one needs its own SDL_QuitSubSystem: on the failure path
    // below or in the destructor.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogError(std::string("Window: SDL video did not start: ") + SDL_GetError());
        return nullptr;
    }
    // The renderer asks for an OpenGL 3.3 core or an OpenGL ES 3.0 context on this window; the
    // attributes must be set before the window is made, as they choose its pixel format.
    GlApi api = ChosenGlApi();
    bool es = api == GlApi::Es;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (settings.visibility == Visibility::Hidden) flags |= SDL_WINDOW_HIDDEN;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    int width = settings.width < 1 ? 1 : settings.width;
    int height = settings.height < 1 ? 1 : settings.height;
    const std::string& title = settings.title.empty() ? Application::Identity().name : settings.title;
    SDL_Window* handle =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!handle) {
        Debug::LogError(std::string("Window: could not open a window: ") + SDL_GetError());
        // No Window exists yet whose destructor would do this, so the start of the video subsystem
        // is undone by hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<Window> window(new Window());
    window->handle = handle;
    window->api = api;
    // The desktop may grant a different size from the one asked for, so the real one is read back;
    // the y flip of every position depends on height.
    SDL_GetWindowSize(handle, &window->width, &window->height);
    Screen::SetSize(window->width, window->height);
    Window* raw = window.get();
    // The pump keeps a plain pointer. Handing the unique_ptr to another owner leaves the object in
    // place, and the destructor removes the pump before the pointer could dangle.
    Input::SetEventPump([raw] { raw->PumpEvents(); });
    pumpingWindow = raw;
    return window;
}

Window::GlApi Window::ChosenGlApi() {
    const std::string variable = Application::Identity().Variable("GL");
    const char* value = std::getenv(variable.c_str());
    // An empty value is treated as unset too, so it gives the default without a warning.
    if (!value || !*value || std::strcmp(value, "core") == 0) return GlApi::Core;
    if (std::strcmp(value, "es") == 0) return GlApi::Es;
    Debug::LogWarning("Window: " + variable + "=" + value +
                      " is not known (use \"es\" or \"core\"); using desktop OpenGL 3.3 core");
    return GlApi::Core;
}

Window::~Window() {
    // Only the window opened last may remove the pump: after opening A and then B, destroying A
    // must leave B's pump in place.
    if (pumpingWindow == this) {
        Input::SetEventPump(nullptr);
        pumpingWindow = nullptr;
    }
    // Once this window is gone, no event of its own can end a pause it caused, so the pause is
    // lifted here. When none of its causes is set, the pause came from elsewhere and stays.
    if (Application::IsPaused() && Paused()) Application::SetPaused(false);
    // The window has to go before the video subsystem that made it.
    SDL_DestroyWindow(handle);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::SetIcon(const std::string& imagePath) {
    SDL_Surface* icon = IMG_Load(imagePath.c_str());
    if (!icon) {
        Debug::LogWarning("Window: no icon from " + imagePath + ": " + IMG_GetError());
        return false;
    }
    SDL_SetWindowIcon(handle, icon);
    // SDL keeps its own copy of the icon, so the surface can be freed at once.
    SDL_FreeSurface(icon);
    return true;
}

void Window::SetPauseCause(bool& cause, bool value) {
    // cause refers to one of the flags Paused() reads, so the old answer must be taken before the
    // assignment. If unfocused is set and then minimised, only the first calls SetPaused; clearing
    // one of them changes nothing while the other remains.
    bool wasPaused = Paused();
    cause = value;
    if (Paused() != wasPaused) Application::SetPaused(Paused());
}

// Fingers arrive as fractions of the window; the touch is in the mouse's pixels, in the same
// way SDL turns a finger into a mouse position.
glm::vec2 Window::FingerPixel(float x, float y) const {
    // A fraction of 1.0 would land one past the last pixel: at width 1280 it gives 1280, which is
    // clamped to 1279. std::clamp needs its upper bound not below the lower one, so size must be
    // at least 1.
    auto pixel = [](float fraction, int size) {
        return std::clamp(static_cast<int>(std::floor(fraction * static_cast<float>(size))), 0, size - 1);
    };
    // Flips y: at height 720, a y of 0.25 is row 180 from the top and 720 - 1 - 180 = 539 from the
    // bottom.
    return {static_cast<float>(pixel(x, width)), static_cast<float>(height - 1 - pixel(y, height))};
}

void Window::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                Application::Quit();
                break;
            // A phone's app going to the background and coming back; the game pauses as soon
            // as it is told it will go, and resumes once it is back.
            case SDL_APP_WILLENTERBACKGROUND:
            // Both events set the same cause, so the second one changes nothing.
            case SDL_APP_DIDENTERBACKGROUND:
                SetPauseCause(background, true);
                break;
            // Resuming waits for SDL_APP_DIDENTERFOREGROUND.
            case SDL_APP_WILLENTERFOREGROUND:
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                SetPauseCause(background, false);
                break;
            case SDL_WINDOWEVENT:
                // SDL has one queue for all windows; another window's events must not resize or
                // pause this one. The break leaves the outer switch.
                if (event.window.windowID != SDL_GetWindowID(handle)) break;
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // Updated at once because later events in this same loop are flipped with
                        // the new height.
                        SDL_GetWindowSize(handle, &width, &height);
                        Screen::SetSize(width, height);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        SetPauseCause(unfocused, true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        SetPauseCause(unfocused, false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        SetPauseCause(minimised, true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        SetPauseCause(minimised, false);
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        Application::Quit();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEMOTION:
                // SDL copies every finger into mouse events too; the finger events count instead.
                if (event.motion.which == SDL_TOUCH_MOUSEID) break;
                // The same flip as in FingerPixel: in a window 720 high, SDL's top row 0 becomes
                // 719.
                Input::InjectPointerMove(
                    {static_cast<float>(event.motion.x), static_cast<float>(height - 1 - event.motion.y)});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // A touch copied as a mouse press would change button 0 without InjectFinger,
                // which tracks the one finger that counts.
                if (event.button.which == SDL_TOUCH_MOUSEID) break;
                int button = TranslateButton(event.button.button);
                glm::vec2 position{static_cast<float>(event.button.x),
                                   static_cast<float>(height - 1 - event.button.y)};
                // A button without a number, such as a side button, still tells where the pointer
                // is.
                if (button >= 0)
                    Input::InjectPointer(position, event.type == SDL_MOUSEBUTTONDOWN, button);
                else
                    Input::InjectPointerMove(position);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                                   : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                : TouchPhase::Moved;
                Input::InjectFinger(event.tfinger.touchId, event.tfinger.fingerId,
                                    FingerPixel(event.tfinger.x, event.tfinger.y), phase);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                KeyCode key = TranslateKey(event.key.keysym.sym);
                if (key != KeyCode::None) Input::InjectKey(key, event.type == SDL_KEYDOWN);
                break;
            }
            case SDL_TEXTINPUT:
                // The text lies inside the event, which the next poll overwrites; InjectText
                // copies what it keeps.
                Input::InjectText(event.text.text);
                break;
            default:
                break;
        }
    }
}

}  // namespace engine
