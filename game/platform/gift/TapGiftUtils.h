#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gift/GiftCodeNotificationArgs.h"
#include "platform/gift/ITapGiftUtils.h"

namespace engine {
struct HttpRequest;
struct HttpResponse;
}  // namespace engine

namespace Varnholt {

// One reward of a success reply.
struct Reward {
    std::string name;
    std::string number;
};

// Redeems gift codes at the gift-code web service and keeps the server clock from the "Date"
// header of its replies. A reply is handled by this long-lived object, not by the routine that
// sent it, so a grant the server has spent is saved even when the caller's view closed meanwhile.
class TapGiftUtils : public ITapGiftUtils, public std::enable_shared_from_this<TapGiftUtils> {
public:
    using GiftCodeHandler =
        std::function<void(const TapGiftUtils* sender, const GiftCodeNotificationArgs& args)>;

    static constexpr std::string_view apiPath = "/api/v1.0/cdk/game/submit-simple";
    static constexpr std::string_view contentType = "application/json";

    engine::Routine StartRequest(std::string giftCode) override;
    engine::Routine SyncServerTimeOnly() override;

    // The OnGiftCodeProcessed event, raised once at the end of each redemption on the main thread.
    // Adding and removing are safe from any thread; Add gives the id to remove with.
    static int AddGiftCodeProcessed(GiftCodeHandler handler);
    static void RemoveGiftCodeProcessed(int handlerId);

    // The server clock: Unix seconds, advancing with real time since the last readable "Date"
    // header; the device clock until one arrived.
    static std::int64_t GetServerTimestamp();
    static bool HasValidServerTime();
    // At most one sync every 3 s while no server time is known.
    static bool CanAttemptSync();
    static std::int64_t LastServerTimestamp();
    static double LastServerTimeSinceStartup();
    static double LastSyncAttemptTime();

    // The deadlines of a redemption, in seconds; the settings gift_code_timeout_seconds and
    // gift_code_connect_timeout_seconds override them, within 1 to MaximumTimeoutSeconds.
    static constexpr int DefaultTimeoutSeconds = 180;
    static constexpr int DefaultConnectTimeoutSeconds = 10;
    static constexpr int MaximumTimeoutSeconds = 300;

    // The request as sent: body with its signature for a code and a device timestamp.
    static engine::HttpRequest BuildRequest(std::string_view giftCode, std::int64_t timestamp);
    static std::string ApiUrl();
    static std::string Sign(std::int64_t timestamp);
    static std::string BuildRequestBody(std::string_view giftCode, std::int64_t timestamp);
    // The "1002" ticket count: a decimal integer with blanks and a sign allowed, else 0.
    static int ParseTicketNumber(std::string_view number);

    static void ResetForTests();

private:
    void NotifyStatusChange(const std::string& message, bool isSuccess);
    void HandleGiftReply(const engine::HttpResponse& response);
    static void HandleSyncReply(const engine::HttpResponse& response);
    static void Send(std::string_view giftCode, std::function<void(const engine::HttpResponse&)> onReply);
};

}  // namespace Varnholt
