#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "foundation/Enums.h"
#include "foundation/configs/PlayerFighterConfig.h"
#include "interface/views/ButtonLayout.h"
#include "interface/views/ViewLayout.h"

namespace engine {
class AssetReader;
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Varnholt {

// One stat of a fighter's parameter record as a panel row shows it.
struct StatValue {
    std::string_view stat;  // the record's name for it: "HealthAmount", "BulletPerMinute", ...
    double value = 0;
    bool integer = false;  // written as plain digits; floats in their short general form
};

// The designers' values for an upgrade panel (resources/UI/UpgradePanel.json). Every panel of the
// fighter view has the same layout; only its number of stat rows differs.
struct UpgradePanelLayout {
    static constexpr std::string_view ClassName = "UpgradePanelLayout";
    static constexpr const char* AssetName = "UI/UpgradePanel";

    RectLayout rect;
    glm::vec4 backgroundColor{0.1f, 0.12f, 0.16f, 0.85f};
    TextLayout nameText;  // the selected fighter's name: its Chinese name from fighterNames, then its own
    std::map<std::string, std::string> fighterNames;  // English name ("Handgun Soldier") -> Chinese name
    TextLayout levelText;
    ImageLayout lockedPanel;
    TextLayout lockedLabel;  // shown on the locked overlay
    ButtonLayout unlockButton;
    TextLayout unlockPriceText;  // on the unlock button
    ButtonLayout upgradeButton;
    TextLayout upgradePriceText;                         // on the upgrade button
    ImageLayout priceIcon;                               // on both buttons, beside the price
    glm::vec4 shortPriceColor{1.0f, 0.35f, 0.3f, 1.0f};  // a price the coins do not cover
    TextLayout shortOfCoinsNotice;                       // shown for a while when such a button is pressed
    float shortOfCoinsSeconds = 2;                       // [Limit: 0..60]
    ImageLayout maxLevelPanel;
    TextLayout maxLevelLabel;
    // Stat rows: the first row's place, then each next one `rowStep` lower.
    glm::vec2 firstRowPosition{0.0f, 120.0f};
    float rowStep = 70;  // canvas units [Limit: 0..1000]
    TextLayout rowLabel;
    ImageLayout rowBar;  // the bar's frame; its fill covers it
    glm::vec4 rowFillColor{0.3f, 0.8f, 0.35f, 1.0f};
    TextLayout rowAmount;
    std::map<std::string, std::string> statLabels;  // stat name -> the row's label

    UpgradePanelLayout();
    void Read(engine::AssetReader& reader);
};

// Base of the twelve upgrade panels of the fighter view, one per fighter kind. For the fighter it is
// given, a panel shows the level, one row per stat (the saved level's value over the maximum
// level's, with a bar) and one of three states: an unlock button with its price while the fighter
// is locked, an upgrade button with its price below the maximum level, or the maximum-level badge.
// Each kind gives its asset, its kind and its stat rows.
class UpgradePanelController : public engine::Behaviour {
public:
    static constexpr float UpgradeButtonLockSeconds = 0.5f;  // longer than the coin count of a payment
    static constexpr const char* LevelPrefix = "等级: ";

    // One stat row: its bar (filled 0 to 1) and its text.
    struct StatRow {
        std::string stat;
        engine::Image* slider = nullptr;
        engine::Text* amountText = nullptr;
    };

    // --- Set by the template.
    engine::RectTransform* lockedPanelTrans = nullptr;
    engine::RectTransform* unlockButtonTrans = nullptr;
    engine::RectTransform* upgradeButtonTrans = nullptr;
    engine::RectTransform* maxLevelPanel = nullptr;
    engine::Button* unlockButton = nullptr;
    engine::Button* upgradeButton = nullptr;
    engine::Text* levelText = nullptr;  // the soldiers' soldierLevelText, the vehicles' vehicleLevelText
    engine::Text* unlockPriceText = nullptr;
    engine::Text* upgradePriceText = nullptr;
    std::vector<StatRow> statRows;
    engine::Text* nameText = nullptr;
    // Over the unlock and upgrade buttons while their price is out of reach: a press there shows
    // the short-of-coins notice instead of nothing.
    engine::Button* unlockShortCatcher = nullptr;
    engine::Button* upgradeShortCatcher = nullptr;
    engine::Text* shortOfCoinsNotice = nullptr;

    virtual Varnholt::FighterID Kind() const = 0;
    // The stats of the fighter at a level, in row order; none when its asset is missing or broken.
    virtual std::optional<std::vector<StatValue>> Stats(const std::string& fighterName, int level) const = 0;
    // The rows' stat names, in order.
    virtual std::vector<std::string_view> StatNames() const = 0;

    // Refreshes the panel for that fighter from the saved record, its asset and the coin total.
    void UpdateSelectedFighter(const std::string& fighterName);
    // The unlock sound, then the fighter scene's driver pays and saves; the panel turns to its
    // upgrade state without refreshing the rows, which already show level 1.
    virtual void OnClickUnlockButton();
    // The unlock sound, then one level for the upgrade price. A fighter at (or above) its maximum
    // level, or coins short of the price, are never charged: the panel is refreshed instead.
    virtual void OnClickUpgradeButton();
    // Disables the upgrade button, then after UpgradeButtonLockSeconds enables it exactly when the
    // settled coin total covers the upgrade price.
    engine::Routine CRHandleUpgradeButton();

    const std::string& CurrentFighterName() const { return currentFighterName; }
    const std::shared_ptr<const PlayerFighterConfig>& Config() const { return config; }
    const StatRow* Row(std::string_view stat) const;

    // Builds the panel's widgets under its object from the layout and wires the buttons.
    void BuildWidgets(const UpgradePanelLayout& layout);

    // Each frame: the shown price turns to its short colour while the settled coins fall short of
    // it, and the notice goes away when its time is up.
    void Update() override;
    void ShowShortOfCoins();
    // "手枪兵 Handgun Soldier"; the English name alone when no Chinese one is known.
    static std::string FighterTitle(const std::string& fighterName,
                                    const std::map<std::string, std::string>& chineseNames);

    // A float as its short general form (up to 7 significant digits, no trailing zeros), an
    // integer as its digits.
    static std::string FormatStat(const StatValue& value);

protected:
    // Pays with the scene driver; false when there is no driver or it refused.
    bool UnlockWithDriver();
    void ShowUpgradeState();
    void PlayUnlockSound() const;

    std::string currentFighterName;
    std::shared_ptr<const PlayerFighterConfig> config;

private:
    // Beside the locked tag the level text keeps its layout place; without it, the panel's middle.
    void PlaceLevelText();

    void ShowReach(engine::RectTransform* buttonTrans, engine::Button* button, engine::Text* price,
                   engine::Button* catcher, int amount);

    std::map<std::string, std::string> chineseNames;
    glm::vec4 priceColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 shortColor{1.0f, 0.35f, 0.3f, 1.0f};
    float noticeSeconds = 2;
    float noticeLeft = 0;
    float levelTextBesideTagX = 0;
};

}  // namespace Varnholt
