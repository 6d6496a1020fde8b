#pragma once

#include <memory>
#include <string>

#include "engine/Graphic.h"
#include "engine/Sprite.h"

namespace engine {

// A sprite (or a plain colour when there is none) stretched over the rectangle. A filled image
// shows only the fraction fillAmount of itself, cut horizontally, vertically or as a clock hand.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin values: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial360 0 bottom, 1 right, 2 top, 3 left.

    std::shared_ptr<const Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.0f;  // [Limit: 0..1] values outside are clamped when drawn
    bool fillClockwise = true;

    // Loads the sprite by resource name; an unknown name leaves the image without a sprite.
    void SetSprite(const std::string& resourceName) { sprite = Sprite::Load(resourceName); }
    float ClampedFillAmount() const;
};

}  // namespace engine
