/*
 * Drives the home and fighter screens by stepping the frame loop and injecting pointer presses, so
 * a purchase goes through the same widgets a player touches. Steps that change screens end by
 * waiting, within a frame budget, for the screen the press should bring. A purchase starts in
 * NextStep, which ranks unlocks and upgrades by a weighted price, goes on through the list entry
 * and its panel's button, and ends with a check against the saved record and the coin total. No
 * state is kept between calls: views and record are looked up afresh, so what a call can do
 * depends on the screen showing.
 */
#include "autoplay/MenuAutoplay.h"

#include <cmath>
#include <vector>

#include "autoplay/AutoplaySteps.h"
#include "battle/BattleScene.h"
#include "battle/PoolManager.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Loop.h"
#include "engine/PlatformSdk.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "foundation/CoinManager.h"
#include "foundation/FighterKinds.h"
#include "foundation/PlayerDataHandler.h"
#include "foundation/ServicesManager.h"
#include "foundation/configs/FighterConfigs.h"
#include "interface/panels/UpgradePanelController.h"
#include "interface/scenes/FighterManager.h"
#include "interface/scenes/HomeManager.h"
#include "interface/views/FighterViewController.h"
#include "interface/views/HomeViewController.h"
#include "interface/views/ViewManager.h"
#include "interface/widgets/FighterUIItemController.h"

namespace Varnholt {
namespace {

ViewManager* Views() {
    return ViewManager::Instance();
}

using autoplay::Showing;
using autoplay::StepUntil;
using autoplay::TotalCoins;

// Null unless the home view is showing. Callers that dereference it directly do so right after
// WaitForHome, with no frame stepped in between.
HomeViewController* HomeView() {
    return Showing(ViewType::HOME_VIEW) ? Views()->HomeViewController() : nullptr;
}

FighterViewController* FighterView() {
    return Showing(ViewType::FIGHTER_VIEW) ? Views()->FighterViewController() : nullptr;
}

bool HomeAtRest() {
    HomeViewController* view = HomeView();
    if (!view) return false;
    // The bars slide in when the view shows; a press before they rest could miss its button.
    auto rests = [](const engine::RectTransform* rect) {
        // A bar that is not set counts as resting. Zero is the resting height, and the tolerance
        // accepts a slide that has nearly landed: y = -0.4 passes, y = 3 does not.
        return !rect || std::abs(rect->anchoredPosition.y) < 0.5f;
    };
    return rests(view->topPanelTrans) && rests(view->bottomPanelTrans);
}

// Showing alone is not enough: Choose walks the list entries and would find no match in a list
// still empty.
bool FighterViewReady() {
    FighterViewController* view = FighterView();
    return view && !view->FighterInfos().empty() && view->FighterManager();
}

// A null entry means there is nothing to press: all is bought, the coins fall short, or no active
// entry carries the fighter's name.
struct Choice {
    FighterUIItemController* entry = nullptr;
    MenuPurchase purchase;
};

// Looks only at the one step NextStep names. With 250 coins and a next step of 300 it returns
// nothing, even if some other step costs 100, so the coins add up for the better one. The real
// price is compared here, not the weight used for ranking.
Choice Choose(FighterViewController& view) {
    MenuPurchase step = MenuAutoplay::NextStep();
    if (step.kind == MenuPurchase::Kind::None || step.price > TotalCoins()) return {};
    for (FighterUIItemController* entry : view.FighterItems())
        if (entry->Owner().ActiveSelf() && entry->FighterName() == step.fighterName) return {entry, step};
    return {};
}

}  // namespace

bool MenuAutoplay::Tap(const engine::Component* widget, float frameSeconds) {
    if (!widget || !widget->Owner().ActiveInHierarchy()) return false;
    // Only selectables have an interactable state; for other widgets the cast gives null and the
    // test is passed over.
    if (auto* selectable = dynamic_cast<const engine::Selectable*>(widget);
        selectable && !selectable->IsInteractable())
        return false;
    auto* rect = widget->Owner().GetComponent<engine::RectTransform>();
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!rect || !events) return false;
    // The layout is brought up to date first, otherwise the centre could come from where the
    // widget stood before its last change.
    engine::Canvas::ForceUpdateCanvases();
    const glm::vec2 point = rect->ScreenRect().Center();
    std::vector<engine::GameObject*> hits = events->RaycastAll(point);
    if (hits.empty()) return false;
    // The front hit is what a finger would reach. A child of the widget, such as its label, counts
    // as the widget; anything else is covering it.
    engine::GameObject* top = hits.front();
    if (top != &widget->Owner() && !top->GetTransform().IsChildOf(widget->Owner().GetTransform()))
        return false;
    // Press and release each get a frame of their own, so the loop sees the pointer go down before
    // it sees it come up.
    engine::Input::InjectPointer(point, true);
    engine::Runtime::Step(frameSeconds);
    engine::Input::InjectPointer(point, false);
    engine::Runtime::Step(frameSeconds);
    // True says only that the press was delivered; callers check for themselves what came of it.
    return true;
}

