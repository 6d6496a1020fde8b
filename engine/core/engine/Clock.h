#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <utility>

#include "engine/Time.h"

namespace engine {

// A calendar date and time of day, without a time zone.
struct CivilTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    std::int64_t dayNumber = 0;  // days since 1970-01-01

    // Seconds counted like Unix time (local or UTC, as the caller's seconds were).
    static CivilTime FromSeconds(std::int64_t seconds) {
        std::int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
        std::int64_t rest = seconds - days * 86400;
        std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days}}};
        CivilTime civil;
        civil.year = static_cast<int>(date.year());
        civil.month = static_cast<int>(static_cast<unsigned>(date.month()));
        civil.day = static_cast<int>(static_cast<unsigned>(date.day()));
        civil.hour = static_cast<int>(rest / 3600);
        civil.minute = static_cast<int>(rest / 60 % 60);
        civil.second = static_cast<int>(rest % 60);
        civil.dayNumber = days;
        return civil;
    }

    // Days since 1970-01-01 of a date that IsValidDate accepts.
    static std::int64_t DaysFromDate(int year, int month, int day) {
        std::chrono::year_month_day date{std::chrono::year{year},
                                         std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
        return std::chrono::sys_days{date}.time_since_epoch().count();
    }

    static bool IsValidDate(int year, int month, int day) {
        if (month < 1 || month > 12 || day < 1 || day > 31) return false;
        std::chrono::year_month_day date{std::chrono::year{year},
                                         std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
        return date.ok();
    }
};

// The device's wall clock and time zone, and the real time since start, behind one seam so tests
// can set the date, the time zone and the elapsed time. Read on the main thread.
class Clock {
public:
    // Device clock: whole Unix seconds (UTC), fraction cut off.
    static std::int64_t UtcNowSeconds() {
        if (Overrides().utcNow) return Overrides().utcNow();
        auto now = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::seconds>(now).count();
    }

    // Real seconds since the app started, not slowed by the time scale. The frame loop advances it,
    // so stepping the loop moves it.
    static double RealtimeSinceStartup() { return Time::RealtimeSinceStartup(); }

    // Offset of the device's time zone from UTC at the given instant, in seconds (east positive).
    static std::int64_t LocalOffsetSeconds(std::int64_t utcSeconds) {
        if (Overrides().localOffset) return Overrides().localOffset(utcSeconds);
        std::time_t instant = static_cast<std::time_t>(utcSeconds);
        std::tm local{};
        if (!localtime_r(&instant, &local)) return 0;
        return local.tm_gmtoff;
    }

    // Local civil time of a UTC instant, as seconds counted like Unix time.
    static std::int64_t ToLocalSeconds(std::int64_t utcSeconds) {
        return utcSeconds + LocalOffsetSeconds(utcSeconds);
    }

    static void SetUtcNow(std::function<std::int64_t()> now) { Overrides().utcNow = std::move(now); }
    static void SetFixedUtcNow(std::int64_t seconds) {
        Overrides().utcNow = [seconds] { return seconds; };
    }
    static void SetLocalOffset(std::function<std::int64_t(std::int64_t)> offset) {
        Overrides().localOffset = std::move(offset);
    }
    static void SetFixedLocalOffset(std::int64_t seconds) {
        Overrides().localOffset = [seconds](std::int64_t) { return seconds; };
    }
    // Back to the device's own clock and time zone.
    static void Reset() { Overrides() = {}; }

private:
    struct State {
        std::function<std::int64_t()> utcNow;
        std::function<std::int64_t(std::int64_t)> localOffset;
    };
    static State& Overrides() {
        static State state;
        return state;
    }
};

}  // namespace engine
