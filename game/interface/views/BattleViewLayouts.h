#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "interface/views/ViewLayout.h"
#include "interface/widgets/FighterSlotController.h"
#include "interface/widgets/MapItemController.h"
#include "interface/widgets/SkillButtonController.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

// The designers' layouts of the battle's three screens (resources/UI/IngameView.json,
// ReviveView.json, EndGameView.json). The defaults are the shipped files, built into the program: a
// missing element keeps its shipped place; a broken field is reported with file and field and keeps
// its shipped value too.
namespace Varnholt {

// A pressable plate with its label.
struct BattleButtonLayout {
    ImageLayout button;
    TextLayout label;
    void Read(engine::AssetReader& reader);
};
// The button on the plate's own object; the label catches no presses.
engine::Button* AddBattleButton(engine::GameObject& parent, const std::string& name,
                                const BattleButtonLayout& layout);

// A bar: its frame and the fill that covers it from the left.
struct BarLayout {
    ImageLayout frame;
    glm::vec4 fillColor{1.0f, 1.0f, 1.0f, 1.0f};
    void Read(engine::AssetReader& reader);
};

namespace detail {
// Reads the nested elements of one layout asset by name, and reports names it does not know.
class LayoutFields {
public:
    // A nested element with a Read of its own.
    template <class Element>
    LayoutFields& Add(std::string_view name, Element& element) {
        fields.push_back({name, true, [&element](engine::AssetReader& nested) { element.Read(nested); }});
        return *this;
    }
    LayoutFields& AddVec2(std::string_view name, glm::vec2& value, float minimum, float maximum);
    LayoutFields& AddColor(std::string_view name, glm::vec4& value);
    LayoutFields& AddInt(std::string_view name, int& value, int minimum, int maximum);
    void Read(engine::AssetReader& reader) const;

private:
    struct Field {
        std::string_view name;
        bool nested;
        std::function<void(engine::AssetReader&)> read;
    };
    std::vector<Field> fields;
};
}  // namespace detail

struct IngameViewLayout {
    static constexpr std::string_view ClassName = "IngameViewLayout";
    static constexpr const char* AssetName = "UI/IngameView";

    glm::vec2 referenceResolution{1920.0f, 1080.0f};  // canvas units [Limit: 1..10000]
    TextLayout levelText;
    ImageLayout cashImage;  // the icon cash labels fly to
    TextLayout cashText;
    TextLayout deployedFighterText;
    ImageLayout slotBar;  // the deploy bar; its width follows the slot count, its height is this
    FighterSlotLayout slot;
    ImageLayout blockedPanel;  // laid over the whole bar
    TextLayout blockedText;
    RectLayout mapItems;  // the row of map progress items
    MapItemLayout mapItem;
    SkillButtonLayout healingSkillButton;
    SkillButtonLayout slammingSkillButton;
    SkillButtonLayout lightningSkillButton;
    BattleButtonLayout pauseButton;
    ImageLayout pausePanel;
    TextLayout pauseTitle;
    BattleButtonLayout resumeButton;
    BattleButtonLayout quitButton;
    ImageLayout tutorialPanel;
    TextLayout tutorialText;
    BattleButtonLayout closeTutorialButton;
    ImageLayout warningPanel;
    TextLayout warningText;
    TextLayout countdownText;
    BarLayout countdownBar;

    IngameViewLayout();
    void Read(engine::AssetReader& reader);
};

struct ReviveViewLayout {
    static constexpr std::string_view ClassName = "ReviveViewLayout";
    static constexpr const char* AssetName = "UI/ReviveView";

    glm::vec2 referenceResolution{1920.0f, 1080.0f};  // canvas units [Limit: 1..10000]
    ImageLayout background;  // over the whole screen; it takes every press off the battle
    ImageLayout panel;
    TextLayout title;
    TextLayout hint;
    BattleButtonLayout reviveButton;
    BattleButtonLayout closeButton;
    BarLayout reviveBar;
    TextLayout countDownText;

    ReviveViewLayout();
    void Read(engine::AssetReader& reader);
};

struct EndGameViewLayout {
    static constexpr std::string_view ClassName = "EndGameViewLayout";
    static constexpr const char* AssetName = "UI/EndGameView";

    glm::vec2 referenceResolution{1920.0f, 1080.0f};  // canvas units [Limit: 1..10000]
    ImageLayout background;
    ImageLayout sunburst;  // the turning picture: rays of this size and colour about its centre
    int sunburstRays = 6;  // [Limit: 1..36] rays, evenly turned
    ImageLayout topPanel;  // rests at y 0 when shown, y 250 when closed
    TextLayout levelCompletedText;
    TextLayout levelFailedText;
    TextLayout currentLevelText;
    ImageLayout collectedCoinsPanel;
    TextLayout collectedCoinsText;
    ImageLayout collectedCoinsIcon;  // none unless the asset names a sprite, as for the two below
    BattleButtonLayout claimButton;
    BattleButtonLayout doubleCoinButton;
    ImageLayout bottomPanel;  // rests at y 0 when shown, y -300 when closed
    TextLayout totalCoinsCaption;
    TextLayout totalCoinsText;
    ImageLayout totalCoinsIcon;
    TextLayout totalADsCaption;
    TextLayout totalADsText;
    ImageLayout totalADsIcon;
    BattleButtonLayout nextLevelButton;
    BattleButtonLayout replayLevelButton;
    BattleButtonLayout homeButton;
    BattleButtonLayout characterButton;
    BattleButtonLayout rateAppButton;

    EndGameViewLayout();
    void Read(engine::AssetReader& reader);
};

// The layout asset, or its defaults (reported) when it does not load.
template <class Layout>
std::shared_ptr<const Layout> LoadBattleViewLayout(std::string_view viewName) {
    return engine::Resources::LoadOrDefault<Layout>(Layout::AssetName, viewName);
}

}  // namespace Varnholt
