#pragma once

#include <optional>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/Behaviour.h"
#include "interface/views/ViewLayout.h"

namespace engine {
class AssetReader;
class Text;
}  // namespace engine

namespace Varnholt {

class LeaderboardParams;

// The designers' values for one row of the leaderboard (resources/UI/LeaderboardItem.json).
struct LeaderboardItemLayout {
    static constexpr std::string_view ClassName = "LeaderboardItemLayout";
    static constexpr const char* AssetName = "UI/LeaderboardItem";

    RectLayout rect;  // the row's own rectangle; the board's list places it
    glm::vec4 backgroundColor{0.18f, 0.2f, 0.26f, 1.0f};
    TextLayout username;  // rank and name, left-aligned; its colour is the one ranks past 5 keep
    TextLayout level;     // right-aligned

    LeaderboardItemLayout();
    void Read(engine::AssetReader& reader);
};

// One row of the board: rank and name, level, and the colour of the top five.
class LeaderboardItemController : public engine::Behaviour {
public:
    static constexpr const char* TemplateName = "LeaderboardItem";
    static void RegisterTemplate();

    // Red, yellow, blue, green and magenta for ranks 1 to 5; nothing for other ranks.
    static std::optional<glm::vec4> RankColor(int indexRank);

    // "#<rank>. <name>" and "等级: <level>", both texts in the rank's colour. Other ranks get the
    // template's colours back, so a pooled row never keeps a colour from an earlier rank.
    void OnSetup(int indexRank, const LeaderboardParams& data);

    // Set by the template.
    engine::Text* usernameText = nullptr;
    engine::Text* levelText = nullptr;
    glm::vec4 usernameTemplateColor{1.0f};
    glm::vec4 levelTemplateColor{1.0f};
};

}  // namespace Varnholt
