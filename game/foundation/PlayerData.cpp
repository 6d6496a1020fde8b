/*
 * Turns the player record into JSON text and back, mending what it can of a damaged text instead
 * of refusing it. FromJson parses the whole text, then passes each member to a small reader that
 * replaces the default only when the stored value can be used or clamped, and otherwise adds a
 * line to one shared problem list. Lower bounds are applied after the numbers are read, and a
 * single problem is enough to make the status Mended. ToJson writes the same member names, so
 * renaming a member means changing both directions.
 */
#include "foundation/PlayerData.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace Varnholt {
namespace {

using Json = nlohmann::ordered_json;
using Problems = std::vector<std::string>;

// Clamps integers to 32 bits; anything else (text, fractions, booleans) is the wrong type.
void ReadInt32(const Json& object, const char* member, std::int32_t& value, Problems& problems) {
    auto it = object.find(member);
    // An absent or null member is not a problem: the value keeps what the caller put there, which
    // is the default in a fresh record.
    if (it == object.end() || it->is_null()) return;
    if (!it->is_number_integer()) {
        problems.push_back(std::string(member) + " is not a whole number");
        return;
    }
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    // The parser holds non-negative integers as unsigned, so they are compared as unsigned: read
    // as signed, 18446744073709551615 would turn into -1 and pass both checks. 3000000000 is above
    // 2147483647 and is clamped to it.
    bool tooLarge = it->is_number_unsigned() ? it->get<std::uint64_t>() > static_cast<std::uint64_t>(high)
                                             : it->get<std::int64_t>() > high;
    bool tooSmall = !it->is_number_unsigned() && it->get<std::int64_t>() < low;
    if (tooLarge || tooSmall) {
        problems.push_back(std::string(member) + " is outside the 32-bit range; clamped");
        value = static_cast<std::int32_t>(tooLarge ? high : low);
        return;
    }
    value = static_cast<std::int32_t>(it->get<std::int64_t>());
}

// A value that no play could have produced (negative coins, level 0) is raised to the lowest one
// that plays.
void RaiseTo(const char* member, std::int32_t lowest, std::int32_t& value, Problems& problems) {
    if (value >= lowest) return;
    problems.push_back(std::string(member) + " is " + std::to_string(value) + ", below " +
                       std::to_string(lowest) + "; raised to " + std::to_string(lowest));
    value = lowest;
}

void ReadString(const Json& object, const char* member, std::string& value, Problems& problems) {
    auto it = object.find(member);
    if (it == object.end() || it->is_null()) return;
    if (it->is_string())
        value = it->get<std::string>();
    else
        problems.push_back(std::string(member) + " is not text");
}

void ReadBool(const Json& object, const char* member, bool& value, Problems& problems) {
    auto it = object.find(member);
    if (it == object.end() || it->is_null()) return;
    // The numbers 0 and 1 are not booleans to the parser, so they are reported and the default
    // stays.
    if (it->is_boolean())
        value = it->get<bool>();
    else
        problems.push_back(std::string(member) + " is not true or false");
}

// False when the stored list could not be taken as it stands (missing, not a list, entries dropped).
bool ReadFighters(const Json& object, std::vector<FighterData>& fighters, Problems& problems) {
    auto it = object.find("ListUnlockedFighter");
    // A missing list adds no problem, so the status may still be Read; only the returned flag
    // tells the caller about it.
    if (it == object.end() || it->is_null()) return false;
    if (!it->is_array()) {
        problems.push_back("ListUnlockedFighter is not a list");
        return false;
    }
    bool asStored = true;
    for (std::size_t i = 0; i < it->size(); i++) {
        const Json& entry = (*it)[i];
        std::string where = "ListUnlockedFighter[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            problems.push_back(where + " is not an object; dropped");
            asStored = false;
            continue;
        }
        FighterData fighter;
        // Collected apart so that each line can be prefixed with its entry, as in
        // "ListUnlockedFighter[2].Level is 0, below 1; raised to 1".
        Problems entryProblems;
        ReadString(entry, "FighterName", fighter.FighterName, entryProblems);
        // ReadInt32 fills a plain integer, so the kind goes through id. It starts from the default
        // kind, which means an entry without a FighterID is kept as that kind.
        std::int32_t id = static_cast<std::int32_t>(fighter.FighterID);
        ReadInt32(entry, "FighterID", id, entryProblems);
        ReadInt32(entry, "Level", fighter.Level, entryProblems);
        RaiseTo("Level", 1, fighter.Level, entryProblems);
        for (auto& problem : entryProblems) problems.push_back(where + "." + problem);

        auto kind = FighterIDFromInt(id);
        // A name of the wrong type was left empty by ReadString, so it drops the entry here as a
        // missing one does. A raised Level drops nothing and leaves asStored true.
        if (fighter.FighterName.empty() || !kind) {
            problems.push_back(where + " has no fighter name or an unknown FighterID; dropped");
            asStored = false;
            continue;
        }
        fighter.FighterID = *kind;
        fighters.push_back(std::move(fighter));
    }
    return asStored;
}

}  // namespace

