#include "engine/PlayerPrefs.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

#include "detail/EngineState.h"
#include "engine/Application.h"
#include "engine/Debug.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* StringKind = "string";
constexpr const char* IntKind = "int";
// Rowids probed one by one when a damaged table cannot be walked; keys are few, so their rowids
// are small, and this keeps a wild maximum from turning recovery into a long loop.
constexpr sqlite3_int64 MaxProbedRowid = 100000;

// Why opening a file failed: a damaged file is recovered, anything else (no permission, a
// locked file, a full disk) leaves the file alone.
enum class OpenFailure { None, Damaged, Other };
enum class Access { ReadWrite, ReadOnly };

struct Store {
    std::mutex mutex;
    std::string path;  // empty until first use: then the default file
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    PlayerPrefs::Mode mode = PlayerPrefs::Mode::Writable;
    bool writesFailing = false;  // the last write failed: the next failure is not logged again
    PlayerPrefs::Fault fault = PlayerPrefs::Fault::None;
    std::string testFile;  // made by ResetForTests, removed by the next reset or at exit
    int testFileCount = 0;

    ~Store();
};

// One key as it was read out of a damaged file.
struct Row {
    std::string kind;
    bool isInt = false;
    sqlite3_int64 number = 0;
    std::string text;
};

void RemoveWithCompanions(const std::string& file) {
    std::error_code error;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(file + suffix, error);
}

void FinalizeStatements(Store& store) {
    sqlite3_finalize(store.select);
    sqlite3_finalize(store.upsert);
    sqlite3_finalize(store.remove);
    store.select = store.upsert = store.remove = nullptr;
}

Store::~Store() {
    if (db) {
        FinalizeStatements(*this);
        sqlite3_close(db);
    }
    if (!testFile.empty()) RemoveWithCompanions(testFile);
}

Store& TheStore() {
    return detail::StateOf<Store>(detail::Module::Store);
}

void CloseLocked(Store& store) {
    if (!store.db) return;
    FinalizeStatements(store);
    // Closing the last connection folds the WAL back into the main file.
    if (sqlite3_close(store.db) != SQLITE_OK)
        Debug::LogError("PlayerPrefs: closing " + store.path + " failed: " + sqlite3_errmsg(store.db));
    store.db = nullptr;
}

bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

// A path as an SQLite URI: every byte that could mean something in a URI is percent-encoded.
std::string FileUri(const std::string& file, const char* query) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : file) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                     c == '.' || c == '_' || c == '-';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += Hex[c >> 4];
            uri += Hex[c & 0xf];
        }
    }
    return uri + "?" + query;
}

// Runs a statement that yields one text, such as a pragma.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    return sqlite3_exec(
        db, sql,
        [](void* target, int, char** values, char**) {
            auto& text = *static_cast<std::string*>(target);
            if (text.empty()) text = values[0] ? values[0] : "";
            return 0;
        },
        &out, nullptr);
}

// Opens an existing file for reading only. Read as immutable it needs no file beside it (a folder
// that cannot be written could not take the WAL's shared-memory file), which is safe only while no
// WAL with unfolded writes lies beside it; then the WAL is read too.
sqlite3* OpenForReading(const std::string& file, std::string& message) {
    std::error_code error;
    std::uintmax_t walSize = fs::file_size(file + "-wal", error);
    bool walHasWrites = !error && walSize > 0;
    std::vector<const char*> queries = {"mode=ro"};
    if (!walHasWrites) queries.insert(queries.begin(), "immutable=1");
    for (const char* query : queries) {
        sqlite3* db = nullptr;
        int code = sqlite3_open_v2(FileUri(file, query).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                   nullptr);
        // Opening is lazy: only a read shows whether the file can really be read.
        if (code == SQLITE_OK)
            code = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if (code == SQLITE_OK) return db;
        message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        sqlite3_close(db);
    }
    return nullptr;
}

