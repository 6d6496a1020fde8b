#pragma once

#include "engine/Routine.h"
#include "interface/views/BaseViewController.h"

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace Varnholt {

// The screen at the end of a level, won or lost: the collected coins to claim (or double first,
// for a player who holds an ad ticket), the saved totals, and the ways on: play, home, the fighter
// screen, rating the app. Coins reach the saved total only through the claim button.
//
// The first scene button pressed in a showing is the one that counts, so two quick presses never
// start two scene changes; the sunburst turns at its one speed.
class EndGameViewController : public BaseViewController {
public:
    static constexpr const char* TemplateName = "EndGameView";
    static constexpr const char* LevelTextPrefix = "等级: ";
    static constexpr float FadeSeconds = 0.75f;
    static constexpr float PanelSeconds = 0.5f;
    static constexpr float CoinsFadeSeconds = 0.5f;
    static constexpr float CoinsFadeDelaySeconds = 0.75f;
    static constexpr float ClaimCountDelaySeconds = 0.25f;
    static constexpr float SunburstDegreesPerSecond = 75.0f;
    static constexpr float TopPanelClosedY = 250.0f;
    static constexpr float BottomPanelClosedY = -300.0f;

    static void RegisterTemplate();

    // --- Set by the template.
    engine::CanvasGroup* mainCanvasGroup = nullptr;
    engine::CanvasGroup* collectedCoinsCanvasGroup = nullptr;
    engine::RectTransform* topPanelTrans = nullptr;
    engine::RectTransform* bottomPanelTrans = nullptr;
    engine::RectTransform* levelCompletedTextTrans = nullptr;
    engine::RectTransform* levelFailedTextTrans = nullptr;
    engine::RectTransform* nextLevelButtonTrans = nullptr;
    engine::RectTransform* replayLevelButtonTrans = nullptr;
    engine::RectTransform* doubleCoinButtonTrans = nullptr;
    engine::RectTransform* sunbrustImageTrans = nullptr;
    engine::Text* currentLevelText = nullptr;
    engine::Text* totalCoinsText = nullptr;
    engine::Text* totalADsText = nullptr;
    engine::Text* collectedCoinsText = nullptr;
    // The buttons, for tests and the headless bot.
    engine::Button* claimButton = nullptr;
    engine::Button* doubleCoinButton = nullptr;
    engine::Button* nextLevelButton = nullptr;
    engine::Button* replayLevelButton = nullptr;
    engine::Button* homeButton = nullptr;
    engine::Button* characterButton = nullptr;
    engine::Button* rateAppButton = nullptr;
    // The claim button's x beside the double button; alone it sits in the middle of its panel.
    float claimButtonPairedX = 0;

    void OnShow() override;
    void OnClose() override;
    void Update() override;

    // Adds the collected coins to the saved total once.
    void OnClickClaimButton();
    // Doubles the collected coins once, before they are claimed; no ticket is spent.
    void OnClickDoubleCoinButton();
    void OnClickPlayButton();
    void OnClickHomeButton();
    void OnClickCharacterButton();
    void OnClickRateAppButton();

    bool IsLeaving() const { return leaving; }

private:
    void LeaveTo(const char* sceneName);
    void PlaceClaimButton();
    engine::Routine CRRotateSunbrustImage();

    bool leaving = false;
    bool claimed = false;
    bool doubled = false;
};

}  // namespace Varnholt
