/*
 * Turns injected pointer, finger, key and text events into one steady snapshot per frame. The
 * inject functions compare each event with the state the queue already leads to and append only
 * real changes; BeginFrame runs the event pump, replays the queue over the snapshot and empties
 * it, and the getters read that snapshot alone. So the state exists twice, the queued copy ahead
 * and the visible copy behind, and the two agree again after BeginFrame. The first injection or
 * pump installs a system that calls BeginFrame at each frame start.
 */
#include "engine/Input.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "detail/EngineState.h"
#include "engine/Loop.h"

namespace engine {
namespace {

constexpr int buttonCount = 3;
// End is the last KeyCode, so this sizes arrays indexed directly by key value, with None's slot 0
// included. A key added after End would be rejected by ValidKey until this changes.
constexpr int keyCount = static_cast<int>(KeyCode::End) + 1;

// Move uses position; Button uses position, index and pressed; Key uses index and pressed; Text
// uses text. The inject functions fill the fields by position, so their order matters.
struct QueuedEvent {
    enum class Kind { Move, Button, Key, Text };
    Kind kind;
    glm::vec2 position{0.0f};
    int index = 0;  // button or key
    bool pressed = false;
    std::string text;
};

// down and up are cleared at every BeginFrame, while held stays until an event changes it.
struct Edge {
    bool down = false;
    bool held = false;
    bool up = false;
};

struct InputState {
    std::vector<QueuedEvent> queue;
    // Latest state the queue leads to, so repeated injections of the same state are only moves.
    std::array<bool, buttonCount> queuedButtons{};
    std::array<bool, keyCount> queuedKeys{};
    // Starts at the origin just as position does, so a first move to exactly (0, 0) can be skipped
    // without loss.
    glm::vec2 queuedPosition{0.0f};
    // The finger that is the touch, as device and finger id, while it is down.
    std::optional<std::pair<std::int64_t, std::int64_t>> finger;

    // From here to text is the snapshot the getters read; only BeginFrame and Reset change it.
    std::array<Edge, buttonCount> buttons{};
    std::array<Edge, keyCount> keys{};
    glm::vec2 position{0.0f};
    glm::vec2 previousPosition{0.0f};
    std::string text;
    std::function<void()> pump;
};

// Takes the snapshot at the start of every frame once input is in use.
class InputSystem : public EngineSystem {
public:
    void OnFrameStart() override { Input::BeginFrame(); }
    void OnReset() override { Input::Reset(); }
};

// installed sits outside InputState because Reset replaces that whole struct; inside it, the flag
// would be lost and the system added a second time.
struct InputModule {
    InputState input;
    InputSystem system;
    bool installed = false;
    ~InputModule() {
        // The runtime was given the address of system, so the registration has to end before the
        // member does.
        if (installed) Runtime::RemoveSystem(&system);
    }
};

InputModule& Module() {
    return detail::StateOf<InputModule>(detail::Module::Input);
}

InputState& State() {
    return Module().input;
}

void EnsureInstalled() {
    InputModule& module = Module();
    if (module.installed) return;
    // Set before AddSystem, so a nested call during registration returns at once.
    module.installed = true;
    Runtime::AddSystem(&module.system);
}

// Appends the code points of `utf8` that are well formed and printable; drops the rest.
void AppendPrintable(std::string_view utf8, std::string& out) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        auto lead = static_cast<unsigned char>(utf8[i]);
        // The top bits of the first byte give the sequence length: 0xC3 >> 5 is 6, so two bytes. A
        // continuation byte such as 0x80 matches no case and gives 0.
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
        // A stray byte, or a sequence cut off by the end of the text, costs one byte; reading goes
        // on at the next.
        if (length == 0 || i + length > utf8.size()) {
            i++;
            continue;
        }
        bool wellFormed = true;
        for (std::size_t k = 1; k < length; k++)
            if ((static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) wellFormed = false;
        // Only the first byte is skipped, as the one that broke the sequence may start a character
        // itself: in C3 41 the 41 is still read as "A".
        if (!wellFormed) {
            i++;
            continue;
        }
        // Tab and newline fall under this test, so they never enter the text.
        if (length == 1 && (lead < 0x20 || lead == 0x7F)) {
            i++;
            continue;
        }
        out.append(utf8.substr(i, length));
        i += length;
    }
}

bool ValidButton(int button) {
    return button >= 0 && button < buttonCount;
}
int KeyIndex(KeyCode key) {
    return static_cast<int>(key);
}
bool ValidKey(KeyCode key) {
    // None is 0 and counts as invalid: asking for it gives false and injecting it does nothing.
    return KeyIndex(key) > 0 && KeyIndex(key) < keyCount;
}

}  // namespace

bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && State().buttons[button].down;
}
bool Input::GetMouseButton(int button) {
    return ValidButton(button) && State().buttons[button].held;
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && State().buttons[button].up;
}

glm::vec3 Input::MousePosition() {
    return {State().position, 0.0f};
}
glm::vec2 Input::MouseDelta() {
    // Net movement only: going from (0, 0) to (5, 0) and back within one frame gives zero.
    return State().position - State().previousPosition;
}

