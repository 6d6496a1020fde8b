#pragma once

#include <SDL.h>

namespace testsupport {

// Queues a finger event as a touch screen would send it: x and y from 0 to 1 across the window.
inline void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    SDL_PushEvent(&event);
}

// Queues the mouse button event SDL adds for every finger on its own, so that mouse-only programs
// see a touch too; x and y in window pixels.
inline void PushTouchMouseButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.which = SDL_TOUCH_MOUSEID;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

}  // namespace testsupport
