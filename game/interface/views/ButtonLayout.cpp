/*
 * Reads a button's image, icon and label from a layout asset and builds the matching objects, with
 * two sets of defaults for fields the asset leaves out.
 */
#include "interface/views/ButtonLayout.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "foundation/RecordFields.h"

namespace Varnholt {

ButtonLayout::ButtonLayout() {
    image.color = {0.95f, 0.7f, 0.2f, 1.0f};
    label.rect = RectLayout::Fill();
    label.fontSize = 40;
}

// Starts from the gold default and resets only the plate colour and font size, so the label still
// fills the button.
ButtonLayout ButtonLayout::Plain() {
    ButtonLayout layout;
    layout.image.color = ImageLayout().color;
    layout.label.fontSize = TextLayout().fontSize;
    return layout;
}

void ButtonLayout::Read(engine::AssetReader& reader) {
    records::ReportUnknownFields(reader, {"image", "icon", "label"});
    detail::ReadElement(reader, "image", image);
    detail::ReadElement(reader, "icon", icon);
    detail::ReadElement(reader, "label", label);
}

engine::Button* AddButton(engine::GameObject& parent, const std::string& name, const ButtonLayout& layout) {
    engine::Image* image = AddImage(parent, name, layout.image);
    auto* button = image->Owner().AddComponent<engine::Button>();
    button->targetGraphic = image;
    // The icon is added before the label because later siblings draw on top.
    AddIcon(image->Owner(), "Icon", layout.icon);
    AddText(image->Owner(), "Label", layout.label);
    return button;
}

}  // namespace Varnholt
