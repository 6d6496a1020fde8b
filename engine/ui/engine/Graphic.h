#pragma once

#include <glm/vec4.hpp>

#include "engine/Behaviour.h"

namespace engine {

class Canvas;
class RectTransform;

// A UI behaviour: anything that lives on a RectTransform.
class UIBehaviour : public Behaviour {
public:
    // The object's RectTransform, added if it has none yet.
    RectTransform& GetRectTransform();
    const RectTransform* FindRectTransform() const;
};

// Something drawn in its rectangle that the event system can hit.
class Graphic : public UIBehaviour {
public:
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    // False: pointer casts pass through this graphic.
    bool raycastTarget = true;
    // Set by a button's colour transition; multiplies `color` when drawn and leaves it alone.
    glm::vec4 tintColor{1.0f, 1.0f, 1.0f, 1.0f};

    Canvas* GetCanvas() const;
};

}  // namespace engine
