/*
 * Redeems gift codes over HTTP and keeps a server clock from the Date header of the replies. A
 * redemption is signed with the device time and sent; its reply becomes saved rewards and exactly
 * one notification to the registered handlers. A time sync sends a code from the settings along
 * the same path but uses only the header. The clock and the handler list are static, so they are
 * shared by all TapGiftUtils objects.
 */
#include "platform/gift/TapGiftUtils.h"

#include <algorithm>
#include <charconv>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/Crypto.h"
#include "engine/Debug.h"
#include "engine/Http.h"
#include "engine/Settings.h"
#include "foundation/PlayerDataHandler.h"
#include "foundation/Utilities.h"
#include "platform/gift/HttpDate.h"
#include "platform/login/TapSDKUtils.h"

namespace Varnholt {
namespace {

using Json = nlohmann::json;

// The timestamp is in Unix seconds, with 0 meaning that no server time has been read; the other
// two fields are seconds since startup.
struct ClockState {
    std::int64_t lastServerTimestamp = 0;
    double lastServerTimeSinceStartup = 0;
    double lastSyncAttemptTime = 0;
};

ClockState& Clock() {
    static ClockState state;
    return state;
}

// The mutex guards both the list and nextId. Ids start at 1 and keep rising, so a removed
// handler's id is not given out again.
struct GiftEvent {
    std::mutex mutex;
    std::vector<std::pair<int, TapGiftUtils::GiftCodeHandler>> handlers;
    int nextId = 1;
};

GiftEvent& Event() {
    static GiftEvent event;
    return event;
}

std::string SyncCode() {
    return engine::Settings::Get("gift_code_sync_code", "SYNC_TIME_ONLY");
}
std::string NoAdReward() {
    return engine::Settings::Get("gift_reward_no_ad", "1001");
}
std::string AdNumberReward() {
    return engine::Settings::Get("gift_reward_ad_number", "1002");
}

// Any status from 1 to 399 without an error text passes, so a redirect status counts as success
// and goes on to the reward list.
bool Succeeded(const engine::HttpResponse& response) {
    return response.status > 0 && response.status < 400 && response.error.empty();
}

// The transport error comes before the status. The result is empty if there is neither an error
// text nor a status of 400 or more.
std::string ErrorText(const engine::HttpResponse& response) {
    if (!response.error.empty()) return response.error;
    if (response.status >= 400) return "HTTP " + std::to_string(response.status);
    return {};
}

// Unreadable is kept apart from Absent because ReadDateHeader has already logged it, and callers
// should not report it again.
enum class DateHeader { Absent, Read, Unreadable };

// Whatever the outcome, a readable "Date" header resets the server clock; anything else leaves it.
DateHeader ReadDateHeader(const engine::HttpResponse& response, std::int64_t& stamp) {
    std::optional<std::string> value = response.Header("Date");
    if (!value) return DateHeader::Absent;
    std::string error;
    std::optional<std::int64_t> parsed = ParseHttpDate(*value, error);
    if (!parsed) {
        engine::Debug::LogError("解析服务器时间错误: " + error);
        return DateHeader::Unreadable;
    }
    // stamp is written only on this path. The server time and the uptime must be stored together,
    // since GetServerTimestamp adds the uptime passed since this moment.
    stamp = *parsed;
    Clock().lastServerTimestamp = *parsed;
    Clock().lastServerTimeSinceStartup = engine::Clock::RealtimeSinceStartup();
    return DateHeader::Read;
}

std::string StampText(std::int64_t stamp) {
    return TapSDKUtils::TimestampToDateTime(stamp).ToString() + ", 时间戳: " + std::to_string(stamp);
}

// A JSON string member as its text; a number as its digits; null or absent as empty.
std::optional<std::string> MemberText(const Json& object, const char* name) {
    // The number 5 gives "5" and true gives "true". An object or array gives nullopt, which makes
    // ParseRewards refuse the whole reply.
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return std::string();
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number() || it->is_boolean()) return it->dump();
    return std::nullopt;
}

// The reward list of a success reply, or nullopt when the reply is not an object with a
// "content_obj" list of reward records.
std::optional<std::vector<Reward>> ParseRewards(const std::string& body) {
    // With exceptions turned off, bad JSON comes back as a discarded value instead of throwing.
    Json reply = Json::parse(body, nullptr, false);
    if (reply.is_discarded() || !reply.is_object()) return std::nullopt;
    auto list = reply.find("content_obj");
    if (list == reply.end() || !list->is_array()) return std::nullopt;
    std::vector<Reward> rewards;
    // One bad record rejects the whole list. An empty list is accepted and leads to a success
    // message that names no reward.
    for (const Json& entry : *list) {
        if (!entry.is_object()) return std::nullopt;
        auto name = MemberText(entry, "name");
        auto number = MemberText(entry, "number");
        if (!name || !number) return std::nullopt;
        rewards.push_back({*name, *number});
    }
    return rewards;
}

// The player sees the service's own message where there is one. A body that is not a JSON object
// falls back to ErrorText, an object without "message" gives the bare failure text, and a message
// that is neither text nor null is shown as compact JSON.
std::string FailureMessage(const engine::HttpResponse& response) {
    if (response.body.empty()) return "兑换失败";
    Json reply = Json::parse(response.body, nullptr, false);
    if (reply.is_discarded() || !reply.is_object()) return "兑换失败: " + ErrorText(response);
    auto message = reply.find("message");
    if (message == reply.end()) return "兑换失败";
    if (message->is_null()) return "兑换失败: ";
    if (message->is_string()) return "兑换失败: " + message->get<std::string>();
    return "兑换失败: " + message->dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string TapGiftUtils::ApiUrl() {
    return engine::Settings::Get("gift_code_service_url", "https://gift.varnholt.example") +
           std::string(apiPath);
}

// Hashes timestamp, nonce and client id joined in this order without separators. BuildRequestBody
// sends the same three values, so a change to one place has to be made in the other.
std::string TapGiftUtils::Sign(std::int64_t timestamp) {
    std::string text =
        std::to_string(timestamp) + engine::Settings::Get("gift_code_nonce", "") + TapSDKUtils::ClientId();
    return engine::Crypto::Sha1Hex(text);
}

std::string TapGiftUtils::BuildRequestBody(std::string_view giftCode, std::int64_t timestamp) {
    // The ordered variant writes the members in the order they are added here; plain
    // nlohmann::json would sort them by name.
    nlohmann::ordered_json body;
    body["client_id"] = TapSDKUtils::ClientId();
    body["gift_code"] = std::string(giftCode);
    body["character_id"] = TapSDKUtils::OpenId();
    body["nonce_str"] = engine::Settings::Get("gift_code_nonce", "");
    body["timestamp"] = timestamp;
    // Has to use the same timestamp as the member above, or the signature would not match the
    // body.
    body["sign"] = Sign(timestamp);
    // A typed code may hold anything; broken UTF-8 is replaced rather than failing the request.
    return body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// from_chars accepts neither leading blanks nor a plus sign, so both are removed by hand. " +5 "
// gives 5 and "-3" gives -3, while "+-5", "5x", blank text and a number too large for int all give
// 0.
int TapGiftUtils::ParseTicketNumber(std::string_view number) {
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!number.empty() && blank(number.front())) number.remove_prefix(1);
    while (!number.empty() && blank(number.back())) number.remove_suffix(1);
    if (!number.empty() && number.front() == '+') {
        number.remove_prefix(1);
        if (!number.empty() && number.front() == '-') return 0;  // one sign at most
    }
    int value = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The end check rejects text with anything left after the digits.
    if (error != std::errc() || end != number.data() + number.size()) return 0;
    return value;
}

engine::HttpRequest TapGiftUtils::BuildRequest(std::string_view giftCode, std::int64_t timestamp) {
    engine::HttpRequest request;
    request.method = "POST";
    request.url = ApiUrl();
    request.headers = {{"Content-Type", std::string(contentType)}};
    request.body = BuildRequestBody(giftCode, timestamp);
    // The service may spend a code and answer late: a short deadline would report a spent code as
    // failed. The request waits for the answer or a failed connection, within a cap of minutes.
    request.timeoutSeconds = static_cast<float>(
        std::clamp(engine::Settings::GetInt("gift_code_timeout_seconds", DefaultTimeoutSeconds), 1,
                   MaximumTimeoutSeconds));
    // Clamped like the total timeout, so a setting of 0 or less becomes one second.
    request.connectTimeoutSeconds = static_cast<float>(std::clamp(
        engine::Settings::GetInt("gift_code_connect_timeout_seconds", DefaultConnectTimeoutSeconds), 1,
        MaximumTimeoutSeconds));
    return request;
}

void TapGiftUtils::Send(std::string_view giftCode, std::function<void(const engine::HttpResponse&)> onReply) {
    // Whole seconds of the device clock, kept 64-bit so the request survives 2038.
    engine::Http::Send(BuildRequest(giftCode, engine::Clock::UtcNowSeconds()), std::move(onReply));
}

engine::Routine TapGiftUtils::StartRequest(std::string giftCode) {
    // On the heap because the reply handler may run after the routine and its local variables are
    // gone.
    auto replied = std::make_shared<bool>(false);
    // The reply handler keeps this object alive and runs even when the routine was stopped.
    std::shared_ptr<TapGiftUtils> keepAlive = weak_from_this().lock();
    // keepAlive can hold the object only if a shared_ptr owns it. The flag is set after
    // HandleGiftReply, so a waiting caller resumes when the rewards are saved and the handlers
    // have been told.
    Send(giftCode, [this, keepAlive, replied](const engine::HttpResponse& response) {
        HandleGiftReply(response);
        *replied = true;
    });
    // Named first: this compiler destroys a capturing temporary inside co_await twice.
    auto reply = engine::WaitUntil([replied] { return *replied; });
    co_await reply;
}

void TapGiftUtils::HandleGiftReply(const engine::HttpResponse& response) {
    std::int64_t stamp = 0;
    if (!Succeeded(response)) {
        engine::Debug::Log("API request failed: " + ErrorText(response));
        engine::Debug::Log(engine::Debug::Clip(response.body));
        // A refused redemption still carries a usable server time, so the clock is updated here
        // too.
        ReadDateHeader(response, stamp);
        NotifyStatusChange(FailureMessage(response), false);
        return;
    }

    if (ReadDateHeader(response, stamp) == DateHeader::Read)
        engine::Debug::Log("服务器时间更新: " + StampText(stamp));
    engine::Debug::Log("API request succeeded");
    engine::Debug::Log(engine::Debug::Clip(response.body));

    // The whole list is read before the first reward is granted, so an unreadable record cannot
    // leave a half-granted reply.
    std::optional<std::vector<Reward>> rewards = ParseRewards(response.body);
    if (!rewards) {
        // The service said yes but listed nothing we can read: tell the player it failed rather
        // than leave the request without an answer.
        engine::Debug::LogError("API reply without a readable reward list");
        NotifyStatusChange("兑换失败", false);
        return;
    }

    std::string message = "兑换成功！获得：";
    for (std::size_t i = 0; i < rewards->size(); i++) {
        const Reward& reward = (*rewards)[i];
        // The name is compared with the two reward ids from the settings. A reward matching
        // neither is still logged and listed in the message, but nothing is saved for it here.
        if (reward.name == NoAdReward()) {
            PlayerDataHandler::SetNoAD();
            engine::Debug::Log("获取免广成功");
        } else if (reward.name == AdNumberReward()) {
            // A huge grant saturates instead of wrapping the saved count negative.
            int tickets = Utilities::SaturatingAdd(PlayerDataHandler::GetCurrentADs(),
                                                   ParseTicketNumber(reward.number));
            // The saved count is read again for each record, so repeated ticket rewards add up: 3
            // saved tickets with records of 2 and 4 become 5, then 9.
            PlayerDataHandler::UpdateCurrentAD(tickets);
            engine::Debug::Log("获取广告券成功：" + engine::Debug::Clip(reward.number));
        }
        engine::Debug::Log(engine::Debug::Clip(reward.name) + "-" + engine::Debug::Clip(reward.number));
        message += reward.name + " x" + reward.number;
        // Separates records but does not follow the last: A with 1 and B with 2 read "A x1, B x2".
        if (i + 1 < rewards->size()) message += ", ";
    }
    // Comes after the loop, so handlers that read the player data see all the rewards of this
    // reply.
    NotifyStatusChange(message, true);
}

engine::Routine TapGiftUtils::SyncServerTimeOnly() {
    // Stamped before sending, so a failed attempt also counts towards the pause that
    // CanAttemptSync enforces.
    Clock().lastSyncAttemptTime = engine::Clock::RealtimeSinceStartup();
    auto replied = std::make_shared<bool>(false);
    // Captures only the flag: HandleSyncReply needs no object, so none has to be kept alive until
    // the reply.
    Send(SyncCode(), [replied](const engine::HttpResponse& response) {
        HandleSyncReply(response);
        *replied = true;
    });
    // Named first: this compiler destroys a capturing temporary inside co_await twice.
    auto reply = engine::WaitUntil([replied] { return *replied; });
    co_await reply;
}

// The status is not checked, because an error reply with a readable Date header serves just as
// well. The gift handlers are not notified.
void TapGiftUtils::HandleSyncReply(const engine::HttpResponse& response) {
    std::int64_t stamp = 0;
    switch (ReadDateHeader(response, stamp)) {
        case DateHeader::Read:
            engine::Debug::Log("成功同步服务器时间: " + StampText(stamp));
            break;
        case DateHeader::Absent:
            // With no reply at all the missing date is only the symptom: say why first.
            if (response.ConnectionError())
                engine::Debug::LogWarning("Server time: no reply (" + engine::Debug::Clip(response.error) +
                                          ")");
            engine::Debug::LogError("无法从响应头中获取服务器时间");
            break;
        case DateHeader::Unreadable:
            break;  // already logged
    }
}

// Handlers are copied under the lock and called after it is released, in the order they were
// added. Calling them under the lock would deadlock one that adds or removes a handler. A handler
// removed during the round is still called from the copy.
void TapGiftUtils::NotifyStatusChange(const std::string& message, bool isSuccess) {
    std::vector<GiftCodeHandler> handlers;
    {
        std::lock_guard lock(Event().mutex);
        for (auto& [id, handler] : Event().handlers) handlers.push_back(handler);
    }
    GiftCodeNotificationArgs args(message, isSuccess);
    for (auto& handler : handlers) handler(this, args);
}

// The caller needs the returned id to remove the handler later.
int TapGiftUtils::AddGiftCodeProcessed(GiftCodeHandler handler) {
    std::lock_guard lock(Event().mutex);
    int id = Event().nextId++;
    Event().handlers.emplace_back(id, std::move(handler));
    return id;
}

// An unknown id removes nothing.
void TapGiftUtils::RemoveGiftCodeProcessed(int handlerId) {
    std::lock_guard lock(Event().mutex);
    std::erase_if(Event().handlers, [handlerId](const auto& entry) { return entry.first == handlerId; });
}

// Server time moves on with the uptime rather than the device clock, so changing the device's time
// does not shift it. A stamp of 1000 read at uptime 50.0 gives 1012 at 62.7, as the fraction is
// dropped. Without a server time, the device clock answers.
std::int64_t TapGiftUtils::GetServerTimestamp() {
    const ClockState& clock = Clock();
    if (clock.lastServerTimestamp <= 0) return engine::Clock::UtcNowSeconds();
    double elapsed = engine::Clock::RealtimeSinceStartup() - clock.lastServerTimeSinceStartup;
    return clock.lastServerTimestamp + static_cast<std::int64_t>(elapsed);
}

bool TapGiftUtils::HasValidServerTime() {
    return Clock().lastServerTimestamp > 0;
}

// Once a server time is known, from a sync or a redemption, this stays false. Before that,
// attempts must be three seconds apart; as the last attempt time starts at 0, the first three
// seconds after startup are refused too.
bool TapGiftUtils::CanAttemptSync() {
    if (Clock().lastServerTimestamp > 0) return false;
    return engine::Clock::RealtimeSinceStartup() - Clock().lastSyncAttemptTime >= 3.0;
}

std::int64_t TapGiftUtils::LastServerTimestamp() {
    return Clock().lastServerTimestamp;
}
double TapGiftUtils::LastServerTimeSinceStartup() {
    return Clock().lastServerTimeSinceStartup;
}
double TapGiftUtils::LastSyncAttemptTime() {
    return Clock().lastSyncAttemptTime;
}

// nextId is left alone, so an id from before the reset cannot remove a handler added after it.
void TapGiftUtils::ResetForTests() {
    Clock() = {};
    std::lock_guard lock(Event().mutex);
    Event().handlers.clear();
}

}  // namespace Varnholt
