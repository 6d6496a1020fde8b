#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

// Small helpers shared across the game. Utilities is a namespace rather than a class so the
// fighter parameter getters can live beside the configuration assets and still read as
// Utilities::Get...().
namespace Varnholt::Utilities {

// True when at least one user-interface element lies under the pointer, so a touch meant for a
// button does not also drag the camera, deploy a fighter or drop a skill. False without an
// event system.
bool IsPointerOverUIObject();
// True when `target` itself (a hit on one of its children does not count) is among the
// user-interface elements under the pointer.
bool IsPointerOverUIObject(const engine::GameObject* target);

// Seconds between two shots for a rate in bullets per minute: 60 / bulletPerMinute in float.
// Zero gives positive infinity: the gun then never fires again.
float CalculateRateOfFire(int bulletPerMinute);

// A duration as "hours:minutes:seconds" without leading zeros ("1:2:5"); hours do not wrap into
// days. The input is rounded to whole seconds (halves to even) before it is split, so a
// fraction never shows as 60 seconds. Negative or NaN inputs give 0:0:0; inputs beyond the
// 32-bit range are clamped to it.
std::string SecondsToTimeFormat(double seconds);

// Counters (coins, tickets, levels) saturate at the ends of the 32-bit range instead of wrapping.
std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b);
std::int32_t SaturatingSubtract(std::int32_t a, std::int32_t b);

// Nearest integer with halves to the even neighbour, clamped to the 32-bit range; NaN gives 0.
// Every rounding of a displayed count goes through here, never through a plain cast.
std::int32_t RoundToInt32(double value);

// Blanks are space, tab, carriage return and line feed: a text of nothing else (or none) is blank.
bool IsBlank(std::string_view text);
std::string_view TrimBlanks(std::string_view text);
// `text` without white space at either end: the blanks and also form feed and vertical tab.
std::string Trimmed(std::string_view text);

}  // namespace Varnholt::Utilities
