#include "engine/PlayerPrefs.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "engine/Application.h"
#include "engine/Debug.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* StringKind = "string";
constexpr const char* IntKind = "int";

// Why opening a file failed: a damaged file is moved aside, anything else (no permission, a
// locked file, a full disk) leaves the file alone.
enum class OpenFailure { None, Damaged, Other };

struct Store {
    std::mutex mutex;
    std::string path;  // empty until first use: then the default file
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    std::string testFile;  // made by ResetForTests, removed by the next reset or at exit
    int testFileCount = 0;

    ~Store();
};

void RemoveWithCompanions(const std::string& file) {
    std::error_code error;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(file + suffix, error);
}

Store::~Store() {
    if (db) {
        sqlite3_finalize(select);
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
        sqlite3_close(db);
    }
    if (!testFile.empty()) RemoveWithCompanions(testFile);
}

Store& TheStore() {
    static Store store;
    return store;
}

void CloseLocked(Store& store) {
    if (!store.db) return;
    sqlite3_finalize(store.select);
    sqlite3_finalize(store.upsert);
    sqlite3_finalize(store.remove);
    store.select = store.upsert = store.remove = nullptr;
    // Closing the last connection folds the WAL back into the main file.
    if (sqlite3_close(store.db) != SQLITE_OK)
        Debug::LogError("PlayerPrefs: closing " + store.path + " failed: " + sqlite3_errmsg(store.db));
    store.db = nullptr;
}

bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

OpenFailure TryOpen(Store& store, const std::string& file, std::string& message) {
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int failedCode) {
        message = db ? sqlite3_errmsg(db) : sqlite3_errstr(failedCode);
        sqlite3_finalize(store.select);
        sqlite3_finalize(store.upsert);
        sqlite3_finalize(store.remove);
        store.select = store.upsert = store.remove = nullptr;
        sqlite3_close(db);
        return IsDamage(failedCode) ? OpenFailure::Damaged : OpenFailure::Other;
    };
    if (code != SQLITE_OK) return fail(code);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 5000);

    std::string journalMode;
    code = sqlite3_exec(
        db, "PRAGMA journal_mode=WAL",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0] ? values[0] : "";
            return 0;
        },
        &journalMode, nullptr);
    if (code != SQLITE_OK) return fail(code);
    if (journalMode != "wal" && file != ":memory:")
        Debug::LogWarning("PlayerPrefs: " + file + " cannot use WAL (journal mode '" + journalMode + "')");

    // FULL syncs the WAL on every commit: a write that returned survives a power cut.
    code = sqlite3_exec(db,
                        "PRAGMA synchronous=FULL;"
                        "CREATE TABLE IF NOT EXISTS prefs("
                        "key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL)",
                        nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return fail(code);

    std::string check;
    code = sqlite3_exec(
        db, "PRAGMA quick_check",
        [](void* out, int, char** values, char**) {
            auto& text = *static_cast<std::string*>(out);
            if (text.empty()) text = values[0] ? values[0] : "";
            return 0;
        },
        &check, nullptr);
    if (code != SQLITE_OK) return fail(code);
    if (check != "ok") {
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
    return OpenFailure::None;
}

// Keeps a damaged file for whoever wants to look at it; a fresh store takes its name.
bool MoveAside(const std::string& file, std::string& movedTo) {
    std::error_code error;
    int n = 1;
    while (fs::exists(file + ".damaged-" + std::to_string(n), error)) n++;
    movedTo = file + ".damaged-" + std::to_string(n);
    fs::rename(file, movedTo, error);
    if (error) {
        Debug::LogError("PlayerPrefs: could not move " + file + " aside: " + error.message());
        return false;
    }
    // A WAL left beside a fresh file would be replayed into it, so it moves along.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (fs::exists(file + suffix, ignored)) fs::rename(file + suffix, movedTo + suffix, ignored);
    }
    return true;
}

void OpenLocked(Store& store, const std::string& file) {
    CloseLocked(store);
    store.path = file;
    std::error_code error;
    fs::path parent = fs::path(file).parent_path();
    if (!parent.empty()) fs::create_directories(parent, error);

    std::string message;
    OpenFailure failure = TryOpen(store, file, message);
    if (failure == OpenFailure::None) return;
    Debug::LogError("PlayerPrefs: cannot open " + file + ": " + message);
    if (failure == OpenFailure::Damaged) {
        std::string movedTo;
        if (MoveAside(file, movedTo)) {
            Debug::LogError("PlayerPrefs: kept the damaged store as " + movedTo + " and started a fresh one");
            if (TryOpen(store, file, message) == OpenFailure::None) return;
            Debug::LogError("PlayerPrefs: cannot start a fresh store at " + file + ": " + message);
        }
    }
    // The game still runs; nothing set from now on outlives the process.
    Debug::LogError("PlayerPrefs: using a store in memory; values will not be kept");
    if (TryOpen(store, ":memory:", message) != OpenFailure::None)
        Debug::LogError("PlayerPrefs: no store at all: " + message);
}

bool EnsureOpen(Store& store) {
    if (!store.db) OpenLocked(store, store.path.empty() ? PlayerPrefs::DefaultFilePath() : store.path);
    return store.db != nullptr;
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

void Write(Store& store, sqlite3_stmt* statement, const std::string& key) {
    int code = sqlite3_step(statement);
    if (code != SQLITE_DONE)
        Debug::LogError("PlayerPrefs: could not write '" + key + "': " + sqlite3_errmsg(store.db));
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

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!EnsureOpen(store)) return;
    Bound bound(store.upsert, key);
    sqlite3_bind_text(store.upsert, 2, StringKind, -1, SQLITE_STATIC);
    sqlite3_bind_text(store.upsert, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    Write(store, store.upsert, key);
}

int PlayerPrefs::GetInt(const std::string& key, int fallback) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!EnsureOpen(store)) return fallback;
    Bound bound(store.select, key);
    if (!Find(store, bound, key, IntKind)) return fallback;
    return sqlite3_column_int(store.select, 1);
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!EnsureOpen(store)) return;
    Bound bound(store.upsert, key);
    sqlite3_bind_text(store.upsert, 2, IntKind, -1, SQLITE_STATIC);
    sqlite3_bind_int(store.upsert, 3, value);
    Write(store, store.upsert, key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!EnsureOpen(store)) return;
    Bound bound(store.remove, key);
    Write(store, store.remove, key);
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

std::string PlayerPrefs::FilePath() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.path.empty() ? DefaultFilePath() : store.path;
}

std::string PlayerPrefs::DefaultFilePath() {
    if (const char* overridden = std::getenv("VARNHOLT_STORE"); overridden && *overridden) return overridden;
    return (fs::path(Application::PersistentDataPath()) / "prefs.sqlite3").string();
}

void PlayerPrefs::ResetForTests() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    CloseLocked(store);
    if (!store.testFile.empty()) RemoveWithCompanions(store.testFile);
    std::error_code error;
    fs::path folder = fs::temp_directory_path(error);
    if (error) folder = "/tmp";
    std::string name = "varnholt-prefs-" + std::to_string(::getpid()) + "-" +
                       std::to_string(++store.testFileCount) + ".sqlite3";
    store.testFile = (folder / name).string();
    RemoveWithCompanions(store.testFile);
    OpenLocked(store, store.testFile);
}

}  // namespace engine
