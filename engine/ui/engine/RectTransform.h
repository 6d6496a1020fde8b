#pragma once

#include <array>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Component.h"

namespace engine {

class Canvas;

// An axis-aligned rectangle: x and y are its bottom-left corner.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float XMin() const { return x; }
    float YMin() const { return y; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(glm::vec2 point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    bool operator==(const Rect&) const = default;
};

// The rectangle of a UI element, placed inside its parent's rectangle by anchors (fractions of the
// parent), a pivot (fraction of itself), an anchored position (pivot offset from the anchors) and a
// size delta (added to the anchors' span). Units are canvas units: the canvas scales them to
// pixels. Scale and z rotation are the object's own Transform localScale and localRotation, about
// the pivot, so they carry over to the children. Sibling order is draw order.
//
// A root element (no RectTransform above it) with a Canvas fills the canvas; one without a
// canvas is placed on the screen in pixels and is neither drawn nor hit.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
    glm::vec2 pivot{0.5f, 0.5f};

    glm::vec3 LocalScale() const;
    void SetLocalScale(const glm::vec3& scale);
    float RotationZ() const;  // degrees, counter-clockwise
    void SetRotationZ(float degrees);

    // The element's rectangle in its own space, whose origin is the pivot.
    Rect GetRect() const;
    glm::vec2 Size() const { return GetRect().Size(); }
    // Sets sizeDelta so the element gets this size along the axis with its present anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    RectTransform* ParentRect() const;
    // The root canvas this element is drawn on, or nullptr.
    Canvas* GetCanvas() const;

    // From the element's own space to its root canvas's space (origin at the canvas pivot).
    glm::mat3 LocalToCanvas() const;
    // From the element's own space to screen pixels (origin bottom-left). Meaningful for
    // screen-space canvases; world-space canvases are placed by their object's Transform.
    glm::mat3 LocalToScreen() const;
    // Bottom-left, top-left, top-right, bottom-right, in screen pixels.
    std::array<glm::vec2, 4> GetScreenCorners() const;
    // The axis-aligned bounds of the corners.
    Rect ScreenRect() const;
    // The pivot in screen pixels; for a screen-space element this is its world position.
    glm::vec3 Position() const;
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;
    // False when the element is squashed to nothing and has no inverse.
    bool ScreenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& localPoint) const;

private:
    struct Frame {
        Rect rect;
        glm::mat3 toCanvas;
        glm::mat3 canvasToScreen;
    };
    Frame ComputeFrame() const;
};

}  // namespace engine
