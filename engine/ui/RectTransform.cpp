/*
 * Resolves anchors, pivots, rotation and scale into rectangles and matrices, and answers position
 * and hit queries with them. ComputeFrame does the work: it climbs to the topmost rectangle and
 * combines the frames on the way back down. Nothing is cached, so results follow the current
 * fields, and each query costs a walk up the parents. Local coordinates have their origin at the
 * pivot, and matrix products apply the rightmost factor first.
 */
#include "engine/RectTransform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"

namespace engine {
namespace {

// glm matrices are indexed by column, so the offset belongs in the third one.
glm::mat3 Translation(glm::vec2 offset) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(offset, 1.0f);
    return m;
}

// Scales first, then rotates counter-clockwise. With 90 degrees and scale (2, 1), the point (1, 0)
// goes to (0, 2).
glm::mat3 RotationScale(float radians, glm::vec2 scale) {
    float c = std::cos(radians);
    float s = std::sin(radians);
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(c * scale.x, s * scale.x, 0.0f);
    m[1] = glm::vec3(-s * scale.y, c * scale.y, 0.0f);
    return m;
}

// The third component of 1 lets the translation take effect.
glm::vec2 Apply(const glm::mat3& m, glm::vec2 point) {
    return glm::vec2(m * glm::vec3(point, 1.0f));
}

}  // namespace

glm::vec3 RectTransform::LocalScale() const {
    return GetTransform().localScale;
}

void RectTransform::SetLocalScale(const glm::vec3& scale) {
    GetTransform().localScale = scale;
}

float RectTransform::RotationZ() const {
    return glm::degrees(glm::roll(GetTransform().localRotation));
}

// Replaces the whole rotation, so any tilt about x or y is lost.
void RectTransform::SetRotationZ(float degrees) {
    GetTransform().localRotation = glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
}

