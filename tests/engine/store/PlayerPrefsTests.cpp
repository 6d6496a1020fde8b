/*
 * Exercises the PlayerPrefs key-value store against a real SQLite file: round trips, fallbacks,
 * damaged files, stores that cannot be written and a writer killed in the middle of its work. The
 * fixture gives a test an empty folder and a reset store. The usual path is then Open, write,
 * Close and Open again, so that the values read back have come from disk and not from memory.
 * PlayerPrefs and Runtime are static state shared by the whole process, which is why both are
 * reset before and after a test. Error lines caught by LogCapture count as behaviour here, next to
 * the values themselves.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/Loop.h"
#include "engine/PlayerPrefs.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Reads in binary mode and copies the whole buffer, so NUL bytes and line ends come through
// unchanged. A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Truncates first, so shorter contents leave no tail of the old file. The stream's destructor
// flushes and closes, so the bytes are in the file by the time this returns and a following Open
// sees them.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Gives a test its own folder and a store that holds nothing from the test before. The file path
// is only chosen here; nothing is created at it until a test opens the store.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        PlayerPrefs::ResetForTests();
        // The process id keeps test programs running side by side apart. Tests in one process get
        // the same name, and an id can come round again after a crashed run, so the folder is
        // removed before it is created.
        folder = fs::temp_directory_path() / ("varnholt-store-test-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        file = (folder / "prefs.sqlite3").string();
    }
    void TearDown() override {
        // The store is reset before the folder goes, so that it no longer points at a file inside
        // it.
        PlayerPrefs::ResetForTests();
        fs::remove_all(folder);
        Runtime::Reset();
    }
    fs::path folder;
    std::string file;
};

// ---- Values come back as they were written, also after the file is closed and reopened.

struct StringCase {
    // Becomes the last part of the test's name, so it must be unique in its suite and made of
    // letters, digits or underscores.
    const char* name;
    std::string key;
    std::string value;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type it prints. Without it a failure would dump the parameter's raw bytes.
void PrintTo(const StringCase& c, std::ostream* out) {
    *out << c.name;
}

class PlayerPrefsStringTest : public PlayerPrefsTest, public ::testing::WithParamInterface<StringCase> {};

TEST_P(PlayerPrefsStringTest, SurvivesReopen) {
    const StringCase& c = GetParam();
    PlayerPrefs::Open(file);
    EXPECT_FALSE(PlayerPrefs::HasKey(c.key));
    PlayerPrefs::SetString(c.key, c.value);
    EXPECT_TRUE(PlayerPrefs::HasKey(c.key));
    EXPECT_EQ(PlayerPrefs::GetString(c.key, "fallback"), c.value);
    PlayerPrefs::Close();
    // There is no Open between the Close above and this read: the store has to go back to the same
    // file by itself.
    EXPECT_EQ(PlayerPrefs::GetString(c.key, "fallback"), c.value);
    PlayerPrefs::Close();
    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::GetString(c.key, "fallback"), c.value);
}

// The quotes would break any SQL put together by pasting keys and values into the text. The binary
// case passes its length of 5, since a string built from the bare literal would end at the first
// NUL and hold just "a". The long record is far larger than one database page, so it has to be
// split over several.
INSTANTIATE_TEST_SUITE_P(Values, PlayerPrefsStringTest,
                         ::testing::Values(StringCase{"Plain", "LastAdFreeDate", "2024-05-01"},
                                           StringCase{"EmptyValue", "name", ""},
                                           StringCase{"QuotesInKeyAndValue", "it's'); DROP TABLE prefs; --",
                                                      "\"'; DELETE FROM prefs"},
                                           StringCase{"Utf8", "玩家", "兑换失败: ünïcode"},
                                           StringCase{"EmbeddedNul", "binary", std::string("a\0b\0c", 5)},
                                           StringCase{"LongRecord", "TAVRO_GAME_DEV_PLAYER_DATA",
                                                      std::string(100000, 'x')}),
                         [](const auto& info) { return std::string(info.param.name); });

struct IntCase {
    const char* name;
    int value;
};

void PrintTo(const IntCase& c, std::ostream* out) {
    *out << c.name;
}

class PlayerPrefsIntTest : public PlayerPrefsTest, public ::testing::WithParamInterface<IntCase> {};

TEST_P(PlayerPrefsIntTest, SurvivesReopen) {
    PlayerPrefs::Open(file);
    PlayerPrefs::SetInt("TodayAdFreeUsed", GetParam().value);
    // The fallback 12345 is none of the tested values, so a lost number cannot pass for a stored
    // one.
    EXPECT_EQ(PlayerPrefs::GetInt("TodayAdFreeUsed", 12345), GetParam().value);
    PlayerPrefs::Close();
    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::GetInt("TodayAdFreeUsed", 12345), GetParam().value);
}

// INT_MAX and INT_MIN are the ends of the range and would show a value narrowed or losing its sign
// on the way to the file and back.
INSTANTIATE_TEST_SUITE_P(Values, PlayerPrefsIntTest,
                         ::testing::Values(IntCase{"Zero", 0}, IntCase{"One", 1}, IntCase{"Negative", -7},
                                           IntCase{"Largest", INT_MAX}, IntCase{"Smallest", INT_MIN}),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs without Open, on the store that the reset in SetUp leaves behind. An entry remembers
// whether it was written as a string or a number, and a read of the other kind gets the fallback,
// with no conversion: "5" read as a number gives 7, not 5. A later write under the same key
// replaces both value and kind, while HasKey does not look at the kind.
TEST_F(PlayerPrefsTest, MissingAndMismatchedKindsGiveTheFallback) {
    EXPECT_EQ(PlayerPrefs::GetString("absent"), "");
    EXPECT_EQ(PlayerPrefs::GetString("absent", "dflt"), "dflt");
    EXPECT_EQ(PlayerPrefs::GetInt("absent"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("absent", 9), 9);

    PlayerPrefs::SetString("k", "5");
    EXPECT_EQ(PlayerPrefs::GetInt("k", 7), 7);
    PlayerPrefs::SetInt("k", 5);
    EXPECT_EQ(PlayerPrefs::GetInt("k", 7), 5);
    EXPECT_EQ(PlayerPrefs::GetString("k", "x"), "x");
    EXPECT_TRUE(PlayerPrefs::HasKey("k"));
}

TEST_F(PlayerPrefsTest, DeleteKeyRemovesOnlyThatKey) {
    PlayerPrefs::Open(file);
    PlayerPrefs::SetString("a", "1");
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::DeleteKey("a");
    // Deleting a key that does not exist must do nothing and leave the other entries alone.
    PlayerPrefs::DeleteKey("never-set");
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    // The store was closed just above, so these reads go back to the file and show that the
    // deletion was saved there.
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
}

// The path in use before the reset is noted so that its file can be shown to be gone afterwards.
// The last check keeps tests that call no Open out of the default file, where they would mix with
// values saved by the program itself.
TEST_F(PlayerPrefsTest, ResetForTestsStartsEmptyAndAwayFromTheDefaultFile) {
    PlayerPrefs::SetString("a", "1");
    std::string before = PlayerPrefs::FilePath();
    PlayerPrefs::ResetForTests();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_NE(PlayerPrefs::FilePath(), before);
    EXPECT_FALSE(fs::exists(before));
    EXPECT_NE(PlayerPrefs::FilePath(), PlayerPrefs::DefaultFilePath());
}

TEST_F(PlayerPrefsTest, DefaultFileFollowsTheEnvironment) {
    const char* saved = std::getenv("VARNHOLT_STORE");
    // Copied into a string because the pointer from getenv may be invalid after the setenv and
    // unsetenv calls below. The null pointer itself is still used later, to tell an unset variable
    // from a set one.
    std::string savedValue = saved ? saved : "";
    ::setenv("VARNHOLT_STORE", file.c_str(), 1);
    EXPECT_EQ(PlayerPrefs::DefaultFilePath(), file);
    ::unsetenv("VARNHOLT_STORE");
    EXPECT_EQ(fs::path(PlayerPrefs::DefaultFilePath()).filename(), "prefs.sqlite3");
    if (saved) ::setenv("VARNHOLT_STORE", savedValue.c_str(), 1);
}

// Looks at the file through a second, read-only connection while the store still has it open. The
// journal mode is kept in the file, so this connection sees the mode the store chose. Finding the
// row shows that the write was committed at once, without Save or Close.
TEST_F(PlayerPrefsTest, FileIsInWalModeWithOneTable) {
    PlayerPrefs::Open(file);
    PlayerPrefs::SetString("a", "1");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    sqlite3_finalize(statement);
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT kind, value FROM prefs WHERE key = 'a'", -1, &statement, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "string");
    // The statement is finalized before the connection is closed, since sqlite3_close refuses with
    // SQLITE_BUSY while a statement is still open.
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

// ---- A damaged file is kept aside and a fresh store takes its place.

struct DamageCase {
    const char* name;
    // Turns the bytes of a good store into damaged ones.
    std::string (*damage)(std::string good);
};

void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

class PlayerPrefsDamageTest : public PlayerPrefsTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PlayerPrefsDamageTest, KeepsTheFileAndStartsFresh) {
    PlayerPrefs::Open(file);
    // The values alone take 200 x 100 = 20,000 bytes, so the file runs well past byte 4096, where
    // the DataPagesGarbled case begins its damage.
    for (int i = 0; i < 200; i++) PlayerPrefs::SetString("key" + std::to_string(i), std::string(100, 'v'));
    // Closing the last connection moves the write-ahead log into the main file. Without that,
    // ReadFile could miss data still waiting in the log.
    PlayerPrefs::Close();
    std::string damaged = GetParam().damage(ReadFile(file));
    WriteFile(file, damaged);

    // The second round damages the same path again and expects the suffix to count up: the first
    // copy is ".damaged-1", the next ".damaged-2", so an earlier copy is not overwritten.
    for (int round = 1; round <= 2; round++) {
        SCOPED_TRACE(round);
        LogCapture log;
        PlayerPrefs::Open(file);
        EXPECT_TRUE(log.Contains("cannot open", LogLevel::Error));
        std::string aside = file + ".damaged-" + std::to_string(round);
        ASSERT_TRUE(fs::exists(aside));
        // The copy must match byte for byte, as it is what is left of the player's data.
        EXPECT_EQ(ReadFile(aside), damaged);

        EXPECT_FALSE(PlayerPrefs::HasKey("key1"));
        PlayerPrefs::SetString("fresh", "yes");
        PlayerPrefs::Close();
        PlayerPrefs::Open(file);
        EXPECT_EQ(PlayerPrefs::GetString("fresh"), "yes");
        PlayerPrefs::Close();
        // Sets up the next round. The store is closed at this point, so no open connection has its
        // file changed underneath it.
        WriteFile(file, damaged);
    }
}

// The damage functions are plain function pointers, so these lambdas cannot capture anything. The
// first case ignores the good bytes and returns some JSON text. The second overwrites the 16 bytes
// by which SQLite recognises its files. The third leaves the first 4096 bytes alone, so the header
// still looks right and the damage shows up only in later pages; there byte 4096 becomes 0 and
// byte 4097 becomes 37.
INSTANTIATE_TEST_SUITE_P(Files, PlayerPrefsDamageTest,
                         ::testing::Values(DamageCase{"NotADatabase",
                                                      [](std::string) {
                                                          return std::string("{\"coins\": 500}\n");
                                                      }},
                                           DamageCase{"HeaderOverwritten",
                                                      [](std::string good) {
                                                          for (int i = 0; i < 16; i++)
                                                              good[static_cast<std::size_t>(i)] = 'X';
                                                          return good;
                                                      }},
                                           DamageCase{"DataPagesGarbled",
                                                      [](std::string good) {
                                                          for (std::size_t i = 4096; i < good.size(); i++)
                                                              good[i] = static_cast<char>((i * 37) & 0xff);
                                                          return good;
                                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Opens the folder itself, a path that exists but can hold no database. It must not be treated as
// a damaged file and renamed. The store works from memory instead and still takes writes.
TEST_F(PlayerPrefsTest, UnopenablePathFallsBackToMemoryAndTouchesNothing) {
    LogCapture log;
    PlayerPrefs::Open(folder.string());
    EXPECT_TRUE(log.Contains("in memory", LogLevel::Error));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_FALSE(fs::exists(folder.string() + ".damaged-1"));
    PlayerPrefs::SetInt("coins", 5);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
}

// ---- A damaged file gives up only the keys on its damaged pages.

std::size_t PageSize(const std::string& bytes) {
    // SQLite keeps its page size as two big-endian bytes at offset 16: 0x10 0x00 gives 16 * 256 =
    // 4096. The largest size, 65536, does not fit in two bytes and is stored as 1. The casts stop
    // bytes above 127 from being sign-extended. The caller must pass at least 18 bytes.
    std::size_t size = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    return size == 1 ? 65536 : size;
}

// Breaks one page in the middle of a good store and expects the store to carry over what can still
// be read: the player record, the number and nearly all fillers.
TEST_F(PlayerPrefsTest, DamagedPageAwayFromAKeyLeavesThatKeyReadable) {
    const std::string record = R"({"CurrentLevel":23,"TotalCoins":1234,"ListUnlockedFighter":[]})";
    PlayerPrefs::Open(file);
    PlayerPrefs::SetString("TAVRO_GAME_DEV_PLAYER_DATA", record);
    PlayerPrefs::SetInt("TodayAdFreeUsed", 3);
    // More than 40,000 bytes of filler spread the table over many pages, so a page can be damaged
    // that does not hold the record.
    for (int i = 0; i < 200; i++)
        PlayerPrefs::SetString("filler" + std::to_string(i),
                               "filler-" + std::to_string(i) + "-" + std::string(200, 'v'));
    PlayerPrefs::Close();

    std::string bytes = ReadFile(file);
    std::size_t pageSize = PageSize(bytes);
    // Pages are counted from zero here: with 4096-byte pages an offset of 9000 lies in page 2,
    // which starts at 8192.
    std::size_t recordPage = bytes.find(record) / pageSize;
    // The hyphens make this match the value and not the key, which is spelled "filler150".
    std::size_t damagedPage = bytes.find("filler-150-") / pageSize;
    // Damage to the record's own page would lose the record, and damage to page 0 would hit the
    // file's header, which is a different case. If the layout ever changes so, the test stops
    // here.
    ASSERT_NE(recordPage, damagedPage);
    ASSERT_GT(damagedPage, 0u);
    // Garbage over the page's header: the page can no longer be walked.
    for (std::size_t i = 0; i < 12; i++) bytes[damagedPage * pageSize + i] = static_cast<char>(0xA5);
    WriteFile(file, bytes);

    LogCapture log;
    PlayerPrefs::Open(file);
    // One error line for the whole rescue, not one for each lost key.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("readable keys into a fresh store", LogLevel::Error));
    EXPECT_EQ(PlayerPrefs::CurrentMode(), PlayerPrefs::Mode::Writable);
    EXPECT_EQ(PlayerPrefs::GetString("TAVRO_GAME_DEV_PLAYER_DATA"), record);
    EXPECT_EQ(PlayerPrefs::GetInt("TodayAdFreeUsed"), 3);
    EXPECT_FALSE(PlayerPrefs::HasKey("filler150"));  // it was on the damaged page
    int kept = 0;
    for (int i = 0; i < 200; i++) kept += PlayerPrefs::HasKey("filler" + std::to_string(i)) ? 1 : 0;
    // A filler takes more than 215 bytes with its key, so a 4096-byte page holds at most 18 of
    // them. Losing one page leaves at least 182 of the 200.
    EXPECT_GT(kept, 180);
    EXPECT_EQ(ReadFile(file + ".damaged-1"), bytes);

    // The fresh store is whole: a restart opens it without a word.
    PlayerPrefs::Close();
    // Errors from the rescue are dropped, so the count below covers the second opening alone.
    log.Clear();
    PlayerPrefs::Open(file);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(PlayerPrefs::GetString("TAVRO_GAME_DEV_PLAYER_DATA"), record);
}

// ---- A store that cannot be written still serves what it holds.

// Exit codes of the child that opens the store without the right to write it.
enum ReadOnlyChild { Passed = 0, CannotDropRights = 77, WrongMode = 1, WrongValue = 2, WriteTaken = 3 };

TEST_F(PlayerPrefsTest, ReadOnlyFolderServesItsValuesAndTakesNoWrite) {
    PlayerPrefs::Open(file);
    PlayerPrefs::SetString("TAVRO_GAME_DEV_PLAYER_DATA", "saved");
    PlayerPrefs::Close();
    // Read and execute stay open to everyone, because the child may become another user and must
    // still reach the file. Without write permission on the folder, SQLite cannot create its side
    // files next to the database.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // Rights given up cannot be taken back, so a child process does it and the test program keeps
    // its own. GoogleTest failures in the child would not reach the parent, so the result travels
    // as an exit code.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The group is changed before the user, since a process that is no longer root may not change
    // its group. Leaving through _exit keeps the child from running the parent's cleanup and
    // deleting the folder.
    if (child == 0) {
        // Root writes through any permission, so the child gives up its rights first.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(CannotDropRights);
        PlayerPrefs::Open(file);
        if (PlayerPrefs::CurrentMode() != PlayerPrefs::Mode::ReadOnly) ::_exit(WrongMode);
        if (PlayerPrefs::GetString("TAVRO_GAME_DEV_PLAYER_DATA") != "saved") ::_exit(WrongValue);
        // A write that cannot be done returns false, and the read after it must still give the old
        // value.
        if (PlayerPrefs::SetString("TAVRO_GAME_DEV_PLAYER_DATA", "new")) ::_exit(WriteTaken);
        if (PlayerPrefs::GetString("TAVRO_GAME_DEV_PLAYER_DATA") != "saved") ::_exit(WrongValue);
        ::_exit(Passed);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Permissions are restored before the checks, because a failed ASSERT leaves the test at once
    // and TearDown still has to delete the folder's contents.
    fs::permissions(folder, fs::perms::owner_all);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == CannotDropRights) GTEST_SKIP() << "cannot run without the right to write";
    EXPECT_EQ(WEXITSTATUS(status), Passed);
    // The store's file is the one thing left in the folder: reading it without write access leaves
    // neither side files nor a copy set aside as damaged.
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(folder), fs::directory_iterator()),
              std::vector<fs::path>{fs::path(file)});
}

struct FaultCase {
    const char* name;
    PlayerPrefs::Fault fault;
    PlayerPrefs::Mode mode;  // while the fault holds
};

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

class PlayerPrefsFaultTest : public PlayerPrefsTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(PlayerPrefsFaultTest, ServesTheSavedValueAndWritesOnceTheFaultIsGone) {
    PlayerPrefs::Open(file);
    PlayerPrefs::SetString("record", "level 7");
    PlayerPrefs::Close();
    // The fault comes after the good value is safely closed and before the next Open, so that
    // opening meets it too.
    PlayerPrefs::InjectFaultForTests(GetParam().fault);

    LogCapture log;
    PlayerPrefs::Open(file);
    // A read-only folder is noticed on opening, while a full disk lets the store open as Writable
    // and shows itself only when a write fails.
    EXPECT_EQ(PlayerPrefs::CurrentMode(), GetParam().mode);
    EXPECT_EQ(PlayerPrefs::GetString("record"), "level 7");
    // A refused write returns false and leaves no trace in later reads, neither as a changed value
    // nor as a new key.
    EXPECT_FALSE(PlayerPrefs::SetString("record", "level 8"));
    EXPECT_FALSE(PlayerPrefs::SetInt("tickets", 2));
    EXPECT_EQ(PlayerPrefs::GetString("record"), "level 7");
    EXPECT_FALSE(PlayerPrefs::HasKey("tickets"));
    // A run of failed writes is one error, besides the one about opening read-only.
    EXPECT_LE(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("could not write 'record'", LogLevel::Error));

    PlayerPrefs::InjectFaultForTests(PlayerPrefs::Fault::None);
    // The store recovers without being reopened: the first write after the fault succeeds and the
    // mode is Writable, also where it was ReadOnly before. The reopening below shows that the
    // value reached the file.
    EXPECT_TRUE(PlayerPrefs::SetString("record", "level 8"));
    EXPECT_EQ(PlayerPrefs::CurrentMode(), PlayerPrefs::Mode::Writable);
    PlayerPrefs::Close();
    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::GetString("record"), "level 8");
}

INSTANTIATE_TEST_SUITE_P(Faults, PlayerPrefsFaultTest,
                         ::testing::Values(FaultCase{"ReadOnlyFolder", PlayerPrefs::Fault::ReadOnlyFolder,
                                                     PlayerPrefs::Mode::ReadOnly},
                                           FaultCase{"DiskFull", PlayerPrefs::Fault::DiskFull,
                                                     PlayerPrefs::Mode::Writable}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A process killed in the middle of writing leaves a whole record, old or new.

constexpr const char* RecordKey = "TAVRO_GAME_DEV_PLAYER_DATA";

// The letter follows the iteration: 0 gives 'a', 1 gives 'b' and 26 gives 'a' again. Neighbouring
// records therefore differ in their whole filler, and a mix of two would be noticed.
std::string Filler(int iteration) {
    return std::string(2000, static_cast<char>('a' + iteration % 26));
}

// The contents depend on the iteration alone, so a reader can take the number from a stored record
// and work out what the rest must be.
std::string MakeRecord(int iteration) {
    nlohmann::json record = {{"iteration", iteration}, {"filler", Filler(iteration)}, {"end", true}};
    return record.dump();
}

// Writes records iteration after iteration and reports each finished write through `reportFd`.
[[noreturn]] void WriteUntilKilled(const std::string& file, int firstIteration, int reportFd) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The child opens its own connection after the fork, as an SQLite connection may not be
    // carried over from the parent.
    PlayerPrefs::Open(file);
    for (int i = firstIteration; i < firstIteration + 100000; i++) {
        // The report is sent after SetString returns, so a number in the pipe stands for a
        // finished write.
        PlayerPrefs::SetString(RecordKey, MakeRecord(i));
        if (::write(reportFd, &i, sizeof i) != sizeof i) break;
    }
    // No destructors: they belong to the parent's copy of the process.
    ::_exit(0);
}

// The last iteration the child reported, once it reports `target` or more; -1 if it went quiet.
int WaitForIteration(int readFd, int target) {
    int last = -1;
    while (last < target) {
        pollfd poller{readFd, POLLIN, 0};
        // A bounded wait for the child to start and keep writing.
        if (::poll(&poller, 1, 10000) <= 0) return -1;
        int iteration = 0;
        // A closed pipe wakes poll as well, and read then returns 0 bytes, so a child that died
        // early ends the wait here instead of using up the timeout.
        if (::read(readFd, &iteration, sizeof iteration) != sizeof iteration) return -1;
        last = iteration;
    }
    return last;
}

TEST_F(PlayerPrefsTest, KilledWriterLeavesAWholeRecord) {
    // The fixed seed makes the generator give the same sequence on each run, so a failing round
    // can be repeated.
    std::mt19937 random(20240501);
    int nextIteration = 0;
    for (int round = 0; round < 6; round++) {
        int writes = std::uniform_int_distribution<int>(1, 30)(random);
        SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(writes) +
                     " writes");
        // Closed before the fork, so that the child inherits no open SQLite connection from the
        // round before.
        PlayerPrefs::Close();
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            WriteUntilKilled(file, nextIteration, fds[1]);
        }
        ::close(fds[1]);
        // With 10 as the next iteration and 5 writes, this waits for number 14. The parent has
        // closed its own write end above; otherwise neither this wait nor the loop that drains the
        // pipe would see its end.
        int reported = WaitForIteration(fds[0], nextIteration + writes - 1);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // The writer may have run ahead of the reader: what is left in the pipe was committed too.
        for (int iteration = 0; ::read(fds[0], &iteration, sizeof iteration) == sizeof iteration;)
            reported = iteration;
        ::close(fds[0]);
        ASSERT_GE(reported, 0) << "the writer never reported";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        LogCapture log;
        PlayerPrefs::Open(file);
        // A log left behind by a killed writer is ordinary recovery for SQLite and must not be
        // reported as damage.
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        // The last argument turns exceptions off: text that cannot be parsed gives a discarded
        // value, which is no object and fails the next check.
        nlohmann::json record = nlohmann::json::parse(PlayerPrefs::GetString(RecordKey), nullptr, false);
        ASSERT_TRUE(record.is_object()) << "torn record";
        int stored = record.value("iteration", -1);
        // Every reported write was committed; at most one more was in flight.
        EXPECT_GE(stored, reported);
        // If 14 was the last report, the file may hold 14, or 15 when the child was killed between
        // the write and its report.
        EXPECT_LE(stored, reported + 1);
        EXPECT_EQ(record.value("filler", ""), Filler(stored));
        EXPECT_EQ(record.value("end", false), true);
        // The next round starts above the stored number. A record left over from this round is
        // then too low to satisfy that round's checks.
        nextIteration = stored + 1;
    }
}

}  // namespace
