#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Scene.h"

namespace engine {

// Every member has a default, so `HttpRequest{"POST", url}` names only what differs.
struct HttpRequest {
    std::string method = "GET";
    std::string url{};  // http:// or https:// only
    std::vector<std::pair<std::string, std::string>> headers{};
    std::string body{};  // raw bytes, sent as they are
    // The whole exchange, connecting included; a request never waits for ever. [Limit: > 0 and under a day,
    // else 30]
    float timeoutSeconds = 30;
    // Connecting alone, so a server that cannot be reached fails early even when the exchange may take
    // long. [Limit: > 0 and at most timeoutSeconds, else timeoutSeconds]
    float connectTimeoutSeconds = 10;
};

struct HttpResponse {
    int status = 0;  // 0 when no reply arrived (see error)
    std::vector<std::pair<std::string, std::string>> headers{};
    std::string body{};
    std::string error{};  // why no reply arrived; empty when one did, whatever its status

    // The first header of that name, ignoring letter case.
    std::optional<std::string> Header(std::string_view name) const;
    bool ConnectionError() const { return status == 0; }
};

// A request that a routine can wait for: `co_await engine::Await(operation)`.
class HttpOperation : public AsyncOperation {
public:
    HttpResponse response;  // filled on the main thread when isDone turns true
};

// HTTP client. Redirects are followed (10 at most) and a POST stays a POST with its body across
// 301, 302 and 303, so a moved service still gets what was sent. Requests run on a worker thread; each answer
// is handed to the main thread and its callback runs at the start of the next frame (Runtime::Step). The
// client keeps a request until it ends, so nobody has to hold on to it. HTTPS checks the certificate and the
// host name.
class Http {
public:
    static void Send(HttpRequest request, std::function<void(HttpResponse)> onDone = {});
    static std::shared_ptr<HttpOperation> Request(HttpRequest request);

    // Percent-encodes every byte but the unreserved characters A-Z a-z 0-9 - . _ ~ (RFC 3986).
    static std::string EscapeUrl(std::string_view text);

    // Certificate authorities to trust instead of the system's (a test server's own certificate).
    // Empty for the system's.
    static void SetCaFile(std::string path);
    // Requests sent whose answers have not yet been handed to the main thread.
    static int PendingCount();
    // Stops the worker; requests still running end with a connection error. The next Send starts
    // a new worker. For tests and for quitting.
    static void Shutdown();
};

}  // namespace engine
