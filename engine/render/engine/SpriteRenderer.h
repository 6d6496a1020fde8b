#pragma once

#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/Behaviour.h"
#include "engine/Sprite.h"

namespace engine {

// A flat, unlit picture in its object's XY plane, 1 unit across, tinted by colour and drawn
// blended and from both sides. Lay it on the ground by turning its object 90 degrees about X.
// Without a sprite it is a plain disc or square: ground markers.
class SpriteRenderer : public Behaviour {
public:
    enum class Shape { Disc, Square };

    SpriteRenderer();
    ~SpriteRenderer() override;

    std::shared_ptr<const Sprite> sprite;
    Shape shape = Shape::Disc;  // used when there is no sprite
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};

    static const std::vector<SpriteRenderer*>& All();
};

}  // namespace engine
