/*
 * Builds the daily reward screen from its layout asset, keeps it current while it is shown and
 * passes claims on to the reward service. The template builder creates the elements and binds the
 * clicks; OnShow then makes the day items once and refreshes everything before the first frame.
 * After that Update repeats the part that depends on time, while marks, reward coins and the free
 * coins button change only on showing, on a click or when the service asks. Services are looked up
 * afresh on each use and may be absent, so callers check for null.
 */
#include "interface/views/DailyRewardViewController.h"

#include <memory>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LayoutGroup.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "foundation/CoinManager.h"
#include "foundation/PlayerDataHandler.h"
#include "foundation/RecordFields.h"
#include "foundation/ServicesManager.h"
#include "foundation/SoundManager.h"
#include "foundation/Utilities.h"
#include "interface/views/ViewManager.h"
#include "platform/DailyRewardManager.h"
#include "platform/login/TapSDKUtils.h"

namespace Varnholt {
namespace {

// Null when the services manager or its reward service is absent; without it the view still shows,
// but nothing can be claimed.
DailyRewardManager* Rewards() {
    ServicesManager* services = ServicesManager::Instance();
    return services ? services->DailyRewardManager() : nullptr;
}

CoinManager* Coins() {
    ServicesManager* services = ServicesManager::Instance();
    return services ? services->CoinManager() : nullptr;
}

void PlayButtonClip() {
    ServicesManager* services = ServicesManager::Instance();
    if (SoundManager* sound = services ? services->SoundManager() : nullptr)
        sound->PlaySound(sound->Button());
}

// Switches the whole object, so children of the text, such as the countdown's caption, appear and
// vanish with it.
void SetShown(engine::Text* text, bool shown) {
    if (text) text->Owner().SetActive(shown);
}

// The service refreshes the marks through the view manager's view, whichever view that is now.
void RefreshMarksOfTheLiveView() {
    // Looks the view up at call time instead of holding a pointer, so the listener cannot refer to
    // a view that has since been destroyed.
    if (ViewManager* views = ViewManager::Instance())
        if (DailyRewardViewController* view = views->DailyRewardViewController())
            view->UpdateClaimedPanelOfAllItems();
}

}  // namespace

DailyRewardViewLayout::DailyRewardViewLayout() {
    ReadBuiltInLayout(AssetName, [this](engine::AssetReader& reader) { Read(reader); });
}

void DailyRewardViewLayout::Read(engine::AssetReader& reader) {
    // This list must name every field read below; a field missing from it would be reported as
    // unknown although it is read.
    records::ReportUnknownFields(
        reader, {"referenceResolution", "backgroundColor", "title", "itemsPanel", "itemSpacing", "rewardCoin",
                 "claimButton", "nextRewardTime", "currentServerTime", "totalCoins", "freeCoinsButton",
                 "closeButton", "rewardCoinIcon", "nextRewardCaption", "totalCoinsIcon"});
    detail::ReadVec2(reader, "referenceResolution", referenceResolution, 1, 10000);
    detail::ReadColor(reader, "backgroundColor", backgroundColor);
    detail::ReadElement(reader, "title", title);
    detail::ReadElement(reader, "itemsPanel", itemsPanel);
    records::ReadFloat(reader, "itemSpacing", itemSpacing, 0, 1000);
    detail::ReadElement(reader, "rewardCoin", rewardCoin);
    detail::ReadElement(reader, "claimButton", claimButton);
    detail::ReadElement(reader, "nextRewardTime", nextRewardTime);
    detail::ReadElement(reader, "currentServerTime", currentServerTime);
    detail::ReadElement(reader, "totalCoins", totalCoins);
    detail::ReadElement(reader, "freeCoinsButton", freeCoinsButton);
    detail::ReadElement(reader, "closeButton", closeButton);
    detail::ReadElement(reader, "rewardCoinIcon", rewardCoinIcon);
    detail::ReadElement(reader, "nextRewardCaption", nextRewardCaption);
    detail::ReadElement(reader, "totalCoinsIcon", totalCoinsIcon);
}

void DailyRewardViewController::RegisterTemplate() {
    // The day items are instantiated from this template in OnShow, so it has to exist by then. The
    // check leaves an earlier registration in place.
    if (!engine::Templates::Has(DailyRewardItemController::TemplateName))
        DailyRewardItemController::RegisterTemplate();
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        // Loaded inside the builder, so the asset is looked up when a view is built, not when the
        // template is registered.
        auto layout = engine::Resources::LoadOrDefault<DailyRewardViewLayout>(
            DailyRewardViewLayout::AssetName, "Daily reward view");
        auto* view = AddFadingView<DailyRewardViewController>(root, ViewType::DAILY_REWARD_VIEW,
                                                              layout->referenceResolution);
        AddBackdrop(root, layout->backgroundColor, layout->title);

        view->dailyrewardItemsPanelTrans = AddElement(root, "DailyRewardItems", layout->itemsPanel);
        auto* row = view->dailyrewardItemsPanelTrans->Owner().AddComponent<engine::HorizontalLayoutGroup>();
        row->spacing = layout->itemSpacing;
        row->childAlignment = engine::TextAnchor::MiddleCenter;

        view->rewardCoinText = AddText(root, "RewardCoin", layout->rewardCoin);
        AddIcon(root, "RewardCoinIcon", layout->rewardCoinIcon);
        view->claimButton = AddButton(root, "ClaimButton", layout->claimButton);
        view->nextRewardTimeText = AddText(root, "NextRewardTime", layout->nextRewardTime);
        // The caption is a child of the countdown text, so hiding that text hides both. An empty
        // caption makes no object.
        if (!layout->nextRewardCaption.text.empty())
            AddText(view->nextRewardTimeText->Owner(), "Caption", layout->nextRewardCaption);
        view->currentServerTimeText = AddText(root, "CurrentServerTime", layout->currentServerTime);
        view->totalCoinsText = AddText(root, "TotalCoins", layout->totalCoins);
        AddIcon(root, "TotalCoinsIcon", layout->totalCoinsIcon);
        view->freeCoinsButton = AddButton(root, "FreeCoinsButton", layout->freeCoinsButton);
        view->closeButton = AddButton(root, "CloseButton", layout->closeButton);

        // The listeners hold a plain pointer to the view, which works because the buttons are
        // built under the same root as the view.
        view->claimButton->onClick.AddListener([view] { view->OnClickClaimButton(); });
        view->freeCoinsButton->onClick.AddListener([view] { view->OnClickFreeCoinsButton(); });
        view->closeButton->onClick.AddListener([view] { view->OnClickCloseButton(); });
    });
}

