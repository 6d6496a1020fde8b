/*
 * Turns layout records into scene objects: the Read methods fill a layout from JSON, and the Add
 * functions create objects with the matching components. Reading overwrites only what the JSON
 * supplies, so a built-in copy can be read first and a file on disk over it. AddImage and AddText
 * both go through AddElement, which creates the child and places it by its RectLayout.
 */
#include "interface/views/ViewLayout.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "foundation/RecordFields.h"

namespace Varnholt {

namespace detail {

void ReadVec2(engine::AssetReader& reader, std::string_view field, glm::vec2& value, float minimum,
              float maximum) {
    reader.ReadVec2(field, value, minimum, maximum);
}

void ReadColor(engine::AssetReader& reader, std::string_view field, glm::vec4& value) {
    reader.ReadColor(field, value);
}

// Texts are merged into the map one by one. {"a": "x", "b": 5} sets "a", reports "b" and leaves
// any text already stored under "b"; a missing field or one that is not an object leaves the whole
// map as it was.
void ReadTextMap(engine::AssetReader& reader, const char* field, std::map<std::string, std::string>& texts,
                 const char* fallback) {
    if (!reader.Has(field)) return;
    const nlohmann::json& object = reader.Raw().at(field);
    if (!object.is_object()) {
        reader.Problem(field, std::string("is not an object of texts; ") + fallback);
        return;
    }
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.value().is_string())
            texts[it.key()] = it.value().get<std::string>();
        else
            reader.Problem(field, "holds a value that is not text: " + it.key());
    }
}

void ReadNested(engine::AssetReader& reader, std::string_view field,
                const std::function<void(engine::AssetReader&)>& read) {
    if (!reader.Has(field)) return;
    const nlohmann::json& value = reader.Raw().at(std::string(field));
    if (!value.is_object()) {
        reader.Problem(field, "is not an object; using the defaults");
        return;
    }
    // The field's name is added to the file's, so a problem inside a nested object tells where it
    // lies. The reader exists only for this call, and `read` must not keep a reference to it.
    engine::AssetReader nested(value, reader.File() + " " + std::string(field));
    read(nested);
}

}  // namespace detail

namespace {
// Bounds positions and sizes in canvas units, in both directions.
constexpr float PlacementLimit = 10000;
}

void ReadBuiltInLayout(std::string_view assetName, const std::function<void(engine::AssetReader&)>& read) {
    const std::string name(assetName);
    const std::string_view text = detail::BuiltInLayoutText(assetName);
    // Parsing with exceptions off turns malformed text into a discarded value, which is not an
    // object, so broken text and a missing copy end in the same error below and `read` is not
    // called.
    nlohmann::json layout = nlohmann::json::parse(text, nullptr, false);
    if (text.empty() || !layout.is_object()) {
        engine::Debug::LogError("View layout: no built-in copy of " + name + "; using the code's defaults");
        return;
    }
    engine::AssetReader reader(layout, "built-in " + name);
    read(reader);
}

RectLayout RectLayout::Fill() {
    RectLayout layout;
    layout.anchorMin = {0, 0};
    layout.anchorMax = {1, 1};
    // The default size of 100 must go: with the anchors in the parent's corners it would be added
    // to the parent's own size.
    layout.sizeDelta = {0, 0};
    return layout;
}

