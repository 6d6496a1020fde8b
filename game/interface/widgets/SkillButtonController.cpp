#include "interface/widgets/SkillButtonController.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "foundation/RecordFields.h"

namespace Varnholt {

void SkillButtonLayout::Read(engine::AssetReader& reader) {
    records::ReportUnknownFields(reader, {"button", "icon", "label", "cooldown"});
    detail::ReadElement(reader, "button", button);
    detail::ReadElement(reader, "icon", icon);
    detail::ReadElement(reader, "label", label);
    detail::ReadElement(reader, "cooldown", cooldown);
}

void SkillButtonController::OnInit(float cooldown) {
    isCooling = false;
    cooldownTime = cooldown;
    if (cooldownImage) cooldownImage->Owner().SetActive(false);
}

void SkillButtonController::OnReset() {
    isCooling = false;
    if (cooldownImage) cooldownImage->Owner().SetActive(false);
    StopAllRoutines();
    cooldownRoutine = {};
}

void SkillButtonController::Cooldown() {
    isCooling = true;
    StopRoutine(cooldownRoutine);
    cooldownRoutine = StartRoutine(CRCooldown());
    // A cooldown of 0 is over before the overlay would show; it must not stay up on a ready button.
    if (cooldownImage && isCooling) cooldownImage->Owner().SetActive(true);
}

engine::Routine SkillButtonController::CRCooldown() {
    float t = 0;
    const float duration = cooldownTime;
    if (cooldownImage) cooldownImage->fillAmount = 1;
    while (t < duration) {
        t += engine::Time::DeltaTime();
        if (cooldownImage) cooldownImage->fillAmount = 1.0f - std::clamp(t / duration, 0.0f, 1.0f);
        co_await engine::NextFrame();
    }
    if (cooldownImage) cooldownImage->Owner().SetActive(false);
    isCooling = false;
}

SkillButtonController* SkillButtonController::Build(engine::GameObject& root, Varnholt::SkillType skill,
                                                    const SkillButtonLayout& layout) {
    auto* rect = root.GetComponent<engine::RectTransform>();
    if (!rect) rect = root.AddComponent<engine::RectTransform>();
    layout.button.rect.ApplyTo(*rect);
    auto* plate = root.AddComponent<engine::Image>();
    plate->color = layout.button.color;
    if (!layout.button.sprite.empty()) plate->SetSprite(layout.button.sprite);

    AddIcon(root, "Icon", layout.icon);
    AddText(root, "Label", layout.label);
    engine::Image* cooldown = AddImage(root, "Cooldown", layout.cooldown);
    cooldown->raycastTarget = false;
    cooldown->type = engine::Image::Type::Filled;
    cooldown->fillMethod = engine::Image::FillMethod::Radial360;
    cooldown->fillOrigin = 2;
    cooldown->Owner().SetActive(false);

    auto* button = root.AddComponent<SkillButtonController>();
    button->skillType = skill;
    button->cooldownImage = cooldown;
    return button;
}

}  // namespace Varnholt
