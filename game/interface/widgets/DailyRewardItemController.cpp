/*
 * Builds the template of one daily reward entry from its layout and fills in the day and its
 * coins. The template hands its text and panel pointers to the component, which the later calls
 * work on. The day is not kept in a field: HandleClaimedPanel reads it back from the label that
 * OnSetup wrote, so OnSetup has to run first.
 */
#include "interface/widgets/DailyRewardItemController.h"

#include <cctype>
#include <memory>
#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "foundation/PlayerDataHandler.h"
#include "foundation/RecordFields.h"

namespace Varnholt {

DailyRewardItemLayout::DailyRewardItemLayout() {
    ReadBuiltInLayout(AssetName, [this](engine::AssetReader& reader) { Read(reader); });
}

void DailyRewardItemLayout::Read(engine::AssetReader& reader) {
    // A field read below must also be named in this list, or it is reported as unknown.
    records::ReportUnknownFields(
        reader, {"rect", "backgroundColor", "day", "coins", "coinIcon", "claimedMark", "claimedLabel"});
    detail::ReadElement(reader, "rect", rect);
    detail::ReadColor(reader, "backgroundColor", backgroundColor);
    detail::ReadElement(reader, "day", day);
    detail::ReadElement(reader, "coins", coins);
    detail::ReadElement(reader, "coinIcon", coinIcon);
    detail::ReadElement(reader, "claimedMark", claimedMark);
    detail::ReadElement(reader, "claimedLabel", claimedLabel);
}

void DailyRewardItemController::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto layout = engine::Resources::LoadOrDefault<DailyRewardItemLayout>(
            DailyRewardItemLayout::AssetName, "Daily reward item");
        AddListEntryRoot(root, layout->rect, layout->backgroundColor);
        auto* item = root.AddComponent<DailyRewardItemController>();
        item->rewardDayTxt = AddText(root, "Day", layout->day);
        item->rewardedCoinTxt = AddText(root, "Coins", layout->coins);
        AddIcon(root, "CoinIcon", layout->coinIcon);
        engine::Image* mark = AddImage(root, "ClaimedPanel", layout->claimedMark);
        mark->raycastTarget = false;
        AddText(mark->Owner(), "Label", layout->claimedLabel);
        // The mark's object is kept, not just its image, so switching it off hides the child label
        // too.
        item->claimedPanel = &mark->Owner();
        item->claimedPanel->SetActive(false);
    });
}

void DailyRewardItemController::OnSetup(DayType dayType, int rewardedCoins) {
    std::string name(DayTypeName(dayType));
    // DAY_7 leaves "7". Without an underscore, find gives npos, and npos + 1 wraps to 0, so the
    // whole name is kept.
    std::string number = name.substr(name.find('_') + 1);
    std::string label = "DAY " + number;
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char& c : label) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (rewardDayTxt) rewardDayTxt->text = label;
    if (rewardedCoinTxt) rewardedCoinTxt->text = std::to_string(rewardedCoins);
}

void DailyRewardItemController::HandleClaimedPanel() {
    if (!claimedPanel || !rewardDayTxt) return;
    const std::string& label = rewardDayTxt->text;
    bool claimed = false;
    // The empty check comes first because back() on an empty string is undefined.
    if (!label.empty() && std::isdigit(static_cast<unsigned char>(label.back()))) {
        int day = label.back() - '0';
        // Days count from 1 and the index from 0. With a saved index of 3, "DAY 3" gives 2 < 3 and
        // is marked, while "DAY 4" gives 3 < 3 and is not.
        claimed = day - 1 < PlayerDataHandler::GetCurrentRewardIndex();
    }
    claimedPanel->SetActive(claimed);
}

}  // namespace Varnholt
