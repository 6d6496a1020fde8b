/*
 * Turns the state of mouse button 0 into press, drag, click and selection calls on UI objects.
 * Update hit-tests the overlay canvases, takes the topmost hit and runs ProcessPress, ProcessDrag
 * and ProcessRelease as the button state asks. The objects of the current press are kept as
 * ObjectRef members, and Refresh copies them into `pointer`, the event data passed to the pointer
 * handlers. Handlers can run any code, so Refresh has to be repeated between calls before
 * `pointer` is read again.
 */
#include "engine/EventSystem.h"

#include <algorithm>

#include "detail/EngineState.h"
#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"

namespace engine {
namespace {

// Ordered by when each system was enabled; the front one is Current.
std::vector<EventSystem*>& EnabledSystems() {
    return detail::StateOf<std::vector<EventSystem*>>(detail::Module::EventSystems);
}

}  // namespace

EventSystem* EventSystem::Current() {
    auto& systems = EnabledSystems();
    return systems.empty() ? nullptr : systems.front();
}

// A component that is not a Behaviour has no enabled state to check, so it counts as usable.
bool EventSystem::Usable(const Component& component) {
    auto* behaviour = dynamic_cast<const Behaviour*>(&component);
    return !behaviour || behaviour->IsActiveAndEnabled();
}

// The search keeps a system from being listed twice. One that is disabled and enabled again goes
// to the back of the list.
void EventSystem::OnEnable() {
    auto& systems = EnabledSystems();
    if (std::find(systems.begin(), systems.end(), this) == systems.end()) systems.push_back(this);
}

// Drops an unfinished press or drag without sending up or end-drag calls. The selection is left as
// it is.
void EventSystem::OnDisable() {
    std::erase(EnabledSystems(), this);
    press = rawPress = drag = pressRaycast = ObjectRef();
    pointer.dragging = false;
    pointer.eligibleForClick = false;
}

// Fills `results` with the topmost hit first. Layout is brought up to date beforehand, so the
// rectangles tested match changes made earlier in this frame.
void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    results.clear();
    Canvas::ForceUpdateCanvases();
    std::vector<Canvas::GraphicEntry> entries;
    Canvas::CollectGraphics(Canvas::RenderMode::ScreenSpaceOverlay, entries);
    // Drawn last is on top, so walk the draw list backwards.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const Canvas::GraphicEntry& entry = *it;
        if (!entry.graphic->raycastTarget || !entry.blocksRaycasts) continue;
        // Parts scrolled out of a viewport cannot be hit, even though their rectangle contains the
        // point.
        if (entry.clipped && !entry.clip.Contains(eventData.position)) continue;
        const RectTransform* rect = entry.graphic->FindRectTransform();
        if (!rect || !rect->ContainsScreenPoint(eventData.position)) continue;
        results.push_back({&entry.graphic->Owner(), entry.graphic});
    }
}

// Gives one entry per graphic hit, so an object with two hit graphics appears twice.
std::vector<GameObject*> EventSystem::RaycastAll(glm::vec2 screenPoint) const {
    PointerEventData data(const_cast<EventSystem*>(this));
    data.position = screenPoint;
    std::vector<RaycastResult> results;
    RaycastAll(data, results);
    std::vector<GameObject*> objects;
    objects.reserve(results.size());
    for (const RaycastResult& result : results) objects.push_back(result.gameObject);
    return objects;
}

bool EventSystem::IsPointerOverGameObject() const {
    return !RaycastAll(glm::vec2(Input::MousePosition())).empty();
}

// `selected` changes before the handlers run, so a handler that selects the same object again
// returns at once instead of looping. The old object hears of it before the new one.
void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* old = selected.Get();
    if (old == object) return;
    selected = ObjectRef(object);
    Execute<IDeselectHandler>(old, [](IDeselectHandler& handler) { handler.OnDeselect(); });
    Execute<ISelectHandler>(object, [](ISelectHandler& handler) { handler.OnSelect(); });
}

void EventSystem::Refresh() {
    pointer.pointerPress = press.Get();
    pointer.rawPointerPress = rawPress.Get();
    pointer.pointerDrag = drag.Get();
    pointer.pointerPressRaycast = pressRaycast.Get();
}

void EventSystem::Update() {
    glm::vec2 position(Input::MousePosition());
    // The first update has no earlier position to compare with, so it reports no movement.
    pointer.delta = hasPointerPosition ? position - pointer.position : glm::vec2(0.0f);
    pointer.position = position;
    hasPointerPosition = true;
    pointer.button = 0;

    bool pressedNow = Input::GetMouseButtonDown(0);
    bool releasedNow = Input::GetMouseButtonUp(0);
    bool held = Input::GetMouseButton(0);
    // Idle frames skip the layout and hit test. A press or drag still on record goes on, even with
    // no button activity.
    if (!pressedNow && !releasedNow && !held && !press.Get() && !drag.Get()) return;

    std::vector<RaycastResult> hits;
    RaycastAll(pointer, hits);
    GameObject* current = hits.empty() ? nullptr : hits.front().gameObject;
    pointer.pointerCurrentRaycast = current;

    if (pressedNow && releasedNow && held) {
        // Released and pressed again within one frame: the old press ends first.
        ProcessRelease(current);
        ProcessPress(current);
        return;
    }
    // A press and release within one frame, with the button left up, runs both steps here, so a
    // quick click still counts.
    if (pressedNow) ProcessPress(current);
    if (held && !releasedNow) ProcessDrag();
    if (releasedNow) ProcessRelease(current);
}

