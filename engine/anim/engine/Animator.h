#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Resources.h"

namespace engine {

// One named animation state. Only its timing matters here: how long one pass lasts and
// whether it starts over at the end.
struct AnimatorState {
    std::string name;
    float length = 1.0f;  ///< seconds of one pass [Limit: >= 0]
    bool loop = false;
};

// A designer-made set of states, read from resources/ ("class": "AnimatorController"):
// {"defaultState": "WTD_Stand", "states": [{"name": "WTD_Stand", "length": 1.0, "loop": true}, ...]}
struct AnimatorController {
    static constexpr std::string_view ClassName = "AnimatorController";
    std::string defaultState;  ///< empty: the first state
    std::vector<AnimatorState> states;
    void Read(AssetReader& reader);
};

// Plays one state at a time on a single layer. Time runs with the scaled frame clock, so a
// paused game freezes every animator.
class Animator : public Behaviour {
public:
    float speed = 1.0f;  ///< playback rate [Limit: >= 0]

    // A state with a name already known replaces the old one.
    void AddState(AnimatorState state);
    // Replaces every state; the animator goes back to the controller's default state.
    void SetController(const AnimatorController& controller);
    bool HasState(std::string_view stateName) const;

    // Starts the state from its beginning, also when it is already playing. An unknown name
    // is reported and leaves the current state alone.
    void Play(const std::string& stateName);
    // States here have no blending, so a cross-fade is a plain Play.
    void CrossFade(const std::string& stateName, float durationSeconds);
    // Back to the default state at its beginning.
    void Rebind();
    // Advances the current state by `seconds` of animation time now (0 just re-reads it).
    void Evaluate(float seconds);

    const std::string& CurrentStateName() const { return current; }
    // Position in the current pass: 0 at the start, 1 at the end; looping states wrap to 0,
    // others stay at 1.
    float NormalizedTime() const { return normalizedTime; }
    // True while `stateName` is the current state, also when a non-looping one has reached its end.
    bool IsPlaying(std::string_view stateName) const { return !current.empty() && current == stateName; }
    float GetCurrentStateLength() const;

    void OnDisable() override;
    void Update() override;

private:
    const AnimatorState* Find(std::string_view stateName) const;
    void Enter(const AnimatorState& state);

    std::vector<AnimatorState> states;
    std::string defaultState;
    std::string current;
    float normalizedTime = 0.0f;
};

}  // namespace engine
