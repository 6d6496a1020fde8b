/*
 * Fills the home view's layout record from named fields, so positions, sizes and texts come from
 * data and not from code. Constructing a HomeViewLayout starts the load: the constructor hands the
 * asset name and a callback to ReadBuiltInLayout, and the callback passes the reader on to Read.
 * Read first checks the field names against a fixed list, then reads one member per name. The
 * controller's Add... methods take the finished record by const reference when they build the
 * screen.
 */
#include "foundation/RecordFields.h"
#include "interface/views/HomeViewController.h"

namespace Varnholt {

HomeViewLayout::HomeViewLayout() {
    // The default member values, such as the 1920 by 1080 reference resolution, are already set
    // when this body runs, so Read works on initialised members. The callback holds a bare this
    // pointer and so must not be run after this object is gone.
    ReadBuiltInLayout(AssetName, [this](engine::AssetReader& reader) { Read(reader); });
}

// Fields are matched by name, so the order of the reads need not follow the struct or the list. A
// new element needs three matching edits: the member in the struct, its name in the list and a
// read below. The names are plain strings, so the compiler won't catch a mismatch.
void HomeViewLayout::Read(engine::AssetReader& reader) {
    // A name left out here would count as unknown even though a line below reads it.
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
    // The bounds repeat the limit noted on the member, so change both together. They rule out zero
    // and negative sizes; the default of 1920 by 1080 lies within them.
    detail::ReadVec2(reader, "referenceResolution", referenceResolution, 1, 10000);
    detail::ReadElement(reader, "gameName", gameName);
    detail::ReadElement(reader, "topPanel", topPanel);
    detail::ReadElement(reader, "currentLevelText", currentLevelText);
    detail::ReadElement(reader, "totalCoinsText", totalCoinsText);
    detail::ReadElement(reader, "totalADsText", totalADsText);
    detail::ReadElement(reader, "coinIcon", coinIcon);
    detail::ReadElement(reader, "ticketIcon", ticketIcon);
    // Each icon pairs with the face of the same state read further down: soundOnIcon is the
    // picture and soundOnFace the label.
    detail::ReadElement(reader, "soundOnIcon", soundOnIcon);
    detail::ReadElement(reader, "soundOffIcon", soundOffIcon);
    detail::ReadElement(reader, "musicOnIcon", musicOnIcon);
    detail::ReadElement(reader, "musicOffIcon", musicOffIcon);
    detail::ReadElement(reader, "settingButton", settingButton);
    detail::ReadElement(reader, "rewardAdButton", rewardAdButton);
    detail::ReadElement(reader, "bottomPanel", bottomPanel);
    detail::ReadElement(reader, "playButton", playButton);
    detail::ReadElement(reader, "tankButton", tankButton);
    detail::ReadElement(reader, "leaderboardButton", leaderboardButton);
    detail::ReadElement(reader, "rewardButton", rewardButton);
    detail::ReadElement(reader, "shareButton", shareButton);
    detail::ReadElement(reader, "rateAppButton", rateAppButton);
    detail::ReadElement(reader, "warningSign", warningSign);
    detail::ReadElement(reader, "leftPanel", leftPanel);
    detail::ReadElement(reader, "soundButton", soundButton);
    detail::ReadElement(reader, "soundOnFace", soundOnFace);
    detail::ReadElement(reader, "soundOffFace", soundOffFace);
    detail::ReadElement(reader, "musicButton", musicButton);
    detail::ReadElement(reader, "musicOnFace", musicOnFace);
    detail::ReadElement(reader, "musicOffFace", musicOffFace);
    detail::ReadElement(reader, "requireGiftButton", requireGiftButton);
    detail::ReadElement(reader, "joinQQGroupButton", joinQQGroupButton);
    detail::ReadElement(reader, "copyOpenIdButton", copyOpenIdButton);
    detail::ReadElement(reader, "settingsOpenIdText", settingsOpenIdText);
    // The controller has members with this name and several others, but those point to live scene
    // objects, while these hold only layout values.
    detail::ReadElement(reader, "giftPopupWindow", giftPopupWindow);
    detail::ReadElement(reader, "giftTitle", giftTitle);
    detail::ReadElement(reader, "codeField", codeField);
    detail::ReadElement(reader, "codeText", codeText);
    detail::ReadElement(reader, "codePlaceholder", codePlaceholder);
    detail::ReadElement(reader, "getGiftButton", getGiftButton);
    detail::ReadElement(reader, "closeGiftButton", closeGiftButton);
    detail::ReadElement(reader, "notificationPanel", notificationPanel);
    detail::ReadElement(reader, "notificationText", notificationText);
    detail::ReadElement(reader, "notificationEnglish", notificationEnglish);
    // Unlike notificationEnglish, which places the English line, this map holds its words. The
    // keys must follow the controller's notice texts: if "ID已复制到剪贴板" were shortened to "ID已复制", a
    // key with the old text would no longer be a start of the notice and would not match.
    detail::ReadTextMap(reader, "noticeEnglish", noticeEnglish, "the notices show in Chinese only");
    detail::ReadElement(reader, "versionText", versionText);
    // The account id has two places on this view: this text and settingsOpenIdText, each with its
    // own layout.
    detail::ReadElement(reader, "openIdText", openIdText);
}

}  // namespace Varnholt
