/*
 * Places the children of list objects one after another along a main axis. Groups register
 * themselves on construction, and UpdateAll lays out the active ones once a frame through
 * LayoutSystem, or on demand through Canvas::ForceUpdateCanvases. Inner groups go before outer
 * ones, and a ContentSizeFitter sets the size before its group places the children. PreferredSize
 * and SetLayout share LaidOutChildren, so measuring and placing agree on which children count.
 */
#include "engine/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "detail/EngineState.h"
#include "engine/ContentSizeFitter.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/RectTransform.h"

namespace engine {
namespace {

// Looks at the child's own active flag, so an inactive ancestor does not change the measured size.
// Children without a rectangle take no space.
std::vector<RectTransform*> LaidOutChildren(const GameObject& object) {
    std::vector<RectTransform*> children;
    for (Transform* child : object.GetTransform().Children()) {
        GameObject& childObject = child->Owner();
        if (!childObject.ActiveSelf() || childObject.IsDestroyed()) continue;
        if (auto* rect = childObject.GetComponent<RectTransform>()) children.push_back(rect);
    }
    return children;
}

int Depth(const GameObject& object) {
    int depth = 0;
    for (const GameObject* parent = object.Parent(); parent; parent = parent->Parent()) depth++;
    return depth;
}

// Redoes every layout once a frame after the behaviours ran, so what is drawn and what later
// code reads agree with this frame's changes.
class LayoutSystem : public EngineSystem {
public:
    void OnLateFrame() override { LayoutGroup::UpdateAll(); }
};

struct LayoutModule {
    std::vector<LayoutGroup*> groups;
    LayoutSystem system;
    // Runtime holds a pointer to `system`, so it has to be removed before the module goes away.
    ~LayoutModule() { Runtime::RemoveSystem(&system); }
};

LayoutModule& Layouts() {
    return detail::StateOf<LayoutModule>(detail::Module::Layouts);
}

std::vector<LayoutGroup*>& Registry() {
    return Layouts().groups;
}

}  // namespace

LayoutGroup::LayoutGroup() {
    LayoutModule& layouts = Layouts();
    Runtime::AddSystem(&layouts.system);
    layouts.groups.push_back(this);
}

LayoutGroup::~LayoutGroup() {
    std::erase(Registry(), this);
}

// Sums sizes along the main axis and takes the largest across it. A column of three 100x20
// children with spacing 5 and padding 10 on each side needs 100+20 by 60+10+20, so 120x90. Without
// children just the padding remains.
glm::vec2 LayoutGroup::PreferredSize() const {
    int main = MainAxis();
    int cross = 1 - main;
    glm::vec2 size(0.0f);
    auto children = LaidOutChildren(Owner());
    for (RectTransform* child : children) {
        glm::vec2 childSize = child->Size();
        size[main] += childSize[main];
        size[cross] = std::max(size[cross], childSize[cross]);
    }
    if (!children.empty()) size[main] += spacing * static_cast<float>(children.size() - 1);
    size += glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
    return size;
}

// Overwrites the anchors, size delta and position of the children, so values set on them by hand
// do not last, apart from the size.
void LayoutGroup::SetLayout() {
    const RectTransform* own = FindRectTransform();
    if (!own) return;
    int main = MainAxis();
    int cross = 1 - main;
    glm::vec2 area = own->Size() - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
    glm::vec2 needed =
        PreferredSize() - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
    glm::vec2 fraction = AnchorFraction(childAlignment);
    // Offsets measured from the top-left corner: x to the right, y downwards.
    glm::vec2 along(fraction.x, 1.0f - fraction.y);
    // Free space goes before the first child according to the alignment. Children that need 140 in
    // an area of 100, centred, start at -20 and stick out equally on both ends.
    float cursor = (area[main] - needed[main]) * along[main];
    for (RectTransform* child : LaidOutChildren(Owner())) {
        glm::vec2 size = child->Size();
        glm::vec2 offset(0.0f);
        offset[main] = cursor;
        offset[cross] = (area[cross] - size[cross]) * along[cross];
        // Both anchors go to the parent's top-left corner. The size was read first because moving
        // the anchors changes what a stretched child measures; with equal anchors the size delta
        // is the size.
        child->anchorMin = child->anchorMax = glm::vec2(0.0f, 1.0f);
        child->sizeDelta = size;
        float left = padding.left + offset.x;
        float top = padding.top + offset.y;
        // Turns the top-left offset into a pivot position with y upwards: top 10, height 20 and
        // pivot 0.5 give y = -20.
        child->anchoredPosition = {left + child->pivot.x * size.x, -(top + (1.0f - child->pivot.y) * size.y)};
        cursor += size[main] + spacing;
    }
}

// Collects the groups with their depth first and then lays them out; groups of equal depth keep
// their creation order.
void LayoutGroup::UpdateAll() {
    std::vector<std::pair<int, LayoutGroup*>> active;
    for (LayoutGroup* group : Registry())
        if (group->IsActiveAndEnabled() && !group->Owner().IsDestroyed())
            active.push_back({Depth(group->Owner()), group});
    // Deepest first: an inner list takes its size before the outer list places it.
    std::stable_sort(active.begin(), active.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [depth, group] : active) {
        if (auto* fitter = group->Owner().GetComponent<ContentSizeFitter>();
            fitter && fitter->IsActiveAndEnabled())
            fitter->SetLayout();
        group->SetLayout();
    }
}

}  // namespace engine