std::string PlayerData::ToJson() const {
    // The ordered JSON type keeps members in the order they are inserted, so the order of these
    // assignments is the order in the text.
    Json json = Json::object();
    json["SoundState"] = SoundState;
    json["MusicState"] = MusicState;
    json["CurrentLevel"] = CurrentLevel;
    json["TotalCoins"] = TotalCoins;
    json["CurrentADs"] = CurrentADs;
    json["UserName"] = UserName;
    json["TimeOfLastReward"] = TimeOfLastReward;
    json["CurrentRewardIndex"] = CurrentRewardIndex;
    json["WatchedTutorial"] = WatchedTutorial;
    json["IsNoAD"] = IsNoAD;
    Json fighters = Json::array();
    for (const FighterData& fighter : ListUnlockedFighter) {
        Json entry = Json::object();
        entry["FighterName"] = fighter.FighterName;
        entry["FighterID"] = static_cast<std::int32_t>(fighter.FighterID);
        entry["Level"] = fighter.Level;
        fighters.push_back(std::move(entry));
    }
    json["ListUnlockedFighter"] = std::move(fighters);
    // An indent of -1 gives one compact line, and false leaves non-ASCII characters unescaped. The
    // default error handler would throw on invalid UTF-8.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

PlayerData::ParseResult PlayerData::FromJson(std::string_view text) {
    ParseResult result;
    // With exceptions turned off, a syntax error comes back as a discarded value, which is tested
    // before anything else touches it.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        result.status = ParseResult::Status::Unreadable;
        result.problems.push_back(json.is_discarded() ? "the text is not valid JSON"
                                                      : "the text is JSON but not an object");
        return result;
    }
    PlayerData& data = result.data;
    Problems& problems = result.problems;
    ReadInt32(json, "SoundState", data.SoundState, problems);
    ReadInt32(json, "MusicState", data.MusicState, problems);
    ReadInt32(json, "CurrentLevel", data.CurrentLevel, problems);
    ReadInt32(json, "TotalCoins", data.TotalCoins, problems);
    ReadInt32(json, "CurrentADs", data.CurrentADs, problems);
    // The lower bounds must follow the reads. A TotalCoins of -5000000000 is first clamped to
    // -2147483648 and then raised to 0, which leaves two problems in the list.
    RaiseTo("CurrentLevel", 1, data.CurrentLevel, problems);
    RaiseTo("TotalCoins", 0, data.TotalCoins, problems);
    RaiseTo("CurrentADs", 0, data.CurrentADs, problems);
    ReadString(json, "UserName", data.UserName, problems);
    ReadString(json, "TimeOfLastReward", data.TimeOfLastReward, problems);
    ReadInt32(json, "CurrentRewardIndex", data.CurrentRewardIndex, problems);
    ReadInt32(json, "WatchedTutorial", data.WatchedTutorial, problems);
    ReadBool(json, "IsNoAD", data.IsNoAD, problems);
    result.fightersAsStored = ReadFighters(json, data.ListUnlockedFighter, problems);
    if (!problems.empty()) result.status = ParseResult::Status::Mended;
    return result;
}

}  // namespace Varnholt
