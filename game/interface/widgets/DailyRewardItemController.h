#pragma once

#include <string_view>

#include <glm/vec4.hpp>

#include "engine/Behaviour.h"
#include "foundation/Enums.h"
#include "interface/views/ViewLayout.h"

namespace engine {
class AssetReader;
class GameObject;
class Text;
}  // namespace engine

namespace Varnholt {

// The designers' values for one day of the daily reward (resources/UI/DailyRewardItem.json).
struct DailyRewardItemLayout {
    static constexpr std::string_view ClassName = "DailyRewardItemLayout";
    static constexpr const char* AssetName = "UI/DailyRewardItem";

    RectLayout rect;  // the item's own rectangle; the items panel places it
    glm::vec4 backgroundColor{0.18f, 0.2f, 0.26f, 1.0f};
    TextLayout day;           // its text is set from the day
    TextLayout coins;         // its text is set from the day's coins
    ImageLayout coinIcon;     // over the coins
    ImageLayout claimedMark;  // drawn over the item once the day is claimed
    TextLayout claimedLabel;  // on the claimed mark

    DailyRewardItemLayout();
    void Read(engine::AssetReader& reader);
};

// One day of the daily reward: its label, its coins and a mark once it is claimed.
class DailyRewardItemController : public engine::Behaviour {
public:
    static constexpr const char* TemplateName = "DailyRewardItem";
    static void RegisterTemplate();

    // The label is "DAY " and the part of the day's name after its underscore, so DAY_7 reads
    // "DAY 7"; the coins are written in decimal.
    void OnSetup(DayType dayType, int rewardedCoins);
    // The mark shows exactly when the day, read from the label's last digit, comes before the
    // saved reward index. A label that does not end in a digit names no day: no mark.
    void HandleClaimedPanel();

    // Set by the template.
    engine::Text* rewardDayTxt = nullptr;
    engine::Text* rewardedCoinTxt = nullptr;
    engine::GameObject* claimedPanel = nullptr;
};

}  // namespace Varnholt
