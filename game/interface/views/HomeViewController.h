#pragma once

#include <map>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/Routine.h"
#include "foundation/CoreArchitecture.h"
#include "interface/views/BaseViewController.h"
#include "interface/views/ButtonLayout.h"
#include "interface/views/ViewLayout.h"
#include "platform/ads/AdUtils.h"

namespace engine {
class AssetReader;
class Button;
class GameObject;
class InputField;
class RectTransform;
class Text;
}  // namespace engine

namespace Varnholt {

class GiftCodeNotificationArgs;
class TapGiftUtils;

// The designers' values for the home view (resources/UI/HomeView.json).
struct HomeViewLayout {
    static constexpr std::string_view ClassName = "HomeViewLayout";
    static constexpr const char* AssetName = "UI/HomeView";

    glm::vec2 referenceResolution{1920.0f, 1080.0f};  // canvas units [Limit: 1..10000]
    TextLayout gameName;
    ImageLayout topPanel;
    TextLayout currentLevelText;
    TextLayout totalCoinsText;
    TextLayout totalADsText;
    ImageLayout coinIcon;    // beside the coin total
    ImageLayout ticketIcon;  // beside the ad tickets
    ButtonLayout settingButton;
    ButtonLayout rewardAdButton;
    ImageLayout bottomPanel;
    ButtonLayout playButton;
    ButtonLayout tankButton;
    ButtonLayout leaderboardButton;
    ButtonLayout rewardButton;
    ButtonLayout shareButton;
    ButtonLayout rateAppButton;
    ImageLayout warningSign;  // over the daily reward button
    ImageLayout leftPanel;    // the settings panel
    ButtonLayout soundButton;
    // Each face of the sound and music buttons: a picture and a label over the whole button.
    ImageLayout soundOnIcon;
    TextLayout soundOnFace;
    ImageLayout soundOffIcon;
    TextLayout soundOffFace;
    ButtonLayout musicButton;
    ImageLayout musicOnIcon;
    TextLayout musicOnFace;
    ImageLayout musicOffIcon;
    TextLayout musicOffFace;
    ButtonLayout requireGiftButton;
    ButtonLayout joinQQGroupButton;
    ButtonLayout copyOpenIdButton;
    TextLayout settingsOpenIdText;
    ImageLayout giftPopupWindow;
    TextLayout giftTitle;
    ImageLayout codeField;
    TextLayout codeText;
    TextLayout codePlaceholder;
    ButtonLayout getGiftButton;
    ButtonLayout closeGiftButton;
    ImageLayout notificationPanel;
    TextLayout notificationText;
    TextLayout notificationEnglish;  // the notice's English line, under it
    // A notice's English line by its text, or by the longest text it starts with (the gift-code
    // results carry what was granted or why it failed after their first words).
    std::map<std::string, std::string> noticeEnglish;
    TextLayout versionText;
    TextLayout openIdText;

