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
// that is not a record reads as the first-run record; one whose members had to be mended (wrong
// types, values below what play reaches, fighters this game does not have) reads with them
// mended, and with the starting fighters when no fighter to play with is left. Either way the
// text is copied to a backup slot of its own and logged once; it stays under PLAYER_DATA until the
// player next changes something, so nothing saved is lost to a bad read.
//
// A record that cannot be written is kept in memory and served from there for the rest of the
// session, and written by the next save that gets through.
class PlayerDataHandler {
public:
    static constexpr const char* PLAYER_DATA = "TAVRO_GAME_DEV_PLAYER_DATA";
    // The first backup slot; the others add "_2" up to "_<BackupSlots>".
    static constexpr const char* BACKUP_KEY = "TAVRO_GAME_DEV_PLAYER_DATA_BACKUP";
    // When every slot is taken, the first (the record as the first damage found it) stays and the
    // others move down one place to make room for the newest.
    static constexpr int BackupSlots = 8;
    // The tank every new player owns, whatever its unlock price.
    static constexpr const char* FirstTankName = "Player_Tank_Vehicle_0";

    // The store key of backup slot 1 .. BackupSlots.
    static std::string BackupKey(int slot);

    // The record of a player who has none yet: the defaults, the coin service's initial coins, and
    // every fighter free to unlock plus the first tank, all at level 1.
    static PlayerData FirstRunRecord();
    // Gives the saved record, at level 1, every starting fighter of FirstRunRecord that it lacks: a
    // record made while a starting fighter's asset was broken gets that fighter once the asset is
    // mended. Nothing the record holds is removed or changed; a fighter whose asset still does not
    // load is not given. Saves and logs one line when anything was given; true then.
    static bool GrantMissingStartingFighters();

    // True when the store holds a non-empty record text (readable or not), or this session holds
    // a record it could not write; reads no record.
    static bool HasData();
    // Writes the whole record and refreshes both caches from it. When the store does not take the
    // write, the record is kept in memory and served from there.
    static void SaveData(const PlayerData& playerData);
    // Writes a record kept in memory, if any; true when nothing is left unsaved.
    static bool SaveUnsaved();
    // True once each time progress stops being saved (the store is read-only or writes fail),
    // for the one notice the player gets.
    static bool TakeCannotSaveNotice();

    static bool GetIsNoAD();
    static void SetNoAD();
    static std::int32_t GetCurrentLevel();
    static void UpdateCurrentLevel(std::int32_t newLevel);
    static std::string GetUserName();
    static void UpdateUserName(const std::string& userName);
    static std::int32_t GetCurrentADs();
    static void UpdateCurrentAD(std::int32_t newAD);
    // Cached after the first read.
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

    // Forgets both caches, the damage already reported and anything kept in memory, as a
    // restarted program would.
    static void ResetForTests();
    // Test battles build fighters from templates of their own rather than from configuration
    // assets: a name accepted here counts as a fighter of this game (for the rest of the process).
    static void AcceptFighterForTests(const std::string& fighterName);

private:
    static PlayerData Read();
    static inline std::int32_t CurrentTotalCoin = -1;    // negative: not loaded
    static inline std::int32_t CurrentRewardIndex = -1;  // negative: not loaded
};

}  // namespace Varnholt