int Input::TouchCount() {
    const Edge& touch = State().buttons[0];
    // up counts too, so the touch still exists in the frame of its release and Ended can be seen.
    return touch.held || touch.up ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    const InputState& state = State();
    const Edge& edge = state.buttons[0];
    Touch touch;
    touch.position = state.position;
    touch.deltaPosition = MouseDelta();
    // The order decides when several flags are set: a tap that starts and finishes within one
    // frame has both down and up, and reads as Began.
    if (index != 0 || TouchCount() == 0)
        touch.phase = TouchPhase::Ended;
    else if (edge.down)
        touch.phase = TouchPhase::Began;
    else if (edge.up)
        touch.phase = TouchPhase::Ended;
    else
        touch.phase = touch.deltaPosition == glm::vec2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
    return touch;
}

bool Input::GetKeyDown(KeyCode key) {
    return ValidKey(key) && State().keys[KeyIndex(key)].down;
}
bool Input::GetKey(KeyCode key) {
    return ValidKey(key) && State().keys[KeyIndex(key)].held;
}
bool Input::GetKeyUp(KeyCode key) {
    return ValidKey(key) && State().keys[KeyIndex(key)].up;
}
const std::string& Input::InputString() {
    return State().text;
}

void Input::InjectPointer(glm::vec2 position, bool pressed, int button) {
    EnsureInstalled();
    // The move comes first, so the pointer follows even when the button is unknown or its state is
    // unchanged.
    InjectPointerMove(position);
    if (!ValidButton(button)) return;
    InputState& state = State();
    // Compares with the queued state, not the snapshot: when a press and its release arrive before
    // the same frame, the snapshot has not seen the press yet and would swallow the release.
    if (state.queuedButtons[button] == pressed) return;
    state.queuedButtons[button] = pressed;
    state.queue.push_back({QueuedEvent::Kind::Button, position, button, pressed, {}});
}

void Input::InjectPointerMove(glm::vec2 position) {
    EnsureInstalled();
    InputState& state = State();
    if (position == state.queuedPosition) return;
    state.queuedPosition = position;
    state.queue.push_back({QueuedEvent::Kind::Move, position, 0, false, {}});
}

void Input::InjectFinger(std::int64_t device, std::int64_t finger, glm::vec2 position, TouchPhase phase) {
    EnsureInstalled();
    InputState& state = State();
    std::pair<std::int64_t, std::int64_t> id{device, finger};
    if (phase == TouchPhase::Began) {
        // While one finger is the touch, a Began from another, or a repeated one, is ignored.
        if (state.finger) return;
        state.finger = id;
        InjectPointer(position, true, 0);
        return;
    }
    // An empty optional differs from every id, so a move or lift with no accepted Began also stops
    // here.
    if (state.finger != id) return;
    switch (phase) {
        case TouchPhase::Moved:
            InjectPointerMove(position);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            // Frees the touch for the next Began. Fingers already resting on the screen do not
            // take over, as theirs has passed.
            state.finger.reset();
            InjectPointer(position, false, 0);
            break;
        default:
            break;
    }
}

void Input::InjectKey(KeyCode key, bool pressed) {
    EnsureInstalled();
    if (!ValidKey(key)) return;
    InputState& state = State();
    // Key repeat sends further presses while a key is held; they match the queued state and stop
    // here, so GetKeyDown is true once per press.
    if (state.queuedKeys[KeyIndex(key)] == pressed) return;
    state.queuedKeys[KeyIndex(key)] = pressed;
    state.queue.push_back({QueuedEvent::Kind::Key, {}, KeyIndex(key), pressed, {}});
}

void Input::InjectText(std::string_view utf8) {
    EnsureInstalled();
    QueuedEvent event{QueuedEvent::Kind::Text, {}, 0, false, {}};
    AppendPrintable(utf8, event.text);
    if (!event.text.empty()) State().queue.push_back(std::move(event));
}

void Input::BeginFrame() {
    InputState& state = State();
    // Runs before the replay below, so the events it injects count in this very frame.
    if (state.pump) state.pump();
    // Taken before the replay, so MouseDelta spans all of this frame's moves.
    state.previousPosition = state.position;
    state.text.clear();
    auto begin = [](Edge& edge) {
        edge.down = false;
        edge.up = false;
    };
    for (Edge& edge : state.buttons) begin(edge);
    for (Edge& edge : state.keys) begin(edge);
    // Edges are set only when held changes, and the replay never clears them: press, release,
    // press from a released state ends with down, up and held all true.
    auto apply = [](Edge& edge, bool pressed) {
        if (pressed && !edge.held) edge.down = true;
        if (!pressed && edge.held) edge.up = true;
        edge.held = pressed;
    };
    for (QueuedEvent& event : state.queue) {
        switch (event.kind) {
            case QueuedEvent::Kind::Move:
                state.position = event.position;
                break;
            case QueuedEvent::Kind::Button:
                state.position = event.position;
                apply(state.buttons[event.index], event.pressed);
                break;
            case QueuedEvent::Kind::Key:
                apply(state.keys[event.index], event.pressed);
                break;
            case QueuedEvent::Kind::Text:
                state.text += event.text;
                break;
        }
    }
    state.queue.clear();
}

void Input::SetEventPump(std::function<void()> pump) {
    EnsureInstalled();
    // An empty function, such as one made from nullptr, turns pumping off; BeginFrame tests for
    // it.
    State().pump = std::move(pump);
}

void Input::Reset() {
    InputState& state = State();
    std::function<void()> pump = std::move(state.pump);
    // Held buttons and keys become released with no up edge, and the finger is forgotten, so its
    // later moves are ignored until a new Began.
    state = InputState{};
    // The window outlives a test's reset; keep reading its events.
    state.pump = std::move(pump);
}

}  // namespace engine