// Opens `file` for read and write, creating it when missing, or, with Access::ReadOnly, only for
// reading an existing file (a WAL beside it is read too where the folder allows).
OpenFailure TryOpen(Store& store, const std::string& file, Access access, std::string& message) {
    sqlite3* db = nullptr;
    auto fail = [&](int failedCode) {
        message = db ? sqlite3_errmsg(db) : sqlite3_errstr(failedCode);
        FinalizeStatements(store);
        sqlite3_close(db);
        return IsDamage(failedCode) ? OpenFailure::Damaged : OpenFailure::Other;
    };
    int code = SQLITE_OK;
    if (access == Access::ReadWrite) {
        if (store.fault == PlayerPrefs::Fault::ReadOnlyFolder && file != ":memory:") {
            message = "the folder cannot be written (injected)";
            return OpenFailure::Other;
        }
        code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    } else {
        std::error_code error;
        if (!fs::is_regular_file(file, error)) {
            message = "no file to read";
            return OpenFailure::Other;
        }
        db = OpenForReading(file, message);
        if (!db) return OpenFailure::Other;
    }
    if (code != SQLITE_OK) return fail(code);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 5000);

    if (access == Access::ReadWrite) {
        std::string journalMode;
        code = QueryText(db, "PRAGMA journal_mode=WAL", journalMode);
        if (code != SQLITE_OK) return fail(code);
        if (journalMode != "wal" && file != ":memory:")
            Debug::LogWarning("PlayerPrefs: " + file + " cannot use WAL (journal mode '" + journalMode +
                              "')");

        // FULL syncs the WAL on every commit: a write that returned survives a power cut.
        code = sqlite3_exec(db,
                            "PRAGMA synchronous=FULL;"
                            "CREATE TABLE IF NOT EXISTS prefs("
                            "key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL)",
                            nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) return fail(code);
    }

    std::string check;
    code = QueryText(db, "PRAGMA quick_check", check);
    if (code != SQLITE_OK) return fail(code);
    if (check != "ok") {
        FinalizeStatements(store);
        sqlite3_close(db);
        message = "integrity check failed: " + check;
        return OpenFailure::Damaged;
    }

    const char* selectSql = "SELECT kind, value FROM prefs WHERE key = ?1";
    const char* upsertSql =
        "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
    const char* removeSql = "DELETE FROM prefs WHERE key = ?1";
    if ((code = sqlite3_prepare_v2(db, selectSql, -1, &store.select, nullptr)) != SQLITE_OK ||
        (code = sqlite3_prepare_v2(db, upsertSql, -1, &store.upsert, nullptr)) != SQLITE_OK ||
        (code = sqlite3_prepare_v2(db, removeSql, -1, &store.remove, nullptr)) != SQLITE_OK)
        return fail(code);
    store.db = db;
    // A file the process may read but not write opens read-only even when asked for both.
    store.mode = access == Access::ReadOnly || sqlite3_db_readonly(db, "main") == 1
                     ? PlayerPrefs::Mode::ReadOnly
                     : PlayerPrefs::Mode::Writable;
    if (file == ":memory:") store.mode = PlayerPrefs::Mode::InMemory;
    store.writesFailing = false;
    return OpenFailure::None;
}

