/*
 * Builds one entry of the fighter list and connects it to the fighter view. A click only reports
 * the entry's fighter to that view; the background changes colour when OnSelect or OnDeselect is
 * called. The locked overlay is set from the saved player data in OnSetup and taken away by
 * OnUnlocked.
 */
#include "interface/widgets/FighterUIItemController.h"

#include <memory>

#include "engine/Button.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "foundation/PlayerDataHandler.h"
#include "foundation/RecordFields.h"
#include "foundation/ServicesManager.h"
#include "foundation/SoundManager.h"
#include "interface/views/FighterViewController.h"
#include "interface/views/ViewManager.h"

namespace Varnholt {
namespace {

// Looked up on each call and not stored, so no entry holds a pointer to a view that has been
// replaced. The result is null while there is no manager or no view, and callers must check it.
FighterViewController* FighterView() {
    ViewManager* views = ViewManager::Instance();
    return views ? views->FighterViewController() : nullptr;
}

}  // namespace

FighterItemLayout::FighterItemLayout() {
    ReadBuiltInLayout(AssetName, [this](engine::AssetReader& reader) { Read(reader); });
}

void FighterItemLayout::Read(engine::AssetReader& reader) {
    records::ReportUnknownFields(reader, {"size", "icon", "blackPanelColor"});
    detail::ReadVec2(reader, "size", size, 1, 2000);
    detail::ReadElement(reader, "icon", icon);
    detail::ReadColor(reader, "blackPanelColor", blackPanelColor);
}

void FighterUIItemController::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto layout =
            engine::Resources::LoadOrDefault<FighterItemLayout>(FighterItemLayout::AssetName, "Fighter item");
        auto* rect = root.GetComponent<engine::RectTransform>();
        if (!rect) rect = root.AddComponent<engine::RectTransform>();
        rect->sizeDelta = layout->size;
        auto* background = root.AddComponent<engine::Image>();
        background->color = DeselectedColor;
        auto* button = root.AddComponent<engine::Button>();
        button->targetGraphic = background;
        engine::Image* icon = AddImage(root, "FighterImage", layout->icon);
        // The icon and the overlay let the pointer through to the background, so a locked entry
        // can be tapped as well.
        icon->raycastTarget = false;
        // Only the overlay's colour comes from the asset; its rectangle is fixed to cover the
        // whole entry.
        ImageLayout overlay;
        overlay.rect = RectLayout::Fill();
        overlay.color = layout->blackPanelColor;
        engine::Image* blackPanel = AddImage(root, "BlackPanel", overlay);
        blackPanel->raycastTarget = false;

        auto* item = root.AddComponent<FighterUIItemController>();
        item->backgroundImage = background;
        item->fighterImage = icon;
        item->blackPanel = blackPanel;
        item->button = button;
        // The listener holds a plain pointer to the item, which sits on the same root object as
        // the button.
        button->onClick.AddListener([item] { item->OnClick(); });
    });
}

void FighterUIItemController::Awake() {
    // A flag marks the picture as taken because the sprite itself may be null, so a null test
    // could not tell.
    if (fighterImage && !ownPictureTaken) {
        ownPicture = fighterImage->sprite;
        ownPictureTaken = true;
    }
}

void FighterUIItemController::OnSetup(const std::string& name, Varnholt::FighterID id) {
    fighterName = name;
    fighterID = id;
    if (fighterImage) {
        // OnSetup may run before Awake, so the template's picture is saved here before the icon
        // replaces it. On later setups the flag keeps an earlier fighter's icon from being saved
        // as the entry's own picture.
        if (!ownPictureTaken) {
            ownPicture = fighterImage->sprite;
            ownPictureTaken = true;
        }
        std::shared_ptr<const engine::Sprite> icon = engine::Sprite::Load(IconFolder + name);
        // Falling back to the own picture also clears the icon of the fighter the entry showed
        // before.
        fighterImage->sprite = icon ? icon : ownPicture;
    }
    // Set in both directions, so an entry reused for an unlocked fighter loses the overlay of a
    // locked one.
    if (blackPanel) blackPanel->Owner().SetActive(!PlayerDataHandler::IsUnlockedFighter(name));
}

void FighterUIItemController::OnClick() {
    // The sound is optional: without the services or the sound manager the selection below still
    // happens.
    if (ServicesManager* services = ServicesManager::Instance())
        if (SoundManager* sound = services->SoundManager()) sound->PlaySound(sound->Tick());
    if (FighterViewController* view = FighterView()) view->UpdateSelectedFighter(fighterName, fighterID);
}

void FighterUIItemController::OnSelect() {
    if (backgroundImage) backgroundImage->color = SelectedColor;
}

void FighterUIItemController::OnDeselect() {
    if (backgroundImage) backgroundImage->color = DeselectedColor;
}

void FighterUIItemController::OnUnlocked() {
    if (blackPanel) blackPanel->Owner().SetActive(false);
    // The overlay is already hidden by now, so the entry looks right even when there is no view to
    // refresh.
    if (FighterViewController* view = FighterView()) view->RefreshUnlockedStatus(fighterName);
}

}  // namespace Varnholt
