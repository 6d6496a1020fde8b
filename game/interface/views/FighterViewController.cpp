/*
 * Builds and runs the fighter screen: a coin total, a scrolling list of fighters and an upgrade
 * panel for the selected one. CreateFighterItem gathers records, SortFighterItems turns them into
 * list entries taken from a pool, and UpdateSelectedFighter passes a choice to the scene driver,
 * the list and the panels. Records and selection are dropped in OnClose, while pooled entries and
 * panels stay with the view. The selection is remembered by name, because a rebuild can give an
 * entry another fighter.
 */
#include "interface/views/FighterViewController.h"

#include <memory>

#include "battle/fighters/FighterLooks.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/ContentSizeFitter.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LayoutGroup.h"
#include "engine/Loop.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "foundation/CoinManager.h"
#include "foundation/PlayerDataHandler.h"
#include "foundation/RecordFields.h"
#include "foundation/ServicesManager.h"
#include "foundation/SoundManager.h"
#include "interface/panels/FighterPanelControllers.h"
#include "interface/scenes/FighterManager.h"
#include "interface/widgets/FighterUIItemController.h"

namespace Varnholt {
namespace {

// The first active driver among the loaded scenes' objects.
Varnholt::FighterManager* FindDriver() {
    Varnholt::FighterManager* found = nullptr;
    // The lambda captures nothing and gets the address of the result through the context pointer.
    engine::Runtime::ForEachRoot(
        [](engine::GameObject& root, void* context) {
            auto** result = static_cast<Varnholt::FighterManager**>(context);
            // The callback returns nothing that could stop the walk, so this test keeps the first
            // find when later roots hold a driver too.
            if (!*result) *result = root.GetComponentInChildren<Varnholt::FighterManager>();
        },
        &found);
    return found;
}

template <class Panel>
UpgradePanelController* AddPanel(engine::GameObject& root, const UpgradePanelLayout& layout) {
    std::string name(FighterIDName(Panel::PanelKind));
    engine::GameObject* object = engine::GameObject::Create(name + "Panel", &root);
    auto* panel = object->AddComponent<Panel>();
    panel->BuildWidgets(layout);
    // Panels start hidden; UpdateSelectedFighter activates the one it needs.
    object->SetActive(false);
    return panel;
}

}  // namespace

// The built-in values go through the same Read as a loaded file, so both obey the same field names
// and limits.
FighterViewLayout::FighterViewLayout() {
    ReadBuiltInLayout(AssetName, [this](engine::AssetReader& reader) { Read(reader); });
}

void FighterViewLayout::Read(engine::AssetReader& reader) {
    // This list has to name every field read below. A field added there but not here would be
    // reported as unknown although it is used.
    records::ReportUnknownFields(reader, {"referenceResolution", "topBar", "title", "totalCoinsText",
                                          "coinIcon", "closeButton", "list", "itemSpacing", "listPadding"});
    detail::ReadVec2(reader, "referenceResolution", referenceResolution, 1, 10000);
    detail::ReadElement(reader, "topBar", topBar);
    detail::ReadElement(reader, "title", title);
    detail::ReadElement(reader, "totalCoinsText", totalCoinsText);
    detail::ReadElement(reader, "closeButton", closeButton);
    detail::ReadElement(reader, "list", list);
    detail::ReadElement(reader, "coinIcon", coinIcon);
    records::ReadFloat(reader, "itemSpacing", itemSpacing, 0, 1000);
    records::ReadFloat(reader, "listPadding", listPadding, 0, 1000);
}

// The argument has been moved from by the time the lookup runs, so the lookup uses the member
// FighterName. That works because FighterName is declared, and therefore initialised, before
// IsUnlocked.
FighterViewController::FighterInfo::FighterInfo(std::string name, Varnholt::FighterID id)
    : FighterName(std::move(name)),
      FighterID(id),
      IsUnlocked(PlayerDataHandler::IsUnlockedFighter(FighterName)) {}

// The template name is kept per view, so it can be replaced before entries are created. Whatever
// it names must hold a FighterUIItemController.
FighterViewController::FighterViewController()
    : fighterUIItemTemplate(FighterUIItemController::TemplateName) {}

void FighterViewController::RegisterTemplate() {
    // An entry template already registered under this name is left in place.
    if (!engine::Templates::Has(FighterUIItemController::TemplateName))
        FighterUIItemController::RegisterTemplate();
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        // Both layouts are loaded inside the builder, so they are requested again for each view
        // that is built.
        auto layout =
            engine::Resources::LoadOrDefault<FighterViewLayout>(FighterViewLayout::AssetName, "Fighter view");
        auto panelLayout = engine::Resources::LoadOrDefault<UpgradePanelLayout>(UpgradePanelLayout::AssetName,
                                                                                "Fighter view");
        AddViewCanvas(root, layout->referenceResolution);
        auto* group = root.AddComponent<engine::CanvasGroup>();

        engine::Image* topBar = AddImage(root, "TopBar", layout->topBar);
        AddText(topBar->Owner(), "Title", layout->title);
        engine::Text* coins = AddText(topBar->Owner(), "TotalCoins", layout->totalCoinsText);
        AddIcon(topBar->Owner(), "CoinIcon", layout->coinIcon);
        engine::Button* close = AddButton(topBar->Owner(), "CloseButton", layout->closeButton);

        engine::Image* viewport = AddImage(root, "FighterList", layout->list);
        auto* scroll = viewport->Owner().AddComponent<engine::ScrollRect>();
        RectLayout contentRect;
        // The content is pinned to the viewport's left edge at full height with its pivot on the
        // left, so it grows to the right as entries are added and the first entry stays put.
        contentRect.anchorMin = {0, 0};
        contentRect.anchorMax = {0, 1};
        contentRect.pivot = {0, 0.5f};
        contentRect.sizeDelta = {0, 0};
        engine::RectTransform* content = AddElement(viewport->Owner(), "Content", contentRect);
        auto* row = content->Owner().AddComponent<engine::HorizontalLayoutGroup>();
        row->spacing = layout->itemSpacing;
        row->padding = {layout->listPadding, layout->listPadding, 0, 0};
        row->childAlignment = engine::TextAnchor::MiddleLeft;
        // The fitter sets the content's width from the row, which gives the scroll view its range.
        // Three entries 200 wide, with spacing 12 and padding 20, need 20 + 600 + 24 + 20 = 664
        // units.
        content->Owner().AddComponent<engine::ContentSizeFitter>()->horizontalFit =
            engine::ContentSizeFitter::FitMode::PreferredSize;
        scroll->content = content;
        scroll->viewport = &viewport->GetRectTransform();
        scroll->horizontal = true;
        scroll->vertical = false;

        auto* view = root.AddComponent<FighterViewController>();
        view->viewType = ViewType::FIGHTER_VIEW;
        view->totalCoinsText = coins;
        view->canvasGroup = group;
        view->fighterItemContentTrans = content;
        view->closeButton = close;
        const UpgradePanelLayout& panel = *panelLayout;
        auto& panels = view->panels;
        // The argument serves only to carry a type, which decltype recovers. Storing each panel at
        // the index of its FighterID is what lets Panel find it by a plain array access.
        FighterKinds::ForEachClasses([&](auto classes) {
            using Classes = decltype(classes);
            panels[static_cast<int>(Classes::id)] = AddPanel<PanelOf<Classes>>(root, panel);
        });
        close->onClick.AddListener([view] { view->OnClickCloseButton(); });
    });
}