    HomeViewLayout();
    void Read(engine::AssetReader& reader);
};

// The game's main screen: the level reached, the coin total and the ad tickets; play, the fighter
// scene, the leaderboard, the daily reward and the free tickets; a sliding settings panel with the
// sound and music toggles, the gift-code window, the community group link and the account id;
// share and rate. Short green (success) or red (failure) notices report what the actions came to.
class HomeViewController : public BaseViewController, public CoreController {
public:
    static constexpr const char* TemplateName = "HomeView";
    static constexpr float PanelMoveSeconds = 0.5f;
    static constexpr float TitleScaleSeconds = 1.0f;
    static constexpr float TopPanelHiddenY = 200;
    static constexpr float BottomPanelHiddenY = -300;
    static constexpr float LeftPanelClosedX = -150;
    static constexpr float LeftPanelOpenX = 10;
    static constexpr int AdFreeTickets = 20;
    static constexpr glm::vec4 SuccessColor{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 FailureColor{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr const char* LevelPrefix = "等级: ";
    static constexpr const char* VersionPrefix = "版本: ";
    static constexpr const char* OpenIdPrefix = "id: ";
    // The notices.
    static constexpr const char* NoticeDailyNoNetwork = "请连接网络获取TAPTAP的时间后再进入签到界面";
    static constexpr const char* NoticeSyncing = "正在同步TAPTAP时间...";
    static constexpr const char* NoticeDailySyncFailed = "无法获取服TAPTAP时间，请确保网络连接正常";
    static constexpr const char* NoticeTicketsNoNetwork = "请连接网络获取TAPTAP时间";
    static constexpr const char* NoticeTicketsSyncFailed = "无法获取TAPTAP时间，请确保网络连接正常";
    static constexpr const char* NoticeAlreadyGranted = "今日已领取过免广告奖励";
    static constexpr const char* NoticeGranted = "一键获取今日最大广告券次数20";
    static constexpr const char* NoticeIdCopied = "ID已复制到剪贴板";
    static constexpr const char* NoticeGroupFailed = "打开QQ群失败，请确认手机已安装QQ";
    // Shown once each time the store stops taking the player's progress.
    static constexpr const char* NoticeCannotSave = "进度无法保存 / Progress cannot be saved";
    // The community group link is made of settings: community_group_host, community_group_number,
    // community_group_join_key and community_group_auth_key (kept percent-encoded).

    static void RegisterTemplate();

    // --- Set by the template.
    engine::RectTransform* topPanelTrans = nullptr;
    engine::RectTransform* bottomPanelTrans = nullptr;
    engine::RectTransform* leftPanelTrans = nullptr;
    engine::RectTransform* gameNameTrans = nullptr;
    engine::RectTransform* soundOnButtonTrans = nullptr;
    engine::RectTransform* soundOffButtonTrans = nullptr;
    engine::RectTransform* musicOnButtonTrans = nullptr;
    engine::RectTransform* musicOffButtonTrans = nullptr;
    engine::RectTransform* warningSignTrans = nullptr;
    engine::RectTransform* giftPopupWindow = nullptr;
    engine::Text* currentLevelText = nullptr;
    engine::Text* totalCoinsText = nullptr;
    engine::Text* totalADsText = nullptr;
    engine::InputField* codeField = nullptr;
    int settingButtonTurn = 1;  // 1 = settings panel closed, -1 = open
    engine::GameObject* notificationPanel = nullptr;
    engine::Text* notificationText = nullptr;
    engine::Text* notificationEnglishText = nullptr;  // may be left unset
    std::map<std::string, std::string> noticeEnglish;
    float notificationDuration = 3;  // seconds a notice stays [Limit: > 0]
    float notificationTimer = 0;
    bool showingNotification = false;
    engine::Text* versionText = nullptr;         // may be left unset
    engine::Text* openIdText = nullptr;          // may be left unset
    engine::Text* settingsOpenIdText = nullptr;  // may be left unset
    engine::Button* copyOpenIdButton = nullptr;
    engine::Button* joinQQGroupButton = nullptr;

    // The other buttons, bound by the template; kept so the autoplay and tests can find them.
    engine::Button* playButton = nullptr;
    engine::Button* tankButton = nullptr;
    engine::Button* leaderboardButton = nullptr;
    engine::Button* rewardButton = nullptr;
    engine::Button* rewardAdButton = nullptr;
    engine::Button* settingButton = nullptr;
    engine::Button* soundButton = nullptr;
    engine::Button* musicButton = nullptr;
    engine::Button* shareButton = nullptr;
    engine::Button* rateAppButton = nullptr;
    engine::Button* requireGiftButton = nullptr;
    engine::Button* closeGiftButton = nullptr;
    engine::Button* getGiftButton = nullptr;

    void OnShow() override;
    void OnClose() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void OnClickPlayButton();
    void OnClickTankButton();
    void OnClickLeaderboardButton();
    void OnClickRewardButton();
    void OnClickRewardAdButton();
    void OnClickSettingButton();
    void OnClickSoundButton();
    void OnClickMusicButton();
    void OnClickShareButton();
    void OnClickRateAppButton();
    void OnClickRequireGiftButton();
    void OnClickCloseGiftWindow();
    void OnClickGetGift();
    void OnClickCopyOpenId();
    void OnClickJoinQQGroup();
    void OnGiftCodeProcessed(const TapGiftUtils* sender, const GiftCodeNotificationArgs& args);
    // One ticket for each true verdict. A verdict from another thread is applied on the main thread.
    void OnRewardVerified(const AdUtils::OnRewardVerifyEvent& e);

    void ShowNotification(const std::string& message, bool isSuccess);
    // The English line for a notice; empty when none is known.
    std::string NoticeInEnglish(const std::string& message) const;
    void HideNotification();
    void UpdateTotalADText();
    void InitializeVersionAndOpenId();

    engine::Routine TryToSyncAndOpenDailyReward();
    engine::Routine TryToSyncAndGetAdReward();

    // The community group's deep link and its web fallback, or empty when the settings would not
    // make a safe link.
    static std::string GroupDeepLink();
    static std::string GroupFallbackUrl();

private:
    // The template's pieces (HomeViewTemplate.cpp), in the order it builds them.
    void AddTopPanel(engine::GameObject& root, const HomeViewLayout& l);
    void AddBottomPanel(engine::GameObject& root, const HomeViewLayout& l);
    void AddSettingsPanel(engine::GameObject& root, const HomeViewLayout& l);
    void AddGiftWindow(engine::GameObject& root, const HomeViewLayout& l);
    void AddNotificationPanel(engine::GameObject& root, const HomeViewLayout& l);
    void BindButtons();

    void ShowSoundFaces();
    void ShowMusicFaces();
    void GrantAdFreeTickets();
    void PlayButtonSound() const;

    int giftHandlerId = 0;
    int copyListenerId = 0;
};

}  // namespace Varnholt
