/*
 * Turns the date text of an HTTP header into Unix seconds and refuses any other layout. The checks
 * run from length to separators, fields, ranges and weekday, each relying on the ones before it,
 * and the first failure sets the error text.
 */
#include "platform/gift/HttpDate.h"

#include <array>
#include <cctype>

#include "engine/Clock.h"
#include "engine/Debug.h"

namespace Varnholt {
namespace {

// The order matters: a day's index is its weekday number, with Sunday as 0, and a month's index
// plus one is its number.
constexpr std::array<std::string_view, 7> dayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> monthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Ignores case. The casts are needed because tolower is undefined for negative char values.
bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); i++)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Reads exactly `width` digits at `at`.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t width) {
    if (at + width > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + width; i++) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The offending text is outside input; show only a bounded, printable copy of it.
std::string Quoted(std::string_view text) {
    // A char, not "'": GCC 12 at -O3 warns falsely (-Wrestrict) on a one-letter literal.
    return '\'' + engine::Debug::Clip(text, 64) + '\'';
}

}  // namespace

std::optional<std::int64_t> ParseHttpDate(std::string_view text, std::string& error) {
    // "Sun, 06 Nov 1994 08:49:37 GMT": 29 characters with fixed separators.
    auto fail = [&](const char* why) -> std::optional<std::int64_t> {
        error = "String " + Quoted(text) + " was not recognized as a valid date: " + why;
        return std::nullopt;
    };
    // Must come first: the fixed offsets below index the text without a bounds check of their own.
    if (text.size() != 29) return fail("wrong length");
    if (text.substr(3, 2) != ", " || text[7] != ' ' || text[11] != ' ' || text[16] != ' ' ||
        text[19] != ':' || text[22] != ':' || text[25] != ' ' || text.substr(26) != "GMT")
        return fail("wrong layout");

    int weekday = -1;
    for (std::size_t i = 0; i < dayNames.size(); i++)
        if (SameLetters(text.substr(0, 3), dayNames[i])) weekday = static_cast<int>(i);
    int month = 0;
    for (std::size_t i = 0; i < monthNames.size(); i++)
        if (SameLetters(text.substr(8, 3), monthNames[i])) month = static_cast<int>(i) + 1;
    auto day = Digits(text, 5, 2);
    auto year = Digits(text, 12, 4);
    auto hour = Digits(text, 17, 2);
    auto minute = Digits(text, 20, 2);
    auto second = Digits(text, 23, 2);
    if (weekday < 0 || month == 0 || !day || !year || !hour || !minute || !second) return fail("bad field");
    // A leap second, written as 60, is refused.
    if (*year < 1 || *hour > 23 || *minute > 59 || *second > 59 ||
        !engine::CivilTime::IsValidDate(*year, month, *day))
        return fail("out of range");

    // For 6 Nov 1994 this gives 9075 days; 9075 % 7 is 3, and (3 + 7 + 4) % 7 is 0, Sunday. The
    // added 7 keeps days before 1970 from giving a negative remainder.
    std::int64_t days = engine::CivilTime::DaysFromDate(*year, month, *day);
    // 1970-01-01 was a Thursday.
    int actualWeekday = static_cast<int>(((days % 7) + 7 + 4) % 7);
    if (actualWeekday != weekday) return fail("day of week does not match the date");
    // The example date gives 9075 * 86400 + 31777 = 784111777.
    return days * 86400 + *hour * 3600 + *minute * 60 + *second;
}

}  // namespace Varnholt
