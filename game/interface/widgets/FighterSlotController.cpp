/*
 * Builds a deploy slot, gives it a fighter and runs its cooldown as a routine. The overlay's
 * active flag is the slot's only ready state: Cooldown switches it on, the end of the routine or
 * OnReset switches it off, and IsAbleToDrag reads it. OnInit has to come before Cooldown, since it
 * fetches the duration.
 */
#include "interface/widgets/FighterSlotController.h"

#include <algorithm>
#include <cctype>

#include "battle/IngameManager.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "foundation/RecordFields.h"

namespace Varnholt {

void FighterSlotLayout::Read(engine::AssetReader& reader) {
    records::ReportUnknownFields(reader, {"backgroundColor", "icon", "name", "cooldown"});
    detail::ReadColor(reader, "backgroundColor", backgroundColor);
    detail::ReadElement(reader, "icon", icon);
    detail::ReadElement(reader, "name", name);
    detail::ReadElement(reader, "cooldown", cooldown);
}

void FighterSlotController::OnInit(const std::string& name, Varnholt::FighterID id) {
    fighterName = name;
    fighterID = id;
    // Ends a cooldown left from an earlier fighter, so a slot that is filled again starts ready.
    OnReset();
    IngameManager* flow = IngameManager::Instance();
    // Without a level flow the duration is 0, and CRCooldown then skips its loop and hides the
    // overlay.
    spawnDelayTime = flow ? flow->GetCooldownTime(name) : 0.0f;
    // A fighter without an icon keeps the plain plate; its name still tells it apart.
    if (fighterImage) fighterImage->sprite = engine::Sprite::Load(IconFolder + name);
    if (nameText) nameText->text = DisplayName(name);
}

void FighterSlotController::OnReset() {
    StopAllRoutines();
    cooldownRoutine = {};
    if (cooldownImage) cooldownImage->Owner().SetActive(false);
}

void FighterSlotController::Cooldown() {
    // A slot without an overlay has no cooldown, and IsAbleToDrag is true for it at all times.
    if (!cooldownImage) return;
    cooldownImage->Owner().SetActive(true);
    // Two routines at once would both write fillAmount, and the older one would hide the overlay
    // too early.
    StopRoutine(cooldownRoutine);
    cooldownRoutine = StartRoutine(CRCooldown());
}

bool FighterSlotController::IsAbleToDrag() const {
    return !cooldownImage || !cooldownImage->Owner().ActiveSelf();
}

engine::Routine FighterSlotController::CRCooldown() {
    float t = 0;
    // Taken once, so a change of spawnDelayTime affects the next cooldown and not the running one.
    const float duration = spawnDelayTime;
    cooldownImage->fillAmount = 1;
    // A duration of 0 or less never enters the loop, which also keeps the division below from
    // dividing by zero.
    while (t < duration) {
        t += engine::Time::DeltaTime();
        // With a duration of 4 and t at 1 the fill is 0.75. The last frame can carry t past the
        // duration, and the clamp then holds the fill at 0.
        cooldownImage->fillAmount = 1.0f - std::clamp(t / duration, 0.0f, 1.0f);
        co_await engine::NextFrame();
    }
    cooldownImage->Owner().SetActive(false);
}

std::string FighterSlotController::DisplayName(std::string_view fighterName) {
    // "Player_Rifle_Soldier_0" loses its side prefix, then "_0", then has its underscore replaced.
    // A name that ends in a bare underscore is not cut, because at least one digit must follow.
    std::string_view name = fighterName;
    for (std::string_view side : {"Player_", "Enemy_"})
        if (name.starts_with(side)) name.remove_prefix(side.size());
    // The trailing number tells assets of one kind apart; the player does not need it.
    if (std::size_t last = name.find_last_of('_');
        last != std::string_view::npos && last + 1 < name.size() &&
        std::all_of(name.begin() + last + 1, name.end(), [](char c) { return std::isdigit(c); }))
        name = name.substr(0, last);
    std::string label(name);
    std::replace(label.begin(), label.end(), '_', ' ');
    return label;
}

FighterSlotController* FighterSlotController::Build(engine::GameObject& root,
                                                    const FighterSlotLayout& layout) {
    auto* rect = root.GetComponent<engine::RectTransform>();
    if (!rect) rect = root.AddComponent<engine::RectTransform>();
    rect->sizeDelta = {Size, Size};
    auto* plate = root.AddComponent<engine::Image>();
    plate->color = layout.backgroundColor;

    engine::Image* icon = AddImage(root, "Icon", layout.icon);
    icon->raycastTarget = false;
    engine::Text* name = AddText(root, "Name", layout.name);
    engine::Image* cooldown = AddImage(root, "Cooldown", layout.cooldown);
    cooldown->raycastTarget = false;
    // fillAmount has an effect only on a Filled image, so the cooldown depends on this type.
    cooldown->type = engine::Image::Type::Filled;
    cooldown->fillMethod = engine::Image::FillMethod::Vertical;
    cooldown->fillOrigin = 0;
    cooldown->Owner().SetActive(false);

    auto* slot = root.AddComponent<FighterSlotController>();
    slot->fighterImage = icon;
    slot->cooldownImage = cooldown;
    slot->nameText = name;
    return slot;
}

}  // namespace Varnholt