// The order matters: the day items must exist before their marks are updated, and the button
// states are set last, in the same call.
void DailyRewardViewController::OnShow() {
    StartRoutine(CRFadeInCanvasGroup(canvasGroup, FadeInSeconds, 0));
    DailyRewardManager* rewards = Rewards();
    if (!rewards) engine::Debug::LogError("Daily reward view: there is no daily reward service");
    // Set on every showing. The listener is a free function without captures, so setting it again
    // changes nothing.
    if (rewards) rewards->SetClaimedMarksListener(&RefreshMarksOfTheLiveView);

    // The items are made once; reward days changed later are not shown.
    if (listDailyRewardItemController.empty() && rewards && dailyrewardItemsPanelTrans) {
        for (const DailyRewardConfiguration& day : rewards->DailyRewardConfigurations()) {
            engine::GameObject* object =
                engine::Templates::Instantiate(dailyRewardItemTemplate, &dailyrewardItemsPanelTrans->Owner());
            auto* item = object ? object->GetComponent<DailyRewardItemController>() : nullptr;
            if (!item) {
                // One bad template would fail for each day alike, so the loop stops after one
                // report. If the first day fails the list stays empty, and the next showing tries
                // again.
                engine::Debug::LogError("Daily reward view: template '" + dailyRewardItemTemplate +
                                        "' holds no day item");
                break;
            }
            object->GetTransform().localScale = glm::vec3(1.0f);
            // Gives the item its day and coins before it joins the list, so
            // UpdateClaimedPanelOfAllItems meets only items that are set up.
            item->OnSetup(day.DayType(), day.CoinAmount());
            listDailyRewardItemController.push_back(item);
        }
    }
    UpdateClaimedPanelOfAllItems();
    ShowRewardCoins();
    // The per-frame refresh does not touch this button; its state changes here and in its click
    // handler.
    if (freeCoinsButton) freeCoinsButton->interactable = PlayerDataHandler::GetCurrentADs() > 0;
    // The template's button states must not stand for a frame: a tap in it would act on them.
    RefreshEveryFrame();
}

// Resets alpha to 0 so that the next showing starts its fade from an invisible view.
void DailyRewardViewController::OnClose() {
    if (canvasGroup) canvasGroup->alpha = 0;
    Owner().SetActive(false);
}

