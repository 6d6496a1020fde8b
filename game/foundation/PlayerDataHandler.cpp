#include "foundation/PlayerDataHandler.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"

namespace Varnholt {
namespace {

// The damaged text reported last, so a broken record is logged and backed up once rather than
// at every read (some getters run every frame).
std::string& LastReportedDamage() {
    static std::string text;
    return text;
}

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

void ReportDamage(const std::string& text, const PlayerData::ParseResult& result) {
    if (LastReportedDamage() == text) return;
    LastReportedDamage() = text;

    std::string problems;
    for (const std::string& problem : result.problems) problems += (problems.empty() ? "" : "; ") + problem;
    // The backup only ever receives a stored text, never defaults, so an earlier backup is
    // replaced only by a newer damaged record.
    if (engine::PlayerPrefs::GetString(PlayerDataHandler::BACKUP_KEY) != text)
        engine::PlayerPrefs::SetString(PlayerDataHandler::BACKUP_KEY, text);
    if (result.status == PlayerData::ParseResult::Status::Unreadable)
        engine::Debug::LogError("The saved player record cannot be read (" + problems +
                                "); playing with defaults. The text is kept in " +
                                PlayerDataHandler::BACKUP_KEY);
    else
        engine::Debug::LogWarning("The saved player record had members that could not be used (" + problems +
                                  "); they take their defaults. The text is kept in " +
                                  PlayerDataHandler::BACKUP_KEY);
}

const FighterData* FindFighter(const PlayerData& data, const std::string& fighterName) {
    auto it = std::find_if(data.ListUnlockedFighter.begin(), data.ListUnlockedFighter.end(),
                           [&](const FighterData& fighter) { return fighter.FighterName == fighterName; });
    return it == data.ListUnlockedFighter.end() ? nullptr : &*it;
}

}  // namespace

PlayerData PlayerDataHandler::Read() {
    std::string text = engine::PlayerPrefs::GetString(PLAYER_DATA);
    if (IsBlank(text)) return PlayerData{};
    PlayerData::ParseResult result = PlayerData::FromJson(text);
    if (result.status != PlayerData::ParseResult::Status::Read) ReportDamage(text, result);
    return std::move(result.data);
}

bool PlayerDataHandler::HasData() {
    return engine::PlayerPrefs::HasKey(PLAYER_DATA) && !IsBlank(engine::PlayerPrefs::GetString(PLAYER_DATA));
}

void PlayerDataHandler::SaveData(const PlayerData& playerData) {
    engine::PlayerPrefs::SetString(PLAYER_DATA, playerData.ToJson());
    CurrentTotalCoin = playerData.TotalCoins;
    CurrentRewardIndex = playerData.CurrentRewardIndex;
}

bool PlayerDataHandler::GetIsNoAD() {
    return Read().IsNoAD;
}

void PlayerDataHandler::SetNoAD() {
    PlayerData data = Read();
    data.IsNoAD = true;
    SaveData(data);
}

std::int32_t PlayerDataHandler::GetCurrentLevel() {
    return Read().CurrentLevel;
}

void PlayerDataHandler::UpdateCurrentLevel(std::int32_t newLevel) {
    PlayerData data = Read();
    data.CurrentLevel = newLevel;
    SaveData(data);
}

std::string PlayerDataHandler::GetUserName() {
    return Read().UserName;
}

void PlayerDataHandler::UpdateUserName(const std::string& userName) {
    PlayerData data = Read();
    data.UserName = userName;
    SaveData(data);
}

std::int32_t PlayerDataHandler::GetCurrentADs() {
    std::int32_t tickets = Read().CurrentADs;
    engine::Debug::Log("GetCurrentADs: " + std::to_string(tickets));
    return tickets;
}

void PlayerDataHandler::UpdateCurrentAD(std::int32_t newAD) {
    PlayerData data = Read();
    data.CurrentADs = newAD;
    engine::Debug::Log("UpdateCurrentAD: " + std::to_string(newAD));
    SaveData(data);
}

std::int32_t PlayerDataHandler::GetTotalCoin() {
    if (CurrentTotalCoin < 0) CurrentTotalCoin = Read().TotalCoins;
    return CurrentTotalCoin;
}

void PlayerDataHandler::UpdateTotalCoin(std::int32_t newCoin) {
    PlayerData data = Read();
    data.TotalCoins = newCoin;
    SaveData(data);
}

bool PlayerDataHandler::IsSoundOff() {
    return Read().SoundState == 0;
}

void PlayerDataHandler::UpdateSoundState(bool muted) {
    PlayerData data = Read();
    data.SoundState = muted ? 0 : 1;
    SaveData(data);
}

bool PlayerDataHandler::IsMusicOff() {
    return Read().MusicState == 0;
}

void PlayerDataHandler::UpdateMusicState(bool muted) {
    PlayerData data = Read();
    data.MusicState = muted ? 0 : 1;
    SaveData(data);
}

std::int32_t PlayerDataHandler::GetCurrentRewardIndex() {
    if (CurrentRewardIndex < 0) CurrentRewardIndex = Read().CurrentRewardIndex;
    return CurrentRewardIndex;
}

void PlayerDataHandler::UpdateCurrentRewardIndex(std::int32_t newIndex) {
    PlayerData data = Read();
    data.CurrentRewardIndex = newIndex;
    CurrentRewardIndex = newIndex;
    SaveData(data);
}

std::string PlayerDataHandler::GetTimeOfLastReward() {
    if (!HasData()) return "";
    return Read().TimeOfLastReward;
}

void PlayerDataHandler::UpdateTimeOfLastReward(const std::string& timeOfLastReward) {
    PlayerData data = Read();
    data.TimeOfLastReward = timeOfLastReward;
    SaveData(data);
}

bool PlayerDataHandler::IsWatchedTutorial() {
    return Read().WatchedTutorial == 1;
}

void PlayerDataHandler::UpdateWatchedTutorial() {
    PlayerData data = Read();
    data.WatchedTutorial = 1;
    SaveData(data);
}

bool PlayerDataHandler::IsUnlockedFighter(const std::string& fighterName) {
    return FindFighter(Read(), fighterName) != nullptr;
}

std::int32_t PlayerDataHandler::GetFighterLevel(const std::string& fighterName) {
    PlayerData data = Read();
    const FighterData* fighter = FindFighter(data, fighterName);
    return fighter ? fighter->Level : 1;
}

void PlayerDataHandler::UpdateUnlockedFighter(const std::string& fighterName, FighterID fighterID,
                                              std::int32_t level) {
    PlayerData data = Read();
    auto it = std::find_if(data.ListUnlockedFighter.begin(), data.ListUnlockedFighter.end(),
                           [&](const FighterData& fighter) { return fighter.FighterName == fighterName; });
    if (it != data.ListUnlockedFighter.end())
        it->Level = level;
    else
        data.ListUnlockedFighter.emplace_back(fighterName, fighterID, level);
    SaveData(data);
}

std::vector<FighterData> PlayerDataHandler::GetUnlockedFighters() {
    return Read().ListUnlockedFighter;
}

void PlayerDataHandler::ResetForTests() {
    CurrentTotalCoin = -1;
    CurrentRewardIndex = -1;
    LastReportedDamage().clear();
}

}  // namespace Varnholt