// The raw pointer would dangle once the driver's object is destroyed, so it is handed out only
// while the object reference still holds.
Varnholt::FighterManager* FighterViewController::FighterManager() const {
    return fighterManagerObject ? fighterManager : nullptr;
}

// The pointer and the object reference must change together, because FighterManager() judges the
// one by the other.
void FighterViewController::SetFighterManager(Varnholt::FighterManager* driver) {
    fighterManager = driver;
    fighterManagerObject = driver ? engine::ObjectRef(&driver->Owner()) : engine::ObjectRef();
}

// An id outside 0 to PanelCount - 1 gives null, and so does a slot for which no panel was built.
UpgradePanelController* FighterViewController::Panel(Varnholt::FighterID fighterID) const {
    int index = static_cast<int>(fighterID);
    return index >= 0 && index < PanelCount ? panels[index] : nullptr;
}

void FighterViewController::OnShow() {
    StartRoutine(CRFadeInCanvasGroup(canvasGroup, FadeInSeconds, 0));
    // A driver set earlier and still alive is kept; the scenes are searched only when there is
    // none.
    if (!FighterManager()) SetFighterManager(FindDriver());
    SortFighterItems();
}

void FighterViewController::OnClose() {
    if (canvasGroup) canvasGroup->alpha = 0;
    // Entries are only hidden here and wait in the pool. The records are erased, so they have to
    // be supplied again before the next showing can list anyone.
    ClearAllFighterItems();
    allFighterInfos.clear();
    selectedFighterName.clear();
    fighterUIItem = nullptr;
    Owner().SetActive(false);
}

