// The in-game view's template: its canvas, widgets and panels, placed from resources/UI/IngameView.json.

#include <memory>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/ContentSizeFitter.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LayoutGroup.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "interface/views/BattleViewLayouts.h"
#include "interface/views/IngameViewController.h"
#include "interface/widgets/FighterSlotController.h"
#include "interface/widgets/MapItemController.h"
#include "interface/widgets/SkillButtonController.h"

namespace Varnholt {

namespace {

// An image that the pointer passes through.
engine::Image* AddDecoration(engine::GameObject& parent, const std::string& name, const ImageLayout& layout) {
    engine::Image* image = AddImage(parent, name, layout);
    // Cleared after AddImage returns, so the picture never takes a press meant for something
    // beneath it, whatever AddImage set.
    image->raycastTarget = false;
    return image;
}

// Hangs the fill under the frame and lets it cover the frame's whole rectangle, so a frame that is
// moved or resized in the layout carries its fill along. The amount is left to the caller.
engine::Image* AddBarFill(engine::Image& frame, const BarLayout& layout) {
    ImageLayout fillLayout;
    fillLayout.rect = RectLayout::Fill();
    fillLayout.color = layout.fillColor;
    engine::Image* fill = AddDecoration(frame.Owner(), "Fill", fillLayout);
    // With a horizontal fill, fillAmount is the share of the width that is drawn, so a countdown
    // can shorten the bar without touching its rectangle.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    return fill;
}

// The deploy bar: a scroll view whose own image takes every press over it, with a row of slots
// that grows with their number and the blocked panel laid over all of it.
void BuildSlotBar(engine::GameObject& root, const IngameViewLayout& layout, IngameViewController& view) {
    engine::Image* bar = AddImage(root, "SlotBar", layout.slotBar);
    auto* scroll = bar->Owner().AddComponent<engine::ScrollRect>();
    // The slots form a single row, so dragging works sideways only, and Clamped stops the row at
    // its ends instead of letting it be pulled past them.
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;

    RectLayout contentLayout;
    // Both anchors and the pivot sit on the bar's left edge, so a widening row grows to the right
    // and its first slot stays in place. With the anchors at one x, sizeDelta.x is a real width,
    // while y 0 means exactly the bar's height.
    contentLayout.anchorMin = {0, 0};
    contentLayout.anchorMax = {0, 1};
    contentLayout.pivot = {0, 0.5f};
    contentLayout.sizeDelta = {IngameViewController::SlotBarWidth(1), 0};
    engine::RectTransform* content = AddElement(bar->Owner(), "Content", contentLayout);
    auto* row = content->Owner().AddComponent<engine::HorizontalLayoutGroup>();
    // Padding, spacing and the starting width come from the controller's own members, not from the
    // designers' layout. One spacing lies between neighbours, so three slots add two of them.
    row->padding = {IngameViewController::SlotBarPadding, IngameViewController::SlotBarPadding, 0, 0};
    row->spacing = IngameViewController::SlotSpacing;
    row->childAlignment = engine::TextAnchor::MiddleLeft;
    // Replaces the starting width with the row's preferred width. Without it the content would
    // never outgrow the bar, and there would be nothing to scroll.
    content->Owner().AddComponent<engine::ContentSizeFitter>()->horizontalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = content;

    // Works on a copy because the layout is shared and const. The rect from the designers' file is
    // overridden so that the panel matches the bar exactly.
    ImageLayout blockedLayout = layout.blockedPanel;
    blockedLayout.rect = RectLayout::Fill();
    // A sibling of the content, not a child, so it stays put while the row scrolls. It is added
    // after the content in order to lie over the slots.
    engine::Image* blocked = AddImage(bar->Owner(), "BlockedPanel", blockedLayout);
    AddText(blocked->Owner(), "Text", layout.blockedText);
    blocked->Owner().SetActive(false);

    view.slotScrollRect = scroll;
    view.blockedPanelTrans = &blocked->GetRectTransform();
}

// Builds the warning hidden and hands the view its canvas group, the countdown text and the fill
// of the countdown bar.
void BuildWarningPanel(engine::GameObject& root, const IngameViewLayout& layout, IngameViewController& view) {
    // The warning covers the field while the player may still deploy: it must let every press through.
    engine::Image* panel = AddDecoration(root, "WarningPanel", layout.warningPanel);
    auto* group = panel->Owner().AddComponent<engine::CanvasGroup>();
    // AddDecoration clears the flag on a single image, but the texts beneath come from AddText.
    // The group turns pointer hits off for the whole panel, children included.
    group->blocksRaycasts = false;
    group->interactable = false;
    AddText(panel->Owner(), "WarningText", layout.warningText);
    view.countdownText = AddText(panel->Owner(), "CountdownText", layout.countdownText);
    engine::Image* frame = AddDecoration(panel->Owner(), "CountdownBar", layout.countdownBar.frame);
    view.countdownSlider = AddBarFill(*frame, layout.countdownBar);
    view.countdownSlider->fillAmount = 1;
    panel->Owner().SetActive(false);
    view.warningPanel = group;
}

void BuildTutorialPanel(engine::GameObject& root, const IngameViewLayout& layout,
                        IngameViewController& view) {
    engine::Image* panel = AddImage(root, "TutorialPanel", layout.tutorialPanel);
    AddText(panel->Owner(), "TutorialText", layout.tutorialText);
    engine::Button* close =
        AddBattleButton(panel->Owner(), "CloseTutorialButton", layout.closeTutorialButton);
    // Capturing the reference parameter by reference binds to the component itself, so the
    // listener stays valid after this function returns. A local pointer captured with & would
    // dangle.
    close->onClick.AddListener([&view] { view.OnClickCloseTutorialButton(); });
    panel->Owner().SetActive(false);
    view.tutorialPanelTrans = &panel->GetRectTransform();
}

void BuildPausePanel(engine::GameObject& root, const IngameViewLayout& layout, IngameViewController& view) {
    engine::Image* panel = AddImage(root, "PausePanel", layout.pausePanel);
    // Unlike the warning's group, this one keeps its default settings, because the two buttons on
    // the panel have to be pressed.
    auto* group = panel->Owner().AddComponent<engine::CanvasGroup>();
    AddText(panel->Owner(), "PauseTitle", layout.pauseTitle);
    view.resumeButton = AddBattleButton(panel->Owner(), "ResumeButton", layout.resumeButton);
    view.resumeButton->onClick.AddListener([&view] { view.OnClickResumeButton(); });
    view.quitButton = AddBattleButton(panel->Owner(), "QuitButton", layout.quitButton);
    view.quitButton->onClick.AddListener([&view] { view.OnClickQuitButton(); });
    panel->Owner().SetActive(false);
    view.pausePanel = group;
}

SkillButtonController* BuildSkillButton(engine::GameObject& root, const char* name, SkillType skill,
                                        const SkillButtonLayout& layout) {
    engine::GameObject* object = engine::GameObject::Create(name, &root);
    return SkillButtonController::Build(*object, skill, layout);
}

}  // namespace

// Reads the layout once, and each builder copies the shared_ptr, which keeps the layout alive
// after this function has returned. The slot and the map item are templates of their own,
// registered under separate names.
void IngameViewController::RegisterTemplate() {
    std::shared_ptr<const IngameViewLayout> layout = LoadBattleViewLayout<IngameViewLayout>("In-game view");

    engine::Templates::Register(SlotTemplateName, [layout](engine::GameObject& root) {
        FighterSlotController::Build(root, layout->slot);
    });
    engine::Templates::Register(MapItemTemplateName, [layout](engine::GameObject& root) {
        MapItemController::Build(root, layout->mapItem);
    });

    engine::Templates::Register(TemplateName, [layout](engine::GameObject& root) {
        AddViewCanvas(root, layout->referenceResolution);
        auto* view = root.AddComponent<IngameViewController>();
        view->viewType = ViewType::INGAME_VIEW;
        view->ingameViewTrans = root.GetComponent<engine::RectTransform>();

        engine::RectTransform* mapItems = AddElement(root, "MapItems", layout->mapItems);
        auto* row = mapItems->Owner().AddComponent<engine::HorizontalLayoutGroup>();
        // There is no fitter or scroll view here, unlike the slot bar: the row keeps the rectangle
        // from the layout and centres its items in it.
        row->childAlignment = engine::TextAnchor::MiddleCenter;
        view->mapItemTrans = mapItems;

        view->levelText = AddText(root, "LevelText", layout->levelText);
        view->cashImageTrans = &AddDecoration(root, "CashImage", layout->cashImage)->GetRectTransform();
        view->cashText = AddText(root, "CashText", layout->cashText);
        view->deployedFighterText = AddText(root, "DeployedFighterText", layout->deployedFighterText);

        BuildSlotBar(root, *layout, *view);
        view->healingSkillButton = BuildSkillButton(root, "HealingSkillButton", SkillType::Healing_Skill,
                                                    layout->healingSkillButton);
        view->slammingSkillButton = BuildSkillButton(root, "SlammingSkillButton", SkillType::Slamming_Skill,
                                                     layout->slammingSkillButton);
        view->lightningSkillButton = BuildSkillButton(
            root, "LightningSkillButton", SkillType::Lightning_Skill, layout->lightningSkillButton);

        view->pauseButton = AddBattleButton(root, "PauseButton", layout->pauseButton);
        // Here view is a local pointer, so it is captured by value; the listener outlives this
        // builder's scope.
        view->pauseButton->onClick.AddListener([view] { view->OnClickPauseButton(); });

        // The panels are built last so that they lie over the bar and the buttons, with the pause
        // panel on top of the other two.
        BuildWarningPanel(root, *layout, *view);
        BuildTutorialPanel(root, *layout, *view);
        BuildPausePanel(root, *layout, *view);
    });
}

}  // namespace Varnholt
