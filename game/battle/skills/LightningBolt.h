#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "engine/Behaviour.h"
#include "engine/BillboardSource.h"

namespace Varnholt {

// The look of a falling lightning bolt: a jagged, flickering line of glowing spots from the sky
// down to its object, drawn while the object is active. For the eye only.
class LightningBolt : public engine::Behaviour, public engine::IBillboardSource {
public:
    glm::vec4 color{0.75f, 0.85f, 1.0f, 1.0f};
    float skyHeight = 26.0f;  // world height the bolt comes down from
    float width = 0.35f;      // metres across its bright core

    void OnEnable() override;
    void OnDisable() override;
    void CollectBillboards(std::vector<engine::Billboard>& out) const override;

    // The bend points from `top` to `bottom`, jagged by `seed`; the same seed gives the same bolt.
    static std::vector<glm::vec3> Path(glm::vec3 top, glm::vec3 bottom, unsigned seed);

private:
    bool registered = false;
};

}  // namespace Varnholt
