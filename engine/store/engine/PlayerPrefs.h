#pragma once

#include <string>

namespace engine {

// The player's key-value store: strings and ints by key, in one SQLite file.
// Every write is its own committed transaction and reaches the disk before the call returns,
// so a crash or a killed process never loses or tears a value that was set.
// A value keeps its kind: GetInt on a string (and GetString on an int) gives the fallback.
class PlayerPrefs {
public:
    static bool HasKey(const std::string& key);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetString(const std::string& key, const std::string& value);
    static int GetInt(const std::string& key, int fallback = 0);
    static void SetInt(const std::string& key, int value);
    static void DeleteKey(const std::string& key);
    // Nothing to do: every write is already durable.
    static void Save() {}

    // Uses `path` from now on (opened at once). A damaged file is moved aside to
    // "<path>.damaged-<n>" and a fresh store is started in its place.
    static void Open(const std::string& path);
    // Closes the file; the next call opens the same file again, as a restarted game would.
    static void Close();
    // The file in use, or the one the next call will open.
    static std::string FilePath();
    // VARNHOLT_STORE, else "prefs.sqlite3" in the persistent data folder.
    static std::string DefaultFilePath();

    // Switches to a fresh, empty store in a temporary file of this process, so tests never touch
    // the player's own data. The previous temporary file is removed.
    static void ResetForTests();
};

}  // namespace engine