// Reads every key that can still be reached in a damaged file: first by walking the table, then,
// when a damaged page stops the walk, by asking for each rowid on its own, so only the keys on
// the damaged pages are lost.
std::map<std::string, Row> RecoverRows(const std::string& file) {
    std::map<std::string, Row> rows;
    std::string message;
    sqlite3* db = OpenForReading(file, message);
    if (!db) return rows;
    auto readRow = [&](sqlite3_stmt* statement, int first) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, first));
        const auto* kind = reinterpret_cast<const char*>(sqlite3_column_text(statement, first + 1));
        if (!key || !kind) return;
        Row row;
        row.kind = kind;
        if (row.kind == IntKind && sqlite3_column_type(statement, first + 2) == SQLITE_INTEGER) {
            row.isInt = true;
            row.number = sqlite3_column_int64(statement, first + 2);
        } else if (row.kind == StringKind && sqlite3_column_type(statement, first + 2) != SQLITE_NULL) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_blob(statement, first + 2));
            int size = sqlite3_column_bytes(statement, first + 2);
            if (text) row.text.assign(text, static_cast<std::size_t>(size));
        } else {
            return;  // a row that no getter could have returned
        }
        rows.emplace(std::string(key, static_cast<std::size_t>(sqlite3_column_bytes(statement, first))),
                     std::move(row));
    };

    bool walkedWhole = false;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &statement, nullptr) == SQLITE_OK) {
        int code;
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) readRow(statement, 0);
        walkedWhole = code == SQLITE_DONE;
    }
    sqlite3_finalize(statement);

    if (!walkedWhole) {
        // Rowids come from the key index and from the table's largest rowid, each of which may sit
        // on pages the damage spared.
        std::vector<sqlite3_int64> rowids;
        statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT rowid FROM prefs INDEXED BY sqlite_autoindex_prefs_1", -1,
                               &statement, nullptr) == SQLITE_OK)
            while (sqlite3_step(statement) == SQLITE_ROW && rowids.size() < MaxProbedRowid)
                rowids.push_back(sqlite3_column_int64(statement, 0));
        sqlite3_finalize(statement);
        statement = nullptr;
        sqlite3_int64 largest = 0;
        if (sqlite3_prepare_v2(db, "SELECT max(rowid) FROM prefs", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            largest = std::min(sqlite3_column_int64(statement, 0), MaxProbedRowid);
        sqlite3_finalize(statement);
        for (sqlite3_int64 rowid = 1; rowid <= largest; rowid++) rowids.push_back(rowid);

        statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs WHERE rowid = ?1", -1, &statement,
                               nullptr) == SQLITE_OK)
            for (sqlite3_int64 rowid : rowids) {
                sqlite3_bind_int64(statement, 1, rowid);
                if (sqlite3_step(statement) == SQLITE_ROW) readRow(statement, 0);
                sqlite3_reset(statement);
            }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
}

