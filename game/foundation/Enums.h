/*
 * Defines the integer-backed kinds, states and types the game shares, with counts, names and
 * checked conversions for some of them. The conversions compare a number with the matching count,
 * so those enumerations must run from 0 without gaps and their counts must grow with them. Names
 * are views of string literals and stay valid for the whole run.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The game's shared enumerations. Values are stored in saved records and designer assets as their
// integers, so they never change once shipped.
namespace Varnholt {

// The value is also the index into FighterKindTable and FighterKindClassList. A new kind therefore
// takes the next number, raises FighterIDCount and needs a row in both lists; static assertions in
// FighterKinds.h stop the build when they disagree.
enum class FighterID : std::int32_t {
    Hangun_Soldier = 0,
    Rifle_Soldier = 1,
    Shotgun_Soldier = 2,
    Machinegun_Soldier = 3,
    Flamethrower_Soldier = 4,
    Gatlinggun_Soldier = 5,
    Rocket_Soldier = 6,
    Tank_Vehicle = 7,
    Rocket_Vehicle = 8,
    Drone_Vehicle = 9,
    Nuclear_Vehicle = 10,
    Melee_Soldier = 11,
};
// One more than the last value, Melee_Soldier = 11. It also sizes the kind table.
inline constexpr int FighterIDCount = 12;

enum class FighterType : std::int32_t { Player_Fighter = 0, Enemy_Fighter = 1 };

enum class BulletType : std::int32_t { Player_Bullet = 0, Enemy_Bullet = 1 };

enum class RocketBulletType : std::int32_t {
    Soldier_Bullet = 0,
    Rocket_Vehicle_Bullet = 1,
    Nuclear_Vehicle_Bullet = 2,
};

enum class SkillType : std::int32_t { Healing_Skill = 0, Slamming_Skill = 1, Lightning_Skill = 2 };

enum class IngameState : std::int32_t {
    Ingame_Playing = 0,
    Ingame_Revive = 1,
    Ingame_GameOver = 2,
    Ingame_CompleteLevel = 3,
};

enum class ViewType : std::int32_t {
    HOME_VIEW = 0,
    LEADERBOARD_VIEW = 1,
    DAILY_REWARD_VIEW = 2,
    LOADING_VIEW = 3,
    INGAME_VIEW = 4,
    REVIVE_VIEW = 5,
    ENDGAME_VIEW = 6,
    FIGHTER_VIEW = 7,
};

enum class EnvironmentType : std::int32_t { Forest = 0, Desert = 1, Cemetery = 2, Snowy = 3, Spring = 4 };
// The upper bound, excluded, for EnvironmentTypeFromInt.
inline constexpr int EnvironmentTypeCount = 5;

// The easing curves of EasyType, selected by value.
enum class LerpType : std::int32_t {
    Liner = 0,
    EaseInQuad = 1,
    EaseOutQuad = 2,
    EaseInOutQuad = 3,
    EaseInCubic = 4,
    EaseOutCubic = 5,
    EaseInOutCubic = 6,
    EaseInQuart = 7,
    EaseOutQuart = 8,
    EaseInOutQuart = 9,
    EaseInQuint = 10,
    EaseOutQuint = 11,
    EaseInOutQuint = 12,
    EaseInElastic = 13,
    EaseOutElastic = 14,
    EaseInOutElastic = 15,
};
inline constexpr int LerpTypeCount = 16;

// Each value is one less than the day in its name, so a stored 0 means DAY_1 and 8 means DAY_9.
enum class DayType : std::int32_t {
    DAY_1 = 0,
    DAY_2 = 1,
    DAY_3 = 2,
    DAY_4 = 3,
    DAY_5 = 4,
    DAY_6 = 5,
    DAY_7 = 6,
    DAY_8 = 7,
    DAY_9 = 8,
};
inline constexpr int DayTypeCount = 9;

// Scene decorations are named after these, so the text must match the enumerator exactly.
constexpr std::string_view EnvironmentTypeName(EnvironmentType type) {
    switch (type) {
        case EnvironmentType::Forest:
            return "Forest";
        case EnvironmentType::Desert:
            return "Desert";
        case EnvironmentType::Cemetery:
            return "Cemetery";
        case EnvironmentType::Snowy:
            return "Snowy";
        case EnvironmentType::Spring:
            return "Spring";
    }
    // Reached only by a value cast from a number that names no environment; the result is then
    // empty text.
    return "";
}

// "DAY_1" ... "DAY_9"; the daily reward view shows the part after the underscore.
constexpr std::string_view DayTypeName(DayType type) {
    switch (type) {
        case DayType::DAY_1:
            return "DAY_1";
        case DayType::DAY_2:
            return "DAY_2";
        case DayType::DAY_3:
            return "DAY_3";
        case DayType::DAY_4:
            return "DAY_4";
        case DayType::DAY_5:
            return "DAY_5";
        case DayType::DAY_6:
            return "DAY_6";
        case DayType::DAY_7:
            return "DAY_7";
        case DayType::DAY_8:
            return "DAY_8";
        case DayType::DAY_9:
            return "DAY_9";
    }
    // As above, empty text for a value outside the enumeration, so a caller that looks for the
    // underscore finds none.
    return "";
}

// Integers read from outside (saved records, assets) become enum values only when they name one.
constexpr std::optional<FighterID> FighterIDFromInt(std::int64_t value) {
    // The check runs on the 64-bit value, before any narrowing. Cut to 32 bits first, 4294967296
    // would become 0 and pass as Hangun_Soldier.
    if (value < 0 || value >= FighterIDCount) return std::nullopt;
    return static_cast<FighterID>(value);
}
// 4 gives Spring; 5 and -1 give nullopt.
constexpr std::optional<EnvironmentType> EnvironmentTypeFromInt(std::int64_t value) {
    if (value < 0 || value >= EnvironmentTypeCount) return std::nullopt;
    return static_cast<EnvironmentType>(value);
}
// DailyRewardConfiguration::Read depends on the empty result to refuse a record with an unknown
// day.
constexpr std::optional<DayType> DayTypeFromInt(std::int64_t value) {
    if (value < 0 || value >= DayTypeCount) return std::nullopt;
    return static_cast<DayType>(value);
}

}  // namespace Varnholt