bool MenuAutoplay::WaitForHome(int maxFrames, float frameSeconds) {
    return StepUntil(HomeAtRest, maxFrames, frameSeconds);
}

// Each of the two waits has the full budget, so with 1200 frames a call can take up to 1200 + 2 +
// 1200 = 2402, the 2 being the tap.
bool MenuAutoplay::PlayFromHome(int maxFrames, float frameSeconds) {
    if (!WaitForHome(maxFrames, frameSeconds)) return false;
    if (!Tap(HomeView()->playButton, frameSeconds)) return false;
    return StepUntil(
        [] {
            return engine::SceneManager::ActiveSceneName() == BattleScene::SceneName &&
                   Showing(ViewType::INGAME_VIEW);
        },
        maxFrames, frameSeconds);
}

bool MenuAutoplay::OpenFighterFromHome(int maxFrames, float frameSeconds) {
    if (!WaitForHome(maxFrames, frameSeconds)) return false;
    if (!Tap(HomeView()->tankButton, frameSeconds)) return false;
    return WaitForFighterView(maxFrames, frameSeconds);
}

bool MenuAutoplay::WaitForFighterView(int maxFrames, float frameSeconds) {
    return StepUntil(FighterViewReady, maxFrames, frameSeconds);
}

// One pass over the fighters in list order, keeping the lightest step so far. The coin total plays
// no part, so the result can be a goal still out of reach.
MenuPurchase MenuAutoplay::NextStep() {
    MenuPurchase best;
    // Drones hover out of reach of most kinds; an army with none that can hit them stalls before
    // them, so the first such fighter weighs a quarter of its price.
    bool hitsDrones = false;
    for (const FighterData& fighter : PlayerDataHandler::GetUnlockedFighters())
        hitsDrones = hitsDrones || PoolManager::CanTargetDrones(fighter.FighterID);
    // An upgrade adds the same to a fighter at every level, so each one adds less to a fighter
    // that is already strong: it is weighed at its price times the levels the fighter has.
    auto cost = [hitsDrones](const MenuPurchase& step, FighterID kind) {
        const long price = step.price;
        // An upgrade at 180 from level 2 to 3 weighs 180 * 2 = 360 and loses to an unlock at 300.
        if (step.kind == MenuPurchase::Kind::Upgrade) return price * (step.levelAfter - 1);
        // A drone-capable unlock at 1000 weighs 250 and so beats a plain one at 300, yet still
        // costs 1000 when bought.
        return !hitsDrones && PoolManager::CanTargetDrones(kind) ? price / 4 : price;
    };
    // The cheapest first, then an unlock before an upgrade, then the lower level; else list order.
    long bestCost = 0;
    for (FighterID kind : FighterScreenOrder)
        for (const PlayerFighterAsset& asset : FighterConfigs::LoadAllPlayers(kind)) {
            MenuPurchase step;
            step.fighterName = asset.fighterName;
            if (!PlayerDataHandler::IsUnlockedFighter(asset.fighterName)) {
                step.kind = MenuPurchase::Kind::Unlock;
                step.price = asset.config->CashAmountToUnlock();
                // BuyOne compares this with the saved level after the press, so it must be the
                // level a new unlock is stored with.
                step.levelAfter = 1;
            } else {
                const int level = PlayerDataHandler::GetFighterLevel(asset.fighterName);
                if (level >= asset.config->MaxLevel()) continue;
                step.kind = MenuPurchase::Kind::Upgrade;
                step.price = asset.config->CashAmountToUpgrade();
                step.levelAfter = level + 1;
            }
            const long stepCost = cost(step, kind);
            // The test for None lets the first candidate in, as bestCost means nothing until then.
            // On equal weights of 300, an unlock at 300 beats an upgrade at 150 from level 2; a
            // full tie keeps the earlier entry.
            const bool better =
                best.kind == MenuPurchase::Kind::None || stepCost < bestCost ||
                (stepCost == bestCost && (step.kind != best.kind ? step.kind == MenuPurchase::Kind::Unlock
                                                                 : step.levelAfter < best.levelAfter));
            if (better) {
                best = step;
                bestCost = stepCost;
            }
        }
    return best;
}

