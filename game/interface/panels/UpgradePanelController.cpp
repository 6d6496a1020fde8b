/*
 * Builds one fighter's panel from a layout, fills it from the saved level, the fighter's config
 * and the coin total, and handles the unlock and upgrade presses. BuildWidgets has to come first,
 * because it creates the widgets and stat rows that a refresh writes to. UpdateSelectedFighter
 * then stores the name and config that the click handlers, the delayed button routine and Update
 * read later. An upgrade press ends in that same refresh, paid or not, while a successful unlock
 * press in the base class just switches the widgets to the upgrade state.
 */
#include "interface/panels/UpgradePanelController.h"

#include <cmath>
#include <cstdio>

#include "engine/Button.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "foundation/CoinManager.h"
#include "foundation/PlayerDataHandler.h"
#include "foundation/RecordFields.h"
#include "foundation/ServicesManager.h"
#include "foundation/SoundManager.h"
#include "foundation/configs/FighterConfigs.h"
#include "interface/scenes/FighterManager.h"
#include "interface/views/FighterViewController.h"
#include "interface/views/ViewManager.h"
#include "interface/widgets/FighterSlotController.h"
#include "interface/widgets/FighterUIItemController.h"

namespace Varnholt {
namespace {

// The small helpers here skip a null widget, so a refresh can run on a panel where some widgets
// were not set.
void Show(engine::RectTransform* rect, bool shown) {
    if (rect) rect->Owner().SetActive(shown);
}

void Show(engine::Text* text, bool shown) {
    if (text) text->Owner().SetActive(shown);
}

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}

void SetInteractable(engine::Button* button, bool interactable) {
    if (button) button->interactable = interactable;
}

// Null while there is no services instance. Callers treat that as being unable to pay.
CoinManager* Coins() {
    ServicesManager* services = ServicesManager::Instance();
    return services ? services->CoinManager() : nullptr;
}

// The settled total: a payment is committed at once, only its count on screen takes time.
bool CoinsCover(int price) {
    // Having exactly the price counts as enough. Without a coin manager nothing is covered, not
    // even a price of 0.
    CoinManager* coins = Coins();
    return coins && coins->TotalCoins() >= price;
}

// Null while no view manager exists, so callers check the result before they use it.
FighterViewController* FighterView() {
    ViewManager* views = ViewManager::Instance();
    return views ? views->FighterViewController() : nullptr;
}

// Fields other than position and size keep the defaults of RectLayout.
RectLayout Placed(glm::vec2 position, glm::vec2 size) {
    RectLayout layout;
    layout.anchoredPosition = position;
    layout.sizeDelta = size;
    return layout;
}

}  // namespace

// The constructor body runs after the member initialisers, so values stored by Read replace the
// defaults in the header and are not overwritten by them.
UpgradePanelLayout::UpgradePanelLayout() {
    ReadBuiltInLayout(AssetName, [this](engine::AssetReader& reader) { Read(reader); });
}

void UpgradePanelLayout::Read(engine::AssetReader& reader) {
    // This list has to name the same fields as the reads below. A new field goes in both places,
    // or a valid entry in the asset would be reported as unknown.
    records::ReportUnknownFields(reader, {"rect",
                                          "backgroundColor",
                                          "nameText",
                                          "fighterNames",
                                          "levelText",
                                          "lockedPanel",
                                          "lockedLabel",
                                          "unlockButton",
                                          "unlockPriceText",
                                          "upgradeButton",
                                          "upgradePriceText",
                                          "priceIcon",
                                          "shortPriceColor",
                                          "shortOfCoinsNotice",
                                          "shortOfCoinsSeconds",
                                          "maxLevelPanel",
                                          "maxLevelLabel",
                                          "firstRowPosition",
                                          "rowStep",
                                          "rowLabel",
                                          "rowBar",
                                          "rowFillColor",
                                          "rowAmount",
                                          "statLabels"});
    detail::ReadElement(reader, "rect", rect);
    detail::ReadColor(reader, "backgroundColor", backgroundColor);
    detail::ReadElement(reader, "nameText", nameText);
    detail::ReadTextMap(reader, "fighterNames", fighterNames, "the names show in English only");
    detail::ReadElement(reader, "priceIcon", priceIcon);
    detail::ReadColor(reader, "shortPriceColor", shortPriceColor);
    detail::ReadElement(reader, "shortOfCoinsNotice", shortOfCoinsNotice);
    records::ReadFloat(reader, "shortOfCoinsSeconds", shortOfCoinsSeconds, 0, 60);
    detail::ReadElement(reader, "levelText", levelText);
    detail::ReadElement(reader, "lockedPanel", lockedPanel);
    detail::ReadElement(reader, "lockedLabel", lockedLabel);
    detail::ReadElement(reader, "unlockButton", unlockButton);
    detail::ReadElement(reader, "unlockPriceText", unlockPriceText);
    detail::ReadElement(reader, "upgradeButton", upgradeButton);
    detail::ReadElement(reader, "upgradePriceText", upgradePriceText);
    detail::ReadElement(reader, "maxLevelPanel", maxLevelPanel);
    detail::ReadElement(reader, "maxLevelLabel", maxLevelLabel);
    detail::ReadVec2(reader, "firstRowPosition", firstRowPosition, -10000, 10000);
    records::ReadFloat(reader, "rowStep", rowStep, 0, 1000);
    detail::ReadElement(reader, "rowLabel", rowLabel);
    detail::ReadElement(reader, "rowBar", rowBar);
    detail::ReadColor(reader, "rowFillColor", rowFillColor);
    detail::ReadElement(reader, "rowAmount", rowAmount);
    detail::ReadTextMap(reader, "statLabels", statLabels, "the rows show their stat names");
}

