#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/PlayerData.h"

namespace Varnholt {

// The only code that touches the saved record. Each getter reads and parses the whole stored
// text; each updater reads it, changes one field and writes the whole record back. Values are
// stored as passed: callers that add to a counter use Utilities::SaturatingAdd.
//
// A missing key or an empty text reads as the default record without writing anything. A text
// that is not a record (or whose members had to be replaced) is copied once to BACKUP_KEY and
// logged, then read as defaults (or with the mended members); it stays under PLAYER_DATA until
// the player next changes something, so nothing saved is lost to a bad read.
class PlayerDataHandler {
public:
    static constexpr const char* PLAYER_DATA = "TAVRO_GAME_DEV_PLAYER_DATA";
    static constexpr const char* BACKUP_KEY = "TAVRO_GAME_DEV_PLAYER_DATA_BACKUP";

    // True when the store holds a non-empty record text (readable or not); reads no record.
    static bool HasData();
    // Writes the whole record and refreshes both caches from it.
    static void SaveData(const PlayerData& playerData);

    static bool GetIsNoAD();
    static void SetNoAD();
    static std::int32_t GetCurrentLevel();
    static void UpdateCurrentLevel(std::int32_t newLevel);
    static std::string GetUserName();
    static void UpdateUserName(const std::string& userName);
    static std::int32_t GetCurrentADs();
    static void UpdateCurrentAD(std::int32_t newAD);
    // Cached after the first read while the saved total is not negative.
    static std::int32_t GetTotalCoin();
    static void UpdateTotalCoin(std::int32_t newCoin);
    static bool IsSoundOff();
    static void UpdateSoundState(bool muted);
    static bool IsMusicOff();
    static void UpdateMusicState(bool muted);
    // Cached after the first read while the saved index is not negative.
    static std::int32_t GetCurrentRewardIndex();
    static void UpdateCurrentRewardIndex(std::int32_t newIndex);
    // Empty without reading when there is no record.
    static std::string GetTimeOfLastReward();
    static void UpdateTimeOfLastReward(const std::string& timeOfLastReward);
    static bool IsWatchedTutorial();
    static void UpdateWatchedTutorial();
    // Names compare exactly (ordinal, case-sensitive, whole string); the first entry of a name wins.
    static bool IsUnlockedFighter(const std::string& fighterName);
    // 1 for a fighter that is not unlocked.
    static std::int32_t GetFighterLevel(const std::string& fighterName);
    // Sets the level of the first entry of that name (its FighterID stays), or appends a new entry.
    static void UpdateUnlockedFighter(const std::string& fighterName, FighterID fighterID,
                                      std::int32_t level);
    // A copy in stored order; changing it changes nothing stored.
    static std::vector<FighterData> GetUnlockedFighters();

    // Forgets both caches and the damage already reported, as a restarted program would.
    static void ResetForTests();

private:
    static PlayerData Read();
    static inline std::int32_t CurrentTotalCoin = -1;    // negative: not loaded
    static inline std::int32_t CurrentRewardIndex = -1;  // negative: not loaded
};

}  // namespace Varnholt
