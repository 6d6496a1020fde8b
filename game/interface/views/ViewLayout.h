#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "foundation/Enums.h"

namespace engine {
class AssetReader;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

// The pieces the view templates are built from, and their readers for the layout assets under
// resources/UI/. A missing value keeps the default; a broken one is reported with file and field
// and keeps the default too. A view layout's defaults are its shipped file (ReadBuiltInLayout).
namespace Varnholt {

// Where an element sits in its parent: anchors and pivot as fractions, position and size in
// canvas units.
struct RectLayout {
    glm::vec2 anchorMin{0.5f, 0.5f};         // [Limit: 0..1]
    glm::vec2 anchorMax{0.5f, 0.5f};         // [Limit: 0..1]
    glm::vec2 pivot{0.5f, 0.5f};             // [Limit: 0..1]
    glm::vec2 anchoredPosition{0.0f, 0.0f};  // [Limit: -10000..10000]
    glm::vec2 sizeDelta{100.0f, 100.0f};     // [Limit: -10000..10000]

    // Stretched over the whole parent.
    static RectLayout Fill();
    void Read(engine::AssetReader& reader);
    void ApplyTo(engine::RectTransform& rect) const;
};

struct TextLayout {
    RectLayout rect;
    std::string text;
    std::string font;   // under resources/, or empty for the system font
    int fontSize = 36;  // [Limit: 1..300] canvas units
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    void Read(engine::AssetReader& reader);
};

struct ImageLayout {
    RectLayout rect;
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    std::string sprite;  // resource name, or empty for a plain colour
    void Read(engine::AssetReader& reader);
};

namespace detail {
void ReadVec2(engine::AssetReader& reader, std::string_view field, glm::vec2& value, float minimum,
              float maximum);
void ReadColor(engine::AssetReader& reader, std::string_view field, glm::vec4& value);
// An object of texts by name; a broken one is reported (with what the view does instead, `fallback`)
// and what it held is skipped.
void ReadTextMap(engine::AssetReader& reader, const char* field, std::map<std::string, std::string>& texts,
                 const char* fallback);
// Hands the object `field` to `read`; a field that is not an object is reported and skipped.
void ReadNested(engine::AssetReader& reader, std::string_view field,
                const std::function<void(engine::AssetReader&)>& read);
// Reads the object `field` into an element with a Read of its own, as ReadNested does.
template <class Element>
void ReadElement(engine::AssetReader& reader, std::string_view field, Element& element) {
    ReadNested(reader, field, [&element](engine::AssetReader& nested) { element.Read(nested); });
}
// The text of a layout file under resources/UI/ as this build shipped it, by asset name
// ("UI/HomeView"); empty for any other name. Generated from that folder at build time.
std::string_view BuiltInLayoutText(std::string_view assetName);
}  // namespace detail

// Hands the shipped copy of the layout asset `assetName`, built into the program, to `read`. Every
// view's layout starts from it, so the file on disk only overrides it: a view whose file is
// missing, damaged, or has a broken field keeps the designers' places for what it cannot read, and
// every button stays on screen and pressable.
void ReadBuiltInLayout(std::string_view assetName, const std::function<void(engine::AssetReader&)>& read);

// A view's root: a screen-space canvas that scales with the screen from its reference resolution,
// the whole reference rectangle on screen whatever the screen's shape.
engine::Canvas* AddViewCanvas(engine::GameObject& root, glm::vec2 referenceResolution);
engine::RectTransform* AddElement(engine::GameObject& parent, const std::string& name,
                                  const RectLayout& layout);
engine::Image* AddImage(engine::GameObject& parent, const std::string& name, const ImageLayout& layout);
engine::Text* AddText(engine::GameObject& parent, const std::string& name, const TextLayout& layout);
// A picture that lets the pointer through to what lies under it (a button's plate); nullptr, adding
// nothing, when the layout names no sprite.
engine::Image* AddIcon(engine::GameObject& parent, const std::string& name, const ImageLayout& layout);

// The anchored x that puts the element's middle on its parent's middle, with its present anchors,
// pivot and width: where a button or text goes when the one it stood beside is hidden.
float CentredAnchoredX(const engine::RectTransform& rect);

// A full-screen view's backdrop: a background that takes every press the view's own widgets do
// not, so nothing behind it reacts, and the view's title over it.
void AddBackdrop(engine::GameObject& root, const glm::vec4& backgroundColor, const TextLayout& title);
// A list entry's root: its rect and a background that takes no press, so a drag that starts on
// the entry scrolls the list.
void AddListEntryRoot(engine::GameObject& root, const RectLayout& rect, const glm::vec4& backgroundColor);

// A view that fades in when shown: its canvas, its controller of `type` and the canvas group the
// controller fades, hidden until then.
template <class View>
View* AddFadingView(engine::GameObject& root, ViewType type, glm::vec2 referenceResolution) {
    AddViewCanvas(root, referenceResolution);
    auto* view = root.AddComponent<View>();
    view->viewType = type;
    view->canvasGroup = root.AddComponent<engine::CanvasGroup>();
    view->canvasGroup->alpha = 0;
    return view;
}

}  // namespace Varnholt
