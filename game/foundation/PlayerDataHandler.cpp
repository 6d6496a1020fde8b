/*
 * Keeps the player record in the preference store and stands between it and the rest of the game.
 * Reads go through Read, which serves an unsaved record first, then the last parsed text if it is
 * unchanged, and only then parses, mends and reports. Updaters take a copy from Read, change it
 * and pass it to SaveData, which refreshes the coin and reward caches and writes the text. The
 * session object carries what the store cannot: the last read, a record that failed to save, and
 * damaged texts without a backup yet. Those backups must reach the store before the record is
 * overwritten.
 */
#include "foundation/PlayerDataHandler.h"

#include <algorithm>
#include <optional>
#include <set>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "foundation/CoinManager.h"
#include "foundation/FighterKinds.h"
#include "foundation/ServicesManager.h"
#include "foundation/Utilities.h"
#include "foundation/configs/FighterConfigs.h"

namespace Varnholt {
namespace {

using engine::PlayerPrefs;

// Stored text quoted in a log line is cut to this many bytes (a fighter name may be huge).
constexpr std::size_t QuotedTextLimit = 64;

// What this session knows beyond the store.
struct Session {
    // The last text read and what it read as, so a damaged record is mended, logged and backed up
    // once rather than at every read (some getters run every frame).
    std::string lastText;
    // The record after mending, so a repeated read of the same text returns the mended values
    // without checking the fighters again.
    PlayerData lastRead;
    // Tells "nothing read yet" apart from a remembered text.
    bool lastReadValid = false;
    // A record the store did not take; it is the record until a save gets through.
    std::optional<PlayerData> unsaved;
    // Damaged texts still waiting for a backup slot: the record is not written over them before.
    std::vector<std::string> pendingBackups;
    // Set when the notice has been given and cleared once saving works again, so that a later
    // failure can be announced too.
    bool cannotSaveNoticeTaken = false;
};

Session& TheSession() {
    static Session session;
    return session;
}

// Kept outside Session on purpose of lifetime: ResetForTests replaces the session, while these
// names stay accepted.
std::set<std::string>& FightersAcceptedForTests() {
    static std::set<std::string> names;
    return names;
}

std::string Quoted(const std::string& text) {
    // A char, not "'": GCC 12 at -O3 warns falsely (-Wrestrict) on a one-letter literal.
    if (text.size() <= QuotedTextLimit) return '\'' + text + '\'';
    // A 70-byte text is logged as its first 64 bytes followed by "...' (70 bytes)".
    return '\'' + text.substr(0, QuotedTextLimit) + "...' (" + std::to_string(text.size()) + " bytes)";
}

std::int32_t InitialCoins() {
    if (ServicesManager* services = ServicesManager::Instance())
        if (CoinManager* coins = services->CoinManager()) return coins->InitialCoins();
    // Without the service (a scene built by hand, a record mended before start-up) the designers'
    // value still holds.
    auto settings = engine::Resources::Load<CoinSettings>(CoinSettings::AssetName);
    // Missing settings do not stop a first-run record from being made; it just starts with no
    // coins.
    if (!settings) engine::Debug::LogWarning("First-run record: no coin settings; starting with 0 coins");
    return settings ? settings->initialCoins : 0;
}

// Puts a damaged text in a backup slot of its own; the slot's key, or empty when the store did not
// take it.
std::string StoreBackup(const std::string& text) {
    // 0 means no free slot has been seen, as slots count from 1. The scan goes on after finding a
    // free one, because a later slot may already hold this very text.
    int freeSlot = 0;
    for (int slot = 1; slot <= PlayerDataHandler::BackupSlots; slot++) {
        std::string key = PlayerDataHandler::BackupKey(slot);
        if (!PlayerPrefs::HasKey(key)) {
            if (freeSlot == 0) freeSlot = slot;
            continue;
        }
        // The same damaged text can be met again after a restart, since it stays in the store
        // until the next save. Reusing its slot keeps it from pushing out other backups.
        if (PlayerPrefs::GetString(key) == text) return key;
    }
    if (freeSlot != 0) {
        std::string key = PlayerDataHandler::BackupKey(freeSlot);
        return PlayerPrefs::SetString(key, text) ? key : "";
    }
    // With 8 slots all taken, slot 3 is copied to 2, 4 to 3 and so on up to 8 to 7, and the new
    // text goes into 8. The old content of slot 2 is given up. Copying upwards from 2 matters: the
    // other direction would spread one text over all of them.
    for (int slot = 2; slot < PlayerDataHandler::BackupSlots; slot++)
        if (!PlayerPrefs::SetString(PlayerDataHandler::BackupKey(slot),
                                    PlayerPrefs::GetString(PlayerDataHandler::BackupKey(slot + 1))))
            return "";
    std::string key = PlayerDataHandler::BackupKey(PlayerDataHandler::BackupSlots);
    return PlayerPrefs::SetString(key, text) ? key : "";
}

// Writes the damaged texts that are still waiting; false while any is left.
bool StorePendingBackups() {
    auto& pending = TheSession().pendingBackups;
    while (!pending.empty()) {
        // A text leaves the queue only after the store has taken it, so a failure keeps it and
        // those behind it for the next save.
        if (StoreBackup(pending.front()).empty()) return false;
        pending.erase(pending.begin());
    }
    return true;
}

enum class Damage { Unreadable, Mended };

// Tries the backup at once, during the read, and queues the text if the store refuses it. SaveData
// then holds back the record until the queue is empty. An unreadable text is logged as an error
// because the whole record is replaced; a mended one is a warning.
void ReportDamage(const std::string& text, Damage damage, const std::vector<std::string>& problems) {
    std::string list;
    for (const std::string& problem : problems) list += (list.empty() ? "" : "; ") + problem;
    std::string kept = StoreBackup(text);
    if (kept.empty()) TheSession().pendingBackups.push_back(text);
    std::string where = kept.empty() ? "The text is kept in memory until the store takes its backup"
                                     : "The text is kept in " + kept;
    if (damage == Damage::Unreadable)
        engine::Debug::LogError("The saved player record cannot be read (" + list +
                                "); playing with the first-run record. " + where);
    else
        engine::Debug::LogWarning("The saved player record had members that could not be used (" + list +
                                  "); playing with them mended. " + where);
}

// Entries whose fighter this game does not have (a renamed or removed asset) cannot be deployed:
// they are left out, to be found in the backup. True when any was.
bool LeaveOutUnknownFighters(PlayerData& data, std::vector<std::string>& problems) {
    std::vector<FighterData> known;
    std::vector<std::string> leftOut;
    for (FighterData& fighter : data.ListUnlockedFighter) {
        std::string_view folder = FighterConfigs::Folder(fighter.FighterID);
        // The folder comes from the entry's stored kind, so a name has to be listed under that
        // kind to count as known.
        std::vector<std::string> names = engine::Resources::NamesUnder(
            std::string(folder), FighterConfigs::PlayerClassName(fighter.FighterID));
        // Listed names include the folder, hence the prefix before comparing. A name containing a
        // slash is refused even if folder plus name would spell a listed asset, and names accepted
        // for tests skip these checks.
        bool isKnown =
            FightersAcceptedForTests().count(fighter.FighterName) != 0 ||
            (!folder.empty() && fighter.FighterName.find('/') == std::string::npos &&
             std::find(names.begin(), names.end(), std::string(folder) + fighter.FighterName) != names.end());
        if (isKnown)
            known.push_back(std::move(fighter));
        else
            leftOut.push_back(Quoted(fighter.FighterName));
    }
    data.ListUnlockedFighter = std::move(known);
    if (leftOut.empty()) return false;
    std::string list;
    for (const std::string& name : leftOut) list += (list.empty() ? "" : ", ") + name;
    problems.push_back("fighters this game does not have were left out: " + list);
    return true;
}

// The pointer leads into the given record, so it is valid only while that record lives and its
// list is unchanged.
const FighterData* FindFighter(const PlayerData& data, const std::string& fighterName) {
    auto it = std::find_if(data.ListUnlockedFighter.begin(), data.ListUnlockedFighter.end(),
                           [&](const FighterData& fighter) { return fighter.FighterName == fighterName; });
    return it == data.ListUnlockedFighter.end() ? nullptr : &*it;
}

// Every fighter free to unlock plus the first tank, at level 1, in the first-run kind order; a
// fighter whose asset does not load is not among them.
std::vector<FighterData> StartingFighters() {
    std::vector<FighterData> fighters;
    for (FighterID kind : FirstRunOrder)
        for (const PlayerFighterAsset& asset : FighterConfigs::LoadAllPlayers(kind)) {
            bool firstTank =
                kind == FighterID::Tank_Vehicle && asset.fighterName == PlayerDataHandler::FirstTankName;
            // The first tank is included by name, so its unlock price does not matter here; other
            // fighters need a price of exactly 0.
            if (asset.config->CashAmountToUnlock() == 0 || firstTank)
                fighters.emplace_back(asset.fighterName, kind, 1);
        }
    return fighters;
}

}  // namespace

// Slot 1 has the bare key and slot 3 ends in "_3". Values below 1 also give the first key.
std::string PlayerDataHandler::BackupKey(int slot) {
    return slot <= 1 ? std::string(BACKUP_KEY) : std::string(BACKUP_KEY) + "_" + std::to_string(slot);
}

// Builds the record without saving it. The coins replace the 500 that a default PlayerData holds,
// so this differs from what Read returns for a blank store.
PlayerData PlayerDataHandler::FirstRunRecord() {
    PlayerData data;
    data.SoundState = 1;
    data.MusicState = 1;
    data.CurrentLevel = 1;
    data.TotalCoins = InitialCoins();
    data.CurrentADs = 0;
    data.UserName.clear();
    data.TimeOfLastReward.clear();
    data.CurrentRewardIndex = 0;
    data.WatchedTutorial = 0;
    data.IsNoAD = false;
    data.ListUnlockedFighter = StartingFighters();
    return data;
}

bool PlayerDataHandler::GrantMissingStartingFighters() {
    // Without a record there is nothing to complete, and saving here would create one from plain
    // defaults.
    if (!HasData()) return false;
    PlayerData data = Read();
    std::string granted;
    for (FighterData& fighter : StartingFighters()) {
        if (FindFighter(data, fighter.FighterName)) continue;
        // The name is added to the log text before the entry is moved into the record, which would
        // leave it unspecified.
        granted += (granted.empty() ? "" : ", ") + Quoted(fighter.FighterName);
        data.ListUnlockedFighter.push_back(std::move(fighter));
    }
    // Returning here avoids a write when the record already has every starting fighter.
    if (granted.empty()) return false;
    engine::Debug::Log("The saved player record lacked starting fighters; given at level 1: " + granted);
    SaveData(data);
    return true;
}

PlayerData PlayerDataHandler::Read() {
    Session& session = TheSession();
    // This must come before the store is read: after a failed save the store still holds the older
    // text, and reading it would undo the session's progress.
    if (session.unsaved) return *session.unsaved;
    std::string text = PlayerPrefs::GetString(PLAYER_DATA);
    // A blank store gives plain defaults, with 500 coins and no fighters; FirstRunRecord is not
    // used here.
    if (Utilities::IsBlank(text)) return PlayerData{};
    // Comparing the text itself means a save, or any other change to the key, causes a fresh parse
    // with no flag to reset.
    if (session.lastReadValid && session.lastText == text) return session.lastRead;

    PlayerData::ParseResult result = PlayerData::FromJson(text);
    std::vector<std::string> problems = std::move(result.problems);
    PlayerData data;
    Damage damage = Damage::Mended;
    if (result.status == PlayerData::ParseResult::Status::Unreadable) {
        damage = Damage::Unreadable;
        data = FirstRunRecord();
    } else {
        data = std::move(result.data);
        bool leftOut = LeaveOutUnknownFighters(data, problems);
        // An empty list the game wrote stays empty; one that damage emptied gets the starting fighters.
        if (data.ListUnlockedFighter.empty() && (leftOut || !result.fightersAsStored)) {
            std::vector<FighterData> starting = FirstRunRecord().ListUnlockedFighter;
            // If no starting asset loads either, the list stays empty and no line claims that
            // fighters were added.
            if (!starting.empty()) {
                problems.push_back("no fighter to play with was left; the starting fighters were added");
                data.ListUnlockedFighter = std::move(starting);
            }
        }
    }
    // The report needs the text, so it runs before the text is moved into the session. Remembering
    // the text afterwards is what keeps the next read from reporting it again.
    if (!problems.empty()) ReportDamage(text, damage, problems);
    session.lastText = std::move(text);
    session.lastRead = data;
    session.lastReadValid = true;
    return data;
}

bool PlayerDataHandler::HasData() {
    if (TheSession().unsaved) return true;
    return PlayerPrefs::HasKey(PLAYER_DATA) && !Utilities::IsBlank(PlayerPrefs::GetString(PLAYER_DATA));
}

void PlayerDataHandler::SaveData(const PlayerData& playerData) {
    Session& session = TheSession();
    // Both caches are set before the write is tried, because the new values hold even if it fails:
    // the record is then served from memory.
    CurrentTotalCoin = playerData.TotalCoins;
    CurrentRewardIndex = playerData.CurrentRewardIndex;
    // A damaged text is written over only once its backup is in the store.
    if (StorePendingBackups() && PlayerPrefs::SetString(PLAYER_DATA, playerData.ToJson())) {
        if (session.unsaved) engine::Debug::Log("The player record is saved again");
        session.unsaved.reset();
        return;
    }
    // Only the first failure in a row is logged, so this check has to come before unsaved is set
    // below.
    if (!session.unsaved)
        engine::Debug::LogError(
            "The player record cannot be saved; this session's progress is kept in memory and saved once the "
            "store takes writes again");
    session.unsaved = playerData;
}

bool PlayerDataHandler::SaveUnsaved() {
    Session& session = TheSession();
    // Passes a copy, because SaveData resets or assigns the very optional that its argument would
    // otherwise refer to.
    if (session.unsaved) SaveData(PlayerData(*session.unsaved));
    return !session.unsaved;
}

bool PlayerDataHandler::TakeCannotSaveNotice() {
    Session& session = TheSession();
    // A store that is not writable counts at once, even if no save has failed yet.
    bool cannotSave = session.unsaved || PlayerPrefs::CurrentMode() != PlayerPrefs::Mode::Writable;
    if (!cannotSave) {
        session.cannotSaveNoticeTaken = false;
        return false;
    }
    if (session.cannotSaveNoticeTaken) return false;
    session.cannotSaveNoticeTaken = true;
    return true;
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
    // A negative cache means not loaded, so the first call goes through Read. Later saves refresh
    // it in SaveData, and UpdateTotalCoin therefore does not set it itself.
    if (CurrentTotalCoin < 0) CurrentTotalCoin = Read().TotalCoins;
    return CurrentTotalCoin;
}

void PlayerDataHandler::UpdateTotalCoin(std::int32_t newCoin) {
    PlayerData data = Read();
    data.TotalCoins = newCoin;
    SaveData(data);
}

bool PlayerDataHandler::IsSoundOff() {
    // Only 0 means off; any other stored number counts as on.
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
    // Only exactly 1 counts as watched, which is the value UpdateWatchedTutorial writes.
    return Read().WatchedTutorial == 1;
}

void PlayerDataHandler::UpdateWatchedTutorial() {
    PlayerData data = Read();
    data.WatchedTutorial = 1;
    SaveData(data);
}

bool PlayerDataHandler::IsUnlockedFighter(const std::string& fighterName) {
    // The temporary record lives until the end of this expression, long enough to test the pointer
    // for null.
    return FindFighter(Read(), fighterName) != nullptr;
}

std::int32_t PlayerDataHandler::GetFighterLevel(const std::string& fighterName) {
    // The record needs a name here, because the pointer found in it is used in the next
    // statements.
    PlayerData data = Read();
    const FighterData* fighter = FindFighter(data, fighterName);
    return fighter ? fighter->Level : 1;
}

void PlayerDataHandler::UpdateUnlockedFighter(const std::string& fighterName, FighterID fighterID,
                                              std::int32_t level) {
    PlayerData data = Read();
    // Searches by itself instead of through FindFighter, which returns a pointer to const and so
    // could not change the level.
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
    // -1 marks both caches as not loaded. The store itself is not touched, so the next read starts
    // from whatever text is there.
    CurrentTotalCoin = -1;
    CurrentRewardIndex = -1;
    TheSession() = Session{};
}

void PlayerDataHandler::AcceptFighterForTests(const std::string& fighterName) {
    FightersAcceptedForTests().insert(fighterName);
}

}  // namespace Varnholt