// The buffer is ample for both forms: a 64-bit integer needs at most 20 characters, and seven
// significant digits with sign, point and exponent need fewer. A float of 12345678 has too many
// digits for the short form and comes out as 1.234568e+07.
std::string UpgradePanelController::FormatStat(const StatValue& value) {
    char buffer[64];
    if (value.integer) {
        // Rounds to the nearest integer, since a plain cast would cut 599.9999 down to 599.
        std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(std::llround(value.value)));
        return buffer;
    }
    // Single precision has about seven significant digits; more would print its rounding noise.
    float single = static_cast<float>(value.value);
    if (single == 0) single = 0;  // no "-0"
    // The float 0.1 widened to double is about 0.10000000149. Seven digits print it as 0.1, and
    // the g format drops trailing zeros, so 12.50 becomes 12.5.
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(single));
    return buffer;
}

// The pointer leads into statRows, so it must not be kept across another BuildWidgets, which
// clears and refills that vector. An unknown stat gives null.
const UpgradePanelController::StatRow* UpgradePanelController::Row(std::string_view stat) const {
    for (const StatRow& row : statRows)
        if (row.stat == stat) return &row;
    return nullptr;
}

std::string UpgradePanelController::FighterTitle(const std::string& fighterName,
                                                 const std::map<std::string, std::string>& chineseNames) {
    // The map is keyed by the display name, not by the name passed in, so the conversion has to
    // come before the lookup.
    std::string english = FighterSlotController::DisplayName(fighterName);
    auto found = chineseNames.find(english);
    return found != chineseNames.end() ? found->second + " " + english : english;
}

