/*
 * Builds the revive offer's template and runs each showing of it. OnShow starts four routines side
 * by side: the fade, the button's pulse, the emptying bar and the countdown text. Of these only
 * the bar's routine ends the level. It shares `decided` with the two button handlers: whichever
 * sets the flag first acts, and the others then leave the level flow alone.
 */
#include "interface/views/ReviveViewController.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "battle/BattleSound.h"
#include "battle/IngameManager.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "foundation/PlayerDataHandler.h"
#include "interface/views/BattleViewLayouts.h"

namespace Varnholt {

namespace {

void PlayButtonClip() {
    PlayBattleSound([](SoundManager& sound) { return sound.Button(); });
}

float ReviveWaitTime() {
    IngameManager* flow = IngameManager::Instance();
    return flow ? flow->ReviveWaitTime() : ReviveViewController::DefaultWaitSeconds;
}

}  // namespace

// With a wait of 2.5 the countdown passes 2.5, 1.5, 0.5 and -0.5, and the last of these reads "0".
std::string ReviveViewController::SecondsText(float seconds) {
    // A wait that is not a whole number of seconds steps past 0; the text never reads below it.
    seconds = std::max(seconds, 0.0f);
    char buffer[32];
    // to_chars writes the shortest text that gives the same float back, so 5 has no decimals. It
    // adds no terminating zero, which is why the string is built from the range up to `end`.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, seconds);
    if (error != std::errc()) return "0";
    return std::string(buffer, end);
}

void ReviveViewController::RegisterTemplate() {
    // Loaded once, at registration; the lambda shares ownership, so the layout lives as long as
    // the template needs it.
    std::shared_ptr<const ReviveViewLayout> layout = LoadBattleViewLayout<ReviveViewLayout>("Revive view");
    engine::Templates::Register(TemplateName, [layout](engine::GameObject& root) {
        AddViewCanvas(root, layout->referenceResolution);
        auto* view = root.AddComponent<ReviveViewController>();
        view->viewType = ViewType::REVIVE_VIEW;
        view->canvasGroup = root.AddComponent<engine::CanvasGroup>();

        AddImage(root, "Background", layout->background);
        AddImage(root, "Panel", layout->panel)->raycastTarget = false;
        AddText(root, "Title", layout->title);
        AddText(root, "Hint", layout->hint);
        view->countDownText = AddText(root, "CountDownText", layout->countDownText);
        engine::Image* frame = AddImage(root, "ReviveBar", layout->reviveBar.frame);
        frame->raycastTarget = false;
        ImageLayout fillLayout;
        fillLayout.rect = RectLayout::Fill();
        fillLayout.color = layout->reviveBar.fillColor;
        // A child of the frame, so Fill() stretches it over the frame and not over the whole view.
        view->reviveSlider = AddImage(frame->Owner(), "Fill", fillLayout);
        view->reviveSlider->raycastTarget = false;
        // Filled mode makes fillAmount decide how much of the bar is drawn; CRFillOutReviveSlider
        // lowers it from 1 to 0.
        view->reviveSlider->type = engine::Image::Type::Filled;
        view->reviveSlider->fillMethod = engine::Image::FillMethod::Horizontal;

        view->reviveButton = AddBattleButton(root, "ReviveButton", layout->reviveButton);
        view->reviveButton->onClick.AddListener([view] { view->OnClickReviveButton(); });
        view->reviveButtonTrans = &view->reviveButton->GetRectTransform();
        view->closeButton = AddBattleButton(root, "CloseButton", layout->closeButton);
        view->closeButton->onClick.AddListener([view] { view->OnClickCloseButton(); });
    });
}

void ReviveViewController::OnShow() {
    // Cleared before the routines start, as a flag left from the last showing would keep the offer
    // from running out and the buttons from working.
    decided = false;
    StartRoutine(CRFadeInCanvasGroup(canvasGroup, FadeSeconds, 0));
    StartRoutine(CRScaleReviveButton());
    expiryRoutine = StartRoutine(CRFillOutReviveSlider(StartDelaySeconds));
    StartRoutine(CRCountDownText(StartDelaySeconds));
}

// Puts back what the routines changed, so the next showing starts transparent, with a full bar and
// the button at its normal size. ViewManager also calls this once right after building the view.
void ReviveViewController::OnClose() {
    if (canvasGroup) canvasGroup->alpha = 0;
    if (reviveSlider) reviveSlider->fillAmount = 1;
    if (reviveButtonTrans) reviveButtonTrans->SetLocalScale({1.0f, 1.0f, 1.0f});
    Owner().SetActive(false);
}

void ReviveViewController::OnClickReviveButton() {
    PlayButtonClip();
    if (decided) return;
    // A press refused below leaves `decided` false and the bar running, so the player can still
    // close the offer or let it run out.
    IngameManager* flow = IngameManager::Instance();
    // The ticket is the price of a revive that actually happens; nothing is spent otherwise.
    if (!flow || flow->HasEnded() || flow->IngameState() != IngameState::Ingame_Revive) {
        engine::Debug::LogWarning("ReviveViewController: no revive is on offer");
        return;
    }
    const std::int32_t tickets = PlayerDataHandler::GetCurrentADs();
    if (tickets < 1) {
        engine::Debug::LogWarning("ReviveViewController: no ad ticket left to pay for the revive");
        return;
    }
    // Settled before the flow is told to continue, so the expiry routine can no longer end a level
    // that has just been revived.
    decided = true;
    StopRoutine(expiryRoutine);
    PlayerDataHandler::UpdateCurrentAD(tickets - 1);
    flow->SetContinueGame();
}

void ReviveViewController::OnClickCloseButton() {
    PlayButtonClip();
    if (decided) return;
    decided = true;
    StopRoutine(expiryRoutine);
    if (IngameManager* flow = IngameManager::Instance()) flow->GameOver();
}

// With a wait of 5 the text stays at "5" through the delay and one more second, then drops by one
// each second and reaches "0" 5.75 s after opening, about when the bar is empty.
engine::Routine ReviveViewController::CRCountDownText(float delay) {
    float waitTime = ReviveWaitTime();
    if (countDownText) countDownText->text = SecondsText(waitTime);
    co_await engine::WaitForSeconds(delay);
    while (waitTime > 0) {
        waitTime -= 1;
        co_await engine::WaitForSeconds(1.0f);
        if (countDownText) countDownText->text = SecondsText(waitTime);
    }
}

engine::Routine ReviveViewController::CRFillOutReviveSlider(float delay) {
    if (countDownText) countDownText->text = SecondsText(ReviveWaitTime());
    co_await engine::WaitForSeconds(delay);
    const float waitTime = ReviveWaitTime();
    // A wait of 0 or less skips the loop, so there is no division by zero and the offer ends right
    // after the delay. With a wait of 5, t = 1.25 leaves the bar at 0.75; the clamp catches a last
    // frame that overshoots.
    for (float t = 0; t < waitTime;) {
        t += engine::Time::DeltaTime();
        if (reviveSlider) reviveSlider->fillAmount = 1.0f - std::clamp(t / waitTime, 0.0f, 1.0f);
        co_await engine::NextFrame();
    }
    if (decided) co_return;
    decided = true;
    if (IngameManager* flow = IngameManager::Instance()) flow->GameOver();
}

engine::Routine ReviveViewController::CRScaleReviveButton() {
    if (!reviveButtonTrans) co_return;
    const glm::vec3 small(PulseSmallScale);
    const glm::vec3 full(1.0f);
    reviveButtonTrans->SetLocalScale(small);
    // One round grows the button from 0.8 to 1 and shrinks it back, 0.25 s each way; 0.125 s into
    // the growth the scale is 0.9. Whether the view is still active is asked only between rounds.
    while (Owner().ActiveInHierarchy()) {
        for (float t = 0; t < PulseSeconds;) {
            t += engine::Time::DeltaTime();
            reviveButtonTrans->SetLocalScale(small +
                                             (full - small) * std::clamp(t / PulseSeconds, 0.0f, 1.0f));
            co_await engine::NextFrame();
        }
        for (float t = 0; t < PulseSeconds;) {
            t += engine::Time::DeltaTime();
            reviveButtonTrans->SetLocalScale(full +
                                             (small - full) * std::clamp(t / PulseSeconds, 0.0f, 1.0f));
            co_await engine::NextFrame();
        }
    }
}

}  // namespace Varnholt
