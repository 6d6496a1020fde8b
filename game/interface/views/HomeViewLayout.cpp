#include "foundation/RecordFields.h"
#include "interface/views/HomeViewController.h"

namespace Varnholt {
namespace {

template <class Layout>
void ReadField(engine::AssetReader& reader, std::string_view field, Layout& layout) {
    detail::ReadNested(reader, field, [&layout](engine::AssetReader& nested) { layout.Read(nested); });
}

}  // namespace

HomeViewLayout::HomeViewLayout() {
    ReadBuiltInLayout(AssetName, [this](engine::AssetReader& reader) { Read(reader); });
}

void HomeViewLayout::Read(engine::AssetReader& reader) {
    records::ReportUnknownFields(reader, {"referenceResolution",
                                          "gameName",
                                          "topPanel",
                                          "currentLevelText",
                                          "totalCoinsText",
                                          "totalADsText",
                                          "settingButton",
                                          "rewardAdButton",
                                          "bottomPanel",
                                          "playButton",
                                          "tankButton",
                                          "leaderboardButton",
                                          "rewardButton",
                                          "shareButton",
                                          "rateAppButton",
                                          "warningSign",
                                          "leftPanel",
                                          "soundButton",
                                          "soundOnFace",
                                          "soundOffFace",
                                          "musicButton",
                                          "musicOnFace",
                                          "musicOffFace",
                                          "requireGiftButton",
                                          "coinIcon",
                                          "ticketIcon",
                                          "soundOnIcon",
                                          "soundOffIcon",
                                          "musicOnIcon",
                                          "musicOffIcon",
                                          "notificationEnglish",
                                          "noticeEnglish",
                                          "joinQQGroupButton",
                                          "copyOpenIdButton",
                                          "settingsOpenIdText",
                                          "giftPopupWindow",
                                          "giftTitle",
                                          "codeField",
                                          "codeText",
                                          "codePlaceholder",
                                          "getGiftButton",
                                          "closeGiftButton",
                                          "notificationPanel",
                                          "notificationText",
                                          "versionText",
                                          "openIdText"});
    detail::ReadVec2(reader, "referenceResolution", referenceResolution, 1, 10000);
    ReadField(reader, "gameName", gameName);
    ReadField(reader, "topPanel", topPanel);
    ReadField(reader, "currentLevelText", currentLevelText);
    ReadField(reader, "totalCoinsText", totalCoinsText);
    ReadField(reader, "totalADsText", totalADsText);
    ReadField(reader, "coinIcon", coinIcon);
    ReadField(reader, "ticketIcon", ticketIcon);
    ReadField(reader, "soundOnIcon", soundOnIcon);
    ReadField(reader, "soundOffIcon", soundOffIcon);
    ReadField(reader, "musicOnIcon", musicOnIcon);
    ReadField(reader, "musicOffIcon", musicOffIcon);
    ReadField(reader, "settingButton", settingButton);
    ReadField(reader, "rewardAdButton", rewardAdButton);
    ReadField(reader, "bottomPanel", bottomPanel);
    ReadField(reader, "playButton", playButton);
    ReadField(reader, "tankButton", tankButton);
    ReadField(reader, "leaderboardButton", leaderboardButton);
    ReadField(reader, "rewardButton", rewardButton);
    ReadField(reader, "shareButton", shareButton);
    ReadField(reader, "rateAppButton", rateAppButton);
    ReadField(reader, "warningSign", warningSign);
    ReadField(reader, "leftPanel", leftPanel);
    ReadField(reader, "soundButton", soundButton);
    ReadField(reader, "soundOnFace", soundOnFace);
    ReadField(reader, "soundOffFace", soundOffFace);
    ReadField(reader, "musicButton", musicButton);
    ReadField(reader, "musicOnFace", musicOnFace);
    ReadField(reader, "musicOffFace", musicOffFace);
    ReadField(reader, "requireGiftButton", requireGiftButton);
    ReadField(reader, "joinQQGroupButton", joinQQGroupButton);
    ReadField(reader, "copyOpenIdButton", copyOpenIdButton);
    ReadField(reader, "settingsOpenIdText", settingsOpenIdText);
    ReadField(reader, "giftPopupWindow", giftPopupWindow);
    ReadField(reader, "giftTitle", giftTitle);
    ReadField(reader, "codeField", codeField);
    ReadField(reader, "codeText", codeText);
    ReadField(reader, "codePlaceholder", codePlaceholder);
    ReadField(reader, "getGiftButton", getGiftButton);
    ReadField(reader, "closeGiftButton", closeGiftButton);
    ReadField(reader, "notificationPanel", notificationPanel);
    ReadField(reader, "notificationText", notificationText);
    ReadField(reader, "notificationEnglish", notificationEnglish);
    detail::ReadTextMap(reader, "noticeEnglish", noticeEnglish, "the notices show in Chinese only");
    ReadField(reader, "versionText", versionText);
    ReadField(reader, "openIdText", openIdText);
}

}  // namespace Varnholt