void DailyRewardViewController::Update() {
    RefreshEveryFrame();
}

// Holds the state that changes with time. OnShow calls it directly as well, so it must cope with
// absent services and elements.
void DailyRewardViewController::RefreshEveryFrame() {
    if (currentServerTimeText)
        currentServerTimeText->text = "服务器时间: " + TapSDKUtils::GetServerDateTime().ToString();
    DailyRewardManager* rewards = Rewards();
    // A missing service counts as 0 seconds left, which takes the branch for a due reward;
    // claimable is false then, so the button stays off.
    int remaining = rewards ? rewards->TimeRemainsTillNextReward() : 0;
    // With no reward day configured there is nothing to claim, whatever the clock says.
    bool claimable = rewards && !rewards->DailyRewardConfigurations().empty();
    // With 90 seconds left the button is off and the countdown shows; once the value reaches 0 the
    // countdown hides and the button follows claimable.
    if (remaining <= 0) {
        if (claimButton) claimButton->interactable = claimable;
        SetShown(nextRewardTimeText, false);
    } else {
        if (claimButton) claimButton->interactable = false;
        SetShown(nextRewardTimeText, true);
        if (nextRewardTimeText) nextRewardTimeText->text = Utilities::SecondsToTimeFormat(remaining);
    }
    // Shows the displayed total, which may lag behind a claim because AddTotalCoins is given a
    // delay before counting up.
    if (CoinManager* coins = Coins(); coins && totalCoinsText)
        totalCoinsText->text = std::to_string(coins->DisplayedTotalCoins());
}

// Does nothing before the first showing, when the list is still empty, so the service's listener
// may call it at any time.
void DailyRewardViewController::UpdateClaimedPanelOfAllItems() {
    for (DailyRewardItemController* item : listDailyRewardItemController) item->HandleClaimedPanel();
}

void DailyRewardViewController::ShowRewardCoins() {
    DailyRewardManager* rewards = Rewards();
    if (rewardCoinText)
        rewardCoinText->text = std::to_string(rewards ? rewards->GetCoinAmountOfCurrentDailyReward() : 0);
}

// Reads the amount, lets the service decide, and pays only if it accepts. The pressed button alone
// proves nothing, since its state dates from the last refresh.
void DailyRewardViewController::OnClickClaimButton() {
    PlayButtonClip();
    DailyRewardManager* rewards = Rewards();
    if (!rewards) return;
    // The coins of the day being claimed, read before the claim moves the index on.
    int coins = rewards->GetCoinAmountOfCurrentDailyReward();
    // A refused claim ends here, before any coins are added or any text changes.
    if (!rewards->HandleClaimedCurrentDailyReward()) return;
    if (CoinManager* coinManager = Coins())
        coinManager->AddTotalCoins(coins, ClaimCountDelaySeconds);
    else
        engine::Debug::LogError("Daily reward view: there is no coin service; the claimed coins are lost");
    // The index has moved on by now, so this shows the coins of the following reward, not of the
    // one just paid.
    ShowRewardCoins();
    UpdateClaimedPanelOfAllItems();
    // Turned off at once instead of waiting for the next Update, which then sets it again from the
    // remaining time.
    if (claimButton) claimButton->interactable = false;
}

void DailyRewardViewController::OnClickFreeCoinsButton() {
    PlayButtonClip();
    // Turned off first and turned on again only at the end, if tickets remain.
    if (freeCoinsButton) freeCoinsButton->interactable = false;
    std::int32_t tickets = PlayerDataHandler::GetCurrentADs();
    CoinManager* coins = Coins();
    // A tap that comes after the last ticket was spent (before the button turned off) gets nothing.
    if (tickets <= 0 || !coins) return;
    // The ticket is taken before the coins are given. With 3 tickets the count becomes 2 and the
    // button comes back on; with 1 it becomes 0 and the button stays off.
    PlayerDataHandler::UpdateCurrentAD(tickets - 1);
    // No delay here, unlike a claim: the coins start counting up at once.
    coins->AddTotalCoins(coins->GetRewardedCoins(), 0);
    if (freeCoinsButton) freeCoinsButton->interactable = PlayerDataHandler::GetCurrentADs() > 0;
}

void DailyRewardViewController::OnClickCloseButton() {
    PlayButtonClip();
    // The view does not close itself; the view manager calls OnClose before it shows the home
    // view.
    if (ViewManager* views = ViewManager::Instance()) views->OnShowView(ViewType::HOME_VIEW);
}

}  // namespace Varnholt
