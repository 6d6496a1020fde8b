/*
 * Finds the rectangle and the canvas that a UI component belongs to.
 */
#include "engine/Graphic.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace engine {

// Adds a missing rectangle, so this can change the object; FindRectTransform just looks and may
// return null.
RectTransform& UIBehaviour::GetRectTransform() {
    if (auto* rect = Owner().GetComponent<RectTransform>()) return *rect;
    return *Owner().AddComponent<RectTransform>();
}

const RectTransform* UIBehaviour::FindRectTransform() const {
    return Owner().GetComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const {
    const RectTransform* rect = FindRectTransform();
    return rect ? rect->GetCanvas() : nullptr;
}

}  // namespace engine
