#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "foundation/Enums.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace Varnholt {

// Base of every view. The view manager calls OnShow right after activating a view and OnClose
// before it shows another one (and once on every view as it is built). Views start the frame
// routines below on themselves for their entry effects and to leave the scene through "Loading";
// deactivating the view stops them.
class BaseViewController : public engine::Behaviour {
public:
    // Entry effects ease out over their time; a view's screen change waits this long first.
    static constexpr LerpType TransitionLerp = LerpType::EaseOutQuart;
    static constexpr float LoadSceneDelaySeconds = 0.25f;

    Varnholt::ViewType ViewType() const { return viewType; }

    // Sets the view's texts and starts its entry routines.
    virtual void OnShow() {}
    // Puts back what the entry routines animate and deactivates the view's object.
    virtual void OnClose() {}

    // The routines keep their own state and touch only the element passed to them; they end early
    // when that element's object is destroyed. Times are seconds of scaled time, so a time scale
    // of 0 holds them.

    // Moves the anchored position from startPos to endPos. An element whose position, rounded to
    // whole units, already equals endPos is left alone.
    static engine::Routine CRMoveRect(engine::RectTransform* rect, glm::vec2 startPos, glm::vec2 endPos,
                                      float movingTime);
    // Scales x and y from startScale to endScale; the z scale is held at 0.
    static engine::Routine CRScaleRect(engine::RectTransform* rect, glm::vec2 startScale, glm::vec2 endScale,
                                       float scalingTime);
    // Waits `delay` (one frame at least), then fades the group's alpha from 0 to 1.
    static engine::Routine CRFadeInCanvasGroup(engine::CanvasGroup* canvasGroup, float fadingTime,
                                               float delay);
    static engine::Routine CRFadeOutCanvasGroup(engine::CanvasGroup* canvasGroup, float fadingTime);
    // Waits `delay`, names sceneName as the loading scene's target and loads "Loading".
    static engine::Routine CRLoadScene(std::string sceneName, float delay);

    // The same routines started on this view.
    engine::RoutineId MoveRectTransform(engine::RectTransform* rect, glm::vec2 startPos, glm::vec2 endPos,
                                        float movingTime);
    engine::RoutineId ScaleRectTransform(engine::RectTransform* rect, glm::vec2 startScale,
                                         glm::vec2 endScale, float scalingTime);
    engine::RoutineId FadeInCanvasGroup(engine::CanvasGroup* canvasGroup, float fadingTime, float delay);
    engine::RoutineId FadeOutCanvasGroup(engine::CanvasGroup* canvasGroup, float fadingTime);
    engine::RoutineId LoadScene(const std::string& sceneName, float delay);

    // Set by the view's template.
    Varnholt::ViewType viewType = Varnholt::ViewType::HOME_VIEW;
};

}  // namespace Varnholt
