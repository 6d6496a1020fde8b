#pragma once

#include "engine/Behaviour.h"

namespace engine {

// Settings for a whole UI subtree. Alpha multiplies the alpha of every graphic below; a subtree
// that does not block casts is invisible to the event system (whatever its alpha); one that is not
// interactable keeps its buttons and fields from reacting.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;  // [Limit: 0..1]
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace engine
