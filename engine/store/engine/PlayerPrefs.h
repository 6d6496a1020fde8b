#pragma once

#include <string>

namespace engine {

// The player's key-value store: strings and ints by key, in one SQLite file.
// Every write is its own committed transaction and reaches the disk before the call returns,
// so a crash or a killed process never loses or tears a value that was set.
// A value keeps its kind: GetInt on a string (and GetString on an int) gives the fallback.
class PlayerPrefs {
public:
    // How the store in use keeps what is set.
    enum class Mode {
        Writable,  // the file takes writes
        ReadOnly,  // the file serves its values but takes no writes (read-only folder, full disk)
        InMemory,  // no usable file: values last as long as the process
    };

    static bool HasKey(const std::string& key);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    // Setters return false when the value could not be written (the first failure of a run of
    // them is logged).
    static bool SetString(const std::string& key, const std::string& value);
    static int GetInt(const std::string& key, int fallback = 0);
    static bool SetInt(const std::string& key, int value);
    static bool DeleteKey(const std::string& key);
    // Nothing to do: every write is already durable.
    static void Save() {}

    // Uses `path` from now on (opened at once). A damaged file is moved aside to
    // "<path>.damaged-<n>" and the keys that can still be read are carried into a fresh store in its
    // place. A file that cannot be opened for writing is served read-only; a write is tried on it
    // again each time one is asked for, so values are written once the file takes them again.
    static void Open(const std::string& path);
    // Closes the file; the next call opens the same file again, as a restarted game would.
    static void Close();
    static Mode CurrentMode();
    // The file in use, or the one the next call will open.
    static std::string FilePath();
    // $<prefix>STORE (the prefix is Application::Identity()'s), else "prefs.sqlite3" in the persistent data
    // folder.
    static std::string DefaultFilePath();

    // Switches to a fresh, empty store in a temporary file of this process, so tests never touch
    // the player's own data. The previous temporary file is removed. Clears an injected fault.
    static void ResetForTests();

    // Stand-ins for faults that tests cannot always make for real (they may run as root, whom
    // permissions do not stop): ReadOnlyFolder fails every attempt to open the file for writing,
    // DiskFull fails every write. The fault holds until it is set to None.
    enum class Fault { None, ReadOnlyFolder, DiskFull };
    static void InjectFaultForTests(Fault fault);
};

}  // namespace engine