void UpgradePanelController::UpdateSelectedFighter(const std::string& fighterName) {
    // The click handlers pass currentFighterName itself to refresh the same fighter. Assigning a
    // string to itself leaves it unchanged, so the reference stays usable below.
    currentFighterName = fighterName;
    SetText(nameText, FighterTitle(fighterName, chineseNames));
    Show(shortOfCoinsNotice, false);
    // Cleared together with the notice, so that time left from an earlier press does not keep
    // counting for the newly chosen fighter.
    noticeLeft = 0;
    // Replaces the previous fighter's config even when loading fails. The null then stops Update
    // from judging prices and OnClickUpgradeButton from charging.
    config = FighterConfigs::LoadPlayer(Kind(), fighterName);
    if (!config) {
        // Nothing can be paid for a fighter whose prices are unknown.
        engine::Debug::LogError("Upgrade panel: no asset for " + engine::Debug::Clip(fighterName) +
                                "; its buttons stay off");
        Show(lockedPanelTrans, true);
        Show(unlockButtonTrans, false);
        Show(upgradeButtonTrans, false);
        Show(maxLevelPanel, false);
        PlaceLevelText();
        return;
    }

    const int level = PlayerDataHandler::GetFighterLevel(fighterName);
    if (PlayerDataHandler::IsUnlockedFighter(fighterName)) {
        Show(lockedPanelTrans, false);
        Show(unlockButtonTrans, false);
        // At or above the maximum: a damaged record's higher level must not offer a paid upgrade.
        if (level >= config->MaxLevel()) {
            Show(upgradeButtonTrans, false);
            Show(levelText, false);
            Show(maxLevelPanel, true);
        } else {
            Show(upgradeButtonTrans, true);
            Show(levelText, true);
            Show(maxLevelPanel, false);
            SetText(upgradePriceText, std::to_string(config->CashAmountToUpgrade()));
            // Stays off until the routine started next has waited and checked the coins, so the
            // refresh after a paid upgrade does not take a second press at once.
            SetInteractable(upgradeButton, false);
            StartRoutine(CRHandleUpgradeButton());
        }
    } else {
        Show(lockedPanelTrans, true);
        Show(unlockButtonTrans, true);
        Show(upgradeButtonTrans, false);
        Show(maxLevelPanel, false);
        Show(levelText, true);
        SetText(levelText, std::string(LevelPrefix) + "1");
        SetText(unlockPriceText, std::to_string(config->CashAmountToUnlock()));
        // Decided at once, without the wait the upgrade button has. Update later changes the price
        // colour and the catcher but not this flag.
        SetInteractable(unlockButton, CoinsCover(config->CashAmountToUnlock()));
    }
    SetText(levelText, LevelPrefix + std::to_string(level));
    // Has to follow the switching of the locked overlay above, because the position depends on
    // whether that overlay is active.
    PlaceLevelText();

    std::optional<std::vector<StatValue>> atMaximum = Stats(fighterName, config->MaxLevel());
    std::optional<std::vector<StatValue>> atLevel = Stats(fighterName, level);
    if (!atMaximum || !atLevel) return;  // the getter has said why
    // Rows and values are matched by index, so Stats must return its values in the order of
    // StatNames. The shortest of the three lists ends the loop, which keeps the indexing in range.
    for (std::size_t i = 0; i < statRows.size() && i < atLevel->size() && i < atMaximum->size(); i++) {
        const StatValue& now = (*atLevel)[i];
        const StatValue& most = (*atMaximum)[i];
        // With 120 at the saved level and 400 at the maximum, the text reads 120/400 and the bar
        // fills to 0.3.
        SetText(statRows[i].amountText, FormatStat(now) + "/" + FormatStat(most));
        // A maximum of 0 would divide by zero: the bar then shows empty.
        float fill = most.value > 0 ? static_cast<float>(now.value) / static_cast<float>(most.value) : 0.0f;
        if (statRows[i].slider) statRows[i].slider->fillAmount = fill;
    }
}

// The config is read after the wait, so if another fighter was selected meanwhile, the button
// follows that fighter's price. Without a config it stays off.
engine::Routine UpgradePanelController::CRHandleUpgradeButton() {
    SetInteractable(upgradeButton, false);
    co_await engine::WaitForSeconds(UpgradeButtonLockSeconds);
    SetInteractable(upgradeButton, config && CoinsCover(config->CashAmountToUpgrade()));
}

void UpgradePanelController::PlayUnlockSound() const {
    if (ServicesManager* services = ServicesManager::Instance())
        if (SoundManager* sound = services->SoundManager()) sound->PlaySound(sound->Unlock());
}

// The driver gets the name and kind and does the paying itself, so no coins are taken here. A
// missing driver and a refusal both give false, which the base click handler answers with a full
// refresh.
bool UpgradePanelController::UnlockWithDriver() {
    FighterViewController* view = FighterView();
    FighterManager* driver = view ? view->FighterManager() : nullptr;
    if (!driver) {
        engine::Debug::LogError("Upgrade panel: there is no fighter scene driver to unlock with");
        return false;
    }
    return driver->UnlockSelectedFighter(currentFighterName, Kind());
}

// Follows a successful unlock, when the maximum-level badge is already hidden by the locked state,
// so it is not touched. The overlay must be hidden before PlaceLevelText, which then centres the
// level text.
void UpgradePanelController::ShowUpgradeState() {
    Show(lockedPanelTrans, false);
    Show(unlockButtonTrans, false);
    Show(upgradeButtonTrans, true);
    Show(levelText, true);
    PlaceLevelText();
    if (config) SetText(upgradePriceText, std::to_string(config->CashAmountToUpgrade()));
    StartRoutine(CRHandleUpgradeButton());
}

