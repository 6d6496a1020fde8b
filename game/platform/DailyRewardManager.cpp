#include "platform/DailyRewardManager.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "engine/Clock.h"
#include "engine/Debug.h"
#include "foundation/PlayerDataHandler.h"
#include "foundation/Utilities.h"
#include "platform/login/TapSDKUtils.h"

namespace Varnholt {
namespace {

constexpr std::int64_t SecondsPerDay = 86400;

// A decimal integer with blanks around it and an optional sign.
template <class Integer>
std::optional<Integer> ParseDecimal(std::string_view text) {
    text = Utilities::TrimBlanks(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    Integer value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::vector<std::string_view> SplitAtColons(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        std::size_t colon = text.find(':', start);
        pieces.push_back(text.substr(start, colon == std::string_view::npos ? colon : colon - start));
        if (colon == std::string_view::npos) return pieces;
        start = colon + 1;
    }
}

// Local civil seconds back to UTC; the offset is looked up at the instant itself, so a claim made
// in summer time converts with the summer offset.
std::int64_t LocalToUtc(std::int64_t localSeconds) {
    std::int64_t guess = localSeconds - engine::Clock::LocalOffsetSeconds(localSeconds);
    return localSeconds - engine::Clock::LocalOffsetSeconds(guess);
}

std::optional<std::int64_t> ParseOlderForm(const std::vector<std::string_view>& pieces, std::string& error) {
    int fields[6];
    for (int i = 0; i < 6; i++) {
        std::optional<int> value = ParseDecimal<int>(pieces[i]);
        if (!value) {
            // A char, not a literal: GCC 12 at -O3 warns falsely (-Wrestrict) on a one-letter literal.
            error = '"' + std::string(pieces[i]) + "\" is not an integer";
            return std::nullopt;
        }
        fields[i] = *value;
    }
    auto [year, month, day, hour, minute, second] = fields;
    if (year < 1 || year > 9999 || !engine::CivilTime::IsValidDate(year, month, day) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        error = "no such date and time: " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                std::to_string(day) + " " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
                std::to_string(second);
        return std::nullopt;
    }
    std::int64_t local = engine::CivilTime::DaysFromDate(year, month, day) * SecondsPerDay + hour * 3600 +
                         minute * 60 + second;
    return LocalToUtc(local);
}

}  // namespace

void DailyRewardManager::SetDailyRewardConfigurations(std::vector<DailyRewardConfiguration> days) {
    dailyRewardConfigurations = std::move(days);
}

void DailyRewardManager::Start() {
    if (!lastClaimLoaded) LoadLastClaim();
}

std::int64_t DailyRewardManager::ParseTimeOfLastReward(const std::string& text) {
    if (text.empty()) return 0;
    std::vector<std::string_view> pieces = SplitAtColons(text);
    if (pieces.size() >= 6) {
        std::string error;
        if (std::optional<std::int64_t> stamp = ParseOlderForm(pieces, error)) return *stamp;
        engine::Debug::LogError("解析上次领取奖励时间出错: " + error);
        return 0;
    }
    return ParseDecimal<std::int64_t>(text).value_or(0);
}

void DailyRewardManager::LoadLastClaim() {
    lastClaimLoaded = true;
    lastRewardTimestamp = ParseTimeOfLastReward(PlayerDataHandler::GetTimeOfLastReward());
}

std::int64_t DailyRewardManager::LastRewardTimestamp() {
    if (!lastClaimLoaded) LoadLastClaim();
    return lastRewardTimestamp;
}

int DailyRewardManager::TimeRemainsTillNextReward() {
    if (!lastClaimLoaded) LoadLastClaim();
    if (lastRewardTimestamp <= 0) return 0;
    if (!TapSDKUtils::IsNextDay(lastRewardTimestamp)) {
        LocalDateTime now = TapSDKUtils::GetServerDateTime();
        std::int64_t secondsOfDay = now.civil.hour * 3600 + now.civil.minute * 60 + now.civil.second;
        return static_cast<int>(std::clamp<std::int64_t>(SecondsPerDay - secondsOfDay, 1, SecondsPerDay));
    }
    // An empty cycle has no index to wrap; writing 0 every frame would only churn the record.
    std::int32_t index = PlayerDataHandler::GetCurrentRewardIndex();
    std::int64_t days = static_cast<std::int64_t>(dailyRewardConfigurations.size());
    if (days > 0 && (index < 0 || index >= days)) {
        PlayerDataHandler::UpdateCurrentRewardIndex(0);
        if (claimedMarksListener) claimedMarksListener();
    }
    return 0;
}

bool DailyRewardManager::HandleClaimedCurrentDailyReward() {
    if (dailyRewardConfigurations.empty()) {
        engine::Debug::LogWarning("每日奖励: no reward day is configured; nothing to claim");
        return false;
    }
    if (TimeRemainsTillNextReward() > 0) {
        engine::Debug::LogWarning("每日奖励: the reward was already claimed today");
        return false;
    }
    lastRewardTimestamp = TapSDKUtils::GetServerTimestamp();
    PlayerDataHandler::UpdateTimeOfLastReward(std::to_string(lastRewardTimestamp));
    PlayerDataHandler::UpdateCurrentRewardIndex(
        Utilities::SaturatingAdd(PlayerDataHandler::GetCurrentRewardIndex(), 1));
    return true;
}

int DailyRewardManager::GetCoinAmountOfCurrentDailyReward() const {
    if (dailyRewardConfigurations.empty()) return 0;
    std::int32_t index = PlayerDataHandler::GetCurrentRewardIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= dailyRewardConfigurations.size()) index = 0;
    return dailyRewardConfigurations[static_cast<std::size_t>(index)].CoinAmount();
}

}  // namespace Varnholt
