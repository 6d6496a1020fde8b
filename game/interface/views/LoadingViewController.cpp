/*
 * Builds the loading view and keeps its bar and percentage in step. The template makes the bar's
 * fill a horizontally filled image inside the frame and links it and the text to the controller.
 * SetLoadingAmount then writes one amount to both, with PercentText producing the wording, while
 * showing and closing reset the bar alone.
 */
#include "interface/views/LoadingViewController.h"

#include <charconv>
#include <cmath>
#include <memory>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "foundation/RecordFields.h"

namespace Varnholt {

LoadingViewLayout::LoadingViewLayout() {
    ReadBuiltInLayout(AssetName, [this](engine::AssetReader& reader) { Read(reader); });
}

void LoadingViewLayout::Read(engine::AssetReader& reader) {
    // Names missing from this list are reported as unknown, so a new field belongs both here and
    // in the reads below.
    records::ReportUnknownFields(
        reader, {"referenceResolution", "backgroundColor", "title", "bar", "fillColor", "percent"});
    detail::ReadVec2(reader, "referenceResolution", referenceResolution, 1, 10000);
    detail::ReadColor(reader, "backgroundColor", backgroundColor);
    detail::ReadElement(reader, "title", title);
    detail::ReadElement(reader, "bar", bar);
    detail::ReadColor(reader, "fillColor", fillColor);
    detail::ReadElement(reader, "percent", percent);
}

void LoadingViewController::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto layout =
            engine::Resources::LoadOrDefault<LoadingViewLayout>(LoadingViewLayout::AssetName, "Loading view");
        AddViewCanvas(root, layout->referenceResolution);
        AddBackdrop(root, layout->backgroundColor, layout->title);
        engine::Image* frame = AddImage(root, "Bar", layout->bar);
        ImageLayout fillLayout;
        fillLayout.rect = RectLayout::Fill();
        fillLayout.color = layout->fillColor;
        engine::Image* fill = AddImage(frame->Owner(), "Fill", fillLayout);
        fill->type = engine::Image::Type::Filled;
        fill->fillMethod = engine::Image::FillMethod::Horizontal;
        fill->fillOrigin = 0;
        // Starts empty, so no progress is shown before the first amount is set.
        fill->fillAmount = 0;
        engine::Text* percent = AddText(root, "Percent", layout->percent);

        auto* view = root.AddComponent<LoadingViewController>();
        view->viewType = ViewType::LOADING_VIEW;
        view->loadingPercentText = percent;
        view->loadingSliderImage = fill;
    });
}

std::string LoadingViewController::PercentText(float amount) {
    // The percentage is taken in single precision, then rounded to two decimals in double (halves
    // to even), so the bar's float steps read as whole numbers: 2, 4, ... 96.
    float percent = amount * 100.0f;
    // Scaling by 100 keeps two decimals: a third gives about 33.3333, then 3333 after rounding,
    // and finally 33.33.
    double rounded = std::nearbyint(static_cast<double>(percent) * 100.0) / 100.0;
    // Negative zero compares equal to 0, so a tiny negative amount such as -0.00001 is replaced by
    // plain zero and reads "0%".
    if (rounded == 0) rounded = 0;  // no "-0%"
    char buffer[64];
    // Without a format or precision, to_chars writes the shortest digits that read back as the
    // same double: "2" and not "2.00".
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, rounded);
    if (error != std::errc()) return "%";
    return std::string(buffer, end) + "%";
}

void LoadingViewController::SetLoadingAmount(float amount) {
    // Either part may be absent; the other is still updated.
    if (loadingSliderImage) loadingSliderImage->fillAmount = amount;
    if (loadingPercentText) loadingPercentText->text = PercentText(amount);
}

void LoadingViewController::OnShow() {
    if (loadingSliderImage) loadingSliderImage->fillAmount = 0;
}

void LoadingViewController::OnClose() {
    if (loadingSliderImage) loadingSliderImage->fillAmount = 0;
    Owner().SetActive(false);
}

}  // namespace Varnholt
