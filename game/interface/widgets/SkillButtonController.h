#pragma once

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "foundation/Enums.h"
#include "interface/views/ViewLayout.h"

namespace engine {
class AssetReader;
class GameObject;
class Image;
}  // namespace engine

namespace Varnholt {

// The designers' look of one skill button (part of resources/UI/IngameView.json).
struct SkillButtonLayout {
    ImageLayout button;    // the button's own object: what a press hits
    ImageLayout icon;      // the skill's picture on it; none unless the asset names a sprite
    TextLayout label;      // the skill's name on it
    ImageLayout cooldown;  // the overlay while it cools down, over the whole button

    void Read(engine::AssetReader& reader);
};

// A healing, slamming or lightning button. Like the deploy slots it reads no input: the in-game
// view matches presses to it and starts the cooldown when the level flow dropped the skill.
class SkillButtonController : public engine::Behaviour {
public:
    // Set by the template.
    engine::Image* cooldownImage = nullptr;
    Varnholt::SkillType skillType = Varnholt::SkillType::Healing_Skill;
    float cooldownTime = 0;  // seconds after each drop

    Varnholt::SkillType SkillType() const { return skillType; }
    bool IsCooling() const { return isCooling; }

    // Takes the level's cooldown; the button is ready. A cooldown already running goes on.
    void OnInit(float cooldown);
    // Ready at once: the cooldown stops and the overlay hides.
    void OnReset();
    // Not to be picked until the overlay, full now, has emptied over cooldownTime.
    void Cooldown();

    static SkillButtonController* Build(engine::GameObject& root, Varnholt::SkillType skill,
                                        const SkillButtonLayout& layout);

private:
    engine::Routine CRCooldown();

    bool isCooling = false;
    engine::RoutineId cooldownRoutine;
};

}  // namespace Varnholt
