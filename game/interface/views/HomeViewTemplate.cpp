/*
 * Builds the home view's object tree from a layout asset and wires it to its controller.
 * RegisterTemplate stores a builder; when that runs, it loads the layout, puts the canvas and the
 * controller on the root, and lets the controller's Add methods create their panels below it. Each
 * Add method keeps what the view needs later in the controller's fields. BindButtons runs last,
 * because it dereferences those button fields without checking them.
 */
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "interface/views/HomeViewController.h"

// The home view's template: built from its layout, panel by panel, and bound to the view.
namespace Varnholt {
namespace {

// Takes the result of an Add call directly, so the graphic must not be null: it is dereferenced at
// once.
engine::RectTransform* RectOf(engine::Graphic* graphic) {
    return &graphic->GetRectTransform();
}

// One face of a two-state button: shown or hidden as a whole, picture and label together.
engine::RectTransform* AddFace(engine::GameObject& button, const std::string& name, const ImageLayout& icon,
                               const TextLayout& label) {
    // A face has no rectangle of its own in the layout; it takes RectLayout::Fill(), and only its
    // icon and label carry layout entries. Both hang below the face, so switching the face's
    // object switches them with it.
    engine::RectTransform* face = AddElement(button, name, RectLayout::Fill());
    AddIcon(face->Owner(), "Icon", icon);
    AddText(face->Owner(), "Label", label);
    return face;
}

}  // namespace

// Nothing is built here. The lambda captures nothing and runs on the root it is handed, so each
// build loads the layout and makes its own controller.
void HomeViewController::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto layout =
            engine::Resources::LoadOrDefault<HomeViewLayout>(HomeViewLayout::AssetName, "Home view");
        // The reference points into what `layout` holds, so `layout` has to stay in scope until
        // the last Add call has read from it.
        const HomeViewLayout& l = *layout;
        AddViewCanvas(root, l.referenceResolution);
        // The controller goes on the root before any panel, since the panels are made by its own
        // methods and recorded in its fields.
        auto* view = root.AddComponent<HomeViewController>();
        view->viewType = ViewType::HOME_VIEW;

        // The game name, version and open id labels hang directly below the root, so moving or
        // hiding one of the panels leaves them where they are.
        view->gameNameTrans = RectOf(AddText(root, "GameName", l.gameName));
        view->AddTopPanel(root, l);
        view->AddBottomPanel(root, l);
        view->AddSettingsPanel(root, l);
        view->versionText = AddText(root, "Version", l.versionText);
        view->openIdText = AddText(root, "OpenId", l.openIdText);
        view->AddGiftWindow(root, l);
        view->AddNotificationPanel(root, l);
        view->BindButtons();
    });
}

// The children are created on the panel's own object, not on the root, so they follow
// topPanelTrans when it moves. The coin and ticket icons are fixed pictures, so no pointer to them
// is kept.
void HomeViewController::AddTopPanel(engine::GameObject& root, const HomeViewLayout& l) {
    engine::Image* top = AddImage(root, "TopPanel", l.topPanel);
    topPanelTrans = RectOf(top);
    settingButton = AddButton(top->Owner(), "SettingButton", l.settingButton);
    currentLevelText = AddText(top->Owner(), "CurrentLevel", l.currentLevelText);
    totalCoinsText = AddText(top->Owner(), "TotalCoins", l.totalCoinsText);
    totalADsText = AddText(top->Owner(), "TotalADs", l.totalADsText);
    AddIcon(top->Owner(), "CoinIcon", l.coinIcon);
    AddIcon(top->Owner(), "TicketIcon", l.ticketIcon);
    rewardAdButton = AddButton(top->Owner(), "RewardAdButton", l.rewardAdButton);
}

void HomeViewController::AddBottomPanel(engine::GameObject& root, const HomeViewLayout& l) {
    engine::Image* bottom = AddImage(root, "BottomPanel", l.bottomPanel);
    bottomPanelTrans = RectOf(bottom);
    playButton = AddButton(bottom->Owner(), "PlayButton", l.playButton);
    tankButton = AddButton(bottom->Owner(), "TankButton", l.tankButton);
    leaderboardButton = AddButton(bottom->Owner(), "LeaderboardButton", l.leaderboardButton);
    rewardButton = AddButton(bottom->Owner(), "RewardButton", l.rewardButton);
    shareButton = AddButton(bottom->Owner(), "ShareButton", l.shareButton);
    rateAppButton = AddButton(bottom->Owner(), "RateAppButton", l.rateAppButton);
    engine::Image* warning = AddImage(bottom->Owner(), "WarningSign", l.warningSign);
    // The sign is for looking at only. With raycastTarget off it takes no pointer hit, so a press
    // on it reaches whatever lies beneath.
    warning->raycastTarget = false;
    warningSignTrans = RectOf(warning);
}