void UpgradePanelController::PlaceLevelText() {
    if (!levelText) return;
    engine::RectTransform& rect = levelText->GetRectTransform();
    const bool tagShown = lockedPanelTrans && lockedPanelTrans->Owner().ActiveSelf();
    // Just x moves; the height stays as the layout set it.
    rect.anchoredPosition.x = tagShown ? levelTextBesideTagX : CentredAnchoredX(rect);
}

void UpgradePanelController::OnClickUnlockButton() {
    PlayUnlockSound();
    if (!UnlockWithDriver()) {
        // A failed unlock may mean that the panel no longer matches the saved record or the coins,
        // so everything is read again.
        UpdateSelectedFighter(currentFighterName);
        return;
    }
    if (FighterViewController* view = FighterView())
        if (FighterUIItemController* item = view->FighterUIItem()) item->OnUnlocked();
    ShowUpgradeState();
}

void UpgradePanelController::OnClickUpgradeButton() {
    PlayUnlockSound();
    const int level = PlayerDataHandler::GetFighterLevel(currentFighterName);
    CoinManager* coins = Coins();
    // All conditions are checked again at the press instead of relying on the button's state,
    // which was set earlier. At level 9 of 10 with exactly the price in coins, the upgrade is
    // paid, level 10 is saved and the refresh below shows the badge.
    bool payable = config && coins && PlayerDataHandler::IsUnlockedFighter(currentFighterName) &&
                   level < config->MaxLevel() && coins->TotalCoins() >= config->CashAmountToUpgrade();
    if (payable) {
        coins->RemoveTotalCoins(config->CashAmountToUpgrade(), 0);
        PlayerDataHandler::UpdateUnlockedFighter(currentFighterName, Kind(), level + 1);
    }
    UpdateSelectedFighter(currentFighterName);
}

// Both buttons are passed on, and ShowReach ignores the hidden one. The countdown is entered while
// time is left, so the notice is hidden once: 2 seconds at 0.5 per frame end on the fourth frame.
void UpgradePanelController::Update() {
    if (config) {
        ShowReach(unlockButtonTrans, unlockButton, unlockPriceText, unlockShortCatcher,
                  config->CashAmountToUnlock());
        ShowReach(upgradeButtonTrans, upgradeButton, upgradePriceText, upgradeShortCatcher,
                  config->CashAmountToUpgrade());
    }
    if (noticeLeft > 0) {
        noticeLeft -= engine::Time::DeltaTime();
        if (noticeLeft <= 0) Show(shortOfCoinsNotice, false);
    }
}

void UpgradePanelController::ShowReach(engine::RectTransform* buttonTrans, engine::Button* button,
                                       engine::Text* price, engine::Button* catcher, int amount) {
    if (!buttonTrans || !buttonTrans->Owner().ActiveSelf()) return;
    // With 300 coins and a price of 500, the price takes the short colour and a disabled button
    // gets its catcher. With 600 coins during the upgrade lock, the button is disabled too, but
    // the catcher stays hidden, so no wrong notice can appear.
    const bool shortOfCoins = !CoinsCover(amount);
    if (price) price->color = shortOfCoins ? shortColor : priceColor;
    // The catcher only takes presses the button itself would ignore.
    if (catcher) catcher->Owner().SetActive(shortOfCoins && button && !button->interactable);
}

void UpgradePanelController::ShowShortOfCoins() {
    if (!shortOfCoinsNotice) return;
    Show(shortOfCoinsNotice, true);
    // Another press while the notice is showing starts its full time again.
    noticeLeft = noticeSeconds;
}

