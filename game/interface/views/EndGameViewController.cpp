/*
 * Builds and runs the screen shown when a level ends. RegisterTemplate assembles the widgets and
 * stores the pointers that the other methods test before use. OnShow picks the won or lost variant
 * and starts the animations, Update copies the coin counts to the texts, and OnClose puts the
 * panels back where the next slide begins. The flags leaving, claimed and doubled are cleared by
 * OnShow and gate the click handlers, so each of those actions takes effect at most once per
 * showing.
 */
#include "interface/views/EndGameViewController.h"

#include <memory>
#include <string>

#include "battle/BattleSound.h"
#include "battle/IngameManager.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "foundation/CoinManager.h"
#include "foundation/PlayerDataHandler.h"
#include "foundation/ServicesManager.h"
#include "interface/views/BattleViewLayouts.h"
#include "platform/ShareManager.h"

namespace Varnholt {

namespace {

constexpr const char* IngameSceneName = "Ingame";
constexpr const char* HomeSceneName = "Home";
constexpr const char* FighterSceneName = "Fighter";

void PlayButtonClip() {
    PlayBattleSound([](SoundManager& sound) { return sound.Button(); });
}

// Null when there is no services manager or it holds no coin manager; each caller tests the
// result.
CoinManager* Coins() {
    ServicesManager* services = ServicesManager::Instance();
    return services ? services->CoinManager() : nullptr;
}

// Switches the whole object that owns the component, not the component alone, which lets callers
// pass a transform or a canvas group alike. A null element is skipped.
void SetShown(engine::Component* element, bool shown) {
    if (element) element->Owner().SetActive(shown);
}

// The listener holds the raw view pointer, so the view must live for as long as the button can be
// clicked; both are built under the same root object.
engine::Button* AddButton(engine::GameObject& parent, const char* name, const BattleButtonLayout& layout,
                          EndGameViewController* view, void (EndGameViewController::*handler)()) {
    engine::Button* button = AddBattleButton(parent, name, layout);
    button->onClick.AddListener([view, handler] { (view->*handler)(); });
    return button;
}

// Rays of one plain bar each, turned evenly about the picture's centre, so the picture needs no image.
engine::RectTransform* AddSunburst(engine::GameObject& parent, const EndGameViewLayout& layout) {
    RectLayout centre = layout.sunburst.rect;
    // The parent takes only its place from the layout. The layout's size goes to the rays instead,
    // and turning this one element later carries all of them with it.
    centre.sizeDelta = {0.0f, 0.0f};
    engine::RectTransform* sunburst = AddElement(parent, "Sunburst", centre);
    for (int ray = 0; ray < layout.sunburstRays; ray++) {
        ImageLayout rayLayout;
        rayLayout.color = layout.sunburst.color;
        rayLayout.rect.sizeDelta = layout.sunburst.rect.sizeDelta;
        engine::Image* image = AddImage(sunburst->Owner(), "Ray", rayLayout);
        image->raycastTarget = false;
        // A bar reaches out both ways from the centre, so half a turn fills the circle: 4 rays
        // stand at 0, 45, 90 and 135 degrees, and one at 180 would cover the first. With a count
        // of zero the loop never gets here, so nothing is divided by zero.
        image->GetRectTransform().SetRotationZ(180.0f * static_cast<float>(ray) /
                                               static_cast<float>(layout.sunburstRays));
    }
    return sunburst;
}

}  // namespace

void EndGameViewController::RegisterTemplate() {
    // Loaded once at registration. The builder captures the shared pointer by value, which keeps
    // the layout alive for every view built later.
    std::shared_ptr<const EndGameViewLayout> layout =
        LoadBattleViewLayout<EndGameViewLayout>("End-game view");
    engine::Templates::Register(TemplateName, [layout](engine::GameObject& root) {
        const EndGameViewLayout& l = *layout;
        AddViewCanvas(root, l.referenceResolution);
        auto* view = root.AddComponent<EndGameViewController>();
        view->viewType = ViewType::ENDGAME_VIEW;
        view->mainCanvasGroup = root.AddComponent<engine::CanvasGroup>();

        AddImage(root, "Background", l.background);
        view->sunbrustImageTrans = AddSunburst(root, l);

        engine::GameObject& top = AddImage(root, "TopPanel", l.topPanel)->Owner();
        view->topPanelTrans = top.GetComponent<engine::RectTransform>();
        view->levelCompletedTextTrans =
            &AddText(top, "LevelCompletedText", l.levelCompletedText)->GetRectTransform();
        view->levelFailedTextTrans = &AddText(top, "LevelFailedText", l.levelFailedText)->GetRectTransform();
        view->currentLevelText = AddText(top, "CurrentLevelText", l.currentLevelText);

        // The double button sits on the coins panel, so claiming hides it as well.
        engine::GameObject& coins = AddImage(root, "CollectedCoinsPanel", l.collectedCoinsPanel)->Owner();
        view->collectedCoinsCanvasGroup = coins.AddComponent<engine::CanvasGroup>();
        view->collectedCoinsText = AddText(coins, "CollectedCoinsText", l.collectedCoinsText);
        AddIcon(coins, "CollectedCoinsIcon", l.collectedCoinsIcon);
        view->claimButton =
            AddButton(coins, "ClaimButton", l.claimButton, view, &EndGameViewController::OnClickClaimButton);
        // PlaceClaimButton overwrites the button's x when it stands alone, so the layout's value
        // is kept here to return to.
        view->claimButtonPairedX = l.claimButton.button.rect.anchoredPosition.x;
        view->doubleCoinButton = AddButton(coins, "DoubleCoinButton", l.doubleCoinButton, view,
                                           &EndGameViewController::OnClickDoubleCoinButton);
        view->doubleCoinButtonTrans = &view->doubleCoinButton->GetRectTransform();

        engine::GameObject& bottom = AddImage(root, "BottomPanel", l.bottomPanel)->Owner();
        view->bottomPanelTrans = bottom.GetComponent<engine::RectTransform>();
        AddText(bottom, "TotalCoinsCaption", l.totalCoinsCaption);
        view->totalCoinsText = AddText(bottom, "TotalCoinsText", l.totalCoinsText);
        AddText(bottom, "TotalADsCaption", l.totalADsCaption);
        view->totalADsText = AddText(bottom, "TotalADsText", l.totalADsText);
        AddIcon(bottom, "TotalCoinsIcon", l.totalCoinsIcon);
        AddIcon(bottom, "TotalADsIcon", l.totalADsIcon);
        // Next and replay share one handler because both load the ingame scene; OnShow leaves just
        // one of the two visible.
        view->nextLevelButton = AddButton(bottom, "NextLevelButton", l.nextLevelButton, view,
                                          &EndGameViewController::OnClickPlayButton);
        view->nextLevelButtonTrans = &view->nextLevelButton->GetRectTransform();
        view->replayLevelButton = AddButton(bottom, "ReplayLevelButton", l.replayLevelButton, view,
                                            &EndGameViewController::OnClickPlayButton);
        view->replayLevelButtonTrans = &view->replayLevelButton->GetRectTransform();
        view->homeButton =
            AddButton(bottom, "HomeButton", l.homeButton, view, &EndGameViewController::OnClickHomeButton);
        view->characterButton = AddButton(bottom, "CharacterButton", l.characterButton, view,
                                          &EndGameViewController::OnClickCharacterButton);
        view->rateAppButton = AddButton(bottom, "RateAppButton", l.rateAppButton, view,
                                        &EndGameViewController::OnClickRateAppButton);
    });
}

void EndGameViewController::OnShow() {
    // The same view object can be shown again, and a flag left from the last showing would block
    // its claim, its doubling or its way out.
    leaving = claimed = doubled = false;
    StartRoutine(CRFadeInCanvasGroup(mainCanvasGroup, FadeSeconds, 0));
    // Each panel slides to y 0 from where it stands and keeps its x. After OnClose that means from
    // 250 for the top panel and from -300 for the bottom one.
    for (engine::RectTransform* panel : {topPanelTrans, bottomPanelTrans})
        if (panel)
            StartRoutine(
                CRMoveRect(panel, panel->anchoredPosition, {panel->anchoredPosition.x, 0.0f}, PanelSeconds));
    StartRoutine(CRRotateSunbrustImage());

    IngameManager* flow = IngameManager::Instance();
    // Without an ingame manager the level counts as lost, so one text and one button of each pair
    // is still shown.
    const bool won = flow && flow->IngameState() == IngameState::Ingame_CompleteLevel;
    SetShown(levelCompletedTextTrans, won);
    SetShown(levelFailedTextTrans, !won);
    SetShown(nextLevelButtonTrans, won);
    SetShown(replayLevelButtonTrans, !won);

    CoinManager* coins = Coins();
    const std::int32_t tickets = PlayerDataHandler::GetCurrentADs();
    if (!coins || coins->CollectedCoins() < 1) {
        SetShown(collectedCoinsCanvasGroup, false);
        // Hidden by its own flag as well as with the panel, because PlaceClaimButton looks at that
        // flag alone.
        SetShown(doubleCoinButtonTrans, false);
    } else {
        SetShown(collectedCoinsCanvasGroup, true);
        // The delay equals the 0.75 seconds of the main fade, so the coins start to appear when
        // the rest is fully visible.
        StartRoutine(CRFadeInCanvasGroup(collectedCoinsCanvasGroup, CoinsFadeSeconds, CoinsFadeDelaySeconds));
        SetShown(doubleCoinButtonTrans, tickets > 0);
    }
    // Must follow the lines that show or hide the double button, since the claim button's place
    // depends on the outcome.
    PlaceClaimButton();
    if (currentLevelText)
        currentLevelText->text = LevelTextPrefix + std::to_string(PlayerDataHandler::GetCurrentLevel());
    if (totalADsText) totalADsText->text = std::to_string(tickets);
}

// Restores the state that OnShow animates away from. Deactivating the object also ends the loop in
// CRRotateSunbrustImage.
void EndGameViewController::OnClose() {
    if (mainCanvasGroup) mainCanvasGroup->alpha = 0;
    if (collectedCoinsCanvasGroup) collectedCoinsCanvasGroup->alpha = 0;
    if (topPanelTrans) topPanelTrans->anchoredPosition.y = TopPanelClosedY;
    if (bottomPanelTrans) bottomPanelTrans->anchoredPosition.y = BottomPanelClosedY;
    Owner().SetActive(false);
}

void EndGameViewController::Update() {
    CoinManager* coins = Coins();
    // The texts use the displayed counts, while the click handlers calculate with CollectedCoins.
    // Without a coin manager both texts read 0.
    if (totalCoinsText) totalCoinsText->text = std::to_string(coins ? coins->DisplayedTotalCoins() : 0);
    if (collectedCoinsText)
        collectedCoinsText->text = std::to_string(coins ? coins->DisplayedCollectedCoins() : 0);
}

void EndGameViewController::OnClickClaimButton() {
    PlayButtonClip();
    // The click sound comes before this test, so a repeated press is heard but adds nothing.
    if (claimed) return;
    claimed = true;
    // Passes on whatever is collected at this moment: 40 coins add 40 to the total, or 80 if they
    // were doubled first.
    if (CoinManager* coins = Coins()) coins->AddTotalCoins(coins->CollectedCoins(), ClaimCountDelaySeconds);
    SetShown(collectedCoinsCanvasGroup, false);
}

void EndGameViewController::OnClickDoubleCoinButton() {
    PlayButtonClip();
    // After a claim the collected coins have already been passed on and cannot be claimed again,
    // so doubling them is refused too.
    if (doubled || claimed) return;
    doubled = true;
    // Adding the count to itself doubles it, so 40 collected coins become 80.
    if (CoinManager* coins = Coins()) coins->AddCollectedCoins(coins->CollectedCoins(), 0);
    SetShown(doubleCoinButtonTrans, false);
    // Called after the double button is hidden, so the claim button moves to the middle.
    PlaceClaimButton();
}

void EndGameViewController::OnClickPlayButton() {
    PlayButtonClip();
    LeaveTo(IngameSceneName);
}

void EndGameViewController::OnClickHomeButton() {
    PlayButtonClip();
    LeaveTo(HomeSceneName);
}

void EndGameViewController::OnClickCharacterButton() {
    PlayButtonClip();
    LeaveTo(FighterSceneName);
}

void EndGameViewController::OnClickRateAppButton() {
    PlayButtonClip();
    ServicesManager* services = ServicesManager::Instance();
    if (ShareManager* share = services ? services->ShareManager() : nullptr) share->OpenAllUrl();
}

// The scene loads after a delay during which the buttons still react. If home is pressed and then
// play, the second call returns here and home is loaded.
void EndGameViewController::LeaveTo(const char* sceneName) {
    if (leaving) return;
    leaving = true;
    StartRoutine(CRLoadScene(sceneName, LoadSceneDelaySeconds));
}

void EndGameViewController::PlaceClaimButton() {
    if (!claimButton) return;
    engine::RectTransform& claim = claimButton->GetRectTransform();
    // ActiveSelf reads the button's own flag, so the answer does not depend on whether its panel
    // is visible.
    const bool alone = !doubleCoinButtonTrans || !doubleCoinButtonTrans->Owner().ActiveSelf();
    claim.anchoredPosition.x = alone ? CentredAnchoredX(claim) : claimButtonPairedX;
}

engine::Routine EndGameViewController::CRRotateSunbrustImage() {
    if (!sunbrustImageTrans) co_return;
    while (Owner().ActiveInHierarchy()) {
        // Scaling by the frame time keeps the speed independent of the frame rate: at 75 degrees
        // per second, a frame of 0.02 seconds turns the picture by 1.5 degrees.
        sunbrustImageTrans->SetRotationZ(sunbrustImageTrans->RotationZ() +
                                         SunburstDegreesPerSecond * engine::Time::DeltaTime());
        co_await engine::NextFrame();
    }
}

}  // namespace Varnholt
