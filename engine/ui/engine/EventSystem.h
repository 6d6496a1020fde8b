#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace engine {

class EventSystem;
class Graphic;

// The pointer as the event system sees it during one press. Objects named here are valid for the
// call they are passed to; the event system drops any that are destroyed meanwhile.
class PointerEventData {
public:
    explicit PointerEventData(EventSystem* eventSystem = nullptr) : eventSystem(eventSystem) {}

    EventSystem* eventSystem;
    glm::vec2 position{0.0f};       // pixels, origin bottom-left
    glm::vec2 delta{0.0f};          // since the last frame
    glm::vec2 pressPosition{0.0f};  // where the press began
    int button = 0;
    GameObject* pointerCurrentRaycast = nullptr;  // topmost hit this frame
    GameObject* pointerPressRaycast = nullptr;    // topmost hit at the press
    GameObject* pointerPress = nullptr;           // gets the pointer up and the click
    GameObject* rawPointerPress = nullptr;        // topmost hit at the press, handler or not
    GameObject* pointerDrag = nullptr;            // gets the drag events
    bool dragging = false;
    bool eligibleForClick = false;
};

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
};

// Handlers: a component implementing one of these gets the event when its object (or a child
// without a handler of its own) is the topmost hit, while the component is active and enabled.
class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSelect() = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDeselect() = 0;
};

// Routes the pointer to the UI. Every frame it reads Input (button 0 is the touch), casts the
// pointer against the screen-space canvases and sends, in this order, pointer down, begin drag,
// drag, pointer up, click and end drag. A click is a press and a release on the same handler,
// with no drag of another object in between. Pressing outside the selected object deselects it.
class EventSystem : public Behaviour {
public:
    // The first enabled event system, or nullptr.
    static EventSystem* Current();

    int pixelDragThreshold = 10;  // [Limit: >= 0] pixels the pointer moves before a drag begins

    // Every raycast target under the point, topmost first, covered ones included. A target counts
    // when it is active and enabled, raycastTarget is set, no canvas group above it stops casts
    // and no scroll view clips it away; its alpha does not matter.
    std::vector<GameObject*> RaycastAll(glm::vec2 screenPoint) const;
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    bool IsPointerOverGameObject() const;

    GameObject* CurrentSelectedGameObject() const { return selected.Get(); }
    // Deselects the old object and selects the new one (either may be nullptr).
    void SetSelectedGameObject(GameObject* object);

    // The nearest object from `start` up its parents with an active, enabled handler of type H.
    template <class H>
    static GameObject* GetEventHandler(GameObject* start) {
        for (GameObject* object = start; object; object = object->Parent())
            if (HasHandler<H>(*object)) return object;
        return nullptr;
    }
    template <class H>
    static bool HasHandler(const GameObject& object) {
        for (auto& component : object.Components())
            if (dynamic_cast<H*>(component.get()) && Usable(*component)) return true;
        return false;
    }
    // Calls `call` on each usable handler of type H on `object`; returns whether there was one.
    template <class H, class Call>
    static bool Execute(GameObject* object, Call call) {
        if (!object || object->IsDestroyed() || !object->ActiveInHierarchy()) return false;
        bool handled = false;
        for (std::size_t i = 0; i < object->Components().size(); i++) {
            Component* component = object->Components()[i].get();
            H* handler = dynamic_cast<H*>(component);
            if (!handler || !Usable(*component)) continue;
            call(*handler);
            handled = true;
        }
        return handled;
    }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static bool Usable(const Component& component);
    void ProcessPress(GameObject* current);
    void ProcessDrag();
    void ProcessRelease(GameObject* current);
    void Refresh();  // turns the refs below into the event record's pointers

    PointerEventData pointer{this};
    ObjectRef press, rawPress, drag, pressRaycast, selected;
    bool hasPointerPosition = false;
};

}  // namespace engine
