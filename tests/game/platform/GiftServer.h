#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "engine/Crypto.h"
#include "engine/Settings.h"
#include "platform/gift/TapGiftUtils.h"
#include "support/ListeningServer.h"

namespace Varnholt::testing {

inline constexpr const char* clientId = "vh-client-7";
inline constexpr const char* nonce = "N0nce5tr1ngAbCd";
inline constexpr std::int64_t deviceNow = 1700000000;
// A Date header 6400 s after the device clock, so a set server clock is told apart from it.
inline constexpr const char* serverDate = "Wed, 15 Nov 2023 00:00:00 GMT";
inline constexpr std::int64_t serverStamp = 1700006400;

struct Reply {
    Reply(int status = 200, std::string body = {}, std::optional<std::string> date = {},
          int delayMilliseconds = 0)
        : status(status),
          body(std::move(body)),
          date(std::move(date)),
          delayMilliseconds(delayMilliseconds) {}
    int status;
    std::string body;
    std::optional<std::string> date;
    int delayMilliseconds;
};

// The gift-code service: answers with the reply it is given, after checking the signature as the
// real service would.
class GiftServer {
public:
    GiftServer() {
        // One request per connection, so no idle keep-alive holds up stop().
        server.set_keep_alive_max_count(1);
        server.Post(std::string(TapGiftUtils::apiPath),
                    [this](const httplib::Request& request, httplib::Response& response) {
                        Handle(request, response);
                    });
        listening.emplace(server);
    }
    // A held answer would keep the server from stopping.
    ~GiftServer() { Release(); }

    std::string Url() const { return listening->Url(); }

    void SetReply(Reply value) {
        std::lock_guard lock(mutex);
        reply = std::move(value);
    }
    // Holds every answer until Release, to leave the caller waiting mid-request.
    void Hold() {
        std::lock_guard lock(mutex);
        holding = true;
    }
    void Release() {
        {
            std::lock_guard lock(mutex);
            holding = false;
        }
        released.notify_all();
    }

    std::vector<std::string> Bodies() {
        std::lock_guard lock(mutex);
        return bodies;
    }
    std::string LastContentType() {
        std::lock_guard lock(mutex);
        return lastContentType;
    }
    int SignatureFailures() {
        std::lock_guard lock(mutex);
        return signatureFailures;
    }

private:
    void Handle(const httplib::Request& request, httplib::Response& response) {
        Reply answer;
        {
            std::unique_lock lock(mutex);
            bodies.push_back(request.body);
            lastContentType = request.get_header_value("Content-Type");
            if (!SignatureValid(request.body)) {
                signatureFailures++;
                response.status = 401;
                response.set_content(R"({"message":"bad sign"})", "application/json");
                return;
            }
            answer = reply;
            released.wait_for(lock, std::chrono::seconds(10), [this] { return !holding; });
        }
        if (answer.delayMilliseconds > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(answer.delayMilliseconds));
        response.status = answer.status;
        if (answer.date) response.set_header("Date", *answer.date);
        if (!answer.body.empty()) response.set_content(answer.body, "application/json");
    }

    static bool SignatureValid(const std::string& body) {
        auto json = nlohmann::json::parse(body, nullptr, false);
        if (!json.is_object() || !json.contains("timestamp") || !json["timestamp"].is_number_integer() ||
            !json.contains("sign") || json.value("client_id", "") != clientId ||
            json.value("nonce_str", "") != nonce)
            return false;
        std::string text = std::to_string(json["timestamp"].get<std::int64_t>()) + nonce + clientId;
        return json["sign"] == engine::Crypto::Sha1Hex(text);
    }

    httplib::Server server;
    std::mutex mutex;
    std::condition_variable released;
    bool holding = false;
    Reply reply;
    std::vector<std::string> bodies;
    std::string lastContentType;
    int signatureFailures = 0;
    std::optional<ListeningServer> listening;  // last, so it stops before the rest goes
};

// Points the game at `url` with the service's client id and nonce.
inline void UseGiftService(const std::string& url) {
    engine::Settings::Set("platform_client_id", clientId);
    engine::Settings::Set("gift_code_nonce", nonce);
    engine::Settings::Set("gift_code_service_url", url);
}

}  // namespace Varnholt::testing