// Meant to run once per object: it adds a background and child widgets without removing earlier
// ones. It calls the virtual StatNames, so the rows depend on the derived panel.
void UpgradePanelController::BuildWidgets(const UpgradePanelLayout& layout) {
    engine::GameObject& root = Owner();
    auto* rect = root.GetComponent<engine::RectTransform>();
    if (!rect) rect = root.AddComponent<engine::RectTransform>();
    layout.rect.ApplyTo(*rect);
    auto* background = root.AddComponent<engine::Image>();
    background->color = layout.backgroundColor;
    chineseNames = layout.fighterNames;
    priceColor = layout.unlockPriceText.color;
    shortColor = layout.shortPriceColor;
    noticeSeconds = layout.shortOfCoinsSeconds;

    nameText = AddText(root, "NameText", layout.nameText);
    levelText = AddText(root, "LevelText", layout.levelText);
    // Kept from the layout because PlaceLevelText overwrites the live x when it centres the text,
    // and needs this value to move it back beside the tag.
    levelTextBesideTagX = layout.levelText.rect.anchoredPosition.x;
    engine::Image* locked = AddImage(root, "LockedPanel", layout.lockedPanel);
    lockedPanelTrans = &locked->GetRectTransform();
    AddText(locked->Owner(), "Label", layout.lockedLabel);

    const std::vector<std::string_view> names = StatNames();
    statRows.clear();
    for (std::size_t i = 0; i < names.size(); i++) {
        std::string stat(names[i]);
        // With the default first position of 120 and a step of 70, the rows sit at y 120, 50 and
        // -20, and so on downwards.
        RectLayout rowRect = Placed(layout.firstRowPosition - glm::vec2(0.0f, layout.rowStep * i), {700, 64});
        engine::RectTransform* row = AddElement(root, stat + "Row", rowRect);
        TextLayout label = layout.rowLabel;
        auto found = layout.statLabels.find(stat);
        // A stat without a label in the layout shows its own name, so the row is not left blank.
        label.text = found != layout.statLabels.end() ? found->second : stat;
        AddText(row->Owner(), "Label", label);
        engine::Image* frame = AddImage(row->Owner(), "Bar", layout.rowBar);
        ImageLayout fillLayout;
        fillLayout.rect = RectLayout::Fill();
        fillLayout.color = layout.rowFillColor;
        // The fill is a child of the frame and stretches over it. Its fillAmount decides how much
        // shows, starting at 0 until a refresh sets it.
        engine::Image* fill = AddImage(frame->Owner(), "Fill", fillLayout);
        fill->type = engine::Image::Type::Filled;
        fill->fillMethod = engine::Image::FillMethod::Horizontal;
        fill->fillOrigin = 0;
        fill->fillAmount = 0;
        engine::Text* amount = AddText(row->Owner(), "Amount", layout.rowAmount);
        // Rows are stored in StatNames order, which the refresh relies on when it pairs them with
        // values by index.
        statRows.push_back({stat, fill, amount});
    }

    // A see-through press catcher over a button, hidden until its price is out of reach.
    auto addCatcher = [this](engine::Button& over) {
        ImageLayout cover;
        cover.rect = RectLayout::Fill();
        // Zero alpha keeps the cover invisible, while the image still serves as the target graphic
        // of the catcher's button.
        cover.color = {0.0f, 0.0f, 0.0f, 0.0f};
        engine::Image* image = AddImage(over.Owner(), "ShortOfCoins", cover);
        auto* catcher = image->Owner().AddComponent<engine::Button>();
        catcher->targetGraphic = image;
        catcher->onClick.AddListener([this] { ShowShortOfCoins(); });
        image->Owner().SetActive(false);
        return catcher;
    };
    unlockButton = AddButton(root, "UnlockButton", layout.unlockButton);
    unlockButtonTrans = &unlockButton->GetRectTransform();
    AddIcon(unlockButton->Owner(), "PriceIcon", layout.priceIcon);
    unlockPriceText = AddText(unlockButton->Owner(), "Price", layout.unlockPriceText);
    unlockShortCatcher = addCatcher(*unlockButton);
    upgradeButton = AddButton(root, "UpgradeButton", layout.upgradeButton);
    upgradeButtonTrans = &upgradeButton->GetRectTransform();
    AddIcon(upgradeButton->Owner(), "PriceIcon", layout.priceIcon);
    upgradePriceText = AddText(upgradeButton->Owner(), "Price", layout.upgradePriceText);
    upgradeShortCatcher = addCatcher(*upgradeButton);
    engine::Image* badge = AddImage(root, "MaxLevelPanel", layout.maxLevelPanel);
    maxLevelPanel = &badge->GetRectTransform();
    AddText(badge->Owner(), "Label", layout.maxLevelLabel);
    shortOfCoinsNotice = AddText(root, "ShortOfCoinsNotice", layout.shortOfCoinsNotice);
    shortOfCoinsNotice->Owner().SetActive(false);

    // The listeners call the virtual handlers, so a derived panel's override runs without wiring
    // of its own. They capture this, so the panel must live as long as the buttons can be pressed.
    unlockButton->onClick.AddListener([this] { OnClickUnlockButton(); });
    upgradeButton->onClick.AddListener([this] { OnClickUpgradeButton(); });
}

}  // namespace Varnholt