void EventSystem::ProcessPress(GameObject* current) {
    pointer.eligibleForClick = true;
    // A zero delta makes the ProcessDrag call later in the same frame return at once.
    pointer.delta = glm::vec2(0.0f);
    pointer.dragging = false;
    pointer.pressPosition = pointer.position;
    pressRaycast = ObjectRef(current);

    // Pressing anything that cannot be selected clears the selection.
    GameObject* selectable = GetEventHandler<ISelectHandler>(current);
    // This step only clears. Selecting is up to the pressed object, as InputField does in
    // OnPointerDown.
    if (selectable != selected.Get()) SetSelectedGameObject(nullptr);

    // Emptied before the down handler runs, so it does not see objects of the previous press.
    press = rawPress = drag = ObjectRef();
    Refresh();
    GameObject* downHandler = GetEventHandler<IPointerDownHandler>(current);
    Execute<IPointerDownHandler>(downHandler, [this](IPointerDownHandler& h) { h.OnPointerDown(pointer); });
    // An object that handles clicks but not presses still becomes the pressed object, which
    // ProcessRelease needs for a click.
    GameObject* newPress = downHandler ? downHandler : GetEventHandler<IPointerClickHandler>(current);
    press = ObjectRef(newPress);
    rawPress = ObjectRef(current);
    drag = ObjectRef(GetEventHandler<IDragHandler>(current));
    Refresh();
    Execute<IInitializePotentialDragHandler>(pointer.pointerDrag, [this](IInitializePotentialDragHandler& h) {
        h.OnInitializePotentialDrag(pointer);
    });
}

// Sends nothing on frames without movement, and nothing if the press found no drag handler.
void EventSystem::ProcessDrag() {
    Refresh();
    if (!pointer.pointerDrag) return;
    bool moving = pointer.delta != glm::vec2(0.0f);
    if (!moving) return;
    if (!pointer.dragging) {
        glm::vec2 travelled = pointer.position - pointer.pressPosition;
        float threshold = static_cast<float>(std::max(0, pixelDragThreshold));
        // Compares squares to avoid a root: with a threshold of 10, a travel of (6, 8) gives 100,
        // which is not below 100, so the drag begins. A threshold of 0 or less begins it on the
        // first movement.
        if (travelled.x * travelled.x + travelled.y * travelled.y < threshold * threshold) return;
        Execute<IBeginDragHandler>(pointer.pointerDrag,
                                   [this](IBeginDragHandler& h) { h.OnBeginDrag(pointer); });
        // Set after the call, so OnBeginDrag still sees `dragging` as false.
        pointer.dragging = true;
    }
    // Dragging something else (the list under a button) takes the press away from the button.
    if (pointer.pointerPress && pointer.pointerPress != pointer.pointerDrag) {
        // The up call is sent now, and clearing the press keeps ProcessRelease from sending a
        // second one or a click.
        Execute<IPointerUpHandler>(pointer.pointerPress,
                                   [this](IPointerUpHandler& h) { h.OnPointerUp(pointer); });
        pointer.eligibleForClick = false;
        press = rawPress = ObjectRef();
        Refresh();
    }
    Refresh();
    Execute<IDragHandler>(pointer.pointerDrag, [this](IDragHandler& h) { h.OnDrag(pointer); });
}

// The order is up, click, end of drag. The press is forgotten only after that, so the handlers can
// still read it.
void EventSystem::ProcessRelease(GameObject* current) {
    Refresh();
    Execute<IPointerUpHandler>(pointer.pointerPress,
                               [this](IPointerUpHandler& h) { h.OnPointerUp(pointer); });
    Refresh();
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(current);
    // A click needs press and release to lead to the same object: pressing A and letting go over B
    // gives A its up call and nobody a click.
    if (pointer.pointerPress && pointer.pointerPress == clickHandler && pointer.eligibleForClick)
        Execute<IPointerClickHandler>(clickHandler,
                                      [this](IPointerClickHandler& h) { h.OnPointerClick(pointer); });
    Refresh();
    if (pointer.pointerDrag && pointer.dragging)
        Execute<IEndDragHandler>(pointer.pointerDrag, [this](IEndDragHandler& h) { h.OnEndDrag(pointer); });
    press = rawPress = drag = ObjectRef();
    pointer.dragging = false;
    pointer.eligibleForClick = false;
    Refresh();
}

}  // namespace engine
