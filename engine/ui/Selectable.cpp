/*
 * Decides whether a widget may react and tints its graphic to match. The pointer handlers and
 * OnDisable change `pressed`, and ApplyTint derives the colour from it and IsInteractable.
 */
#include "engine/Selectable.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    for (const GameObject* object = &Owner(); object; object = object->Parent()) {
        auto* group = object->GetComponent<CanvasGroup>();
        if (!group || !group->Enabled()) continue;
        // Checked before ignoreParentGroups, so a group that shuts out its parents still applies
        // its own setting.
        if (!group->interactable) return false;
        if (group->ignoreParentGroups) break;
    }
    return true;
}

void Selectable::OnPointerDown(PointerEventData& /*eventData*/) {
    pressed = IsInteractable();
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData& /*eventData*/) {
    pressed = false;
    ApplyTint();
}

void Selectable::OnDisable() {
    pressed = false;
    ApplyTint();
}

void Selectable::LateUpdate() {
    // The fields behind the tint can change without a call here, so it is recomputed every frame.
    ApplyTint();
}

void Selectable::ApplyTint() {
    if (!targetGraphic) targetGraphic = Owner().GetComponent<Graphic>();
    if (!targetGraphic) return;
    // Tested before `pressed`, so a widget disabled mid-press shows the disabled colour.
    if (!IsInteractable())
        targetGraphic->tintColor = colors.disabledColor;
    else if (pressed)
        targetGraphic->tintColor = colors.pressedColor;
    else
        targetGraphic->tintColor = colors.normalColor;
}

}  // namespace engine
