#pragma once

#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "foundation/Enums.h"
#include "interface/views/ViewLayout.h"

namespace engine {
class AssetReader;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Varnholt {

// The designers' look of a deploy slot (part of resources/UI/IngameView.json). The slot's own
// size is fixed by the deploy bar's rule; its children are placed inside it.
struct FighterSlotLayout {
    glm::vec4 backgroundColor{0.15f, 0.18f, 0.24f, 0.95f};
    ImageLayout icon;      // the fighter's icon; a plain colour when the fighter has none
    TextLayout name;       // the fighter's name, so slots read apart without icons
    ImageLayout cooldown;  // the overlay over the whole slot while it cools down

    void Read(engine::AssetReader& reader);
};

// One deploy slot of the in-game view's bar. It reads no input: the view matches a press to the
// slot's own object, drags it out and starts the cooldown when the level flow deployed.
class FighterSlotController : public engine::Behaviour {
public:
    static constexpr float Size = 170;  // canvas units, square; the bar's width rule counts on it
    static constexpr const char* IconFolder = "FighterIcons/";

    // Set by the template.
    engine::Image* fighterImage = nullptr;
    engine::Image* cooldownImage = nullptr;
    engine::Text* nameText = nullptr;
    float spawnDelayTime = 0;  // seconds of cooldown after each deploy

    const std::string& FighterName() const { return fighterName; }
    Varnholt::FighterID FighterID() const { return fighterID; }

    // Takes the fighter, its cooldown from the level flow and its icon; the slot is ready.
    void OnInit(const std::string& name, Varnholt::FighterID id);
    // Ready at once: the cooldown stops and the overlay hides.
    void OnReset();
    // Shows the overlay full and empties it over spawnDelayTime; the slot is ready when it hides.
    void Cooldown();
    bool IsAbleToDrag() const;

    // The label a slot shows for a fighter asset name: "Player_Rifle_Soldier_0" reads "Rifle Soldier".
    static std::string DisplayName(std::string_view fighterName);
    // Fills a template root: the root's image is what a press hits, its children catch nothing.
    static FighterSlotController* Build(engine::GameObject& root, const FighterSlotLayout& layout);

private:
    engine::Routine CRCooldown();

    std::string fighterName;
    Varnholt::FighterID fighterID = Varnholt::FighterID::Hangun_Soldier;
    engine::RoutineId cooldownRoutine;
};

}  // namespace Varnholt
