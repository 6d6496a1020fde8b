#pragma once

#include <string>

#include "engine/Routine.h"
#include "foundation/CoreArchitecture.h"
#include "interface/views/BaseViewController.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Varnholt {

// The offer to go on with a lost level once, for one ad ticket. It runs out on its own: the bar
// empties over the level flow's revive wait, 0.75 s after the view opens, and the level is over.
//
// One decision per showing: the first of revive, close and the offer running out is the one that
// counts, and a revive stops the running-out for good. A revive is taken only with a ticket in hand.
class ReviveViewController : public BaseViewController, public CoreController {
public:
    static constexpr const char* TemplateName = "ReviveView";
    static constexpr float FadeSeconds = 1.0f;
    static constexpr float StartDelaySeconds = 0.75f;
    static constexpr float PulseSeconds = 0.25f;  // each way
    static constexpr float PulseSmallScale = 0.8f;
    static constexpr float DefaultWaitSeconds = 5.0f;  // without a level flow

    static void RegisterTemplate();
    // How a wait in seconds reads: 5 as "5", 2.5 as "2.5".
    static std::string SecondsText(float seconds);

    // --- Set by the template.
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::RectTransform* reviveButtonTrans = nullptr;
    engine::Image* reviveSlider = nullptr;
    engine::Text* countDownText = nullptr;
    engine::Button* reviveButton = nullptr;
    engine::Button* closeButton = nullptr;

    void OnShow() override;
    void OnClose() override;

    // Spends one saved ad ticket and takes the revive.
    void OnClickReviveButton();
    // Ends the level.
    void OnClickCloseButton();

    bool HasDecided() const { return decided; }

private:
    engine::Routine CRCountDownText(float delay);
    engine::Routine CRFillOutReviveSlider(float delay);
    engine::Routine CRScaleReviveButton();

    bool decided = false;
    engine::RoutineId expiryRoutine;
};

}  // namespace Varnholt
