#pragma once

#include <glm/vec2.hpp>

#include "engine/EventSystem.h"
#include "engine/Graphic.h"

namespace engine {

class RectTransform;

// A scroll view: dragging moves `content` inside `viewport` (its own rectangle when unset) along
// the allowed axes, and a released drag glides on and slows down. The viewport clips what is drawn
// and hit to its rectangle. Content is expected to be a direct child of the viewport. While the
// component is disabled dragging does nothing.
class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Clamped };

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;  // [Limit: 0..1] share of the speed kept after one second

    glm::vec2 velocity{0.0f};  // canvas units per second

    void StopMovement() { velocity = glm::vec2(0.0f); }
    bool IsDragging() const { return dragging; }
    RectTransform& ViewRect();

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // The move of the content that brings it back inside the viewport after moving it by `delta`.
    glm::vec2 ClampOffset(glm::vec2 delta);
    void SetContentPosition(glm::vec2 position);

    bool dragging = false;
    glm::vec2 pointerStart{0.0f};
    glm::vec2 contentStart{0.0f};
    glm::vec2 previousPosition{0.0f};
};

}  // namespace engine
