#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/Behaviour.h"
#include "engine/Transform.h"

namespace Varnholt {

// A bridge ground: where player fighters gather before a map. Its anchor child tells where the next
// map goes.
class BridgeGroundController : public engine::Behaviour {
public:
    const std::string& BridgeGroundID() const { return bridgeGroundID; }
    // World position of the map anchor; the bridge ground's own position without one.
    glm::vec3 MapPosition() const {
        return mapPosition ? mapPosition->Position() : GetTransform().Position();
    }

    // Set by the template builder.
    std::string bridgeGroundID = "Bridge_Ground_0";
    engine::Transform* mapPosition = nullptr;
};

}  // namespace Varnholt
