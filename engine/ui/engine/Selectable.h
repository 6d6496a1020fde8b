#pragma once

#include <glm/vec4.hpp>

#include "engine/EventSystem.h"
#include "engine/Graphic.h"

namespace engine {

// Base of the widgets the player presses. A widget reacts only while it is interactable, active,
// enabled and every canvas group above it is interactable. Its target graphic is tinted by state.
class Selectable : public UIBehaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    struct ColorBlock {
        glm::vec4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
        glm::vec4 pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
        glm::vec4 disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    };

    bool interactable = true;
    // nullptr: the first graphic on the same object, looked up when first needed.
    Graphic* targetGraphic = nullptr;
    ColorBlock colors;

    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDisable() override;
    void LateUpdate() override;

protected:
    void ApplyTint();

private:
    bool pressed = false;
};

}  // namespace engine
