#include "engine/Window.h"

#include <cstdlib>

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

bool HasEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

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
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogError(std::string("Window: SDL video did not start: ") + SDL_GetError());
        return nullptr;
    }
    // The renderer asks for an OpenGL 3.3 core context on this window.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (settings.visibility == Visibility::Hidden) flags |= SDL_WINDOW_HIDDEN;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    int width = settings.width < 1 ? 1 : settings.width;
    int height = settings.height < 1 ? 1 : settings.height;
    SDL_Window* handle = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!handle) {
        Debug::LogError(std::string("Window: could not open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<Window> window(new Window());
    window->handle = handle;
    SDL_GetWindowSize(handle, &window->width, &window->height);
    Screen::SetSize(window->width, window->height);
    Window* raw = window.get();
    Input::SetEventPump([raw] { raw->PumpEvents(); });
    pumpingWindow = raw;
    return window;
}

Window::~Window() {
    if (pumpingWindow == this) {
        Input::SetEventPump(nullptr);
        pumpingWindow = nullptr;
    }
    if (Application::IsPaused() && (!focused || minimised)) Application::SetPaused(false);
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
    SDL_FreeSurface(icon);
    return true;
}

void Window::HandleFocus(bool nowFocused) {
    bool wasPaused = !focused || minimised;
    focused = nowFocused;
    bool paused = !focused || minimised;
    if (paused != wasPaused) Application::SetPaused(paused);
}

void Window::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                Application::Quit();
                break;
            case SDL_WINDOWEVENT:
                if (event.window.windowID != SDL_GetWindowID(handle)) break;
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        SDL_GetWindowSize(handle, &width, &height);
                        Screen::SetSize(width, height);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        HandleFocus(false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        HandleFocus(true);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED: {
                        bool wasPaused = !focused || minimised;
                        minimised = true;
                        if (!wasPaused) Application::SetPaused(true);
                        break;
                    }
                    case SDL_WINDOWEVENT_RESTORED: {
                        bool wasPaused = !focused || minimised;
                        minimised = false;
                        if (wasPaused && focused) Application::SetPaused(false);
                        break;
                    }
                    case SDL_WINDOWEVENT_CLOSE:
                        Application::Quit();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEMOTION:
                Input::InjectPointerMove(
                    {static_cast<float>(event.motion.x), static_cast<float>(height - 1 - event.motion.y)});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                int button = TranslateButton(event.button.button);
                glm::vec2 position{static_cast<float>(event.button.x),
                                   static_cast<float>(height - 1 - event.button.y)};
                if (button >= 0)
                    Input::InjectPointer(position, event.type == SDL_MOUSEBUTTONDOWN, button);
                else
                    Input::InjectPointerMove(position);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                KeyCode key = TranslateKey(event.key.keysym.sym);
                if (key != KeyCode::None) Input::InjectKey(key, event.type == SDL_KEYDOWN);
                break;
            }
            case SDL_TEXTINPUT:
                Input::InjectText(event.text.text);
                break;
            default:
                break;
        }
    }
}

}  // namespace engine