// Writes recovered keys into the store just opened, in one transaction; the number written.
std::size_t CarryInto(Store& store, const std::map<std::string, Row>& rows) {
    if (rows.empty()) return 0;
    std::size_t written = 0;
    sqlite3_exec(store.db, "BEGIN", nullptr, nullptr, nullptr);
    for (const auto& [key, row] : rows) {
        sqlite3_bind_text(store.upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(store.upsert, 2, row.kind.c_str(), -1, SQLITE_STATIC);
        if (row.isInt)
            sqlite3_bind_int64(store.upsert, 3, row.number);
        else
            sqlite3_bind_text(store.upsert, 3, row.text.data(), static_cast<int>(row.text.size()),
                              SQLITE_STATIC);
        if (sqlite3_step(store.upsert) == SQLITE_DONE) written++;
        sqlite3_reset(store.upsert);
        sqlite3_clear_bindings(store.upsert);
    }
    if (sqlite3_exec(store.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_exec(store.db, "ROLLBACK", nullptr, nullptr, nullptr);
        return 0;
    }
    return written;
}

// Keeps a damaged file for whoever wants to look at it; a fresh store takes its name.
bool MoveAside(const std::string& file, std::string& movedTo, std::string& message) {
    std::error_code error;
    int n = 1;
    while (fs::exists(file + ".damaged-" + std::to_string(n), error)) n++;
    movedTo = file + ".damaged-" + std::to_string(n);
    fs::rename(file, movedTo, error);
    if (error) {
        message = error.message();
        return false;
    }
    // A WAL left beside a fresh file would be replayed into it, so it moves along.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (fs::exists(file + suffix, ignored)) fs::rename(file + suffix, movedTo + suffix, ignored);
    }
    return true;
}

// The last resort: values last as long as the process, starting with whatever could be saved.
void OpenInMemory(Store& store, const std::map<std::string, Row>& rows) {
    std::string message;
    if (TryOpen(store, ":memory:", Access::ReadWrite, message) != OpenFailure::None) {
        Debug::LogError("PlayerPrefs: no store at all: " + message);
        return;
    }
    CarryInto(store, rows);
}

void OpenLocked(Store& store, const std::string& file) {
    CloseLocked(store);
    store.path = file;
    std::error_code error;
    fs::path parent = fs::path(file).parent_path();
    if (!parent.empty()) fs::create_directories(parent, error);

    std::string message;
    OpenFailure failure = TryOpen(store, file, Access::ReadWrite, message);
    if (failure == OpenFailure::None) {
        if (store.mode == PlayerPrefs::Mode::ReadOnly)
            Debug::LogError("PlayerPrefs: " + file + " cannot be written; its values are served read-only");
        return;
    }
    if (failure == OpenFailure::Other) {
        std::string readMessage;
        if (TryOpen(store, file, Access::ReadOnly, readMessage) == OpenFailure::None) {
            Debug::LogError("PlayerPrefs: cannot open " + file + " for writing (" + message +
                            "); its values are served read-only");
            return;
        }
        Debug::LogError("PlayerPrefs: cannot open " + file + ": " + message +
                        "; using a store in memory, values will not be kept");
        OpenInMemory(store, {});
        return;
    }

    // Damaged: whatever can still be read goes into a fresh file, and the damaged one stays beside it.
    std::map<std::string, Row> rows = RecoverRows(file);
    std::string movedTo, moveMessage;
    if (!MoveAside(file, movedTo, moveMessage)) {
        Debug::LogError("PlayerPrefs: cannot open " + file + ": " + message + "; it cannot be moved aside (" +
                        moveMessage + "), so its " + std::to_string(rows.size()) +
                        " readable keys are kept in memory and will not be saved");
        OpenInMemory(store, rows);
        return;
    }
    std::string freshMessage;
    if (TryOpen(store, file, Access::ReadWrite, freshMessage) != OpenFailure::None) {
        Debug::LogError("PlayerPrefs: cannot open " + file + ": " + message + "; kept it as " + movedTo +
                        " but cannot start a fresh store (" + freshMessage + "), so its " +
                        std::to_string(rows.size()) +
                        " readable keys are kept in memory and will not be saved");
        OpenInMemory(store, rows);
        return;
    }
    std::size_t carried = CarryInto(store, rows);
    Debug::LogError("PlayerPrefs: cannot open " + file + ": " + message + "; carried " +
                    std::to_string(carried) +
                    " readable keys into a fresh store and kept the damaged file as " + movedTo);
}

bool EnsureOpen(Store& store) {
    if (!store.db) OpenLocked(store, store.path.empty() ? PlayerPrefs::DefaultFilePath() : store.path);
    return store.db != nullptr;
}

// A read-only file is asked again before each write: the folder may have become writable or the
// disk may have room again.
void TryToWriteAgain(Store& store) {
    if (store.mode != PlayerPrefs::Mode::ReadOnly || store.path.empty()) return;
    sqlite3* readOnly = store.db;
    bool failing = store.writesFailing;
    sqlite3_stmt* statements[] = {store.select, store.upsert, store.remove};
    store.db = nullptr;
    store.select = store.upsert = store.remove = nullptr;
    std::string message;
    if (TryOpen(store, store.path, Access::ReadWrite, message) == OpenFailure::None &&
        store.mode == PlayerPrefs::Mode::Writable) {
        for (sqlite3_stmt* statement : statements) sqlite3_finalize(statement);
        sqlite3_close(readOnly);
        Debug::Log("PlayerPrefs: " + store.path + " takes writes again");
        return;
    }
    if (store.db) {
        FinalizeStatements(store);
        sqlite3_close(store.db);
    }
    store.db = readOnly;
    store.select = statements[0];
    store.upsert = statements[1];
    store.remove = statements[2];
    store.mode = PlayerPrefs::Mode::ReadOnly;
    store.writesFailing = failing;
}

// Runs `statement` with `key` bound first; the statement is reset for the next call.
struct Bound {
    sqlite3_stmt* statement;
    Bound(sqlite3_stmt* statement, const std::string& key) : statement(statement) {
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    }
    ~Bound() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

bool Write(Store& store, sqlite3_stmt* statement, const std::string& key) {
    bool injected = store.fault == PlayerPrefs::Fault::DiskFull && store.mode != PlayerPrefs::Mode::InMemory;
    int code = injected ? SQLITE_FULL : sqlite3_step(statement);
    if (code == SQLITE_DONE) {
        store.writesFailing = false;
        return true;
    }
    if (!store.writesFailing)
        Debug::LogError("PlayerPrefs: could not write '" + key +
                        "': " + (injected ? std::string(sqlite3_errstr(code)) : sqlite3_errmsg(store.db)));
    store.writesFailing = true;
    return false;
}

// Steps the select for `key`; true when a row of `kind` was found.
bool Find(Store& store, const Bound& bound, const std::string& key, const char* kind) {
    int code = sqlite3_step(bound.statement);
    if (code == SQLITE_DONE) return false;
    if (code != SQLITE_ROW) {
        Debug::LogError("PlayerPrefs: could not read '" + key + "': " + sqlite3_errmsg(store.db));
        return false;
    }
    const auto* stored = reinterpret_cast<const char*>(sqlite3_column_text(bound.statement, 0));
    return kind == nullptr || (stored && std::string_view(stored) == kind);
}

}  // namespace

bool PlayerPrefs::HasKey(const std::string& key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!EnsureOpen(store)) return false;
    Bound bound(store.select, key);
    return Find(store, bound, key, nullptr);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!EnsureOpen(store)) return fallback;
    Bound bound(store.select, key);
    if (!Find(store, bound, key, StringKind)) return fallback;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(store.select, 1));
    int size = sqlite3_column_bytes(store.select, 1);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

