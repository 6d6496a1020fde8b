/*
 * Finds asset files under one root folder and serves them by name. The first lookup scans the
 * folder, and files added later stay unseen until a reset. JSON assets are parsed when first
 * needed and kept, so later requests share one parsed copy. The field readers check lists of
 * numbers, and on a bad value they report it and leave the caller's default in place.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "detail/EngineState.h"
#include "engine/Application.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Index {
    std::string root;
    bool scanned = false;
    std::map<std::string, std::string> jsonFiles;   // asset name -> file path
    std::map<std::string, std::string> otherFiles;  // name with extension -> file path
    // LoadJson hands out pointers into this map. Map entries don't move when others are added, so
    // the pointers hold until Reset.
    std::map<std::string, nlohmann::json> parsed;
};

Index& TheIndex() {
    return detail::StateOf<Index>(detail::Module::Resources);
}

std::string DefaultRoot() {
    const std::string variable = Application::Identity().Variable("RESOURCES");
    // The environment variable wins over the folder set at build time, and an empty one counts as
    // unset.
    if (const char* env = std::getenv(variable.c_str()); env && *env) return env;
#ifdef ENGINE_RESOURCES_DIR
    return ENGINE_RESOURCES_DIR;
#else
    return "resources";
#endif
}

void Scan() {
    Index& index = TheIndex();
    if (index.scanned) return;
    // Set before the work, so a missing folder is reported once and not at each lookup.
    index.scanned = true;
    if (index.root.empty()) index.root = DefaultRoot();
    std::error_code error;
    fs::path root(index.root);
    if (!fs::is_directory(root, error)) {
        Debug::LogError("Resources folder '" + index.root + "' does not exist");
        return;
    }
    for (auto it = fs::recursive_directory_iterator(root, error); it != fs::recursive_directory_iterator();
         it.increment(error)) {
        if (error) break;
        if (!it->is_regular_file()) continue;
        fs::path relative = fs::relative(it->path(), root);
        std::string name = relative.generic_string();
        if (it->path().extension() == ".json") {
            // Drops the five characters of ".json": "Items/sword.json" is listed as "Items/sword".
            // The generic form has forward slashes on every platform.
            name.resize(name.size() - 5);
            index.jsonFiles[name] = it->path().string();
        } else {
            index.otherFiles[name] = it->path().string();
        }
    }
}

}  // namespace

bool AssetReader::NumbersFrom(const nlohmann::json& value, float* out, int count, float minimum,
                              float maximum) {
    if (!value.is_array() || value.size() != static_cast<std::size_t>(count)) return false;
    // Collected here first, so a list that fails at its third number leaves `out` untouched. Both
    // bounds are inclusive.
    std::vector<float> numbers(count);
    for (int i = 0; i < count; i++) {
        if (!value[i].is_number()) return false;
        numbers[i] = value[i].get<float>();
        if (!std::isfinite(numbers[i]) || numbers[i] < minimum || numbers[i] > maximum) return false;
    }
    std::copy(numbers.begin(), numbers.end(), out);
    return true;
}

namespace {
bool ReadNumbers(AssetReader& reader, std::string_view field, float* out, int count, float minimum,
                 float maximum) {
    // A field that is absent keeps the default silently; only one that is present but wrong counts
    // as a problem.
    if (!reader.Has(field)) return false;
    if (AssetReader::NumbersFrom(reader.Raw().at(std::string(field)), out, count, minimum, maximum))
        return true;
    reader.Problem(field,
                   "is not a list of " + std::to_string(count) + " numbers in range; using the default");
    return false;
}
}  // namespace

bool AssetReader::ReadVec2(std::string_view field, glm::vec2& value, float minimum, float maximum) {
    // Passing the address of x relies on glm keeping a vector's components side by side as floats.
    return ReadNumbers(*this, field, &value.x, 2, minimum, maximum);
}

bool AssetReader::ReadVec3(std::string_view field, glm::vec3& value, float minimum, float maximum) {
    return ReadNumbers(*this, field, &value.x, 3, minimum, maximum);
}

bool AssetReader::ReadColor(std::string_view field, glm::vec4& value) {
    return ReadNumbers(*this, field, &value.x, 4, 0, 1);
}

bool AssetReader::ReadColorClamped(std::string_view field, glm::vec4& value) {
    if (!Has(field)) return false;
    // Bounds this wide let through any finite number, so only a wrong type or length fails here
    // and the 0..1 range is left to the loop below.
    constexpr float Huge = std::numeric_limits<float>::max();
    glm::vec4 read;
    if (!NumbersFrom(data.at(std::string(field)), &read.x, 4, -Huge, Huge)) {
        Problem(field, "is not a colour of four numbers; using the default");
        return false;
    }
    // Where ReadColor refuses the whole value, this one repairs it: [1.5, 0.2, 0, 1] becomes [1,
    // 0.2, 0, 1] with one problem reported, and the read still succeeds.
    for (int i = 0; i < 4; i++)
        if (read[i] < 0 || read[i] > 1) {
            Problem(field, "has a channel outside 0..1; clamped");
            read[i] = std::clamp(read[i], 0.0f, 1.0f);
        }
    value = read;
    return true;
}

void AssetReader::Problem(std::string_view field, std::string_view what) {
    problems++;
    Debug::LogError("Asset " + file + ": field '" + std::string(field) + "' " + std::string(what));
}

void Resources::SetRoot(const std::string& root) {
    // Reset keeps the old root, so the new one must be set after it. The next lookup then scans
    // the new folder; an empty root falls back to the default.
    Reset();
    TheIndex().root = root;
}

const std::string& Resources::Root() {
    // Until the scan has run, the root may still be empty.
    Scan();
    return TheIndex().root;
}

std::unordered_map<std::string, std::shared_ptr<const void>>& Resources::Cache() {
    // A shared_ptr to void still destroys the object by its real type, so assets of different
    // classes can share the map. Whoever takes one out must cast it to the type that was put in.
    return detail::StateOf<std::unordered_map<std::string, std::shared_ptr<const void>>>(
        detail::Module::AssetCache);
}

std::string Resources::FileOf(const std::string& name) {
    Scan();
    auto it = TheIndex().jsonFiles.find(name);
    // An unknown name comes back unchanged instead of as an error.
    return it == TheIndex().jsonFiles.end() ? name : it->second;
}

bool Resources::Exists(const std::string& name) {
    Scan();
    return TheIndex().jsonFiles.count(name) != 0;
}

const nlohmann::json* Resources::LoadJson(const std::string& name, std::string_view className) {
    Scan();
    Index& index = TheIndex();
    auto file = index.jsonFiles.find(name);
    if (file == index.jsonFiles.end()) {
        Debug::LogError("Resource '" + name + "' not found");
        return nullptr;
    }
    auto parsed = index.parsed.find(name);
    if (parsed == index.parsed.end()) {
        std::ifstream in(file->second, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions off, bad text gives a discarded value. It isn't stored, so the next
        // request reads the file and reports it again.
        nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
        if (json.is_discarded() || !json.is_object()) {
            Debug::LogError("Asset " + file->second + " is not a JSON object");
            return nullptr;
        }
        parsed = index.parsed.emplace(name, std::move(json)).first;
    }
    const nlohmann::json& json = parsed->second;
    // Checked on each call, also for a parsed asset, so the same name asked for under another
    // class is refused.
    auto tag = json.find("class");
    if (tag == json.end() || !tag->is_string() || tag->get<std::string>() != className) {
        Debug::LogError("Asset " + file->second + ": field 'class' is not " + std::string(className));
        return nullptr;
    }
    return &json;
}

std::vector<std::string> Resources::NamesUnder(const std::string& folder, std::string_view className) {
    Scan();
    std::vector<std::string> names;
    for (auto& [name, path] : TheIndex().jsonFiles) {
        // Compares only the start of the name: "Items" also takes in "ItemsOld/axe", while
        // "Items/" keeps to that folder and those below it. The map's order makes the result
        // sorted by name.
        if (name.rfind(folder, 0) != 0) continue;
        // Peek at the tag without logging: folders may mix classes.
        if (!TheIndex().parsed.count(name)) {
            std::ifstream in(path, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
            if (json.is_discarded() || !json.is_object()) {
                Debug::LogError("Asset " + path + " is not a JSON object");
                continue;
            }
            TheIndex().parsed.emplace(name, std::move(json));
        }
        const nlohmann::json& json = TheIndex().parsed.at(name);
        if (json.value("class", "") == className) names.push_back(name);
    }
    return names;
}

std::optional<std::string> Resources::FilePath(const std::string& nameWithExtension) {
    Scan();
    // JSON assets are listed in the other map, so they aren't found here even with their
    // extension.
    auto it = TheIndex().otherFiles.find(nameWithExtension);
    if (it == TheIndex().otherFiles.end()) return std::nullopt;
    return it->second;
}

void Resources::Reset() {
    Index& index = TheIndex();
    std::string root = index.root;
    // Drops the listing and the parsed JSON, which ends every pointer LoadJson gave out. Only the
    // root is carried over, and the next lookup scans again.
    index = Index{};
    index.root = root;
    Cache().clear();
}

}  // namespace engine
