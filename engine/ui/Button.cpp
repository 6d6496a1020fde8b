/*
 * Passes clicks of button 0 to onClick while the button is interactable.
 */
#include "engine/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != 0 || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine
