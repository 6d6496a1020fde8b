/*
 * Drives the static player-data handler through saves, restarts and damage, and checks what the
 * player gets back, what is logged and which texts end up in the backup slots. The handler keeps
 * caches over a key-value store and both outlive a test, so the fixture resets them around each
 * one. Many checks read the store's text directly, past those caches. Two table-driven suites
 * build on the same fixture: one plants a damaged record text, the other harms the database file
 * or makes the store fail, and both then play on, save and start again.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/Debug.h"
#include "engine/Loop.h"
#include "engine/PlayerPrefs.h"
#include "foundation/PlayerDataHandler.h"

using namespace Varnholt;
using engine::PlayerPrefs;

namespace {

class PlayerDataHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        PlayerPrefs::ResetForTests();
        PlayerDataHandler::ResetForTests();
    }
    void TearDown() override {
        PlayerDataHandler::ResetForTests();
        engine::Runtime::Reset();
    }

    // What a restarted game sees: the store's file opened again and no caches.
    static void Restart() {
        // The store is closed rather than reset, because a reset would also lose the record that
        // has to survive. Dropping the handler's caches forces the next getter to parse the stored
        // text again.
        PlayerPrefs::Close();
        PlayerDataHandler::ResetForTests();
    }

    static std::string Stored() { return PlayerPrefs::GetString(PlayerDataHandler::PLAYER_DATA); }
    static std::string Backup() { return PlayerPrefs::GetString(PlayerDataHandler::BACKUP_KEY); }

    // Every field except MusicState differs from its default, so a member lost on the way to the
    // store and back shows up as a mismatch. MusicState stays at 1, which lets a test tell the two
    // sound switches apart.
    static PlayerData Sample() {
        PlayerData data;
        data.SoundState = 0;
        data.CurrentLevel = 23;
        data.TotalCoins = 1234;
        data.CurrentADs = 3;
        data.UserName = "Ana";
        data.TimeOfLastReward = "1714552200";
        data.CurrentRewardIndex = 5;
        data.WatchedTutorial = 1;
        data.IsNoAD = true;
        data.ListUnlockedFighter = {{"Player_Handgun_Soldier_0", FighterID::Hangun_Soldier, 4},
                                    {"Player_Tank_Vehicle_0", FighterID::Tank_Vehicle, 1}};
        return data;
    }
};

TEST_F(PlayerDataHandlerTest, RecordSurvivesARestart) {
    PlayerData saved = Sample();
    PlayerDataHandler::SaveData(saved);
    Restart();

    ASSERT_TRUE(PlayerDataHandler::HasData());
    // Compares the whole record as parsed from the raw text, so a wrong getter below cannot be
    // mistaken for a wrong save.
    EXPECT_EQ(PlayerData::FromJson(Stored()).data, saved);
    // A stored state of 0 means off: SoundState is 0 in the sample, MusicState still 1.
    EXPECT_TRUE(PlayerDataHandler::IsSoundOff());
    EXPECT_FALSE(PlayerDataHandler::IsMusicOff());
    EXPECT_EQ(PlayerDataHandler::GetCurrentLevel(), 23);
    EXPECT_EQ(PlayerDataHandler::GetTotalCoin(), 1234);
    EXPECT_EQ(PlayerDataHandler::GetCurrentADs(), 3);
    EXPECT_EQ(PlayerDataHandler::GetUserName(), "Ana");
    EXPECT_EQ(PlayerDataHandler::GetTimeOfLastReward(), "1714552200");
    EXPECT_EQ(PlayerDataHandler::GetCurrentRewardIndex(), 5);
    EXPECT_TRUE(PlayerDataHandler::IsWatchedTutorial());
    EXPECT_TRUE(PlayerDataHandler::GetIsNoAD());
    EXPECT_EQ(PlayerDataHandler::GetUnlockedFighters(), saved.ListUnlockedFighter);
}

TEST_F(PlayerDataHandlerTest, EachUpdaterChangesOneFieldAndKeepsTheRest) {
    PlayerDataHandler::SaveData(Sample());
    PlayerDataHandler::UpdateCurrentLevel(24);
    PlayerDataHandler::UpdateUserName("Bo");
    PlayerDataHandler::UpdateCurrentAD(0);
    PlayerDataHandler::UpdateTotalCoin(99);
    // The argument means "off", the reverse of the stored number: false is stored as SoundState 1,
    // and true on the next line as MusicState 0.
    PlayerDataHandler::UpdateSoundState(false);
    PlayerDataHandler::UpdateMusicState(true);
    PlayerDataHandler::UpdateCurrentRewardIndex(6);
    PlayerDataHandler::UpdateTimeOfLastReward("1714638600");
    Restart();

    PlayerData expected = Sample();
    expected.CurrentLevel = 24;
    expected.UserName = "Bo";
    expected.CurrentADs = 0;
    expected.TotalCoins = 99;
    expected.SoundState = 1;
    expected.MusicState = 0;
    expected.CurrentRewardIndex = 6;
    expected.TimeOfLastReward = "1714638600";
    EXPECT_EQ(PlayerData::FromJson(Stored()).data, expected);
}

TEST_F(PlayerDataHandlerTest, FighterListMatchesNamesExactlyAndKeepsUnlockOrder) {
    PlayerData data;
    data.ListUnlockedFighter = {{"Player_Rifle_Soldier_0", FighterID::Rifle_Soldier, 2},
                                {"Player_Rifle_Soldier_0", FighterID::Rifle_Soldier, 7}};
    PlayerDataHandler::SaveData(data);

    EXPECT_EQ(PlayerDataHandler::GetFighterLevel("Player_Rifle_Soldier_0"), 2);  // the first entry
    // A name that is not in the list has level 1, the same as a fighter just unlocked, so only
    // IsUnlockedFighter can tell the two apart.
    EXPECT_EQ(PlayerDataHandler::GetFighterLevel("Player_Shotgun_Soldier_0"), 1);
    // Neither letter case nor a trailing space is forgiven.
    EXPECT_FALSE(PlayerDataHandler::IsUnlockedFighter("player_rifle_soldier_0"));
    EXPECT_FALSE(PlayerDataHandler::IsUnlockedFighter("Player_Rifle_Soldier_0 "));

    // Another FighterID for a known name changes only the first entry's level.
    PlayerDataHandler::UpdateUnlockedFighter("Player_Rifle_Soldier_0", FighterID::Tank_Vehicle, 3);
    // A name not yet in the list is appended at the end, which keeps the unlock order.
    PlayerDataHandler::UpdateUnlockedFighter("Player_Drone_Vehicle_0", FighterID::Drone_Vehicle, 1);

    std::vector<FighterData> fighters = PlayerDataHandler::GetUnlockedFighters();
    EXPECT_EQ(fighters, (std::vector<FighterData>{{"Player_Rifle_Soldier_0", FighterID::Rifle_Soldier, 3},
                                                  {"Player_Rifle_Soldier_0", FighterID::Rifle_Soldier, 7},
                                                  {"Player_Drone_Vehicle_0", FighterID::Drone_Vehicle, 1}}));
    fighters.clear();  // the caller's copy
    EXPECT_EQ(PlayerDataHandler::GetUnlockedFighters().size(), 3u);
}

TEST_F(PlayerDataHandlerTest, CachesFollowSavesAndNegativeTotalsReadAsZero) {
    PlayerDataHandler::SaveData(Sample());
    // These two updates leave 700 and 2 in the caches, so the getters below have something to
    // answer with once the stored text differs.
    PlayerDataHandler::UpdateTotalCoin(700);
    PlayerDataHandler::UpdateCurrentRewardIndex(2);
    // Changed behind the handler's back: the loaded caches do not read the store again.
    PlayerData other = Sample();
    other.TotalCoins = 1;
    other.CurrentRewardIndex = 8;
    PlayerPrefs::SetString(PlayerDataHandler::PLAYER_DATA, other.ToJson());
    EXPECT_EQ(PlayerDataHandler::GetTotalCoin(), 700);
    EXPECT_EQ(PlayerDataHandler::GetCurrentRewardIndex(), 2);

    // A negative total is no total play can reach: it reads as 0, once reported, and loads the cache.
    other.TotalCoins = -5;
    // Without dropping the caches GetTotalCoin would go on answering 700 and the negative total
    // would not be read at all.
    PlayerDataHandler::ResetForTests();
    PlayerPrefs::SetString(PlayerDataHandler::PLAYER_DATA, other.ToJson());
    engine::LogCapture log;
    EXPECT_EQ(PlayerDataHandler::GetTotalCoin(), 0);
    EXPECT_EQ(PlayerDataHandler::GetCurrentLevel(), other.CurrentLevel);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(Backup(), other.ToJson());
    other.TotalCoins = -6;
    PlayerPrefs::SetString(PlayerDataHandler::PLAYER_DATA, other.ToJson());
    EXPECT_EQ(PlayerDataHandler::GetTotalCoin(), 0);
}

TEST_F(PlayerDataHandlerTest, TicketReadsAndWritesAreLogged) {
    PlayerDataHandler::SaveData(Sample());
    // The capture holds only lines logged after it is created, so the save above cannot satisfy
    // the checks.
    engine::LogCapture log;
    PlayerDataHandler::UpdateCurrentAD(4);
    EXPECT_EQ(PlayerDataHandler::GetCurrentADs(), 4);
    EXPECT_TRUE(log.Contains("UpdateCurrentAD: 4", engine::LogLevel::Info));
    EXPECT_TRUE(log.Contains("GetCurrentADs: 4", engine::LogLevel::Info));
}

// No record, or an empty text: defaults, and nothing is written (the first start creates it).
TEST_F(PlayerDataHandlerTest, MissingOrEmptyRecordReadsAsDefaultsWithoutAWrite) {
    // The first pass has no key at all, the second has the key with an empty text. Both must count
    // as no data.
    for (bool emptyText : {false, true}) {
        if (emptyText) PlayerPrefs::SetString(PlayerDataHandler::PLAYER_DATA, "");
        engine::LogCapture log;
        EXPECT_FALSE(PlayerDataHandler::HasData());
        EXPECT_EQ(PlayerDataHandler::GetTimeOfLastReward(), "");
        EXPECT_EQ(PlayerDataHandler::GetCurrentLevel(), 1);
        EXPECT_EQ(PlayerDataHandler::GetTotalCoin(), 500);
        EXPECT_FALSE(PlayerDataHandler::IsUnlockedFighter("Player_Tank_Vehicle_0"));
        // The key exists only where this test created it, which shows that no getter wrote a
        // record of defaults.
        EXPECT_EQ(PlayerPrefs::HasKey(PlayerDataHandler::PLAYER_DATA), emptyText);
        EXPECT_EQ(Stored(), "");
        EXPECT_FALSE(PlayerPrefs::HasKey(PlayerDataHandler::BACKUP_KEY));
        EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0);
        // Drops whatever the getters cached, so the second pass really reads the empty text.
        PlayerDataHandler::ResetForTests();
    }
}

TEST_F(PlayerDataHandlerTest, DamagedRecordIsBackedUpAndReadAsDefaults) {
    // The closing brace is missing, so the text is not valid JSON. The level 40 in it is not
    // salvaged: the record as a whole is given up and the level reads as 1.
    const std::string damaged = R"({"SoundState":1,"CurrentLevel":40,"TotalCoins":98)";
    PlayerPrefs::SetString(PlayerDataHandler::PLAYER_DATA, damaged);
    engine::LogCapture log;

    EXPECT_TRUE(PlayerDataHandler::HasData());  // so the first start does not write over it
    EXPECT_EQ(PlayerDataHandler::GetCurrentLevel(), 1);
    EXPECT_FALSE(PlayerDataHandler::IsWatchedTutorial());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);  // reported once, not at every read
    EXPECT_EQ(Backup(), damaged);
    EXPECT_EQ(Stored(), damaged);  // reading never writes defaults over it

    // A restart reads it again; the backup stays as it was.
    Restart();
    EXPECT_EQ(PlayerDataHandler::GetCurrentLevel(), 1);
    EXPECT_EQ(Stored(), damaged);
    EXPECT_EQ(Backup(), damaged);

    // The player's next change writes a good record; the damaged text stays in the backup.
    PlayerDataHandler::UpdateCurrentLevel(2);
    // The update builds on the replacement values the player was given, so the new text parses
    // without any problem.
    EXPECT_EQ(PlayerData::FromJson(Stored()).status, PlayerData::ParseResult::Status::Read);
    EXPECT_EQ(PlayerDataHandler::GetCurrentLevel(), 2);
    // A second save must leave the backup alone as well.
    PlayerDataHandler::UpdateTotalCoin(10);
    Restart();
    EXPECT_EQ(PlayerDataHandler::GetTotalCoin(), 10);
    EXPECT_EQ(Backup(), damaged);
}

TEST_F(PlayerDataHandlerTest, RecordWithUnusableMembersKeepsTheRestAndIsBackedUp) {
    PlayerData data = Sample();
    std::string text = data.ToJson();
    // The 17 characters are exactly "TotalCoins":1234 with its quotes. Quoting the number gives
    // the member the wrong type while the text stays valid JSON.
    text.replace(text.find("\"TotalCoins\":1234"), 17, "\"TotalCoins\":\"1234\"");
    PlayerPrefs::SetString(PlayerDataHandler::PLAYER_DATA, text);
    engine::LogCapture log;

    // The text "1234" is not converted to a number. This member alone falls back to its default of
    // 500, and the level and fighters keep their stored values.
    EXPECT_EQ(PlayerDataHandler::GetTotalCoin(), 500);
    EXPECT_EQ(PlayerDataHandler::GetCurrentLevel(), 23);
    EXPECT_EQ(PlayerDataHandler::GetUnlockedFighters(), data.ListUnlockedFighter);
    EXPECT_TRUE(log.Contains("TotalCoins", engine::LogLevel::Warning));
    EXPECT_EQ(Backup(), text);
    EXPECT_EQ(Stored(), text);
}

TEST_F(PlayerDataHandlerTest, UnknownMembersAreNeitherReportedNorBackedUp) {
    // The list names one known fighter on purpose: a record without any usable fighter is itself
    // reported and backed up, which would hide what this test checks.
    PlayerPrefs::SetString(PlayerDataHandler::PLAYER_DATA,
                           R"({"CurrentLevel":9,"Pets":["cat"],"ListUnlockedFighter":)"
                           R"([{"FighterName":"Player_Handgun_Soldier_0","FighterID":0,"Level":1}]})");
    engine::LogCapture log;
    EXPECT_EQ(PlayerDataHandler::GetCurrentLevel(), 9);
    EXPECT_EQ(PlayerDataHandler::GetTotalCoin(), 500);
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey(PlayerDataHandler::BACKUP_KEY));
}

// ---- A record that cannot be used as it stands still gives the player something to play with.

std::vector<std::string> Names(const std::vector<FighterData>& fighters) {
    std::vector<std::string> names;
    for (const FighterData& fighter : fighters) names.push_back(fighter.FighterName);
    return names;
}

// The fighters a player is given when the record has no usable one left.
const std::vector<std::string> StartingFighters = {"Player_Handgun_Soldier_0", "Player_Tank_Vehicle_0"};
// An unreadable text is replaced by the first-run record with these 200 coins, while a readable
// object that merely lacks a usable total gets the default of 500.
constexpr std::int32_t FirstRunCoins = 200;  // Settings/CoinSettings

struct DamagedRecordCase {
    const char* name;
    std::string text;
    // What the player gets.
    std::vector<std::string> fighters;
    std::int32_t level;
    std::int32_t coins;
    std::int32_t tickets;
    // Error when the text as a whole cannot be read, Warning when only some of its members had to
    // be replaced or left out.
    engine::LogLevel reportedAs;
};

// GoogleTest finds this overload by the argument's type and prints the case name in failure
// messages instead of the object's bytes.
void PrintTo(const DamagedRecordCase& c, std::ostream* out) {
    *out << c.name;
}

// Builds one entry of the fighter list as JSON. The name is pasted in unescaped, so it must not
// contain quotes, backslashes or control characters.
std::string Fighter(const std::string& name, int id, int level = 1) {
    return R"({"FighterName":")" + name + R"(","FighterID":)" + std::to_string(id) + R"(,"Level":)" +
           std::to_string(level) + "}";
}

// The base fixture is already a ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class DamagedRecordTest : public PlayerDataHandlerTest,
                          public ::testing::WithParamInterface<DamagedRecordCase> {};

TEST_P(DamagedRecordTest, PlayerGetsAPlayableRecordAndTheTextIsBackedUp) {
    const DamagedRecordCase& c = GetParam();
    PlayerPrefs::SetString(PlayerDataHandler::PLAYER_DATA, c.text);
    engine::LogCapture log;

    EXPECT_TRUE(PlayerDataHandler::HasData());  // the first start does not write over it
    EXPECT_EQ(Names(PlayerDataHandler::GetUnlockedFighters()), c.fighters);
    EXPECT_EQ(PlayerDataHandler::GetCurrentLevel(), c.level);
    EXPECT_EQ(PlayerDataHandler::GetTotalCoin(), c.coins);
    EXPECT_EQ(PlayerDataHandler::GetCurrentADs(), c.tickets);
    for (const std::string& name : c.fighters)
        EXPECT_TRUE(PlayerDataHandler::IsUnlockedFighter(name)) << name;
    // One report, however often the record is read, and no line quotes a huge text whole.
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 1);
    // Together with the total of one above, this also shows that nothing was logged at the other
    // level.
    EXPECT_EQ(log.Count(c.reportedAs), 1);
    // One case has a fighter name of 1 << 20 characters, about a million, which would flood the
    // log if it were quoted whole.
    for (const auto& line : log.Lines()) EXPECT_LT(line.text.size(), 2000u);
    EXPECT_EQ(Backup(), c.text);
    EXPECT_EQ(Stored(), c.text);

    // The player's next change saves what they played with; the original stays in the backup.
    PlayerDataHandler::UpdateCurrentLevel(c.level + 1);
    Restart();
    engine::LogCapture afterSave;
    EXPECT_EQ(Names(PlayerDataHandler::GetUnlockedFighters()), c.fighters);
    EXPECT_EQ(PlayerDataHandler::GetCurrentLevel(), c.level + 1);
    EXPECT_EQ(afterSave.Count(engine::LogLevel::Error) + afterSave.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(Backup(), c.text);
}

const std::string Handgun = Fighter("Player_Handgun_Soldier_0", 0, 3);
const std::string Rifle = Fighter("Player_Rifle_Soldier_0", 1, 2);

// Coins tell the two kinds of damage apart. CutOffText cannot be parsed and gives level 1 with 200
// coins, although 40 and 98 stand in it; WrongTypesEverywhere parses as an object and gives level
// 1 with 500. In UnknownFighterBesideKnownOnesIsLeftOut two of the four entries remain, in their
// order, and since one usable fighter is enough the starting fighters are not added. The lambda at
// the end turns each case name into a test name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedRecordTest,
    ::testing::Values(
        DamagedRecordCase{"CutOffText", R"({"SoundState":1,"CurrentLevel":40,"TotalCoins":98)",
                          StartingFighters, 1, FirstRunCoins, 0, engine::LogLevel::Error},
        DamagedRecordCase{"JsonButNotAnObject", R"([{"CurrentLevel":40}])", StartingFighters, 1,
                          FirstRunCoins, 0, engine::LogLevel::Error},
        DamagedRecordCase{"JsonString", R"("TAVRO")", StartingFighters, 1, FirstRunCoins, 0,
                          engine::LogLevel::Error},
        DamagedRecordCase{"WrongTypesEverywhere",
                          R"({"CurrentLevel":"40","TotalCoins":[1],"ListUnlockedFighter":"all"})",
                          StartingFighters, 1, 500, 0, engine::LogLevel::Warning},
        DamagedRecordCase{"OnlyFighterHasAnUnknownName",
                          R"({"CurrentLevel":40,"TotalCoins":98,"ListUnlockedFighter":[)" +
                              Fighter("Player_Laser_Soldier_9", 0) + "]}",
                          StartingFighters, 40, 98, 0, engine::LogLevel::Warning},
        DamagedRecordCase{
            "OnlyFighterHasAnUnknownId",
            R"({"CurrentLevel":40,"ListUnlockedFighter":[)" + Fighter("Player_Handgun_Soldier_0", 99) + "]}",
            StartingFighters, 40, 500, 0, engine::LogLevel::Warning},
        DamagedRecordCase{
            "EnemyAssetIsNoPlayerFighter",
            R"({"CurrentLevel":7,"ListUnlockedFighter":[)" + Fighter("Enemy_Tank_Vehicle_0", 7) + "]}",
            StartingFighters, 7, 500, 0, engine::LogLevel::Warning},
        DamagedRecordCase{"UnknownFighterBesideKnownOnesIsLeftOut",
                          R"({"CurrentLevel":12,"ListUnlockedFighter":[)" + Handgun + "," +
                              Fighter(std::string(1 << 20, 'x'), 2) + "," + Fighter("../../etc/passwd", 2) +
                              "," + Rifle + "]}",
                          {"Player_Handgun_Soldier_0", "Player_Rifle_Soldier_0"},
                          12,
                          500,
                          0,
                          engine::LogLevel::Warning},
        DamagedRecordCase{"NoFighterListAtAll", R"({"CurrentLevel":5,"TotalCoins":60})", StartingFighters, 5,
                          60, 0, engine::LogLevel::Warning},
        DamagedRecordCase{
            "NegativeCoinsAndTicketsAndLevelZero",
            R"({"CurrentLevel":0,"TotalCoins":-5,"CurrentADs":-2,"ListUnlockedFighter":[)" + Rifle + "]}",
            {"Player_Rifle_Soldier_0"},
            1,
            0,
            0,
            engine::LogLevel::Warning}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerDataHandlerTest, EveryDamagedTextKeepsItsOwnBackup) {
    // The text stops right after a colon, so it cannot be parsed, and the number makes each one
    // different.
    auto damaged = [](int n) { return R"({"CurrentLevel":)" + std::to_string(n) + R"(,"TotalCoins":)"; };
    // Each damaged record is found at a start; the player plays on and it is written over.
    for (int n = 1; n <= PlayerDataHandler::BackupSlots + 3; n++) {
        PlayerPrefs::SetString(PlayerDataHandler::PLAYER_DATA, damaged(n));
        EXPECT_EQ(PlayerDataHandler::GetCurrentLevel(), 1);
        PlayerDataHandler::UpdateCurrentLevel(2);
        // Without this restart the loaded record would answer the next read, and the repeated text
        // would not be looked at.
        Restart();
        // The same damaged text found again takes no second slot.
        PlayerPrefs::SetString(PlayerDataHandler::PLAYER_DATA, damaged(n));
        // Called only for its side effect: reading the record is what finds the damage and makes
        // the backup.
        PlayerDataHandler::GetCurrentLevel();
        Restart();
        if (n <= PlayerDataHandler::BackupSlots) {
            for (int slot = 1; slot <= n; slot++)
                EXPECT_EQ(PlayerPrefs::GetString(PlayerDataHandler::BackupKey(slot)), damaged(slot)) << n;
        }
    }
    // Full: the first damage's text stays, the rest are the newest in order, and no slot is added.
    constexpr int overflow = 3;
    EXPECT_EQ(PlayerPrefs::GetString(PlayerDataHandler::BackupKey(1)), damaged(1));
    for (int slot = 2; slot <= PlayerDataHandler::BackupSlots; slot++)
        EXPECT_EQ(PlayerPrefs::GetString(PlayerDataHandler::BackupKey(slot)), damaged(slot + overflow))
            << slot;
    EXPECT_FALSE(PlayerPrefs::HasKey(PlayerDataHandler::BackupKey(PlayerDataHandler::BackupSlots + 1)));
    // Slot 1 uses the plain backup key, which is why Backup() shows the first damaged text.
    EXPECT_EQ(PlayerDataHandler::BackupKey(1), PlayerDataHandler::BACKUP_KEY);
}

// ---- A damaged or unwritable store: what the player gets.

std::size_t PageOf(const std::string& bytes, const std::string& text) {
    std::size_t pageSize =
        (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    std::size_t at = bytes.find(text);
    return at == std::string::npos ? 0 : at / pageSize;
}

// Garbage over the header of the page that holds `text`.
void DamagePageHolding(const std::string& file, const std::string& text) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::size_t pageSize =
        (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    std::size_t page = PageOf(bytes, text);
    // Page 0 means either not found or the page that begins with the database header. Damage there
    // would hit the whole file instead of one page of data.
    ASSERT_GT(page, 0u) << "the text is on a data page";
    for (std::size_t i = 0; i < 12; i++) bytes[page * pageSize + i] = static_cast<char>(0xA5);
    // The temporary stream closes at the end of the statement, so the damaged bytes are in the
    // file before the store opens it again.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The start of the value stored under filler150. It has to match the text the store test builds
// for its filler keys.
const std::string FillerMark = "filler-value-150-";

struct StoreCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything. They receive
    // the file's path and the record's exact text instead.
    void (*harm)(const std::string& file, const std::string& record);
    PlayerPrefs::Fault fault;
    // What the player gets.
    std::int32_t level;
    std::vector<std::string> fighters;
    bool notice;    // told that progress cannot be saved
    bool setAside;  // the damaged file is kept beside the fresh one
    // Error lines expected from opening the store up to the coin update, before the fault is
    // lifted.
    int errors;
};

void PrintTo(const StoreCase& c, std::ostream* out) {
    *out << c.name;
}

class DamagedStoreTest : public PlayerDataHandlerTest, public ::testing::WithParamInterface<StoreCase> {
protected:
    void SetUp() override {
        PlayerDataHandlerTest::SetUp();
        // The process id keeps test processes that run at the same time out of each other's
        // folder. Whatever an earlier process with the same id left behind is removed first.
        folder =
            std::filesystem::temp_directory_path() / ("varnholt-record-store-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        file = (folder / "prefs.sqlite3").string();
    }
    void TearDown() override {
        // The store is reset before its folder is deleted, and the base fixture's cleanup runs
        // last, the reverse of SetUp.
        PlayerPrefs::ResetForTests();
        std::filesystem::remove_all(folder);
        PlayerDataHandlerTest::TearDown();
    }
    std::filesystem::path folder;
    std::string file;
};

TEST_P(DamagedStoreTest, PlayerKeepsWhatCanBeReadAndProgressIsNotLost) {
    const StoreCase& c = GetParam();
    PlayerPrefs::Open(file);
    PlayerDataHandler::SaveData(Sample());
    // Other keys fill pages of their own, so damage can miss the record.
    for (int i = 0; i < 200; i++)
        PlayerPrefs::SetString("filler" + std::to_string(i),
                               "filler-value-" + std::to_string(i) + "-" + std::string(200, 'f'));
    // Taken while the store still works, because the harm step finds the record's page by
    // searching the file for this text.
    const std::string record = Stored();
    Restart();
    c.harm(file, record);
    // Set before the store is opened, so that opening it already meets the fault.
    PlayerPrefs::InjectFaultForTests(c.fault);

    // The start: the home driver writes a first-run record only where none is left.
    engine::LogCapture log;
    PlayerPrefs::Open(file);
    // Only the damaged page of the record itself leads here. The record is then gone, and the
    // player starts again at level 1.
    if (!PlayerDataHandler::HasData()) PlayerDataHandler::SaveData(PlayerDataHandler::FirstRunRecord());
    EXPECT_EQ(PlayerDataHandler::GetCurrentLevel(), c.level);
    EXPECT_EQ(Names(PlayerDataHandler::GetUnlockedFighters()), c.fighters);

    // A battle is won: the level advances whether or not the store takes it.
    PlayerDataHandler::UpdateCurrentLevel(PlayerDataHandler::GetCurrentLevel() + 1);
    // The new level must be readable even when the store refused it, so the handler has to keep
    // unsaved progress in memory.
    EXPECT_EQ(PlayerDataHandler::GetCurrentLevel(), c.level + 1);
    PlayerDataHandler::UpdateTotalCoin(PlayerDataHandler::GetTotalCoin() + 10);
    EXPECT_EQ(PlayerDataHandler::TakeCannotSaveNotice(), c.notice);
    EXPECT_FALSE(PlayerDataHandler::TakeCannotSaveNotice()) << "one notice";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), c.errors);
    EXPECT_EQ(std::filesystem::exists(file + ".damaged-1"), c.setAside);

    // Once the store takes writes again the session's progress is written.
    PlayerPrefs::InjectFaultForTests(PlayerPrefs::Fault::None);
    // Must come before the restart, which drops the caches and with them any progress not yet
    // written. It returns true as well when the store took the earlier saves.
    EXPECT_TRUE(PlayerDataHandler::SaveUnsaved());
    Restart();
    EXPECT_EQ(PlayerDataHandler::GetCurrentLevel(), c.level + 1);
    EXPECT_EQ(Names(PlayerDataHandler::GetUnlockedFighters()), c.fighters);
    EXPECT_FALSE(PlayerDataHandler::TakeCannotSaveNotice());
}

// The same names as StartingFighters, so fighters alone do not show whether the record survived.
// The level does: 23 if it was kept, 1 if it was replaced.
const std::vector<std::string> SampleFighters = {"Player_Handgun_Soldier_0", "Player_Tank_Vehicle_0"};

// For cases where the injected fault does the harm and the file stays as it was.
void Untouched(const std::string&, const std::string&) {}

// Damage on a filler page leaves the record readable: level 23 is kept and becomes 24, yet the
// damaged file is still set aside. With a read-only folder or a full disk nothing is set aside and
// level 23 is still read, but the player is told that progress cannot be saved.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedStoreTest,
    ::testing::Values(
        StoreCase{"DamagedPageAwayFromTheRecord",
                  [](const std::string& file, const std::string&) { DamagePageHolding(file, FillerMark); },
                  PlayerPrefs::Fault::None, 23, SampleFighters, false, true, 1},
        StoreCase{"DamagedPageOfTheRecord",
                  [](const std::string& file, const std::string& record) { DamagePageHolding(file, record); },
                  PlayerPrefs::Fault::None, 1, StartingFighters, false, true, 1},
        StoreCase{"ReadOnlyFolder", Untouched, PlayerPrefs::Fault::ReadOnlyFolder, 23, SampleFighters, true,
                  false, 3},
        StoreCase{"DiskFull", Untouched, PlayerPrefs::Fault::DiskFull, 23, SampleFighters, true, false, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
