#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// The keys the game and its text fields read.
enum class KeyCode {
    None,
    Escape,
    Return,
    KeypadEnter,
    Backspace,
    Delete,
    Tab,
    Space,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Home,
    End,
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};       // pixels, origin bottom-left
    glm::vec2 deltaPosition{0.0f};  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// What the player did, as a snapshot taken at the start of each frame. The game has one touch:
// the mouse's button 0, or the first finger on a touch screen until it lifts (other fingers are
// ignored meanwhile), which moves the pointer and holds button 0 just as the mouse does.
// Positions are pixels with the origin at the bottom-left corner of the screen.
//
// Events come from the window or are injected by code (tests, the headless bot); both go through
// the same queue, so the game cannot tell them apart. Events injected between two frames all
// count for the next one: a press and a release in one frame give both GetMouseButtonDown and
// GetMouseButtonUp in that frame.
class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);  // held at the end of the frame's events
    static bool GetMouseButtonUp(int button);
    static glm::vec3 MousePosition();  // z is always 0
    static glm::vec2 MouseDelta();     // movement since the last frame

    // 1 while the primary button is held or was released this frame, else 0.
    static int TouchCount();
    static Touch GetTouch(int index);  // index 0 only; anything else gives an ended touch

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // UTF-8 text typed this frame, control characters removed.
    static const std::string& InputString();

    // Injection. `pressed` is the state of the button after the event; repeating the same state
    // only moves the pointer.
    static void InjectPointer(glm::vec2 position, bool pressed, int button = 0);
    static void InjectPointerMove(glm::vec2 position);
    // A finger of touch device `device`: Began puts it down, Moved moves it, Ended or Canceled
    // lifts it. Only the touch's own finger counts; Stationary does nothing.
    static void InjectFinger(std::int64_t device, std::int64_t finger, glm::vec2 position, TouchPhase phase);
    static void InjectKey(KeyCode key, bool pressed);
    // Invalid UTF-8 sequences are dropped.
    static void InjectText(std::string_view utf8);

    // Turns the queued events into this frame's snapshot. The frame loop calls it at the start
    // of every frame once anything fed the queue; tests that read Input without stepping call it.
    static void BeginFrame();
    // Run before each snapshot: the window drains its event queue here.
    static void SetEventPump(std::function<void()> pump);
    // Clears the snapshot and the queue.
    static void Reset();
};

}  // namespace engine
