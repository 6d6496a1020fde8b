#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Clock.h"

namespace Varnholt {

// A date and time in the phone's own time zone.
struct LocalDateTime {
    engine::CivilTime civil;

    std::int64_t DayNumber() const { return civil.dayNumber; }
    // "yyyy-MM-dd"
    std::string ToDateString() const;
    // "yyyy-MM-dd HH:mm:ss"
    std::string ToString() const;
};

// The platform SDK's settings and the signed-in account's id, the server-date helpers and the
// once-a-day ad-free limit. Used only through its statics.
class TapSDKUtils {
public:
    // The game's client identifier at the platform (setting platform_client_id).
    static std::string ClientId();
    // The signed-in account's open id; empty until an account query or login succeeded.
    static const std::string& OpenId();
    static void RecordOpenId(const std::string& openId);

    // Ad-free cache load, SDK initialisation and compliance callback registration.
    static void Init();
    // The compliance result callback; arrives on the SDK's thread and logs on the main thread.
    static void ComplianceCallback(int code, const std::string& message);
    // The log text of a compliance code, none for codes the game does not know.
    static std::optional<std::string> ComplianceText(int code);

    // Server dates, read in the phone's time zone.
    static std::int64_t GetServerTimestamp();
    static LocalDateTime TimestampToDateTime(std::int64_t timestamp);
    static LocalDateTime GetServerDateTime();
    static bool IsNextDay(std::int64_t lastTimestamp);
    static std::string GetDateString(std::int64_t timestamp);
    static std::string GetCurrentDateString();

    // True when today's ad-free grant was already taken; a new server date resets the limit.
    static bool CheckAndUpdateAdFreeLimit();
    static void MarkAdFreeUsedToday();

    static void ResetForTests();

private:
    static void LoadAdFreeDate();
};

}  // namespace Varnholt