RectTransform* RectTransform::ParentRect() const {
    GameObject* parent = Owner().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

// Looks at the topmost rectangle alone, so a canvas nested below it is not returned; null if the
// topmost one has no canvas.
Canvas* RectTransform::GetCanvas() const {
    const RectTransform* root = this;
    while (RectTransform* parent = root->ParentRect()) root = parent;
    return root->Owner().GetComponent<Canvas>();
}

// `rect` is relative to the pivot, except on a screen canvas, where it is centred on the origin.
// `toCanvas` leads from there to the root's units, and `canvasToScreen` on to pixels.
RectTransform::Frame RectTransform::ComputeFrame() const {
    Frame frame;
    RectTransform* parent = ParentRect();
    if (!parent) {
        Canvas* canvas = Owner().GetComponent<Canvas>();
        // A world-space root takes its size straight from sizeDelta. Its place in the world is not
        // part of this frame, so "screen" results below it stay in canvas units.
        if (canvas && canvas->renderMode == Canvas::RenderMode::WorldSpace) {
            frame.rect = {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y};
            frame.toCanvas = glm::mat3(1.0f);
            frame.canvasToScreen = glm::mat3(1.0f);
            return frame;
        }
        // A screen canvas fills the screen whatever its own anchors and size say: 1920x1080 at
        // scale 2 gives 960x540 units, starting at (-480, -270).
        if (canvas) {
            float scale = canvas->ScaleFactor();
            glm::vec2 size = glm::vec2(Screen::Width(), Screen::Height()) / scale;
            frame.rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
            frame.toCanvas = glm::mat3(1.0f);
            frame.canvasToScreen = canvas->CanvasToScreen();
            return frame;
        }
    }
    Rect parentRect;
    glm::mat3 parentToCanvas(1.0f);
    if (parent) {
        Frame parentFrame = parent->ComputeFrame();
        parentRect = parentFrame.rect;
        parentToCanvas = parentFrame.toCanvas;
        frame.canvasToScreen = parentFrame.canvasToScreen;
    } else {
        // No canvas: laid out on the screen itself, one unit per pixel.
        parentRect = {0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
        frame.canvasToScreen = glm::mat3(1.0f);
    }
    // Anchors set the share of the parent and sizeDelta adds to it: anchors 0 and 1 in a parent
    // 200 wide with sizeDelta -20 give 180.
    glm::vec2 size = (anchorMax - anchorMin) * parentRect.Size() + sizeDelta;
    frame.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    glm::vec2 anchorLow = parentRect.Min() + anchorMin * parentRect.Size();
    glm::vec2 anchorHigh = parentRect.Min() + anchorMax * parentRect.Size();
    // The pivot divides the span between the anchors the way it divides the rectangle. For anchors
    // at -100 and 100 and a pivot of 0.5, it lands on 0 plus anchoredPosition.
    glm::vec2 pivotInParent = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
    glm::vec3 scale = LocalScale();
    float angle = glm::roll(GetTransform().localRotation);
    // Rotation and scale act about the pivot because they apply before the move into the parent.
    frame.toCanvas = parentToCanvas * Translation(pivotInParent) * RotationScale(angle, {scale.x, scale.y});
    return frame;
}

Rect RectTransform::GetRect() const {
    return ComputeFrame().rect;
}

// Solves the size formula of ComputeFrame for sizeDelta: a size of 150 with anchors 0 and 1 in a
// parent of 200 needs -50. The anchors themselves stay put.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = axis == Axis::Horizontal ? 0 : 1;
    RectTransform* parent = ParentRect();
    float parentSize = parent ? parent->GetRect().Size()[i] : 0.0f;
    sizeDelta[i] = size - (anchorMax[i] - anchorMin[i]) * parentSize;
}

glm::mat3 RectTransform::LocalToCanvas() const {
    return ComputeFrame().toCanvas;
}

glm::mat3 RectTransform::LocalToScreen() const {
    Frame frame = ComputeFrame();
    return frame.canvasToScreen * frame.toCanvas;
}

// The order is bottom-left, top-left, top-right, bottom-right in local space; a rotation or
// negative scale can put them elsewhere on screen.
std::array<glm::vec2, 4> RectTransform::GetScreenCorners() const {
    Frame frame = ComputeFrame();
    glm::mat3 toScreen = frame.canvasToScreen * frame.toCanvas;
    const Rect& r = frame.rect;
    return {Apply(toScreen, {r.XMin(), r.YMin()}), Apply(toScreen, {r.XMin(), r.YMax()}),
            Apply(toScreen, {r.XMax(), r.YMax()}), Apply(toScreen, {r.XMax(), r.YMin()})};
}

// The upright box around the corners. For a rotated rectangle it is larger than the shape: a
// square of 10 turned by 45 degrees gives about 14.1.
Rect RectTransform::ScreenRect() const {
    auto corners = GetScreenCorners();
    glm::vec2 low = corners[0];
    glm::vec2 high = corners[0];
    for (glm::vec2 corner : corners) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// The pivot is the local origin, so this is where the pivot lands on screen.
glm::vec3 RectTransform::Position() const {
    return {Apply(LocalToScreen(), {0.0f, 0.0f}), 0.0f};
}

bool RectTransform::ScreenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& localPoint) const {
    glm::mat3 toScreen = LocalToScreen();
    float determinant = glm::determinant(toScreen);
    // A scale of zero flattens the rectangle and leaves no inverse; localPoint is then left
    // unchanged.
    if (std::abs(determinant) < 1e-12f) return false;
    localPoint = Apply(glm::inverse(toScreen), screenPoint);
    return true;
}

// Brings the point into local space instead of testing ScreenRect, so rotated rectangles are hit
// by their true shape. A flattened one is not hit at all.
bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    Frame frame = ComputeFrame();
    glm::mat3 toScreen = frame.canvasToScreen * frame.toCanvas;
    if (std::abs(glm::determinant(toScreen)) < 1e-12f) return false;
    return frame.rect.Contains(Apply(glm::inverse(toScreen), screenPoint));
}

}  // namespace engine