void FighterViewController::Update() {
    if (!totalCoinsText) return;
    ServicesManager* services = ServicesManager::Instance();
    CoinManager* coins = services ? services->CoinManager() : nullptr;
    // Without a coin manager the saved total is shown instead of a running count.
    totalCoinsText->text =
        std::to_string(coins ? coins->DisplayedTotalCoins() : PlayerDataHandler::GetTotalCoin());
}

// Entries already on screen stay as they are until SortFighterItems runs.
void FighterViewController::ClearFighterInfos() {
    allFighterInfos.clear();
}

// Only adds the record; the list changes when SortFighterItems is called, so a whole batch can be
// added before one rebuild. Two records may share a name if their kinds differ.
void FighterViewController::CreateFighterItem(const std::string& fighterName, Varnholt::FighterID fighterID) {
    for (const FighterInfo& info : allFighterInfos)
        if (info.FighterName == fighterName && info.FighterID == fighterID) return;
    allFighterInfos.emplace_back(fighterName, fighterID);
}

void FighterViewController::RefreshUnlockedStatus(const std::string& fighterName) {
    for (FighterInfo& info : allFighterInfos)
        if (info.FighterName == fighterName) {
            // SortFighterItems reads the saved record again and overwrites this mark, so the
            // unlock must already be saved when this method is called.
            info.IsUnlocked = true;
            break;
        }
    SortFighterItems();
}

void FighterViewController::SortFighterItems() {
    ClearAllFighterItems();
    // These point into allFighterInfos, so no record may be added or removed until the loops below
    // are done. If A and C are locked and B and D are not, records in the order A, B, C, D are
    // listed as B, D, A, C.
    std::vector<const FighterInfo*> unlocked;
    std::vector<const FighterInfo*> locked;
    for (FighterInfo& info : allFighterInfos) {
        info.IsUnlocked = PlayerDataHandler::IsUnlockedFighter(info.FighterName);
        (info.IsUnlocked ? unlocked : locked).push_back(&info);
    }
    for (const std::vector<const FighterInfo*>* part : {&unlocked, &locked})
        for (const FighterInfo* info : *part) {
            FighterUIItemController* entry = GetFighterUIItemController();
            if (!entry) return;  // the template is missing; the engine has said so
            // An inactive entry counts as free, so this one must be activated before the next
            // request or the same entry would be handed out again.
            entry->Owner().SetActive(true);
            entry->OnSetup(info->FighterName, info->FighterID);
        }
    ReapplySelection();
}

