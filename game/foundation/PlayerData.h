#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Enums.h"

// The saved player record. Field names are spelled as the members of the stored JSON text, which
// is why they are PascalCase here.
namespace Varnholt {

// One unlocked fighter.
struct FighterData {
    std::string FighterName;  // the player configuration asset's name
    Varnholt::FighterID FighterID = Varnholt::FighterID::Hangun_Soldier;
    std::int32_t Level = 1;

    FighterData() = default;
    FighterData(std::string fighterName, Varnholt::FighterID fighterID, std::int32_t level)
        : FighterName(std::move(fighterName)), FighterID(fighterID), Level(level) {}
    bool operator==(const FighterData&) const = default;
};

// All of the player's progress, stored whole as one JSON object with these members in this order.
struct PlayerData {
    std::int32_t SoundState = 1;  // 1 = effects on, 0 = off
    std::int32_t MusicState = 1;  // 1 = music on, 0 = off
    std::int32_t CurrentLevel = 1;
    std::int32_t TotalCoins = 500;
    std::int32_t CurrentADs = 0;  // ad tickets
    std::string UserName;
    std::string TimeOfLastReward;  // decimal Unix seconds of the last daily-reward claim
    std::int32_t CurrentRewardIndex = 0;
    std::int32_t WatchedTutorial = 0;
    bool IsNoAD = false;
    std::vector<FighterData> ListUnlockedFighter;  // in unlocking order

    bool operator==(const PlayerData&) const = default;

    // Compact JSON in member order; FighterID as its integer. Bytes that are not valid UTF-8 in
    // a text field become U+FFFD rather than making the record unwritable.
    std::string ToJson() const;

    struct ParseResult;
    // Missing members keep their defaults and unknown ones are ignored. A member of the wrong
    // type (or a number outside 32 bits) keeps its default and is reported; so is a fighter entry
    // without a name or with an unknown kind, which is dropped. Values below the lowest that play
    // can reach (a level below 1, negative coins or tickets) are raised to it and reported.
    static ParseResult FromJson(std::string_view text);
};

struct PlayerData::ParseResult {
    enum class Status {
        Read,        // every member that was there could be used
        Mended,      // a JSON object, but some members had to be replaced or dropped
        Unreadable,  // not a JSON object at all; `data` holds the defaults
    };
    Status status = Status::Read;
    PlayerData data;
    std::vector<std::string> problems;
    // False when ListUnlockedFighter was missing, not a list, or lost entries: an empty list is
    // then no list the game wrote.
    bool fightersAsStored = true;
};

}  // namespace Varnholt
