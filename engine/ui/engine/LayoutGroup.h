#pragma once

#include <glm/vec2.hpp>

#include "engine/Graphic.h"
#include "engine/TextAnchor.h"

namespace engine {

struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

// Places the active children in a row or a column, each at its own size, in sibling order.
// Inactive children are skipped and take no room. Children are anchored to the top-left corner.
class LayoutGroup : public UIBehaviour {
public:
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    LayoutGroup();
    ~LayoutGroup() override;

    // Positions the children now.
    void SetLayout();
    // Room the active children need, padding included.
    glm::vec2 PreferredSize() const;

    static void UpdateAll();

protected:
    virtual int MainAxis() const = 0;  // 0 row, 1 column
};

class HorizontalLayoutGroup : public LayoutGroup {
protected:
    int MainAxis() const override { return 0; }
};

class VerticalLayoutGroup : public LayoutGroup {
protected:
    int MainAxis() const override { return 1; }
};

}  // namespace engine
