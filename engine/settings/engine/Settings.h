#pragma once

#include <string>

namespace engine {

// Text settings by key (web service hosts, codes, stand-in answers), so none of them live in code.
// Each layer overrides the one before it (<PREFIX> is the environment prefix the game sets in
// Application::Identity()):
//   1. resources/settings.json, a JSON object of key -> text, number or true/false;
//   2. the user file named by <PREFIX>SETTINGS, a JSON object of the same shape;
//   3. the environment variable <PREFIX><KEY> (see EnvironmentName);
//   4. Set(), for tests.
// Either file may list keys in "secretKeys": their values never reach the log.
class Settings {
public:
    static std::string Get(const std::string& key, const std::string& fallback = "");
    // A value that is not a whole number (or not true/false, 1/0, yes/no, on/off) gives the fallback
    // with an error.
    static int GetInt(const std::string& key, int fallback = 0);
    static bool GetBool(const std::string& key, bool fallback = false);
    static void Set(const std::string& key, const std::string& value);

    static bool IsSecret(const std::string& key);
    // "key = value" for the log; "key = <hidden>" for a secret key.
    static std::string Describe(const std::string& key);
    // The environment prefix + the key upper-cased, with every character other than a letter or digit as '_'.
    static std::string EnvironmentName(const std::string& key);

    // Forgets every loaded value and every Set(); the next call reads the files again.
    static void Reset();
};

}  // namespace engine
