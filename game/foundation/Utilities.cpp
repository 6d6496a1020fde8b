/*
 * Small helpers for pointer hits on the interface, saturating 32-bit arithmetic, time text and
 * trimming. The arithmetic works in a wider type and narrows only after a range check, so results
 * stop at the 32-bit limits instead of wrapping.
 */
#include "foundation/Utilities.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/EventSystem.h"
#include "engine/Input.h"

namespace Varnholt::Utilities {
namespace {

constexpr std::int64_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t Int32Max = std::numeric_limits<std::int32_t>::max();

std::int32_t Clamp32(std::int64_t value) {
    if (value < Int32Min) return std::numeric_limits<std::int32_t>::min();
    if (value > Int32Max) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

// Every user-interface element under the current pointer position, topmost first.
std::vector<engine::RaycastResult> UIObjectsUnderPointer() {
    // Without a current event system the list stays empty, and both pointer checks answer false.
    std::vector<engine::RaycastResult> results;
    engine::EventSystem* eventSystem = engine::EventSystem::Current();
    if (!eventSystem) return results;
    engine::PointerEventData pointer(eventSystem);
    pointer.position = glm::vec2(engine::Input::MousePosition());
    eventSystem->RaycastAll(pointer, results);
    return results;
}

}  // namespace

bool IsPointerOverUIObject() {
    return !UIObjectsUnderPointer().empty();
}

bool IsPointerOverUIObject(const engine::GameObject* target) {
    if (!target) return false;
    std::vector<engine::RaycastResult> results = UIObjectsUnderPointer();
    // Matches the target wherever it lies in the stack, even when covered, but a hit on one of its
    // children does not count.
    return std::any_of(results.begin(), results.end(),
                       [&](const engine::RaycastResult& hit) { return hit.gameObject == target; });
}

float CalculateRateOfFire(int bulletPerMinute) {
    // Gives the seconds between shots: 600 per minute yields 0.1. The count must be positive.
    return 60.0f / static_cast<float>(bulletPerMinute);
}

std::string SecondsToTimeFormat(double seconds) {
    // Negative and NaN input both fail the comparison and count as 0. 3725.5 rounds to 3726 and
    // prints as "1:2:6", without zero padding; hours do not wrap at 24.
    std::int32_t total = seconds > 0 ? RoundToInt32(seconds) : 0;
    std::int32_t hours = total / 3600;
    std::int32_t minutes = total % 3600 / 60;
    std::int32_t secs = total % 60;
    return std::to_string(hours) + ":" + std::to_string(minutes) + ":" + std::to_string(secs);
}

std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    return Clamp32(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(b));
}

std::int32_t SaturatingSubtract(std::int32_t a, std::int32_t b) {
    // Widening first matters for the lowest value: 0 minus -2147483648 stops at 2147483647.
    return Clamp32(static_cast<std::int64_t>(a) - static_cast<std::int64_t>(b));
}

std::int32_t RoundToInt32(double value) {
    // NaN fails both range comparisons below and would otherwise reach the cast.
    if (std::isnan(value)) return 0;
    // Compare before converting: a double outside the range must never be cast.
    if (value <= static_cast<double>(Int32Min)) return std::numeric_limits<std::int32_t>::min();
    if (value >= static_cast<double>(Int32Max)) return std::numeric_limits<std::int32_t>::max();
    double below = std::floor(value);
    double fraction = value - below;
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. The remainder
    // is compared with 0, not 1, because fmod returns -1 for negative odd numbers.
    bool up = fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0);
    return static_cast<std::int32_t>(up ? below + 1 : below);
}

namespace {

constexpr std::string_view Blanks = " \t\r\n";
constexpr std::string_view WhiteSpace = " \t\r\n\f\v";

}  // namespace

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(Blanks) == std::string_view::npos;
}

// The result points into the caller's text and must not outlive it; Trimmed returns its own copy
// and also strips form feeds and vertical tabs.
std::string_view TrimBlanks(std::string_view text) {
    std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

std::string Trimmed(std::string_view text) {
    std::size_t first = text.find_first_not_of(WhiteSpace);
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(WhiteSpace) - first + 1));
}

}  // namespace Varnholt::Utilities
