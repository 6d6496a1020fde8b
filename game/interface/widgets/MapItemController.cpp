#include "interface/widgets/MapItemController.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "foundation/RecordFields.h"

namespace Varnholt {

void MapItemLayout::Read(engine::AssetReader& reader) {
    records::ReportUnknownFields(
        reader, {"size", "dotFrame", "dotColor", "progressPanel", "progressColor", "enemyText"});
    detail::ReadVec2(reader, "size", size, 1, 2000);
    detail::ReadElement(reader, "dotFrame", dotFrame);
    detail::ReadColor(reader, "dotColor", dotColor);
    detail::ReadElement(reader, "progressPanel", progressPanel);
    detail::ReadColor(reader, "progressColor", progressColor);
    detail::ReadElement(reader, "enemyText", enemyText);
}

void MapItemController::OnInit(int enemyAmount, bool firstItem, bool lastItem) {
    StopAllRoutines();
    progressRoutine = dotRoutine = {};
    totalEnemy = enemyAmount;
    if (enemyText) enemyText->text = std::to_string(enemyAmount) + "/" + std::to_string(totalEnemy);
    if (dotSlider) {
        dotSlider->Owner().SetActive(true);
        dotSlider->fillAmount = firstItem ? 1.0f : 0.0f;
    }
    // A single map is a first item: a full dot and an empty bar.
    const bool showBar = firstItem || !lastItem;
    if (progressPanel) progressPanel->Owner().SetActive(showBar);
    if (progressSlider && showBar) progressSlider->fillAmount = 0;
}

void MapItemController::UpdateDestroyedEnemy(int activeEnemies) {
    if (enemyText) enemyText->text = std::to_string(activeEnemies) + "/" + std::to_string(totalEnemy);
    if (activeEnemies != 0) return;
    StopRoutine(progressRoutine);
    progressRoutine = StartRoutine(CRUpdateProgress());
}

void MapItemController::UpdateDotSlider() {
    StopRoutine(dotRoutine);
    dotRoutine = StartRoutine(CRUpdateDot());
}

engine::Routine MapItemController::CRUpdateProgress() {
    if (!progressSlider) co_return;
    progressSlider->Owner().SetActive(true);
    progressSlider->fillAmount = 0;
    for (float t = 0; t < ProgressSeconds;) {
        t += engine::Time::DeltaTime();
        progressSlider->fillAmount = std::clamp(t / ProgressSeconds, 0.0f, 1.0f);
        co_await engine::NextFrame();
    }
}

engine::Routine MapItemController::CRUpdateDot() {
    if (!dotSlider) co_return;
    dotSlider->Owner().SetActive(true);
    dotSlider->fillAmount = 0;
    co_await engine::WaitForSeconds(DotDelaySeconds);
    for (float t = 0; t < DotSeconds;) {
        t += engine::Time::DeltaTime();
        dotSlider->fillAmount = std::clamp(t / DotSeconds, 0.0f, 1.0f);
        co_await engine::NextFrame();
    }
}

MapItemController* MapItemController::Build(engine::GameObject& root, const MapItemLayout& layout) {
    auto* rect = root.GetComponent<engine::RectTransform>();
    if (!rect) rect = root.AddComponent<engine::RectTransform>();
    rect->sizeDelta = layout.size;

    engine::Image* frame = AddImage(root, "Dot", layout.dotFrame);
    frame->raycastTarget = false;
    ImageLayout fill;
    fill.rect = RectLayout::Fill();
    fill.color = layout.dotColor;
    engine::Image* dot = AddImage(frame->Owner(), "Fill", fill);
    dot->raycastTarget = false;
    dot->type = engine::Image::Type::Filled;
    dot->fillMethod = engine::Image::FillMethod::Radial360;
    dot->fillOrigin = 2;

    engine::Image* panel = AddImage(root, "Progress", layout.progressPanel);
    panel->raycastTarget = false;
    fill.color = layout.progressColor;
    engine::Image* bar = AddImage(panel->Owner(), "Fill", fill);
    bar->raycastTarget = false;
    bar->type = engine::Image::Type::Filled;
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    bar->fillOrigin = 0;

    engine::Text* text = AddText(root, "Enemies", layout.enemyText);

    auto* item = root.AddComponent<MapItemController>();
    item->enemyText = text;
    item->dotSlider = dot;
    item->progressSlider = bar;
    item->progressPanel = panel;
    return item;
}

}  // namespace Varnholt
