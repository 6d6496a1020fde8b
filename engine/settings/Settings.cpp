/*
 * Resolves a setting's text by key and converts it to a whole number or a flag on request. Value
 * reads share one lookup, which loads the files on first need and then asks the layers from
 * strongest to weakest, stopping at the first that has the key. Values from the files and from Set
 * sit in separate maps, so a Set made before the first read survives the loading. Conversion
 * happens after the lookup has released the mutex, because reporting a bad value takes it again.
 */
#include "engine/Settings.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "detail/EngineState.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Resources.h"

namespace engine {
namespace {

struct State {
    // Guards the fields below. It is not recursive, so code holding it must not call Lookup,
    // IsSecret or Describe.
    std::mutex mutex;
    bool loaded = false;
    std::map<std::string, std::string> fileValues;  // resources file, then the user file on top
    std::map<std::string, std::string> setValues;
    std::set<std::string> secretKeys;
};

State& TheState() {
    return detail::StateOf<State>(detail::Module::Settings);
}

// Adds one file's values over the ones already read; a broken file adds nothing.
void ReadFile(State& state, const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::LogError("Settings: cannot read " + file);
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns parse exceptions off; malformed text comes back as a discarded value
    // instead.
    nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Debug::LogError("Settings: " + file + " is not a JSON object; its settings are ignored");
        return;
    }
    // Keys from both files add up: the user file can mark more keys secret but cannot unmark one.
    if (auto secrets = json.find("secretKeys"); secrets != json.end()) {
        if (!secrets->is_array())
            Debug::LogError("Settings: " + file + ": 'secretKeys' is not a list");
        else
            for (const auto& key : *secrets)
                if (key.is_string())
                    state.secretKeys.insert(key.get<std::string>());
                else
                    Debug::LogError("Settings: " + file + ": 'secretKeys' holds a value that is not a key");
    }
    for (const auto& [key, value] : json.items()) {
        if (key == "secretKeys") continue;
        // Everything is kept as text, so 3.0 is stored as "3.0", which GetInt later rejects. A
        // null, list or object leaves the value of an earlier file in place.
        if (value.is_string())
            state.fileValues[key] = value.get<std::string>();
        else if (value.is_boolean())
            state.fileValues[key] = value.get<bool>() ? "true" : "false";
        else if (value.is_number())
            state.fileValues[key] = value.dump();
        else
            Debug::LogError("Settings: " + file + ": '" + key +
                            "' is not text, a number or true/false; ignored");
    }
}

// The caller holds the mutex. The flag is set before reading, so a missing or broken file is
// reported once and not retried until Reset.
void EnsureLoaded(State& state) {
    if (state.loaded) return;
    state.loaded = true;
    std::string defaults = (std::filesystem::path(Resources::Root()) / "settings.json").string();
    std::error_code error;
    if (std::filesystem::exists(defaults, error))
        ReadFile(state, defaults);
    else
        Debug::LogWarning("Settings: no " + defaults + "; every setting takes its fallback");
    const std::string userFile = Application::Identity().Variable("SETTINGS");
    if (const char* user = std::getenv(userFile.c_str()); user && *user) ReadFile(state, user);
}

std::optional<std::string> Lookup(const std::string& key) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    EnsureLoaded(state);
    if (auto it = state.setValues.find(key); it != state.setValues.end()) return it->second;
    // Read afresh on each call, so a changed variable takes effect at once. A variable set to
    // empty text still counts as a value and hides the files.
    if (const char* value = std::getenv(Settings::EnvironmentName(key).c_str())) return std::string(value);
    if (auto it = state.fileValues.find(key); it != state.fileValues.end()) return it->second;
    return std::nullopt;
}

// Call without the mutex held: Describe locks it, and also keeps a secret value out of the
// message.
void ReportBadValue(const std::string& key, const char* expected) {
    Debug::LogError("Settings: " + Settings::Describe(key) + " is not " + expected + "; using the fallback");
}

std::string Lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::string Settings::Get(const std::string& key, const std::string& fallback) {
    return Lookup(key).value_or(fallback);
}

int Settings::GetInt(const std::string& key, int fallback) {
    std::optional<std::string> text = Lookup(key);
    if (!text) return fallback;
    int value = 0;
    const char* end = text->data() + text->size();
    auto [stop, error] = std::from_chars(text->data(), end, value);
    // The whole text must be one number in range: "12x" stops early, "99999999999" overflows a
    // 32-bit int, and a leading space or plus sign is refused.
    if (error != std::errc() || stop != end || text->empty()) {
        ReportBadValue(key, "a whole number");
        return fallback;
    }
    return value;
}

bool Settings::GetBool(const std::string& key, bool fallback) {
    std::optional<std::string> text = Lookup(key);
    if (!text) return fallback;
    std::string value = Lowered(*text);
    if (value == "true" || value == "1" || value == "yes" || value == "on") return true;
    if (value == "false" || value == "0" || value == "no" || value == "off") return false;
    ReportBadValue(key, "true or false");
    return fallback;
}

void Settings::Set(const std::string& key, const std::string& value) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.setValues[key] = value;
}

bool Settings::IsSecret(const std::string& key) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    EnsureLoaded(state);
    return state.secretKeys.count(key) != 0;
}

std::string Settings::Describe(const std::string& key) {
    // Checked before the lookup, so a secret key reads as hidden even when it is unset or its
    // value comes from the environment or Set.
    if (IsSecret(key)) return key + " = <hidden>";
    std::optional<std::string> value = Lookup(key);
    return key + " = " + (value ? "'" + *value + "'" : std::string("(unset)"));
}

std::string Settings::EnvironmentName(const std::string& key) {
    std::string name = Application::Identity().envPrefix;
    // Distinct keys can share a variable: "a.b" and "a_b" both end in A_B after the prefix.
    for (char c : key)
        name.push_back(std::isalnum(static_cast<unsigned char>(c))
                           ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                           : '_');
    return name;
}

void Settings::Reset() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.loaded = false;
    state.fileValues.clear();
    state.setValues.clear();
    state.secretKeys.clear();
}

}  // namespace engine
