#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/Behaviour.h"
#include "foundation/Enums.h"
#include "interface/views/ViewLayout.h"

namespace engine {
class AssetReader;
class Button;
class Image;
class Sprite;
}  // namespace engine

namespace Varnholt {

// The designers' values for one entry of the fighter list (resources/UI/FighterItem.json).
struct FighterItemLayout {
    static constexpr std::string_view ClassName = "FighterItemLayout";
    static constexpr const char* AssetName = "UI/FighterItem";

    glm::vec2 size{180.0f, 180.0f};  // canvas units [Limit: 1..2000]
    ImageLayout icon;                // inside the entry
    glm::vec4 blackPanelColor{0.0f, 0.0f, 0.0f, 0.65f};

    FighterItemLayout();
    void Read(engine::AssetReader& reader);
};

// One entry of the fighter list: the fighter's icon, a dark overlay while the fighter is locked and
// a background that turns red while the entry is selected. Tapping it selects the fighter.
class FighterUIItemController : public engine::Behaviour {
public:
    static constexpr const char* TemplateName = "FighterUIItem";
    static constexpr const char* IconFolder = "FighterIcons/";
    static constexpr glm::vec4 SelectedColor{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 DeselectedColor{1.0f, 1.0f, 1.0f, 1.0f};

    static void RegisterTemplate();

    // --- Set by the template.
    engine::Image* backgroundImage = nullptr;
    engine::Image* fighterImage = nullptr;
    engine::Image* blackPanel = nullptr;
    engine::Button* button = nullptr;  // its click is bound to OnClick

    const std::string& FighterName() const { return fighterName; }
    void SetFighterName(std::string value) { fighterName = std::move(value); }
    Varnholt::FighterID FighterID() const { return fighterID; }
    void SetFighterID(Varnholt::FighterID value) { fighterID = value; }

    void Awake() override;

    // Shows the fighter's icon ("FighterIcons/" + name, or the entry's own picture when there is
    // none) and the overlay while the fighter is locked. The background colour is left alone.
    void OnSetup(const std::string& name, Varnholt::FighterID id);
    // The tick sound, then the fighter view selects this entry's fighter.
    void OnClick();
    void OnSelect();
    void OnDeselect();
    // Hides the overlay and has the view rebuild its list with this fighter among the unlocked.
    void OnUnlocked();

private:
    std::string fighterName;
    Varnholt::FighterID fighterID = Varnholt::FighterID::Hangun_Soldier;
    std::shared_ptr<const engine::Sprite> ownPicture;  // what the template gave the icon
    bool ownPictureTaken = false;
};

}  // namespace Varnholt
