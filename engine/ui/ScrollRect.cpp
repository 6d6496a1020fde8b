/*
 * Turns pointer drags into movement of `content` and lets it glide after release. The drag
 * handlers record a start point and place the content relative to it, while LateUpdate measures
 * velocity from the resulting positions and, once `dragging` is false, moves the content by that
 * velocity. Both paths go through SetContentPosition, so the same clamping applies to a drag and a
 * glide.
 */
#include "engine/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"

namespace engine {

RectTransform& ScrollRect::ViewRect() {
    return viewport ? *viewport : GetRectTransform();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*eventData*/) {
    StopMovement();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!IsActiveAndEnabled() || !content || eventData.button != 0) return;
    // The pointer is measured in the view's space, which stays put while the content moves;
    // measured in the content's own space, each move would shift the next reading.
    if (!ViewRect().ScreenPointToLocalPoint(eventData.position, pointerStart)) return;
    contentStart = content->anchoredPosition;
    previousPosition = contentStart;
    dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging || !IsActiveAndEnabled() || !content) return;
    glm::vec2 local;
    if (!ViewRect().ScreenPointToLocalPoint(eventData.position, local)) return;
    glm::vec2 target = contentStart + (local - pointerStart);
    // A locked axis keeps its current position, so its delta is zero.
    if (!horizontal) target.x = content->anchoredPosition.x;
    if (!vertical) target.y = content->anchoredPosition.y;
    SetContentPosition(target);
}

void ScrollRect::OnEndDrag(PointerEventData& /*eventData*/) {
    // Velocity is kept here, since LateUpdate starts the glide from it.
    dragging = false;
}

void ScrollRect::OnDisable() {
    dragging = false;
    StopMovement();
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
    glm::vec2 delta = position - content->anchoredPosition;
    if (movementType == MovementType::Clamped) delta += ClampOffset(delta);
    content->anchoredPosition += delta;
}

// Needs a non-null `content`. The result is in view space yet is added to anchoredPosition, which
// relies on the content being a direct child of the viewport.
glm::vec2 ScrollRect::ClampOffset(glm::vec2 delta) {
    // Bounds of the content in the viewport's space, stretched to at least the viewport's size
    // about the content pivot, so short content rests at its start.
    Rect view = ViewRect().GetRect();
    glm::mat3 toView = glm::inverse(ViewRect().LocalToCanvas()) * content->LocalToCanvas();
    Rect own = content->GetRect();
    glm::vec2 low(INFINITY), high(-INFINITY);
    for (glm::vec2 corner : {own.Min(), glm::vec2(own.XMax(), own.YMin()), glm::vec2(own.XMin(), own.YMax()),
                             glm::vec2(own.XMax(), own.YMax())}) {
        glm::vec2 p(toView * glm::vec3(corner, 1.0f));
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    glm::vec2 offset(0.0f);
    for (int axis = 0; axis < 2; axis++) {
        if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
        float size = high[axis] - low[axis];
        float viewSize = view.Size()[axis];
        if (size < viewSize) {
            float grow = viewSize - size;
            // With a view of 100, content of 40 and pivot 1, low drops by 60 and high stays, so
            // the edge at the pivot is the one held in place.
            low[axis] -= grow * content->pivot[axis];
            high[axis] += grow * (1.0f - content->pivot[axis]);
        }
        float minimum = low[axis] + delta[axis];
        float maximum = high[axis] + delta[axis];
        float viewMin = view.Min()[axis];
        float viewMax = viewMin + viewSize;
        // Content spanning 0 to 300 in a view of 0 to 100, moved by +20, has its minimum at 20;
        // the offset is -20 and the move cancels out.
        if (viewMin - minimum < -0.001f)
            offset[axis] = viewMin - minimum;
        else if (viewMax - maximum > 0.001f)
            offset[axis] = viewMax - maximum;
    }
    return offset;
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    float dt = Time::UnscaledDeltaTime();
    if (dt <= 0) return;
    if (dragging) {
        glm::vec2 moved = (content->anchoredPosition - previousPosition) / dt;
        // Closes a share of the gap to the measured speed, a fifth at dt 0.02, so one jerky frame
        // counts little and holding still before release fades the glide. The cap prevents
        // overshoot on frames longer than 0.1 s.
        velocity = velocity + (moved - velocity) * std::min(1.0f, dt * 10.0f);
    } else if (inertia && velocity != glm::vec2(0.0f)) {
        // Raising to dt makes the decay independent of frame rate: at 0.135, half a second keeps
        // about 37% of the speed.
        velocity *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
        // Decay alone only approaches zero, so slow remainders are cut off.
        if (std::abs(velocity.x) < 1.0f) velocity.x = 0;
        if (std::abs(velocity.y) < 1.0f) velocity.y = 0;
        glm::vec2 before = content->anchoredPosition;
        SetContentPosition(before + velocity * dt);
        // Hitting an edge ends the glide along that axis.
        glm::vec2 wanted = before + velocity * dt;
        for (int axis = 0; axis < 2; axis++)
            if (std::abs(content->anchoredPosition[axis] - wanted[axis]) > 0.001f) velocity[axis] = 0;
    } else if (!inertia) {
        StopMovement();
    }
    if (!horizontal) velocity.x = 0;
    if (!vertical) velocity.y = 0;
    // Stored last, so the next frame measures only movement made after this one.
    previousPosition = content->anchoredPosition;
}

}  // namespace engine