void HomeViewController::AddSettingsPanel(engine::GameObject& root, const HomeViewLayout& l) {
    engine::Image* left = AddImage(root, "LeftPanel", l.leftPanel);
    leftPanelTrans = RectOf(left);
    soundButton = AddButton(left->Owner(), "SoundButton", l.soundButton);
    // Both faces are children of the one sound button, so a click is handled in a single place
    // whichever face is visible. Neither is hidden here; the two transforms are kept so that the
    // view can switch between them. The music button is built the same way.
    soundOnButtonTrans = AddFace(soundButton->Owner(), "SoundOn", l.soundOnIcon, l.soundOnFace);
    soundOffButtonTrans = AddFace(soundButton->Owner(), "SoundOff", l.soundOffIcon, l.soundOffFace);
    musicButton = AddButton(left->Owner(), "MusicButton", l.musicButton);
    musicOnButtonTrans = AddFace(musicButton->Owner(), "MusicOn", l.musicOnIcon, l.musicOnFace);
    musicOffButtonTrans = AddFace(musicButton->Owner(), "MusicOff", l.musicOffIcon, l.musicOffFace);
    requireGiftButton = AddButton(left->Owner(), "RequireGiftButton", l.requireGiftButton);
    joinQQGroupButton = AddButton(left->Owner(), "JoinQQGroupButton", l.joinQQGroupButton);
    copyOpenIdButton = AddButton(left->Owner(), "CopyOpenIdButton", l.copyOpenIdButton);
    settingsOpenIdText = AddText(left->Owner(), "SettingsOpenId", l.settingsOpenIdText);
}

void HomeViewController::AddGiftWindow(engine::GameObject& root, const HomeViewLayout& l) {
    engine::Image* gift = AddImage(root, "GiftPopupWindow", l.giftPopupWindow);
    giftPopupWindow = RectOf(gift);
    AddText(gift->Owner(), "Title", l.giftTitle);
    // The picture and the input field share one object, and the picture is the field's target
    // graphic. The typed text and the placeholder are children of that object, so they move with
    // the field.
    engine::Image* fieldImage = AddImage(gift->Owner(), "CodeField", l.codeField);
    auto* field = fieldImage->Owner().AddComponent<engine::InputField>();
    field->targetGraphic = fieldImage;
    field->textComponent = AddText(fieldImage->Owner(), "Text", l.codeText);
    field->placeholder = AddText(fieldImage->Owner(), "Placeholder", l.codePlaceholder);
    codeField = field;
    getGiftButton = AddButton(gift->Owner(), "GetGiftButton", l.getGiftButton);
    closeGiftButton = AddButton(gift->Owner(), "CloseGiftButton", l.closeGiftButton);
}

void HomeViewController::AddNotificationPanel(engine::GameObject& root, const HomeViewLayout& l) {
    engine::Image* notice = AddImage(root, "NotificationPanel", l.notificationPanel);
    // The notice lies directly below the root, beside the panels with buttons. Its picture takes
    // no pointer hits, so it does not swallow presses meant for them.
    notice->raycastTarget = false;
    notificationPanel = &notice->Owner();
    notificationText = AddText(notice->Owner(), "Text", l.notificationText);
    notificationEnglishText = AddText(notice->Owner(), "English", l.notificationEnglish);
    noticeEnglish = l.noticeEnglish;
}

// Must run once per built view, after all panels exist. AddListener adds to what is there, so a
// second call would run each handler twice per click. The lambdas hold a bare `this`, which relies
// on the controller living as long as the buttons below its root.
void HomeViewController::BindButtons() {
    // The template's bindings; the copy button is bound by the view while it is enabled.
    playButton->onClick.AddListener([this] { OnClickPlayButton(); });
    tankButton->onClick.AddListener([this] { OnClickTankButton(); });
    leaderboardButton->onClick.AddListener([this] { OnClickLeaderboardButton(); });
    rewardButton->onClick.AddListener([this] { OnClickRewardButton(); });
    rewardAdButton->onClick.AddListener([this] { OnClickRewardAdButton(); });
    settingButton->onClick.AddListener([this] { OnClickSettingButton(); });
    soundButton->onClick.AddListener([this] { OnClickSoundButton(); });
    musicButton->onClick.AddListener([this] { OnClickMusicButton(); });
    shareButton->onClick.AddListener([this] { OnClickShareButton(); });
    rateAppButton->onClick.AddListener([this] { OnClickRateAppButton(); });
    requireGiftButton->onClick.AddListener([this] { OnClickRequireGiftButton(); });
    closeGiftButton->onClick.AddListener([this] { OnClickCloseGiftWindow(); });
    getGiftButton->onClick.AddListener([this] { OnClickGetGift(); });
    joinQQGroupButton->onClick.AddListener([this] { OnClickJoinQQGroup(); });
}

}  // namespace Varnholt
