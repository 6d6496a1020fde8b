// The home view's behaviour. Its layout is read in HomeViewLayout.cpp and its template built in
// HomeViewTemplate.cpp. Here: the community group link checks; showing and closing; notices and
// texts; the buttons; the ad and gift code events.
#include "interface/views/HomeViewController.h"

#include <cctype>
#include <memory>
#include <tuple>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Debug.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/MainThread.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "foundation/CoinManager.h"
#include "foundation/PlayerDataHandler.h"
#include "foundation/RecordFields.h"
#include "foundation/ServicesManager.h"
#include "foundation/SoundManager.h"
#include "foundation/Utilities.h"
#include "interface/views/ViewManager.h"
#include "platform/DailyRewardManager.h"
#include "platform/ShareManager.h"
#include "platform/ads/IAdUtils.h"
#include "platform/gift/GiftCodeNotificationArgs.h"
#include "platform/gift/ITapGiftUtils.h"
#include "platform/gift/TapGiftUtils.h"
#include "platform/login/TapSDKUtils.h"

namespace Varnholt {

// Declared in Varnholt and not in the unnamed namespace below, where it would name a separate
// function local to this source file.
const char* GameVersion();

namespace {

constexpr const char* GroupHostSetting = "community_group_host";
constexpr const char* GroupNumberSetting = "community_group_number";
constexpr const char* GroupJoinKeySetting = "community_group_join_key";
constexpr const char* GroupAuthKeySetting = "community_group_auth_key";

// Pasted into links: a host name of letters, digits, dots and hyphens only.
bool IsHostName(const std::string& host) {
    if (host.empty() || host.size() > 253) return false;
    // The cast matters for bytes above 127: where char is signed they would be negative, which
    // isalnum does not accept.
    for (char c : host)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
    // front() needs a non-empty string, which the first test ensures.
    return host.front() != '.' && host.front() != '-';
}

// The number stays text, so leading zeros are kept and a long one cannot overflow an integer.
bool IsDigits(const std::string& text) {
    if (text.empty() || text.size() > 20) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Pasted into a query as they stand: letters, digits and "-_.~", plus "%" for the auth key, which is
// kept percent-encoded. Nothing that could end the value or start another parameter.
bool IsQueryValue(const std::string& text, bool encoded) {
    // For example, "ab%2Bc" passes with encoded set and fails without it, while "a&b" fails either
    // way.
    if (text.empty() || text.size() > 256) return false;
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.' && c != '~' &&
            !(encoded && c == '%'))
            return false;
    return true;
}

// The group query, or empty when a setting would not make a safe link (logged; the keys' values
// never are).
std::string GroupQuery() {
    std::string number = engine::Settings::Get(GroupNumberSetting);
    if (!IsDigits(number)) {
        engine::Debug::LogError(std::string("HomeView: the setting ") + GroupNumberSetting +
                                " is not a group number");
        return {};
    }
    std::string joinKey = engine::Settings::Get(GroupJoinKeySetting);
    std::string authKey = engine::Settings::Get(GroupAuthKeySetting);
    // Both keys go through the same test, and the flag allows "%" for the auth key only. The first
    // key that fails ends the method with an empty result.
    for (auto [setting, value, encoded] : {std::tuple{GroupJoinKeySetting, &joinKey, false},
                                           std::tuple{GroupAuthKeySetting, &authKey, true}}) {
        if (IsQueryValue(*value, encoded)) continue;
        engine::Debug::LogError(std::string("HomeView: the setting ") + setting +
                                (value->empty() ? " is not set" : " does not fit in a link"));
        return {};
    }
    // The result begins with the bare join key, because both link builders end their own part with
    // the name of that parameter and an equals sign.
    return joinKey + "&authKey=" + authKey + "&noverify=0&group_code=" + number;
}

// Follows the same rule as GroupQuery: an empty result means that the setting was refused and the
// reason logged.
std::string GroupHost() {
    std::string host = engine::Settings::Get(GroupHostSetting);
    if (!IsHostName(host)) {
        engine::Debug::LogError(std::string("HomeView: the setting ") + GroupHostSetting +
                                " is not a host name");
        return {};
    }
    return host;
}

// This machine has no bridge into Android, so opening the intent always fails with this reason.
bool StartAndroidViewIntent(const std::string& /*deepLink*/, std::string& failure) {
    // The reason goes out through the reference, and the false result sends OnClickJoinQQGroup on
    // to its fallback link.
    failure = "no Android bridge on this machine (android.content.Intent is unavailable)";
    return false;
}

// A null rect is skipped, so a view built without one of these widgets still runs.
void SetActive(engine::RectTransform* rect, bool active) {
    if (rect) rect->Owner().SetActive(active);
}

// The manager may be null and so may each service it returns, which is why callers test both.
ServicesManager* Services() {
    return ServicesManager::Instance();
}

}  // namespace

// ---- Showing and closing

void HomeViewController::OnShow() {
    // The panel keeps its x and slides to y 0 from where it stands, which after OnClose is
    // TopPanelHiddenY.
    if (topPanelTrans) {
        glm::vec2 now = topPanelTrans->anchoredPosition;
        StartRoutine(CRMoveRect(topPanelTrans, now, {now.x, 0.0f}, PanelMoveSeconds));
    }
    if (bottomPanelTrans) {
        glm::vec2 now = bottomPanelTrans->anchoredPosition;
        StartRoutine(CRMoveRect(bottomPanelTrans, now, {now.x, 0.0f}, PanelMoveSeconds));
    }
    // The title grows from nothing, and OnClose sets its scale back to zero to match that start.
    if (gameNameTrans)
        StartRoutine(CRScaleRect(gameNameTrans, {0.0f, 0.0f}, {1.0f, 1.0f}, TitleScaleSeconds));
    // 1 stands for a closed settings panel, which agrees with the x that OnClose gives it. The
    // first click turns this to -1 and opens the panel.
    settingButtonTurn = 1;
    if (currentLevelText)
        currentLevelText->text = LevelPrefix + std::to_string(PlayerDataHandler::GetCurrentLevel());
    UpdateTotalADText();
    ShowSoundFaces();
    ShowMusicFaces();

    // The sign lights up when the player holds at least one ticket or when the daily reward has no
    // waiting time left. The reward manager is asked only if there is no ticket.
    bool warn = PlayerDataHandler::GetCurrentADs() >= 1;
    if (!warn)
        if (ServicesManager* services = Services())
            if (DailyRewardManager* daily = services->DailyRewardManager())
                warn = daily->TimeRemainsTillNextReward() == 0;
    SetActive(warningSignTrans, warn);
    SetActive(giftPopupWindow, false);
    if (notificationPanel) notificationPanel->SetActive(false);
}

// Positions are set directly and not animated, because the object is deactivated at the end of
// this method.
void HomeViewController::OnClose() {
    if (topPanelTrans) topPanelTrans->anchoredPosition.y = TopPanelHiddenY;
    if (bottomPanelTrans) bottomPanelTrans->anchoredPosition.y = BottomPanelHiddenY;
    if (leftPanelTrans) leftPanelTrans->anchoredPosition.x = LeftPanelClosedX;
    if (gameNameTrans) gameNameTrans->SetLocalScale({0.0f, 0.0f, 0.0f});
    Owner().SetActive(false);
}

void HomeViewController::OnEnable() {
    // The listener captures the raw view pointer, so the id is kept for OnDisable to remove it.
    // Without that pairing, each new enabling would add another listener and one gift code would
    // be reported several times.
    giftHandlerId = TapGiftUtils::AddGiftCodeProcessed(
        [this](const TapGiftUtils* sender, const GiftCodeNotificationArgs& args) {
            OnGiftCodeProcessed(sender, args);
        });
    if (copyOpenIdButton)
        copyListenerId = copyOpenIdButton->onClick.AddListener([this] { OnClickCopyOpenId(); });
}

void HomeViewController::OnDisable() {
    TapGiftUtils::RemoveGiftCodeProcessed(giftHandlerId);
    giftHandlerId = 0;
    if (copyOpenIdButton) copyOpenIdButton->onClick.RemoveListener(copyListenerId);
    copyListenerId = 0;
}

// This registration lasts until the object is destroyed, unlike the gift listener, which goes with
// each disabling. A reward verdict that arrives while the view is hidden is therefore still
// applied.
void HomeViewController::Start() {
    engine::ObjectRef self(&Owner());
    engine::Unregister registration = GetArchitecture().EventSystem().Register<AdUtils::OnRewardVerifyEvent>(
        [this, self](const AdUtils::OnRewardVerifyEvent& e) {
            // Tests the reference before touching the view, since the object may be gone when the
            // event comes.
            if (self) OnRewardVerified(e);
        });
    registration.UnRegisterWhenGameObjectDestroyed(Owner());
    InitializeVersionAndOpenId();
}

void HomeViewController::Update() {
    if (totalCoinsText)
        if (ServicesManager* services = Services())
            if (CoinManager* coins = services->CoinManager())
                totalCoinsText->text = std::to_string(coins->DisplayedTotalCoins());
    // Asked on every frame; a notice found here replaces the one on screen.
    if (PlayerDataHandler::TakeCannotSaveNotice()) ShowNotification(NoticeCannotSave, false);
    if (showingNotification) {
        // The time counts up from the zero set in ShowNotification, and the notice goes once it
        // reaches notificationDuration.
        notificationTimer += engine::Time::DeltaTime();
        if (notificationTimer >= notificationDuration) HideNotification();
    }
}

// ---- Notices and texts

void HomeViewController::ShowNotification(const std::string& message, bool isSuccess) {
    // There is no queue: a new message replaces the current one and restarts its time. The result
    // flag decides only the colour.
    if (notificationText) {
        notificationText->text = message;
        notificationText->color = isSuccess ? SuccessColor : FailureColor;
    }
    if (notificationEnglishText) {
        notificationEnglishText->text = NoticeInEnglish(message);
        notificationEnglishText->color = isSuccess ? SuccessColor : FailureColor;
    }
    if (notificationPanel) notificationPanel->SetActive(true);
    showingNotification = true;
    notificationTimer = 0;
}

std::string HomeViewController::NoticeInEnglish(const std::string& message) const {
    const std::string* best = nullptr;
    std::size_t bestLength = 0;
    // The longest matching beginning wins, whatever the order of the entries. With entries for
    // "AB" and "ABC", the message "ABCD" gets the text for "ABC". Matching only the beginning lets
    // a message end in a part that varies; with no match the English line is empty.
    for (const auto& [chinese, english] : noticeEnglish)
        if (!chinese.empty() && message.starts_with(chinese) && chinese.size() > bestLength) {
            best = &english;
            bestLength = chinese.size();
        }
    return best ? *best : std::string();
}

void HomeViewController::HideNotification() {
    if (notificationPanel) notificationPanel->SetActive(false);
    showingNotification = false;
}

void HomeViewController::UpdateTotalADText() {
    if (totalADsText) totalADsText->text = std::to_string(PlayerDataHandler::GetCurrentADs());
}

void HomeViewController::InitializeVersionAndOpenId() {
    if (versionText)
        versionText->text = std::string(VersionPrefix) + GameVersion();
    else
        engine::Debug::LogWarning("versionText 未设置，无法显示版本号");
    // The settings panel copies its text from this one, so without openIdText neither is filled.
    if (!openIdText) {
        engine::Debug::LogWarning("openIdText 未设置，无法显示OpenID");
        return;
    }
    openIdText->text = OpenIdPrefix + TapSDKUtils::OpenId();
    if (settingsOpenIdText) settingsOpenIdText->text = openIdText->text;
}

// Reads the saved flag and shows one face of the pair, so the button agrees with the record even
// if a toggle had no effect.
void HomeViewController::ShowSoundFaces() {
    bool off = PlayerDataHandler::IsSoundOff();
    SetActive(soundOnButtonTrans, !off);
    SetActive(soundOffButtonTrans, off);
}

void HomeViewController::ShowMusicFaces() {
    bool off = PlayerDataHandler::IsMusicOff();
    SetActive(musicOnButtonTrans, !off);
    SetActive(musicOffButtonTrans, off);
}

// Without a sound manager the click is silent and the button's action goes on.
void HomeViewController::PlayButtonSound() const {
    if (ServicesManager* services = Services())
        if (SoundManager* sound = services->SoundManager()) sound->PlaySound(sound->Button());
}

// ---- Buttons

void HomeViewController::OnClickPlayButton() {
    PlayButtonSound();
    StartRoutine(CRLoadScene("Ingame", LoadSceneDelaySeconds));
}

void HomeViewController::OnClickTankButton() {
    PlayButtonSound();
    StartRoutine(CRLoadScene("Fighter", LoadSceneDelaySeconds));
}

void HomeViewController::OnClickLeaderboardButton() {
    PlayButtonSound();
    if (ViewManager* views = ViewManager::Instance()) views->OnShowView(ViewType::LEADERBOARD_VIEW);
}

void HomeViewController::OnClickRewardButton() {
    PlayButtonSound();
    // The daily reward view opens only with a valid server time. If there is none, one
    // synchronisation is tried where possible, and otherwise the player gets a notice at once.
    if (TapGiftUtils::HasValidServerTime()) {
        if (ViewManager* views = ViewManager::Instance()) views->OnShowView(ViewType::DAILY_REWARD_VIEW);
    } else if (TapGiftUtils::CanAttemptSync()) {
        StartRoutine(TryToSyncAndOpenDailyReward());
    } else {
        ShowNotification(NoticeDailyNoNetwork, false);
    }
}

engine::Routine HomeViewController::TryToSyncAndOpenDailyReward() {
    ShowNotification(NoticeSyncing, true);
    if (ITapGiftUtils* gift = GetArchitecture().GetUtility<ITapGiftUtils>()) {
        engine::Routine sync = gift->SyncServerTimeOnly();
        co_await sync;
    }
    // The validity is tested again because the awaited routine hands back no result here. When no
    // gift utility is registered the wait is skipped and this test decides alone.
    if (TapGiftUtils::HasValidServerTime()) {
        if (ViewManager* views = ViewManager::Instance()) views->OnShowView(ViewType::DAILY_REWARD_VIEW);
    } else {
        ShowNotification(NoticeDailySyncFailed, false);
    }
}

void HomeViewController::OnClickRewardAdButton() {
    // No click sound here: the video brings its own.
    if (!PlayerDataHandler::GetIsNoAD()) {
        if (IAdUtils* ads = GetArchitecture().GetUtility<IAdUtils>())
            ads->LoadAndPlayRewardVideoAd();
        else
            engine::Debug::LogError("HomeView: no ad utility is registered");
        return;
    }
    if (TapGiftUtils::HasValidServerTime())
        GrantAdFreeTickets();
    else if (TapGiftUtils::CanAttemptSync())
        StartRoutine(TryToSyncAndGetAdReward());
    else
        ShowNotification(NoticeTicketsNoNetwork, false);
}

void HomeViewController::GrantAdFreeTickets() {
    // A true result means that today's tickets were already given, so nothing is added.
    if (TapSDKUtils::CheckAndUpdateAdFreeLimit()) {
        ShowNotification(NoticeAlreadyGranted, false);
        return;
    }
    // Without this mark the test above would let the next click grant tickets again.
    TapSDKUtils::MarkAdFreeUsedToday();
    // The sum stops at the largest value of its type, where a plain addition could overflow.
    PlayerDataHandler::UpdateCurrentAD(
        Utilities::SaturatingAdd(PlayerDataHandler::GetCurrentADs(), AdFreeTickets));
    ShowNotification(NoticeGranted, true);
    // Update refreshes only the coin text, so the ticket text has to be renewed here.
    UpdateTotalADText();
}

engine::Routine HomeViewController::TryToSyncAndGetAdReward() {
    ShowNotification(NoticeSyncing, true);
    if (ITapGiftUtils* gift = GetArchitecture().GetUtility<ITapGiftUtils>()) {
        engine::Routine sync = gift->SyncServerTimeOnly();
        co_await sync;
    }
    // GrantAdFreeTickets is reached only with a valid server time, the same condition that the
    // click handler sets for its direct call.
    if (!TapGiftUtils::HasValidServerTime()) {
        ShowNotification(NoticeTicketsSyncFailed, false);
        co_return;
    }
    GrantAdFreeTickets();
}

void HomeViewController::OnClickSettingButton() {
    PlayButtonSound();
    // Flips between -1 for open and 1 for closed, so two clicks bring the panel back.
    settingButtonTurn = -settingButtonTurn;
    if (!leftPanelTrans) return;
    // The slide starts from where the panel is now, even if it has not reached its end yet, and y
    // is kept.
    glm::vec2 now = leftPanelTrans->anchoredPosition;
    float x = settingButtonTurn < 0 ? LeftPanelOpenX : LeftPanelClosedX;
    StartRoutine(CRMoveRect(leftPanelTrans, now, {x, now.y}, PanelMoveSeconds));
}

void HomeViewController::OnClickSoundButton() {
    // Played before the toggle, so this click still falls under the old sound setting.
    PlayButtonSound();
    if (ServicesManager* services = Services())
        if (SoundManager* sound = services->SoundManager()) sound->ToggleSound();
    ShowSoundFaces();
}

void HomeViewController::OnClickMusicButton() {
    PlayButtonSound();
    if (ServicesManager* services = Services())
        if (SoundManager* sound = services->SoundManager()) sound->ToggleMusic();
    ShowMusicFaces();
}

void HomeViewController::OnClickShareButton() {
    PlayButtonSound();
    if (ServicesManager* services = Services())
        if (ShareManager* share = services->ShareManager()) share->ShareWithSystemSheet();
}

void HomeViewController::OnClickRateAppButton() {
    PlayButtonSound();
    if (ServicesManager* services = Services())
        if (ShareManager* share = services->ShareManager()) share->OpenAllUrl();
}

void HomeViewController::OnClickRequireGiftButton() {
    PlayButtonSound();
    SetActive(giftPopupWindow, true);
}

void HomeViewController::OnClickCloseGiftWindow() {
    PlayButtonSound();
    SetActive(giftPopupWindow, false);
}

void HomeViewController::OnClickGetGift() {
    PlayButtonSound();
    // Without an input field an empty code is passed on to StartRequest.
    std::string code = codeField ? codeField->text : std::string();
    engine::Debug::Log("激活码：" + engine::Debug::Clip(code));
    if (ITapGiftUtils* gift = GetArchitecture().GetUtility<ITapGiftUtils>())
        StartRoutine(gift->StartRequest(code));
    else
        engine::Debug::LogError("HomeView: no gift-code utility is registered");
}

void HomeViewController::OnClickCopyOpenId() {
    PlayButtonSound();
    // The id is read from its source and not from the label, so copying works even if openIdText
    // is not set.
    engine::Device::SetClipboardText(TapSDKUtils::OpenId());
    ShowNotification(NoticeIdCopied, true);
}

std::string HomeViewController::GroupDeepLink() {
    std::string host = GroupHost();
    std::string query = GroupQuery();
    // Host and query are both fetched before this test, so a bad host and a bad query are each
    // logged on the same click.
    if (host.empty() || query.empty()) return {};
    // The web address is itself the value of the url parameter, so its own separators are
    // percent-encoded, such as %3D for an equals sign. The plain "&" signs in the query end that
    // value, which makes authKey, noverify and group_code parameters of the deep link.
    return "mqqopensdkapi://bizAgent/qm/qr?url=http%3A%2F%2F" + host +
           "%2Fcgi-bin%2Fqm%2Fqr%3Ffrom%3Dapp%26p%3Dandroid%26jump_from%3Dwebapi%26k%3D" + query;
}

std::string HomeViewController::GroupFallbackUrl() {
    std::string host = GroupHost();
    std::string query = GroupQuery();
    if (host.empty() || query.empty()) return {};
    // Here the query follows a plain "k=", so its parts are ordinary parameters of the web
    // address.
    return "https://" + host + "/cgi-bin/qm/qr?k=" + query + "&jump_from=webapi";
}

void HomeViewController::OnClickJoinQQGroup() {
    PlayButtonSound();
    std::string failure;
    std::string deepLink = GroupDeepLink();
    if (deepLink.empty()) failure = "the community group settings do not make a link";
    // An empty link is never handed to the intent, so failure keeps the message about the
    // settings.
    if (deepLink.empty() || !StartAndroidViewIntent(deepLink, failure)) {
        engine::Debug::LogError("Android打开QQ群失败: " + failure);
        ShowNotification(NoticeGroupFailed, false);
        std::string fallback = GroupFallbackUrl();
        // The fallback uses the same settings, so a refused setting leaves it empty as well and
        // nothing is opened.
        if (!fallback.empty()) engine::Device::OpenUrl(fallback);
    }
}

// ---- Events

void HomeViewController::OnGiftCodeProcessed(const TapGiftUtils* /*sender*/,
                                             const GiftCodeNotificationArgs& args) {
    // The ticket text is renewed whether the code succeeded or not, and needs no knowledge of what
    // the gift contained.
    UpdateTotalADText();
    ShowNotification(args.Message(), args.IsSuccess());
}

void HomeViewController::OnRewardVerified(const AdUtils::OnRewardVerifyEvent& e) {
    if (!engine::MainThread::IsMainThread()) {
        // The record and the texts belong to the main thread: the verdict is applied there, once.
        engine::ObjectRef self(&Owner());
        // The event is captured by copy, because the reference may no longer be valid when the
        // posted call runs. That call enters this method again on the main thread and so passes
        // the thread test.
        engine::MainThread::Post([this, self, e] {
            if (self) OnRewardVerified(e);
        });
        return;
    }
    engine::Debug::Log(std::string("收到奖励视频完成事件，rewardVerify: ") +
                       (e.rewardVerify ? "True" : "False"));
    // A video that was not verified earns nothing.
    if (!e.rewardVerify) return;
    // One ticket per verified video: 4 become 5, and a count already at the largest value stays
    // there. The same result is saved and shown, so record and text agree.
    std::int32_t tickets = Utilities::SaturatingAdd(PlayerDataHandler::GetCurrentADs(), 1);
    PlayerDataHandler::UpdateCurrentAD(tickets);
    if (totalADsText) totalADsText->text = std::to_string(tickets);
}

}  // namespace Varnholt
