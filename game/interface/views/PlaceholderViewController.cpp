/*
 * Builds the canvas and title of a view that has nothing else to show, placing the title by a
 * layout asset or the defaults set here.
 */
#include "interface/views/PlaceholderViewController.h"

#include <memory>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "foundation/detail/RecordFields.h"

namespace Varnholt {

PlaceholderViewLayout::PlaceholderViewLayout() {
    // A band across the top, so the battlefield below an in-game placeholder stays in sight.
    title.rect.anchorMin = {0, 1};
    title.rect.anchorMax = {1, 1};
    title.rect.pivot = {0.5f, 1};
    // Anchors and pivot sit on the parent's top edge, so the band runs from 40 to 160 units below
    // it, and a width of 0 keeps it exactly as wide as the parent.
    title.rect.anchoredPosition = {0, -40};
    title.rect.sizeDelta = {0, 120};
    title.fontSize = 64;
}

void PlaceholderViewLayout::Read(engine::AssetReader& reader) {
    detail::ReportUnknownFields(reader, {"referenceResolution", "title"});
    detail::ReadVec2(reader, "referenceResolution", referenceResolution, 1, 10000);
    detail::ReadNested(reader, "title", [this](engine::AssetReader& nested) { title.Read(nested); });
}

void PlaceholderViewController::BuildCanvas(engine::GameObject& root, const std::string& title) {
    auto layout = engine::Resources::LoadOrDefault<PlaceholderViewLayout>(PlaceholderViewLayout::AssetName,
                                                                          "Placeholder view");
    AddViewCanvas(root, layout->referenceResolution);
    // The title goes into a copy, so the loaded layout stays as it was read.
    TextLayout titleLayout = layout->title;
    titleLayout.text = title;
    AddText(root, "Title", titleLayout);
}

}  // namespace Varnholt