void RectLayout::Read(engine::AssetReader& reader) {
    // This list has to name every field read below; one left out would be reported as unknown
    // although it is used.
    records::ReportUnknownFields(reader,
                                 {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"});
    detail::ReadVec2(reader, "anchorMin", anchorMin, 0, 1);
    detail::ReadVec2(reader, "anchorMax", anchorMax, 0, 1);
    detail::ReadVec2(reader, "pivot", pivot, 0, 1);
    detail::ReadVec2(reader, "anchoredPosition", anchoredPosition, -PlacementLimit, PlacementLimit);
    detail::ReadVec2(reader, "sizeDelta", sizeDelta, -PlacementLimit, PlacementLimit);
}

void RectLayout::ApplyTo(engine::RectTransform& rect) const {
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = pivot;
    rect.anchoredPosition = anchoredPosition;
    rect.sizeDelta = sizeDelta;
}

void TextLayout::Read(engine::AssetReader& reader) {
    records::ReportUnknownFields(reader, {"rect", "text", "font", "fontSize", "color"});
    // The rect is read in place, so a file that gives only its anchoredPosition keeps the other
    // placement values.
    detail::ReadElement(reader, "rect", rect);
    records::ReadString(reader, "text", text);
    records::ReadString(reader, "font", font);
    records::ReadInt(reader, "fontSize", fontSize, 1, 300);
    detail::ReadColor(reader, "color", color);
}

void ImageLayout::Read(engine::AssetReader& reader) {
    records::ReportUnknownFields(reader, {"rect", "color", "sprite"});
    detail::ReadElement(reader, "rect", rect);
    detail::ReadColor(reader, "color", color);
    records::ReadString(reader, "sprite", sprite);
}

// For a 1920x1080 reference on a 1024x768 screen the width is the tighter fit: the scale is
// 1024/1920, about 0.53, and the canvas becomes 1920 by 1440 units.
engine::Canvas* AddViewCanvas(engine::GameObject& root, glm::vec2 referenceResolution) {
    if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->renderMode = engine::Canvas::RenderMode::ScreenSpaceOverlay;
    canvas->scaleMode = engine::Canvas::ScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = referenceResolution;
    // On a screen of another shape the whole layout stays on it, so no button is cut off.
    canvas->screenMatchMode = engine::Canvas::ScreenMatchMode::Expand;
    return canvas;
}

engine::RectTransform* AddElement(engine::GameObject& parent, const std::string& name,
                                  const RectLayout& layout) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    layout.ApplyTo(*rect);
    return rect;
}

engine::Image* AddImage(engine::GameObject& parent, const std::string& name, const ImageLayout& layout) {
    engine::RectTransform* rect = AddElement(parent, name, layout.rect);
    auto* image = rect->Owner().AddComponent<engine::Image>();
    image->color = layout.color;
    if (!layout.sprite.empty()) {
        image->SetSprite(layout.sprite);
        // A sprite that cannot be found is reported, but the image is still returned with its
        // colour, so callers need no null check here, unlike with AddIcon.
        if (!image->sprite)
            engine::Debug::LogError("View layout: no sprite '" + layout.sprite + "' for " + name);
    }
    return image;
}

engine::Image* AddIcon(engine::GameObject& parent, const std::string& name, const ImageLayout& layout) {
    if (layout.sprite.empty()) return nullptr;
    engine::Image* icon = AddImage(parent, name, layout);
    icon->raycastTarget = false;
    return icon;
}

// With a parent 1000 wide, anchors and pivot at 0 and a width of 200, the result is 0.5 * 1000 -
// 0.5 * 200 = 400: the element spans 400 to 600, around the middle at 500. Without a parent rect
// the parent's width counts as 0.
float CentredAnchoredX(const engine::RectTransform& rect) {
    const engine::RectTransform* parent = rect.ParentRect();
    const float parentWidth = parent ? parent->GetRect().width : 0.0f;
    // Between stretched anchors the reference point lies at the pivot's share of the way: anchors
    // 0.2 and 0.6 with pivot 0.5 give 0.4.
    const float anchor = rect.anchorMin.x + (rect.anchorMax.x - rect.anchorMin.x) * rect.pivot.x;
    return (0.5f - anchor) * parentWidth - (0.5f - rect.pivot.x) * rect.GetRect().width;
}

void AddBackdrop(engine::GameObject& root, const glm::vec4& backgroundColor, const TextLayout& title) {
    ImageLayout background;
    background.rect = RectLayout::Fill();
    background.color = backgroundColor;
    // Added before the title, so that the title lies over it.
    AddImage(root, "Background", background);
    AddText(root, "Title", title);
}

void AddListEntryRoot(engine::GameObject& root, const RectLayout& rect, const glm::vec4& backgroundColor) {
    // The rect is added without looking for one first, so the root must come without a
    // RectTransform, unlike in AddViewCanvas.
    rect.ApplyTo(*root.AddComponent<engine::RectTransform>());
    auto* background = root.AddComponent<engine::Image>();
    background->color = backgroundColor;
    background->raycastTarget = false;
}

engine::Text* AddText(engine::GameObject& parent, const std::string& name, const TextLayout& layout) {
    engine::RectTransform* rect = AddElement(parent, name, layout.rect);
    auto* text = rect->Owner().AddComponent<engine::Text>();
    text->text = layout.text;
    text->font = layout.font;
    text->fontSize = layout.fontSize;
    text->color = layout.color;
    text->alignment = engine::TextAnchor::MiddleCenter;
    // A label lets the pointer through, so a press on a button's text reaches the button.
    text->raycastTarget = false;
    return text;
}

}  // namespace Varnholt
