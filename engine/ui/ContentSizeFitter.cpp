/*
 * Sizes a rectangle to the preferred size of the LayoutGroup on the same object, on the axes set
 * to fit.
 */
#include "engine/ContentSizeFitter.h"

#include "engine/GameObject.h"
#include "engine/LayoutGroup.h"
#include "engine/RectTransform.h"

namespace engine {

// LayoutGroup::UpdateAll calls this before the group's own SetLayout, so the children are placed
// in the new size.
void ContentSizeFitter::SetLayout() {
    auto* group = Owner().GetComponent<LayoutGroup>();
    if (!group) return;
    glm::vec2 preferred = group->PreferredSize();
    RectTransform& rect = GetRectTransform();
    if (horizontalFit == FitMode::PreferredSize)
        rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preferred.x);
    if (verticalFit == FitMode::PreferredSize)
        rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, preferred.y);
}

}  // namespace engine
