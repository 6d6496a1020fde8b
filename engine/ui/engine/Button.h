#pragma once

#include "engine/Selectable.h"
#include "engine/UIEvent.h"

namespace engine {

// Calls its click listeners when pressed and released on it while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
