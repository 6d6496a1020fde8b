/*
 * Loads named animation states from a controller asset and moves one current state through time.
 * Read fills an AnimatorController, SetController copies its states in through AddState, and Play
 * or Rebind picks the current one by way of Enter. The current state is held by name and looked up
 * afresh at each use, so the list can grow or be replaced without leaving a dangling pointer. Time
 * is kept as a fraction of one pass, which Update advances from the frame clock through Evaluate.
 */
#include "engine/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

// Reports problems and carries on where it can: an entry without a usable name is dropped, while a
// bad length or loop flag falls back to a default. Without a states list it returns early, leaving
// the controller with whatever states it had.
void AnimatorController::Read(AssetReader& reader) {
    if (reader.Has("defaultState")) defaultState = reader.Get<std::string>("defaultState", "");
    const nlohmann::json& raw = reader.Raw();
    auto list = raw.find("states");
    if (list == raw.end() || !list->is_array()) {
        reader.Problem("states", "is missing or not a list");
        return;
    }
    for (std::size_t i = 0; i < list->size(); i++) {
        const nlohmann::json& entry = (*list)[i];
        std::string field = "states[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            reader.Problem(field, "is not an object; skipped");
            continue;
        }
        AnimatorState state;
        auto name = entry.find("name");
        if (name == entry.end() || !name->is_string() || name->get<std::string>().empty()) {
            reader.Problem(field + ".name", "is missing or empty; state skipped");
            continue;
        }
        state.name = name->get<std::string>();
        auto length = entry.find("length");
        if (length == entry.end() || !length->is_number()) {
            reader.Problem(field + ".length", "is missing or not a number; using 1");
        } else if (length->get<float>() < 0.0f) {
            reader.Problem(field + ".length", "is below 0; using 0");
            state.length = 0.0f;
        } else {
            state.length = length->get<float>();
        }
        auto loop = entry.find("loop");
        if (loop != entry.end()) {
            if (loop->is_boolean())
                state.loop = loop->get<bool>();
            else
                reader.Problem(field + ".loop", "is not true or false; using false");
        }
        // Duplicate names are kept here. AddState merges them when the controller is applied, so
        // the last entry wins.
        states.push_back(std::move(state));
    }
    // The unknown name is reported but stays stored; Rebind does the falling back when it cannot
    // find it.
    if (!defaultState.empty() && std::none_of(states.begin(), states.end(), [&](const AnimatorState& state) {
            return state.name == defaultState;
        }))
        reader.Problem("defaultState", "names no state; the first state is the default");
}

// The pointer refers into the states vector and holds only until that vector changes, so callers
// use it at once. An empty list or unknown name gives null.
const AnimatorState* Animator::Find(std::string_view stateName) const {
    for (const AnimatorState& state : states)
        if (state.name == stateName) return &state;
    return nullptr;
}

bool Animator::HasState(std::string_view stateName) const {
    return Find(stateName) != nullptr;
}

void Animator::AddState(AnimatorState state) {
    if (state.name.empty()) {
        Debug::LogError("Animator on '" + Owner().Name() + "': a state without a name was skipped");
        return;
    }
    if (state.length < 0.0f || !std::isfinite(state.length)) {
        Debug::LogError("Animator on '" + Owner().Name() + "': state '" + state.name +
                        "' has a bad length; using 0");
        state.length = 0.0f;
    }
    // Replacing in place keeps the list order, and with it the state Rebind falls back to. If the
    // replaced state is playing, its position stays the same fraction of the new length.
    for (AnimatorState& existing : states) {
        if (existing.name == state.name) {
            existing = std::move(state);
            return;
        }
    }
    states.push_back(std::move(state));
    // The first state known becomes the one the animator stands in.
    if (current.empty()) Rebind();
}

// The final Rebind is needed because the default state may come late in the list. With states
// Stand and Run and default Run, adding Stand already enters Stand; only the last call moves on to
// Run. It also resets the time when the controller has no states.
void Animator::SetController(const AnimatorController& controller) {
    states.clear();
    current.clear();
    defaultState = controller.defaultState;
    for (const AnimatorState& state : controller.states) AddState(state);
    Rebind();
}

void Animator::Enter(const AnimatorState& state) {
    current = state.name;
    normalizedTime = 0.0f;
}

void Animator::Play(const std::string& stateName) {
    const AnimatorState* state = Find(stateName);
    if (!state) {
        Debug::LogWarning("Animator on '" + Owner().Name() + "' has no state '" + stateName + "'");
        return;
    }
    Enter(*state);
}

void Animator::CrossFade(const std::string& stateName, float /*durationSeconds*/) {
    Play(stateName);
}

// Picks the named default, else the first state, else no state at all with time 0.
void Animator::Rebind() {
    const AnimatorState* state = defaultState.empty() ? nullptr : Find(defaultState);
    if (!state && !states.empty()) state = &states.front();
    if (state)
        Enter(*state);
    else {
        current.clear();
        normalizedTime = 0.0f;
    }
}

float Animator::GetCurrentStateLength() const {
    const AnimatorState* state = Find(current);
    return state ? state->length : 0.0f;
}

void Animator::Evaluate(float seconds) {
    const AnimatorState* state = Find(current);
    if (!state) return;
    if (state->length <= 0.0f) {
        // A state without duration is over as soon as it is looked at.
        normalizedTime = state->loop ? 0.0f : 1.0f;
        return;
    }
    // Dividing by the length turns seconds into a fraction of a pass. At 0.9 in a 2 second state,
    // 0.5 seconds add 0.25 and give 1.15: a looping state wraps to 0.15, another stops at 1.
    // Negative seconds count as 0, so time cannot run backwards.
    float advanced = normalizedTime + std::max(0.0f, seconds) / state->length;
    if (state->loop)
        normalizedTime = advanced - std::floor(advanced);
    else
        normalizedTime = std::min(advanced, 1.0f);
}

// A reactivated object (a pooled fighter) starts over in its default state. Resetting on the way
// out keeps a Play made by another component's OnEnable, whatever the component order; a merely
// disabled animator keeps its place.
void Animator::OnDisable() {
    if (!Owner().ActiveInHierarchy()) Rebind();
}

void Animator::Update() {
    Evaluate(Time::DeltaTime() * std::max(0.0f, speed));
}

}  // namespace engine
