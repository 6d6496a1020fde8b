/*
 * Reads the layout of a labelled button and builds it as an image object with the icon and label
 * beneath it.
 */
#include "interface/widgets/LabelledButtonLayout.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "foundation/RecordFields.h"

namespace Varnholt {

// Set before any asset is read, so a label the asset does not place still covers the button.
LabelledButtonLayout::LabelledButtonLayout() {
    label.rect = RectLayout::Fill();
}

void LabelledButtonLayout::Read(engine::AssetReader& reader) {
    records::ReportUnknownFields(reader, {"image", "icon", "label"});
    detail::ReadElement(reader, "image", image);
    detail::ReadElement(reader, "icon", icon);
    detail::ReadElement(reader, "label", label);
}

engine::Button* AddLabelledButton(engine::GameObject& parent, const std::string& name,
                                  const LabelledButtonLayout& layout) {
    engine::Image* image = AddImage(parent, name, layout.image);
    auto* button = image->Owner().AddComponent<engine::Button>();
    button->targetGraphic = image;
    // The icon is added before the label, which keeps the label on top.
    AddIcon(image->Owner(), "Icon", layout.icon);
    AddText(image->Owner(), "Label", layout.label);
    return button;
}

}  // namespace Varnholt