MenuPurchase MenuAutoplay::BuyOne(int maxFrames, float frameSeconds) {
    if (!WaitForFighterView(maxFrames, frameSeconds)) return {};
    FighterViewController* view = FighterView();
    Choice choice = Choose(*view);
    if (!choice.entry || !Tap(choice.entry, frameSeconds)) return {};
    UpgradePanelController* panel = view->Panel(choice.entry->FighterID());
    // An inactive panel means the entry's press did not bring up this kind, so the purchase is
    // given up before a button is touched.
    if (!panel || !panel->Owner().ActiveInHierarchy()) return {};
    engine::Button* button =
        choice.purchase.kind == MenuPurchase::Kind::Unlock ? panel->unlockButton : panel->upgradeButton;
    // The upgrade button comes on half a second after each refresh.
    if (!StepUntil([button] { return button && button->IsInteractable(); }, maxFrames, frameSeconds))
        return {};
    // Read after the wait and just before the press, so that coins changing during the wait do not
    // upset the comparison below.
    const int coinsBefore = TotalCoins();
    if (!Tap(button, frameSeconds)) return {};
    // The purchase must show in the record and the coins by the end of the tap's two frames.
    // Unlocking for 300 with 320 coins has to leave level 1, the fighter unlocked and exactly 20
    // coins.
    const bool bought =
        PlayerDataHandler::GetFighterLevel(choice.purchase.fighterName) == choice.purchase.levelAfter &&
        PlayerDataHandler::IsUnlockedFighter(choice.purchase.fighterName) &&
        TotalCoins() == coinsBefore - choice.purchase.price;
    return bought ? choice.purchase : MenuPurchase{};
}

// Unlike BuyOne it does not wait for the fighter view, and fails at once when that is not showing.
bool MenuAutoplay::CloseFighterView(int maxFrames, float frameSeconds) {
    FighterViewController* view = FighterView();
    if (!view || !Tap(view->closeButton, frameSeconds)) return false;
    return WaitForHome(maxFrames, frameSeconds);
}

MenuPurchase MenuAutoplay::VisitFighterScene(float frameSeconds) {
    if (!OpenFighterFromHome(ScreenFrames, frameSeconds)) return {};
    MenuPurchase purchase = BuyOne(ScreenFrames, frameSeconds);
    // The view is closed whether or not something was bought. The result is dropped, so a purchase
    // is still reported when home does not come back.
    CloseFighterView(ScreenFrames, frameSeconds);
    return purchase;
}

std::string MenuAutoplay::UnlockedFightersText() {
    std::string text;
    for (const FighterData& fighter : PlayerDataHandler::GetUnlockedFighters()) {
        if (!text.empty()) text += ", ";
        text += fighter.FighterName + " lv" + std::to_string(fighter.Level);
    }
    return text.empty() ? "none" : text;
}

// An empty purchase from BuyOne reads "bought nothing" whatever the reason, be it short coins or a
// failed press.
std::string MenuAutoplay::Describe(const MenuPurchase& purchase) {
    switch (purchase.kind) {
        case MenuPurchase::Kind::Unlock:
            return "unlocked " + purchase.fighterName + " for " + std::to_string(purchase.price) + " coins";
        case MenuPurchase::Kind::Upgrade:
            return "upgraded " + purchase.fighterName + " to level " + std::to_string(purchase.levelAfter) +
                   " for " + std::to_string(purchase.price) + " coins";
        case MenuPurchase::Kind::None:
            break;
    }
    return "bought nothing";
}

}  // namespace Varnholt
