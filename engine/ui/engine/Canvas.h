#pragma once

#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/Behaviour.h"
#include "engine/RectTransform.h"

namespace engine {

class Graphic;

// The root of a UI tree. A screen-space canvas covers the screen and scales its canvas units to
// pixels; a world-space canvas is a flat panel placed by its object's Transform (health bars over
// fighters). The canvas object carries a RectTransform, added in Awake when missing.
class Canvas : public Behaviour {
public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    // How ScaleWithScreenSize meets a screen of another shape than the reference: by blending the
    // width's and the height's scale (matchWidthOrHeight), or by the smaller of the two, so the whole
    // reference rectangle stays on screen and the canvas grows along the other axis.
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1920.0f, 1080.0f};  // canvas units the layout was made for
    float matchWidthOrHeight = 0.5f;                  // [Limit: 0..1] 0 follows the width, 1 the height
    float scaleFactor = 1.0f;                         // [Limit: > 0] pixels per unit with ConstantPixelSize
    int sortingOrder = 0;                             // higher canvases draw above and are hit first
    bool faceCamera = false;                          // world space only: the panel turns to face the camera

    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;

    Canvas();
    ~Canvas() override;
    void Awake() override;

    // Pixels per canvas unit.
    float ScaleFactor() const;
    // Not nested inside another element's rectangle.
    bool IsRootCanvas() const;
    // From canvas space (origin at the canvas pivot) to screen pixels.
    glm::mat3 CanvasToScreen() const;

    // Lays out every active layout group and content size fitter; the event system and the
    // renderer call it before they look at rectangles, tests call it after building a tree.
    static void ForceUpdateCanvases();

    // One graphic to draw or hit, with what its ancestors make of it.
    struct GraphicEntry {
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
        float alpha = 1.0f;          // product of the canvas groups above
        bool blocksRaycasts = true;  // every canvas group above lets casts through
        bool clipped = false;        // inside a scroll view: only `clip` shows and is hit
        Rect clip;                   // screen pixels
    };
    // Every active, enabled graphic of the active root canvases of one mode, in draw order:
    // canvases by sortingOrder then creation, each tree depth first in sibling order.
    static void CollectGraphics(RenderMode mode, std::vector<GraphicEntry>& out);
    static const std::vector<Canvas*>& All();
};

}  // namespace engine
