/*
 * Keeps one process-wide state behind static methods: the open id handed in by the login code and
 * a cached copy of the last ad-free date. Day questions start from the server clock of
 * TapGiftUtils, are shifted into local time and are then compared as day numbers or as date text.
 * The ad-free limit rests on that text and is stored in PlayerPrefs, so it survives a restart.
 */
#include "platform/login/TapSDKUtils.h"

#include <cstdio>
#include <map>

#include "engine/Debug.h"
#include "engine/MainThread.h"
#include "engine/PlatformSdk.h"
#include "engine/PlayerPrefs.h"
#include "engine/Settings.h"
#include "platform/gift/TapGiftUtils.h"

namespace Varnholt {
namespace {

// The two entries form one record: the used flag counts only for the date stored beside it.
// Renaming either key would orphan what players have already saved.
const char* const lastAdFreeDateKey = "LastAdFreeDate";
const char* const todayAdFreeUsedKey = "TodayAdFreeUsed";

struct SdkStatics {
    std::string openId;
    std::string lastAdFreeDate;
    bool adFreeDateLoaded = false;
};

// Built on the first call, so it is ready whatever the order in which other static objects are
// initialised.
SdkStatics& Statics() {
    static SdkStatics statics;
    return statics;
}

}  // namespace

std::string LocalDateTime::ToDateString() const {
    char text[32];
    // The zero padding gives each day exactly one spelling, such as 2024-03-05. The ad-free limit
    // compares this text with the saved one, so a changed format would make a stored date look
    // like another day.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", civil.year, civil.month, civil.day);
    return text;
}

std::string LocalDateTime::ToString() const {
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", civil.year, civil.month, civil.day,
                  civil.hour, civil.minute, civil.second);
    return text;
}

std::string TapSDKUtils::ClientId() {
    return engine::Settings::Get("platform_client_id", "");
}

const std::string& TapSDKUtils::OpenId() {
    return Statics().openId;
}

void TapSDKUtils::RecordOpenId(const std::string& openId) {
    Statics().openId = openId;
}

void TapSDKUtils::Init() {
    LoadAdFreeDate();

    engine::PlatformCoreOptions core;
    core.clientId = ClientId();
    core.clientToken = engine::Settings::Get("platform_client_token", "");
    core.region = engine::PlatformRegion::MainlandChina;
    core.preferredLanguage = engine::PlatformLanguage::SimplifiedChinese;
    core.enableLog = true;

    engine::ComplianceOptions compliance;
    compliance.showSwitchAccount = true;
    compliance.useAgeRange = true;

    engine::PlatformSdk::Init(core, {compliance});
    engine::PlatformSdk::RegisterComplianceCallback(&TapSDKUtils::ComplianceCallback);
}

// The table is built once, on the first call. A code outside it, such as 501, gives nullopt, and
// ComplianceCallback then logs nothing.
std::optional<std::string> TapSDKUtils::ComplianceText(int code) {
    static const std::map<int, std::string> texts = {
        {500, "玩家未受到限制，正常进入游戏"},
        {1000, "退出防沉迷认证及检查，当开发者调用 Exit 接口时或用户认证信息无效时触发，游戏应返回到登录页"},
        {1001, "用户点击切换账号，游戏应返回到登录页"},
        {1030, "用户当前时间无法进行游戏，此时用户只能退出游戏或切换账号"},
        {1050, "用户无可玩时长，此时用户只能退出游戏或切换账号"},
        {1100, "当前用户因触发应用设置的年龄限制无法进入游戏"},
        {1200, "数据请求失败，游戏需检查当前设置的应用信息是否正确及判断当前网络连接是否正常"},
        {9002, "实名过程中点击了关闭实名窗，游戏可重新开始防沉迷认证"},
    };
    auto it = texts.find(code);
    if (it == texts.end()) return std::nullopt;
    return it->second;
}

void TapSDKUtils::ComplianceCallback(int code, const std::string& /*message*/) {
    std::optional<std::string> text = ComplianceText(code);
    if (!text) return;
    std::string line = std::to_string(code) + *text;
    // The SDK calls from its own thread; the log belongs to the main thread.
    engine::MainThread::Post([line] { engine::Debug::Log(line); });
}

std::int64_t TapSDKUtils::GetServerTimestamp() {
    return TapGiftUtils::GetServerTimestamp();
}

// The shift to local time comes before the split into date fields, so days change at local
// midnight. At UTC+8, 16:00 UTC already belongs to the next day.
LocalDateTime TapSDKUtils::TimestampToDateTime(std::int64_t timestamp) {
    return LocalDateTime{engine::CivilTime::FromSeconds(engine::Clock::ToLocalSeconds(timestamp))};
}

LocalDateTime TapSDKUtils::GetServerDateTime() {
    return TimestampToDateTime(TapGiftUtils::GetServerTimestamp());
}

// Compares calendar days, not 24-hour spans: 23:59 to 00:01 counts as a next day, 00:01 to 23:59
// does not. Zero or a negative value means no earlier time, hence true; a time on a later day than
// the server's gives false.
bool TapSDKUtils::IsNextDay(std::int64_t lastTimestamp) {
    if (lastTimestamp <= 0) return true;
    return TimestampToDateTime(lastTimestamp).DayNumber() < GetServerDateTime().DayNumber();
}

std::string TapSDKUtils::GetDateString(std::int64_t timestamp) {
    return TimestampToDateTime(timestamp).ToDateString();
}

std::string TapSDKUtils::GetCurrentDateString() {
    return GetServerDateTime().ToDateString();
}

void TapSDKUtils::LoadAdFreeDate() {
    auto& statics = Statics();
    statics.lastAdFreeDate = engine::PlayerPrefs::GetString(lastAdFreeDateKey, "");
    statics.adFreeDateLoaded = true;
}

// Writes as well as reads. After a grant on 2024-03-05, a check that day finds the flag at 1 and
// returns true; the first check on 2024-03-06 stores the new date, sets the flag to 0 and returns
// false. Any differing date resets, even an earlier one.
bool TapSDKUtils::CheckAndUpdateAdFreeLimit() {
    auto& statics = Statics();
    // Loaded on first use too: a check before Init must compare with the stored date, or it would
    // take the day for a new one and wipe a grant already taken today.
    if (!statics.adFreeDateLoaded) LoadAdFreeDate();
    std::string today = GetCurrentDateString();
    if (today == statics.lastAdFreeDate) return engine::PlayerPrefs::GetInt(todayAdFreeUsedKey, 0) > 0;
    // Cache and stored date move together; with a stale cache the next check would run the reset
    // again.
    statics.lastAdFreeDate = today;
    engine::PlayerPrefs::SetString(lastAdFreeDateKey, today);
    engine::PlayerPrefs::SetInt(todayAdFreeUsedKey, 0);
    engine::PlayerPrefs::Save();
    return false;
}

// Writes the date together with the flag, so it needs no check beforehand. With the flag alone, a
// following check could still see an old date and clear the grant.
void TapSDKUtils::MarkAdFreeUsedToday() {
    auto& statics = Statics();
    std::string today = GetCurrentDateString();
    statics.lastAdFreeDate = today;
    statics.adFreeDateLoaded = true;
    engine::PlayerPrefs::SetString(lastAdFreeDateKey, today);
    engine::PlayerPrefs::SetInt(todayAdFreeUsedKey, 1);
    engine::PlayerPrefs::Save();
}

void TapSDKUtils::ResetForTests() {
    // Clears memory only. The loaded flag drops too, so the next check reads the date from
    // PlayerPrefs again.
    Statics() = {};
}

}  // namespace Varnholt
