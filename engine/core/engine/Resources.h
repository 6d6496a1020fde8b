#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/Debug.h"

namespace engine {

// Reads typed fields of one asset; every problem is logged with the asset's file and field.
class AssetReader {
public:
    AssetReader(const nlohmann::json& data, std::string file) : data(data), file(std::move(file)) {}

    template <class T>
    T Get(std::string_view field, T fallback) {
        auto it = data.find(field);
        if (it == data.end()) {
            Problem(field, "is missing; using the default");
            return fallback;
        }
        try {
            return it->template get<T>();
        } catch (const nlohmann::json::exception&) {
            Problem(field, "has the wrong type; using the default");
            return fallback;
        }
    }

    // Values outside [minimum, maximum] are clamped into it, with an error.
    template <class T>
    T Get(std::string_view field, T fallback, T minimum, T maximum) {
        T value = Get<T>(field, fallback);
        if (value < minimum || value > maximum) {
            Problem(field, "is out of range; clamped");
            value = value < minimum ? minimum : maximum;
        }
        return value;
    }

    // Lists of numbers: a missing field keeps the value; a field that is not a list of finite
    // numbers within [minimum, maximum] is reported and keeps it too. True when read.
    bool ReadVec2(std::string_view field, glm::vec2& value, float minimum, float maximum);
    bool ReadVec3(std::string_view field, glm::vec3& value, float minimum, float maximum);
    // Four channels, each within 0..1.
    bool ReadColor(std::string_view field, glm::vec4& value);
    // Four channels; any outside 0..1 is reported and clamped into it rather than dropped.
    bool ReadColorClamped(std::string_view field, glm::vec4& value);
    // `count` finite numbers within [minimum, maximum] from a list (a field or a list entry);
    // `out` is written only when the whole list is good.
    static bool NumbersFrom(const nlohmann::json& value, float* out, int count, float minimum, float maximum);

    bool Has(std::string_view field) const { return data.contains(field); }
    const nlohmann::json& Raw() const { return data; }
    const std::string& File() const { return file; }
    void Problem(std::string_view field, std::string_view what);
    bool HadProblems() const { return problems > 0; }

private:
    const nlohmann::json& data;
    std::string file;
    int problems = 0;
};

// Typed JSON assets under resources/, named by their path without extension
// ("SoldierConfigs/HandgunSoldiers/Player_Handgun_Soldier_0"). Each asset file carries a
// "class" tag; a type T declares `static constexpr std::string_view ClassName` and
// `void Read(AssetReader&)`. Only names in the index ever reach the file system.
class Resources {
public:
    // Root folder; by default $<prefix>RESOURCES (the prefix is Application::Identity()'s), else
    // the folder the build names (the source tree's resources/).
    static void SetRoot(const std::string& root);
    static const std::string& Root();

    template <class T>
    static std::shared_ptr<const T> Load(const std::string& name) {
        const nlohmann::json* json = LoadJson(name, T::ClassName);
        if (!json) return nullptr;
        auto& cache = Cache();
        std::string key = std::string(T::ClassName) + ":" + name;
        if (auto it = cache.find(key); it != cache.end())
            return std::static_pointer_cast<const T>(it->second);
        auto asset = std::make_shared<T>();
        AssetReader reader(*json, FileOf(name));
        asset->Read(reader);
        cache[key] = asset;
        return asset;
    }

    // The asset, or a default-built one with an error naming `user`, for callers that can run on defaults.
    template <class T>
    static std::shared_ptr<const T> LoadOrDefault(const std::string& name, std::string_view user) {
        if (auto asset = Load<T>(name)) return asset;
        Debug::LogError(std::string(user) + ": " + name + " did not load; using defaults");
        return std::make_shared<const T>();
    }

    // Every asset of type T directly or deeper under `folder`, ordered by name.
    template <class T>
    static std::vector<std::shared_ptr<const T>> LoadAll(const std::string& folder) {
        std::vector<std::shared_ptr<const T>> result;
        for (const std::string& name : NamesUnder(folder, T::ClassName))
            if (auto asset = Load<T>(name)) result.push_back(asset);
        return result;
    }

    // Raw JSON of an asset whose class tag matches; nullptr with an error log otherwise.
    static const nlohmann::json* LoadJson(const std::string& name, std::string_view className);
    static std::vector<std::string> NamesUnder(const std::string& folder, std::string_view className);
    // Path of a non-JSON resource (sound, font, image) by its name with extension, if indexed.
    static std::optional<std::string> FilePath(const std::string& nameWithExtension);
    static bool Exists(const std::string& name);
    static void Reset();

private:
    static std::string FileOf(const std::string& name);
    static std::unordered_map<std::string, std::shared_ptr<const void>>& Cache();
};

}  // namespace engine
