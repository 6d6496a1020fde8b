#pragma once

#include "engine/Graphic.h"

namespace engine {

// Resizes its element to what the layout group on the same object needs, so a scroll view's
// content grows with its list.
class ContentSizeFitter : public UIBehaviour {
public:
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout();
};

}  // namespace engine
