/*
 * Fills the battle screens' layout structs from their assets and builds the plate-and-label
 * buttons they describe. Each screen's constructor runs the built-in text through the struct's own
 * Read, so a later Read of a loaded asset starts from complete values. A Read builds a temporary
 * table tying field names to members and runs it once: unknown keys are reported first, then the
 * fields are read in the order they were added.
 */
#include "interface/views/BattleViewLayouts.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "foundation/RecordFields.h"

namespace Varnholt {

// Buttons go through the same table as whole screens, so a misspelt key inside a button, such as
// "lable", is reported too.
void BattleButtonLayout::Read(engine::AssetReader& reader) {
    detail::LayoutFields().Add("button", button).Add("label", label).Read(reader);
}

// Hands back the button so that the caller can bind its click; the plate stays reachable as its
// targetGraphic.
engine::Button* AddBattleButton(engine::GameObject& parent, const std::string& name,
                                const BattleButtonLayout& layout) {
    engine::Image* plate = AddImage(parent, name, layout.button);
    // The label covers its plate, wherever the asset put it.
    TextLayout label = layout.label;
    // Only the placement is replaced, and only in this copy, so the asset's other label settings
    // still reach AddText.
    label.rect = RectLayout::Fill();
    AddText(plate->Owner(), "Label", label);
    auto* button = plate->Owner().AddComponent<engine::Button>();
    button->targetGraphic = plate;
    return button;
}

void BarLayout::Read(engine::AssetReader& reader) {
    detail::LayoutFields().Add("frame", frame).AddColor("fillColor", fillColor).Read(reader);
}

namespace detail {

// Keeps a reference to value and a view of name, not copies, so both must still exist when Read
// runs. The limits are copied into the closure.
LayoutFields& LayoutFields::AddVec2(std::string_view name, glm::vec2& value, float minimum, float maximum) {
    // False marks a plain field: its closure gets the enclosing reader and looks the name up
    // itself, while a nested element's closure is run through ReadNested.
    fields.push_back({name, false, [name, &value, minimum, maximum](engine::AssetReader& reader) {
                          ReadVec2(reader, name, value, minimum, maximum);
                      }});
    // Returning the table lets calls be chained on one temporary, which lives until the closing
    // Read has finished.
    return *this;
}

LayoutFields& LayoutFields::AddColor(std::string_view name, glm::vec4& value) {
    fields.push_back(
        {name, false, [name, &value](engine::AssetReader& reader) { ReadColor(reader, name, value); }});
    return *this;
}

LayoutFields& LayoutFields::AddInt(std::string_view name, int& value, int minimum, int maximum) {
    fields.push_back({name, false, [name, &value, minimum, maximum](engine::AssetReader& reader) {
                          records::ReadInt(reader, name, value, minimum, maximum);
                      }});
    return *this;
}

void LayoutFields::Read(engine::AssetReader& reader) const {
    for (auto it = reader.Raw().begin(); it != reader.Raw().end(); ++it) {
        // No table here has an entry for "class", so without this skip the key would be reported
        // as unknown.
        if (it.key() == "class") continue;
        bool known = std::any_of(fields.begin(), fields.end(),
                                 [&](const Field& field) { return field.name == it.key(); });
        // A reported key does not stop the read. With "pauseButon" in the asset, that name is
        // reported and pauseButton keeps the value it had.
        if (!known) reader.Problem(it.key(), "is not a field of this layout; ignored");
    }
    // The loop follows the table, not the asset, so the order of keys in the asset makes no
    // difference.
    for (const Field& field : fields) {
        if (field.nested)
            ReadNested(reader, field.name, field.read);
        else
            field.read(reader);
    }
}

}  // namespace detail

// The member initialisers have already run here, so values from the built-in text replace the
// defaults written in the struct.
IngameViewLayout::IngameViewLayout() {
    ReadBuiltInLayout(AssetName, [this](engine::AssetReader& reader) { Read(reader); });
}

void IngameViewLayout::Read(engine::AssetReader& reader) {
    // A new member needs an entry here as well as in the struct; without one its key is reported
    // as unknown and its value never arrives.
    detail::LayoutFields()
        .AddVec2("referenceResolution", referenceResolution, 1, 10000)
        .Add("levelText", levelText)
        .Add("cashImage", cashImage)
        .Add("cashText", cashText)
        .Add("deployedFighterText", deployedFighterText)
        .Add("slotBar", slotBar)
        .Add("slot", slot)
        .Add("blockedPanel", blockedPanel)
        .Add("blockedText", blockedText)
        .Add("mapItems", mapItems)
        .Add("mapItem", mapItem)
        .Add("healingSkillButton", healingSkillButton)
        .Add("slammingSkillButton", slammingSkillButton)
        .Add("lightningSkillButton", lightningSkillButton)
        .Add("pauseButton", pauseButton)
        .Add("pausePanel", pausePanel)
        .Add("pauseTitle", pauseTitle)
        .Add("resumeButton", resumeButton)
        .Add("quitButton", quitButton)
        .Add("tutorialPanel", tutorialPanel)
        .Add("tutorialText", tutorialText)
        .Add("closeTutorialButton", closeTutorialButton)
        .Add("warningPanel", warningPanel)
        .Add("warningText", warningText)
        .Add("countdownText", countdownText)
        .Add("countdownBar", countdownBar)
        .Read(reader);
}

ReviveViewLayout::ReviveViewLayout() {
    ReadBuiltInLayout(AssetName, [this](engine::AssetReader& reader) { Read(reader); });
}

void ReviveViewLayout::Read(engine::AssetReader& reader) {
    detail::LayoutFields()
        .AddVec2("referenceResolution", referenceResolution, 1, 10000)
        .Add("background", background)
        .Add("panel", panel)
        .Add("title", title)
        .Add("hint", hint)
        .Add("reviveButton", reviveButton)
        .Add("closeButton", closeButton)
        .Add("reviveBar", reviveBar)
        .Add("countDownText", countDownText)
        .Read(reader);
}

EndGameViewLayout::EndGameViewLayout() {
    ReadBuiltInLayout(AssetName, [this](engine::AssetReader& reader) { Read(reader); });
}

void EndGameViewLayout::Read(engine::AssetReader& reader) {
    // sunburstRays is the one whole number among these layouts; its limits here must agree with
    // the range noted in the struct.
    detail::LayoutFields()
        .AddVec2("referenceResolution", referenceResolution, 1, 10000)
        .Add("background", background)
        .Add("sunburst", sunburst)
        .AddInt("sunburstRays", sunburstRays, 1, 36)
        .Add("topPanel", topPanel)
        .Add("levelCompletedText", levelCompletedText)
        .Add("levelFailedText", levelFailedText)
        .Add("currentLevelText", currentLevelText)
        .Add("collectedCoinsPanel", collectedCoinsPanel)
        .Add("collectedCoinsText", collectedCoinsText)
        .Add("collectedCoinsIcon", collectedCoinsIcon)
        .Add("claimButton", claimButton)
        .Add("doubleCoinButton", doubleCoinButton)
        .Add("bottomPanel", bottomPanel)
        .Add("totalCoinsCaption", totalCoinsCaption)
        .Add("totalCoinsText", totalCoinsText)
        .Add("totalCoinsIcon", totalCoinsIcon)
        .Add("totalADsCaption", totalADsCaption)
        .Add("totalADsText", totalADsText)
        .Add("totalADsIcon", totalADsIcon)
        .Add("nextLevelButton", nextLevelButton)
        .Add("replayLevelButton", replayLevelButton)
        .Add("homeButton", homeButton)
        .Add("characterButton", characterButton)
        .Add("rateAppButton", rateAppButton)
        .Read(reader);
}

}  // namespace Varnholt
