#pragma once

#include <string>

#include "interface/views/ViewLayout.h"

namespace engine {
class AssetReader;
class Button;
class GameObject;
}  // namespace engine

namespace Varnholt {

// A button as the menus' layout assets describe it: an image that takes the press, with a label
// over it.
struct LabelledButtonLayout {
    ImageLayout image;
    ImageLayout icon;  // over the plate, under the label; none unless the asset names a sprite
    TextLayout label;  // stretched over the button unless the asset places it

    LabelledButtonLayout();
    void Read(engine::AssetReader& reader);
};

// The button's object holds the image and the button; the label is its child and lets the
// pointer through to the image.
engine::Button* AddLabelledButton(engine::GameObject& parent, const std::string& name,
                                  const LabelledButtonLayout& layout);

}  // namespace Varnholt
