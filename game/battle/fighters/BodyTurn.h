#pragma once

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/SameBits.h"
#include "engine/Transform.h"

namespace Varnholt {

// Turns a body a step of the way towards facing a direction. A fighter aiming at a target that
// stands still asks the same turn frame after frame, and once it faces the target the same step:
// the rotation it turns to and the last step are kept and given again for the same question.
class BodyTurn {
public:
    // Turns the transform `speed * dt` of the way (at most all of it) towards facing along
    // `direction`; a direction of no length leaves it as it is.
    void Turn(engine::Transform& transform, const glm::vec3& direction, float speed, float dt) {
        const float length = glm::length(direction);
        if (length <= ZeroLength) return;
        transform.SetRotation(
            Step(transform.Rotation(), direction / length, std::clamp(speed * dt, 0.0f, 1.0f)));
    }

    // The rotation `rate` (0..1) of the way from `from` to facing along `unit` (a unit vector).
    glm::quat Step(const glm::quat& from, const glm::vec3& unit, float rate) {
        if (!goalKept || !engine::SameBits(unit, keptUnit)) {
            keptUnit = unit;
            goal = engine::LookRotation(unit);
            goalKept = true;
            stepKept = false;
        }
        // Bit for bit: only the very same question has the same answer.
        if (!stepKept || !engine::SameBits(from, keptFrom) || !engine::SameBits(rate, keptRate)) {
            keptFrom = from;
            keptRate = rate;
            result = glm::slerp(from, goal, rate);
            stepKept = true;
        }
        return result;
    }

private:
    static constexpr float ZeroLength = 1e-5f;

    bool goalKept = false;
    bool stepKept = false;
    glm::vec3 keptUnit{0.0f};
    glm::quat goal{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat keptFrom{1.0f, 0.0f, 0.0f, 0.0f};
    float keptRate = 0.0f;
    glm::quat result{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Varnholt
