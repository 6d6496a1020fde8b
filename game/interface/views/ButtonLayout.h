#pragma once

#include <string>

#include "interface/views/ViewLayout.h"

namespace engine {
class AssetReader;
class Button;
class GameObject;
}  // namespace engine

namespace Varnholt {

// A pressable image with a label over it, as the views' layout assets describe it.
struct ButtonLayout {
    ImageLayout image;
    ImageLayout icon;  // over the plate, under the label; none unless the asset names a sprite
    TextLayout label;  // stretched over the button unless the asset places it

    // The home and fighter views' default: a gold plate with a 40-unit label.
    ButtonLayout();
    // The menus' default: a white plate with a label of the usual size.
    static ButtonLayout Plain();
    void Read(engine::AssetReader& reader);
};

// The button's object holds the image and the button; the label is its child and lets the pointer
// through to the image.
engine::Button* AddButton(engine::GameObject& parent, const std::string& name, const ButtonLayout& layout);

}  // namespace Varnholt