bool PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!EnsureOpen(store)) return false;
    TryToWriteAgain(store);
    Bound bound(store.upsert, key);
    sqlite3_bind_text(store.upsert, 2, StringKind, -1, SQLITE_STATIC);
    sqlite3_bind_text(store.upsert, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return Write(store, store.upsert, key);
}

int PlayerPrefs::GetInt(const std::string& key, int fallback) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!EnsureOpen(store)) return fallback;
    Bound bound(store.select, key);
    if (!Find(store, bound, key, IntKind)) return fallback;
    return sqlite3_column_int(store.select, 1);
}

bool PlayerPrefs::SetInt(const std::string& key, int value) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!EnsureOpen(store)) return false;
    TryToWriteAgain(store);
    Bound bound(store.upsert, key);
    sqlite3_bind_text(store.upsert, 2, IntKind, -1, SQLITE_STATIC);
    sqlite3_bind_int(store.upsert, 3, value);
    return Write(store, store.upsert, key);
}

bool PlayerPrefs::DeleteKey(const std::string& key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!EnsureOpen(store)) return false;
    TryToWriteAgain(store);
    Bound bound(store.remove, key);
    return Write(store, store.remove, key);
}

void PlayerPrefs::Open(const std::string& path) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    OpenLocked(store, path);
}

void PlayerPrefs::Close() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    CloseLocked(store);
}

PlayerPrefs::Mode PlayerPrefs::CurrentMode() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!EnsureOpen(store)) return Mode::InMemory;
    return store.mode;
}

std::string PlayerPrefs::FilePath() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.path.empty() ? DefaultFilePath() : store.path;
}

std::string PlayerPrefs::DefaultFilePath() {
    const std::string variable = Application::Identity().Variable("STORE");
    if (const char* overridden = std::getenv(variable.c_str()); overridden && *overridden) return overridden;
    return (fs::path(Application::PersistentDataPath()) / "prefs.sqlite3").string();
}

void PlayerPrefs::ResetForTests() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    CloseLocked(store);
    store.fault = Fault::None;
    if (!store.testFile.empty()) RemoveWithCompanions(store.testFile);
    std::error_code error;
    fs::path folder = fs::temp_directory_path(error);
    if (error) folder = "/tmp";
    std::string name = Application::Identity().folder + "-prefs-" + std::to_string(::getpid()) + "-" +
                       std::to_string(++store.testFileCount) + ".sqlite3";
    store.testFile = (folder / name).string();
    RemoveWithCompanions(store.testFile);
    OpenLocked(store, store.testFile);
}

void PlayerPrefs::InjectFaultForTests(Fault fault) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.fault = fault;
}

}  // namespace engine
