/*
 * Gives views their timed moves, scalings, fades and scene changes. The public methods start a
 * matching CR routine on this controller and return its id. The four animation routines check
 * their element, take a reference to its object and leave the stepping to CRTween, which stops
 * when that object is gone. A scene change goes through the loading scene, which reads its target
 * from LoadingManager.
 */
#include "interface/views/BaseViewController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/CanvasGroup.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "foundation/EasyType.h"
#include "interface/scenes/LoadingManager.h"

namespace Varnholt {
namespace {

// The stepping shared by the four animations: `apply(0)` sets the start value, then each frame adds
// the frame's scaled time and applies the eased fraction, the first step in the frame that starts.
// The progress is clamped before easing: EaseOutQuart bends back down past 1, so a long last frame
// would otherwise leave the element short of its end (or back at its start).
template <class Apply>
engine::Routine CRTween(engine::ObjectRef target, float duration, Apply apply) {
    // Runs without testing the target, so callers must make sure the element is alive right before
    // they start the tween.
    apply(0.0f);
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += engine::Time::DeltaTime();
        // With a duration of 0.25 s and frames of 0.125 s the progress is 0.5, then 1, and the
        // loop ends. A single frame of 0.4 s would give 1.6 and is cut to 1.
        float progress = std::clamp(elapsed / duration, 0.0f, 1.0f);
        float fraction =
            std::clamp(EasyType::MatchedLerpType(BaseViewController::TransitionLerp, progress), 0.0f, 1.0f);
        // The element can be destroyed while the routine waits for the next frame. The apply
        // lambdas hold plain pointers, so this test has to come before the call.
        if (!target) co_return;
        apply(fraction);
        co_await engine::NextFrame();
    }
}

// Takes an untyped pointer so that rects and canvas groups can share it. Returns true when the
// caller must stop.
bool Missing(const void* element, const char* routine) {
    if (element) return false;
    engine::Debug::LogError(std::string("BaseViewController: ") + routine + " was given no element");
    return true;
}

}  // namespace

engine::Routine BaseViewController::CRMoveRect(engine::RectTransform* rect, glm::vec2 startPos,
                                               glm::vec2 endPos, float movingTime) {
    if (Missing(rect, "CRMoveRect")) co_return;
    engine::ObjectRef target(&rect->Owner());
    // nearbyint rounds halves to the even neighbour.
    glm::vec2 now = rect->anchoredPosition;
    // Skips the move when the rounded position already equals the end: at (99.7, 0.2) with the end
    // (100, 0) the element stays as it is and does not jump to startPos. The end itself is not
    // rounded, so an end such as 100.5 never matches and the move runs.
    if (std::nearbyint(now.x) == endPos.x && std::nearbyint(now.y) == endPos.y) co_return;
    // Named first: this compiler destroys a capturing temporary inside co_await twice.
    engine::Routine tween = CRTween(target, movingTime, [rect, startPos, endPos](float fraction) {
        rect->anchoredPosition = startPos + (endPos - startPos) * fraction;
    });
    co_await tween;
}

// Has no already-there check like CRMoveRect, so the element is set to startScale even if it
// already has its end scale.
engine::Routine BaseViewController::CRScaleRect(engine::RectTransform* rect, glm::vec2 startScale,
                                                glm::vec2 endScale, float scalingTime) {
    if (Missing(rect, "CRScaleRect")) co_return;
    engine::ObjectRef target(&rect->Owner());
    engine::Routine tween = CRTween(target, scalingTime, [rect, startScale, endScale](float fraction) {
        glm::vec2 scale = startScale + (endScale - startScale) * fraction;
        rect->SetLocalScale({scale.x, scale.y, 0.0f});
    });
    co_await tween;
}

// The alpha is left alone during the delay and drops to 0 when the fade begins. A group that must
// be invisible while it waits has to be hidden by the caller.
engine::Routine BaseViewController::CRFadeInCanvasGroup(engine::CanvasGroup* canvasGroup, float fadingTime,
                                                        float delay) {
    if (Missing(canvasGroup, "CRFadeInCanvasGroup")) co_return;
    engine::ObjectRef target(&canvasGroup->Owner());
    co_await engine::WaitForSeconds(delay);
    // The object may have gone during the delay, and the tween's first step would write to it
    // unchecked.
    if (!target) co_return;
    engine::Routine tween =
        CRTween(target, fadingTime, [canvasGroup](float fraction) { canvasGroup->alpha = fraction; });
    co_await tween;
}

// Starts from full alpha whatever the group shows now, so a half-faded group first jumps to 1.
// Only the alpha changes; the object stays active afterwards.
engine::Routine BaseViewController::CRFadeOutCanvasGroup(engine::CanvasGroup* canvasGroup, float fadingTime) {
    if (Missing(canvasGroup, "CRFadeOutCanvasGroup")) co_return;
    engine::ObjectRef target(&canvasGroup->Owner());
    engine::Routine tween =
        CRTween(target, fadingTime, [canvasGroup](float fraction) { canvasGroup->alpha = 1.0f - fraction; });
    co_await tween;
}

// The name is taken by value so that the routine keeps its own copy through the delay, when the
// caller's string may no longer exist.
engine::Routine BaseViewController::CRLoadScene(std::string sceneName, float delay) {
    co_await engine::WaitForSeconds(delay);
    // Must be set before the loading scene is opened, as its driver reads it. Setting it after the
    // delay also means a pending change does not touch the target early.
    LoadingManager::targetScene = sceneName;
    engine::SceneManager::LoadScene(LoadingManager::SceneName);
}

// The routine runs on this controller, not on the moved element, and the returned id identifies
// it.
engine::RoutineId BaseViewController::MoveRectTransform(engine::RectTransform* rect, glm::vec2 startPos,
                                                        glm::vec2 endPos, float movingTime) {
    return StartRoutine(CRMoveRect(rect, startPos, endPos, movingTime));
}

engine::RoutineId BaseViewController::ScaleRectTransform(engine::RectTransform* rect, glm::vec2 startScale,
                                                         glm::vec2 endScale, float scalingTime) {
    return StartRoutine(CRScaleRect(rect, startScale, endScale, scalingTime));
}

engine::RoutineId BaseViewController::FadeInCanvasGroup(engine::CanvasGroup* canvasGroup, float fadingTime,
                                                        float delay) {
    return StartRoutine(CRFadeInCanvasGroup(canvasGroup, fadingTime, delay));
}

engine::RoutineId BaseViewController::FadeOutCanvasGroup(engine::CanvasGroup* canvasGroup, float fadingTime) {
    return StartRoutine(CRFadeOutCanvasGroup(canvasGroup, fadingTime));
}

// The reference is safe to pass on because CRLoadScene copies the string when it is called.
engine::RoutineId BaseViewController::LoadScene(const std::string& sceneName, float delay) {
    return StartRoutine(CRLoadScene(sceneName, delay));
}

}  // namespace Varnholt