void FighterViewController::ReapplySelection() {
    // Pool entry k shows the k-th fighter of the new order, so a highlight left on an entry would
    // now mark another fighter, and an unlock through FighterUIItem would reach the wrong one.
    if (selectedFighterName.empty()) return;
    // Stays null when the selected fighter is no longer among the visible entries.
    fighterUIItem = nullptr;
    for (FighterUIItemController* entry : listFighterUIItemController) {
        if (!entry->Owner().ActiveSelf()) continue;
        // The second test lets only the first match be highlighted when two entries carry the same
        // name.
        if (entry->FighterName() == selectedFighterName && !fighterUIItem) {
            fighterUIItem = entry;
            entry->OnSelect();
        } else {
            entry->OnDeselect();
        }
    }
}

void FighterViewController::ClearAllFighterItems() {
    for (FighterUIItemController* entry : listFighterUIItemController) entry->Owner().SetActive(false);
}

FighterUIItemController* FighterViewController::GetFighterUIItemController() {
    // Searching from the front hands entries out in the order they were created, so after
    // ClearAllFighterItems the k-th request gets the k-th entry.
    for (FighterUIItemController* entry : listFighterUIItemController)
        if (!entry->Owner().ActiveSelf()) return entry;
    if (!fighterItemContentTrans) return nullptr;
    engine::GameObject* object =
        engine::Templates::Instantiate(fighterUIItemTemplate, &fighterItemContentTrans->Owner());
    if (!object) return nullptr;
    auto* entry = object->GetComponent<FighterUIItemController>();
    // A template without the entry component is of no use to the list, so the new object is
    // destroyed instead of being left under the content.
    if (!entry) {
        engine::Debug::LogError("Fighter view: template '" + fighterUIItemTemplate + "' holds no list entry");
        engine::Destroy(object);
        return nullptr;
    }
    object->GetTransform().localScale = glm::vec3(1.0f);
    // A new entry is returned inactive, just like a reused one, so the caller activates both in
    // the same way.
    object->SetActive(false);
    listFighterUIItemController.push_back(entry);
    return entry;
}

void FighterViewController::UpdateSelectedFighter(const std::string& fighterName,
                                                  Varnholt::FighterID fighterID) {
    // A missing driver is only logged; the highlight and the panels still follow the choice.
    if (Varnholt::FighterManager* driver = FighterManager())
        driver->UpdateSelectedFighter(fighterName, fighterID);
    else
        engine::Debug::LogError("Fighter view: there is no fighter scene driver to show " +
                                engine::Debug::Clip(fighterName));

    selectedFighterName = fighterName;
    // Hidden pool entries may still carry the name of an earlier fighter, so they are skipped. If
    // no visible entry has the name, the panels stay as they are.
    for (FighterUIItemController* entry : listFighterUIItemController) {
        if (!entry->Owner().ActiveSelf()) continue;
        if (entry->FighterName() != fighterName) {
            entry->OnDeselect();
            continue;
        }
        fighterUIItem = entry;
        entry->OnSelect();
        // Kinds off the fighter screen (the drone) are never listed; their entry would show no panel.
        UpgradePanelController* shown = FighterKinds::OnFighterScreen(fighterID) ? Panel(fighterID) : nullptr;
        // Activated before its refresh: the refresh starts a routine, which needs an active object.
        if (shown) shown->Owner().SetActive(true);
        // When the kind has no panel to show, shown is null and this hides all of them.
        for (UpgradePanelController* panel : panels)
            if (panel && panel != shown) panel->Owner().SetActive(false);
        if (shown) shown->UpdateSelectedFighter(fighterName);
    }
}

void FighterViewController::OnClickCloseButton() {
    // The sound is optional at each step, and the scene change below happens with or without it.
    if (ServicesManager* services = ServicesManager::Instance())
        if (SoundManager* sound = services->SoundManager()) sound->PlaySound(sound->Button());
    StartRoutine(CRLoadScene(HomeScene, LoadSceneDelaySeconds));
}

}  // namespace Varnholt
