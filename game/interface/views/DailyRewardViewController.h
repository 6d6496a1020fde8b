#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "foundation/CoreArchitecture.h"
#include "interface/views/BaseViewController.h"
#include "interface/views/ButtonLayout.h"
#include "interface/views/ViewLayout.h"
#include "interface/widgets/DailyRewardItemController.h"

namespace engine {
class AssetReader;
class Button;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace Varnholt {

// The designers' values for the daily reward view (resources/UI/DailyRewardView.json).
struct DailyRewardViewLayout {
    static constexpr std::string_view ClassName = "DailyRewardViewLayout";
    static constexpr const char* AssetName = "UI/DailyRewardView";

    glm::vec2 referenceResolution{1920.0f, 1080.0f};  // canvas units [Limit: 1..10000]
    glm::vec4 backgroundColor{0.06f, 0.08f, 0.12f, 0.95f};
    TextLayout title;
    RectLayout itemsPanel;   // the day items sit in a row, centred in it
    float itemSpacing = 20;  // canvas units between two items [Limit: 0..1000]
    TextLayout rewardCoin;   // its text is set from the next reward
    ImageLayout rewardCoinIcon;
    ButtonLayout claimButton = ButtonLayout::Plain();
    TextLayout nextRewardTime;
    TextLayout nextRewardCaption;  // over the countdown, shown and hidden with it
    TextLayout currentServerTime;
    TextLayout totalCoins;
    ImageLayout totalCoinsIcon;
    ButtonLayout freeCoinsButton = ButtonLayout::Plain();
    ButtonLayout closeButton = ButtonLayout::Plain();

    DailyRewardViewLayout();
    void Read(engine::AssetReader& reader);
};

// The daily reward: one item per reward day with the claimed days marked, the coins of the next
// reward, a claim button usable only while that reward is due, the countdown to it, the server
// clock, the saved total and a button that turns one ad ticket into a random amount of coins.
// The reward rules are the daily reward service's; this view shows them and forwards the claim.
class DailyRewardViewController : public BaseViewController, public CoreController {
public:
    static constexpr const char* TemplateName = "DailyRewardView";
    static constexpr float FadeInSeconds = 0.75f;
    // The claimed coins start counting up this long after the claim.
    static constexpr float ClaimCountDelaySeconds = 0.25f;
    static void RegisterTemplate();

    // Fades in; the first showing makes the day items. Marks, reward coins and the buttons are
    // brought up to date at once.
    void OnShow() override;
    void OnClose() override;
    // Server clock, claim button, countdown and total, every frame while shown.
    void Update() override;

    // Also called by the daily reward service when it wraps the reward index back to the first day.
    void UpdateClaimedPanelOfAllItems();
    // A claim counts once per due reward: the service checks again that one is due, so a second
    // tap before the button turns off gives nothing. With no reward day configured nothing is claimed.
    void OnClickClaimButton();
    // One ad ticket for a random amount of coins; nothing without a ticket.
    void OnClickFreeCoinsButton();
    void OnClickCloseButton();

    // Set by the template.
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::RectTransform* dailyrewardItemsPanelTrans = nullptr;
    engine::Button* claimButton = nullptr;
    engine::Button* freeCoinsButton = nullptr;
    engine::Button* closeButton = nullptr;  // its click is bound to OnClickCloseButton
    engine::Text* totalCoinsText = nullptr;
    engine::Text* rewardCoinText = nullptr;
    engine::Text* nextRewardTimeText = nullptr;
    engine::Text* currentServerTimeText = nullptr;  // optional
    std::string dailyRewardItemTemplate = DailyRewardItemController::TemplateName;
    std::vector<DailyRewardItemController*> listDailyRewardItemController;

private:
    void RefreshEveryFrame();
    void ShowRewardCoins();
};

}  // namespace Varnholt
