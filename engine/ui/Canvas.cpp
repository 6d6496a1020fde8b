/*
 * Keeps a registry of canvases and flattens the object trees under the root canvases into one draw
 * list of graphics. CollectGraphics picks and sorts the roots, then Collect walks each tree,
 * parents before children, handing down alpha, raycast blocking and the clip area. Later entries
 * lie on top, which is why EventSystem reads the same list backwards for hit tests. ScaleFactor
 * and CanvasToScreen give the canvas-to-pixel mapping that RectTransform builds on.
 */
#include "engine/Canvas.h"

#include <algorithm>
#include <cmath>

#include "detail/EngineState.h"
#include "engine/CanvasGroup.h"
#include "engine/ContentSizeFitter.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/LayoutGroup.h"
#include "engine/Screen.h"
#include "engine/ScrollRect.h"

namespace engine {
namespace {

// Holds plain pointers in creation order, so a canvas has to take itself out when it is destroyed.
std::vector<Canvas*>& Registry() {
    return detail::StateOf<std::vector<Canvas*>>(detail::Module::Canvases);
}

// Rectangles that do not overlap give a zero size instead of a negative one: spans 0..10 and
// 20..30 give x0 = 20, x1 = 10 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.XMin(), b.XMin());
    float y0 = std::max(a.YMin(), b.YMin());
    float x1 = std::min(a.XMax(), b.XMax());
    float y1 = std::min(a.YMax(), b.YMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Passed by value down the tree, so a group or a clip acts on its own subtree and not on siblings.
// `clip` has meaning only while `clipped` is true.
struct Inherited {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;
};

// A scroll view clips to its viewport: the view's own rectangle, or the child named as viewport.
bool ClipsHere(const GameObject& object) {
    if (auto* scroll = object.GetComponent<ScrollRect>()) {
        if (!scroll->viewport || &scroll->viewport->Owner() == &object) return true;
    }
    // A separate viewport has to be a direct child of the scroll view to clip.
    if (GameObject* parent = object.Parent()) {
        auto* scroll = parent->GetComponent<ScrollRect>();
        if (scroll && scroll->viewport && &scroll->viewport->Owner() == &object) return true;
    }
    return false;
}

// Parents are appended before their children, so children draw over them. An inactive or destroyed
// object drops its whole subtree.
void Collect(GameObject& object, Canvas* canvas, Inherited inherited, bool screenSpace,
             std::vector<Canvas::GraphicEntry>& out) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    if (auto* group = object.GetComponent<CanvasGroup>(); group && group->Enabled()) {
        // Alphas multiply down the tree: 0.5 inside 0.5 gives 0.25, or 0.5 if the inner group
        // ignores its parents.
        if (group->ignoreParentGroups)
            inherited.alpha = group->alpha;
        else
            inherited.alpha *= group->alpha;
        // Once a parent group stops blocking, an inner group can block again only by ignoring its
        // parents.
        inherited.blocksRaycasts =
            (group->ignoreParentGroups || inherited.blocksRaycasts) && group->blocksRaycasts;
    }
    auto* rect = object.GetComponent<RectTransform>();
    // The clip is in screen pixels, so it is worked out for overlay canvases alone. Nested views
    // narrow it to the area they share.
    if (screenSpace && rect && ClipsHere(object)) {
        Rect area = rect->ScreenRect();
        inherited.clip = inherited.clipped ? Intersect(inherited.clip, area) : area;
        inherited.clipped = true;
    }
    if (rect) {
        for (auto& component : object.Components()) {
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (!graphic || !graphic->Enabled()) continue;
            out.push_back({graphic, canvas, inherited.alpha, inherited.blocksRaycasts, inherited.clipped,
                           inherited.clip});
        }
    }
    for (Transform* child : object.GetTransform().Children())
        Collect(child->Owner(), canvas, inherited, screenSpace, out);
}

}  // namespace

Canvas::Canvas() {
    Registry().push_back(this);
}

Canvas::~Canvas() {
    std::erase(Registry(), this);
}

void Canvas::Awake() {
    if (!Owner().GetComponent<RectTransform>()) Owner().AddComponent<RectTransform>();
}

const std::vector<Canvas*>& Canvas::All() {
    return Registry();
}

// Canvas units to pixels. With a reference of 800x600 and a screen of 1600x600 the logs are 1 and
// 0: Expand takes the smaller and gives 1, while a match of 0.5 gives 2^0.5, about 1.41. Unusable
// settings fall back to 1.
float Canvas::ScaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return 1.0f;
    if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    float logWidth = std::log2(static_cast<float>(Screen::Width()) / referenceResolution.x);
    float logHeight = std::log2(static_cast<float>(Screen::Height()) / referenceResolution.y);
    if (screenMatchMode == ScreenMatchMode::Expand) return std::exp2(std::min(logWidth, logHeight));
    // Blending in log space keeps a screen twice as wide and half as high at scale 1.
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

bool Canvas::IsRootCanvas() const {
    GameObject* parent = Owner().Parent();
    return !parent || !parent->GetComponent<RectTransform>();
}

// The canvas origin sits at the screen centre; glm stores columns, so m[2] is the translation.
glm::mat3 Canvas::CanvasToScreen() const {
    float scale = ScaleFactor();
    glm::mat3 m(1.0f);
    m[0][0] = scale;
    m[1][1] = scale;
    m[2] = glm::vec3(Screen::Width() * 0.5f, Screen::Height() * 0.5f, 1.0f);
    return m;
}

void Canvas::ForceUpdateCanvases() {
    LayoutGroup::UpdateAll();
}

// Appends to `out` without clearing it.
void Canvas::CollectGraphics(RenderMode mode, std::vector<GraphicEntry>& out) {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : Registry()) {
        if (canvas->renderMode != mode || !canvas->IsActiveAndEnabled() || canvas->Owner().IsDestroyed())
            continue;
        // A nested canvas is reached by the walk from its root; starting from it as well would
        // list its graphics twice.
        if (!canvas->IsRootCanvas()) continue;
        roots.push_back(canvas);
    }
    // The registry is in creation order, so a stable sort keeps it among equal orders.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* canvas : roots)
        Collect(canvas->Owner(), canvas, Inherited{}, mode == RenderMode::ScreenSpaceOverlay, out);
}

}  // namespace engine
