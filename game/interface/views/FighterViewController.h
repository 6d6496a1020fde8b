#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/GameObject.h"
#include "foundation/Enums.h"
#include "interface/views/BaseViewController.h"
#include "interface/views/ButtonLayout.h"
#include "interface/views/ViewLayout.h"

namespace engine {
class AssetReader;
class Button;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace Varnholt {

class FighterManager;
class FighterUIItemController;
class UpgradePanelController;

// The designers' values for the fighter view (resources/UI/FighterView.json).
struct FighterViewLayout {
    static constexpr std::string_view ClassName = "FighterViewLayout";
    static constexpr const char* AssetName = "UI/FighterView";

    glm::vec2 referenceResolution{1920.0f, 1080.0f};  // canvas units [Limit: 1..10000]
    ImageLayout topBar;
    TextLayout title;
    TextLayout totalCoinsText;
    ImageLayout coinIcon;  // beside the coin total
    ButtonLayout closeButton;
    ImageLayout list;        // the scroll view's viewport
    float itemSpacing = 12;  // canvas units between entries [Limit: 0..1000]
    float listPadding = 20;  // canvas units before the first and after the last entry [Limit: 0..1000]

    FighterViewLayout();
    void Read(engine::AssetReader& reader);
};

// The view of the scene "Fighter": the coin total, a list of fighters built from the records the
// scene's driver supplies (unlocked first, entries pooled and reused), one upgrade panel per kind
// and a close button back to the home scene.
class FighterViewController : public BaseViewController {
public:
    static constexpr const char* TemplateName = "FighterView";
    static constexpr float FadeInSeconds = 0.75f;
    static constexpr const char* HomeScene = "Home";
    static constexpr int PanelCount = FighterIDCount;

    // A fighter the list may show.
    struct FighterInfo {
        std::string FighterName;
        Varnholt::FighterID FighterID = Varnholt::FighterID::Hangun_Soldier;
        bool IsUnlocked = false;
        // Reads whether the saved record owns the fighter.
        FighterInfo(std::string name, Varnholt::FighterID id);
    };

    static void RegisterTemplate();

    // --- Set by the template.
    engine::Text* totalCoinsText = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::RectTransform* fighterItemContentTrans = nullptr;
    engine::Button* closeButton = nullptr;  // its click is bound to OnClickCloseButton
    // The upgrade panels by FighterID; each is a child of the view.
    std::array<UpgradePanelController*, PanelCount> panels{};
    std::string fighterUIItemTemplate;

    FighterViewController();

    // The scene driver, looked up on show; nullptr when there is none or it is gone.
    Varnholt::FighterManager* FighterManager() const;
    void SetFighterManager(Varnholt::FighterManager* driver);
    // The list entry selected last.
    FighterUIItemController* FighterUIItem() const { return fighterUIItem; }
    void SetFighterUIItem(FighterUIItemController* item) { fighterUIItem = item; }
    // The panel of a kind (the drone's too, though it is never shown).
    UpgradePanelController* Panel(Varnholt::FighterID fighterID) const;

    void OnShow() override;
    void OnClose() override;
    // The coin total, following the coin service's count.
    void Update() override;

    void ClearFighterInfos();
    // A record for that fighter unless one with the same name and kind exists.
    void CreateFighterItem(const std::string& fighterName, Varnholt::FighterID fighterID);
    // Rebuilds the visible list from the records, unlocked fighters first, each part in record
    // order. The selection is put back on the entry that now shows the selected fighter.
    void SortFighterItems();
    // The driver shows the fighter; its entry is highlighted and its kind's panel shown and refreshed.
    void UpdateSelectedFighter(const std::string& fighterName, Varnholt::FighterID fighterID);
    // Marks the first record of that name unlocked and rebuilds the list.
    void RefreshUnlockedStatus(const std::string& fighterName);
    void ClearAllFighterItems();
    // The first inactive pooled entry, or a new one under the list's content.
    FighterUIItemController* GetFighterUIItemController();
    // The button sound, then back to the home scene through "Loading".
    void OnClickCloseButton();

    const std::vector<FighterInfo>& FighterInfos() const { return allFighterInfos; }
    const std::vector<FighterUIItemController*>& FighterItems() const { return listFighterUIItemController; }
    const std::string& SelectedFighterName() const { return selectedFighterName; }

private:
    void ReapplySelection();

    Varnholt::FighterManager* fighterManager = nullptr;
    engine::ObjectRef fighterManagerObject;
    FighterUIItemController* fighterUIItem = nullptr;
    std::vector<FighterUIItemController*> listFighterUIItemController;
    std::vector<FighterInfo> allFighterInfos;
    std::string selectedFighterName;
};

}  // namespace Varnholt
