/*
 * Builds the template of a leaderboard row and fills a row with a rank and a player's data. The
 * template's text colours are stored in the component, because OnSetup overwrites the colours on
 * the texts themselves. That lets one row be set up again and again for different ranks.
 */
#include "interface/widgets/LeaderboardItemController.h"

#include <memory>
#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "foundation/RecordFields.h"
#include "platform/LeaderboardManager.h"

namespace Varnholt {

LeaderboardItemLayout::LeaderboardItemLayout() {
    ReadBuiltInLayout(AssetName, [this](engine::AssetReader& reader) { Read(reader); });
}

void LeaderboardItemLayout::Read(engine::AssetReader& reader) {
    records::ReportUnknownFields(reader, {"rect", "backgroundColor", "username", "level"});
    detail::ReadElement(reader, "rect", rect);
    detail::ReadColor(reader, "backgroundColor", backgroundColor);
    detail::ReadElement(reader, "username", username);
    detail::ReadElement(reader, "level", level);
}

void LeaderboardItemController::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto layout = engine::Resources::LoadOrDefault<LeaderboardItemLayout>(
            LeaderboardItemLayout::AssetName, "Leaderboard row");
        AddListEntryRoot(root, layout->rect, layout->backgroundColor);
        auto* item = root.AddComponent<LeaderboardItemController>();
        item->usernameText = AddText(root, "Username", layout->username);
        // Set after AddText so that the alignment is the same whatever the layout says; names keep
        // to the left and levels to the right.
        item->usernameText->alignment = engine::TextAnchor::MiddleLeft;
        item->levelText = AddText(root, "Level", layout->level);
        item->levelText->alignment = engine::TextAnchor::MiddleRight;
        // Copied from the layout while building; without these copies a row once coloured for rank
        // 1 could not return to its plain look.
        item->usernameTemplateColor = layout->username.color;
        item->levelTemplateColor = layout->level.color;
    });
}

// Ranks count from 1, so 0 and negative values have no colour, just like 6 and above.
std::optional<glm::vec4> LeaderboardItemController::RankColor(int indexRank) {
    switch (indexRank) {
        case 1:
            return glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
        case 2:
            return glm::vec4(1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f);
        case 3:
            return glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
        case 4:
            return glm::vec4(0.0f, 1.0f, 0.0f, 1.0f);
        case 5:
            return glm::vec4(1.0f, 0.0f, 1.0f, 1.0f);
        default:
            return std::nullopt;
    }
}

void LeaderboardItemController::OnSetup(int indexRank, const LeaderboardParams& data) {
    // Whatever scale the row had before, each setup brings it back to its normal size.
    GetTransform().localScale = glm::vec3(1.0f);
    std::optional<glm::vec4> color = RankColor(indexRank);
    // Rank 2 with the username "Mia" reads "#2. Mia". Either text may be absent, and the other is
    // still filled.
    if (usernameText) {
        // A char, not "#": GCC 12 at -O3 warns falsely (-Wrestrict) on a one-letter literal.
        usernameText->text = '#' + std::to_string(indexRank) + ". " + data.Username();
        // Rank 2 takes yellow here; rank 6 has no colour of its own and gets the template's.
        usernameText->color = color.value_or(usernameTemplateColor);
    }
    if (levelText) {
        levelText->text = "等级: " + std::to_string(data.Level());
        levelText->color = color.value_or(levelTemplateColor);
    }
}

}  // namespace Varnholt
