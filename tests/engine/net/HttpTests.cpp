/*
 * Runs the engine's Http client against real httplib servers on the loopback interface, over plain
 * HTTP and over TLS. A request is sent from the test thread and finishes off it, and its callback
 * then waits until Runtime::Step runs a frame, so the tests either step frames until an answer
 * arrives or wait without frames to look at the state in between. The parameterised suites cover
 * replies, redirects, failures, certificates and URL escaping. Runtime and Http are process-wide,
 * so both server fixtures reset the runtime before and after a test and shut Http down before
 * their server goes away.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "TestCertificate.h"
#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Http.h"
#include "engine/Loop.h"
#include "engine/MainThread.h"
#include "support/ListeningServer.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// Steps frames until `done`, waiting a little between frames for the network. Bounded at 10 s.
bool StepUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + 10s;
    // The condition is tested before the first step, so nothing is stepped when it already holds.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Runtime::Step(1.0f / 60);
        // Game time runs ahead of real time here: each pass adds 1/60 s to the game but sleeps
        // only about 2 ms.
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// Waits without stepping any frame; for what happens off the main thread. Bounded at 10 s.
bool WaitWithoutFrames(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Callbacks of finished requests stay undelivered during this loop, so a condition that
        // needs one would run into the time limit.
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

using Headers = std::vector<std::pair<std::string, std::string>>;

// A port on 127.0.0.1 that is bound but never listens, so connecting is refused; held for the
// whole test, so no other process can take the port meanwhile.
class HeldRefusingPort {
public:
    HeldRefusingPort() {
        // The port is left at zero in the address, which makes the system pick a free one;
        // getsockname then reads back which one it was.
        socketFd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~HeldRefusingPort() { ::close(socketFd); }
    int port = 0;

private:
    int socketFd = -1;
};

// Serves the plain HTTP routes. Handlers run on the server's threads while the test thread checks
// results, so the request count is atomic and the /slow flags are guarded by slowMutex.
class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        server.Get("/echo", [this](const httplib::Request& request, httplib::Response& reply) {
            requests++;
            reply.set_header("X-Reply-Token", "abc-123");
            // Echoes the decoded query parameter, so a test can tell whether the escaping survived
            // the trip.
            reply.set_content("GET client=" + request.get_header_value("X-Client-Id") +
                                  " name=" + request.get_param_value("name"),
                              "text/plain");
        });
        server.Post("/echo", [this](const httplib::Request& request, httplib::Response& reply) {
            requests++;
            // Reports the request's Content-Type back in a header, because the reply body is taken
            // up by the echoed bytes.
            reply.set_header("X-Seen-Type", request.get_header_value("Content-Type"));
            reply.set_content(request.body, "application/octet-stream");
        });
        // The redirect status comes from the path: /moved/307 answers 307 and points to /echo.
        // Both hops count in requests.
        server.Post(R"(/moved/(\d+))", [this](const httplib::Request& request, httplib::Response& reply) {
            requests++;
            reply.set_redirect("/echo", std::stoi(request.matches[1]));
        });
        server.Get("/missing", [this](const httplib::Request&, httplib::Response& reply) {
            requests++;
            reply.status = 404;
            reply.set_content("not here", "text/plain");
        });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& reply) {
            requests++;
            std::unique_lock lock(slowMutex);
            slowEntered = true;
            // Waiting gives up slowMutex, so the test can read slowEntered meanwhile. The 5 s
            // limit ends the handler even if nobody releases it.
            slowReleased.wait_for(lock, 5s, [this] { return releaseSlow; });
            reply.set_content("late", "text/plain");
        });
        // Comes after the routes, so they are all registered before the server is put to work. Url
        // needs this object for its port.
        local.emplace(server);
    }

    void TearDown() override {
        {
            // Lets a /slow handler that is still waiting return now instead of after its 5 s. The
            // flag is set under the mutex so the handler cannot miss the change between its check
            // and its wait.
            std::lock_guard lock(slowMutex);
            releaseSlow = true;
        }
        slowReleased.notify_all();
        // The client stops before the server does, so no request is still running when local goes.
        Http::Shutdown();
        Http::SetCaFile("");
        local.reset();
        Runtime::Reset();
    }

    std::string Url(const std::string& target) const {
        return "http://127.0.0.1:" + std::to_string(local->port) + target;
    }

    // Sends and steps frames until the answer arrives.
    HttpResponse Exchange(HttpRequest request) {
        std::optional<HttpResponse> answer;
        Http::Send(std::move(request), [&answer](HttpResponse response) { answer = std::move(response); });
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value. After a timeout the caller gets a default response and its own checks go on.
        EXPECT_TRUE(StepUntil([&answer] { return answer.has_value(); })) << "no answer within 10 s";
        return answer.value_or(HttpResponse{});
    }

    httplib::Server server;
    std::optional<ListeningServer> local;
    std::atomic<int> requests{0};
    std::mutex slowMutex;
    std::condition_variable slowReleased;
    // Both flags are read and written under slowMutex.
    bool slowEntered = false;
    bool releaseSlow = false;
};

// ---- Replies: status, headers in any letter case, raw bodies both ways.

struct ExchangeCase {
    // Doubles as the test name suffix, so it must be unique in its suite and made of letters and
    // digits.
    const char* name;
    std::string method;
    std::string target;
    Headers headers;
    std::string body;
    int wantStatus;
    std::string wantBody;
    Headers wantReplyHeaders;  // looked up in a different letter case than the server wrote
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the struct's raw
// bytes.
void PrintTo(const ExchangeCase& c, std::ostream* out) {
    *out << c.name;
}

// WithParamInterface adds only the parameter; TestWithParam would bring in a second Test base
// beside the one from HttpTest.
class HttpExchangeTest : public HttpTest, public ::testing::WithParamInterface<ExchangeCase> {};

TEST_P(HttpExchangeTest, ReplyAsServed) {
    const ExchangeCase& c = GetParam();
    HttpResponse response = Exchange({c.method, Url(c.target), c.headers, c.body});
    // A reply with an error status such as 404 is still a reply, so this holds for every case in
    // the suite.
    EXPECT_FALSE(response.ConnectionError()) << response.error;
    EXPECT_EQ(response.error, "");
    EXPECT_EQ(response.status, c.wantStatus);
    EXPECT_EQ(response.body, c.wantBody);
    for (const auto& [name, value] : c.wantReplyHeaders) EXPECT_EQ(response.Header(name), value) << name;
    // An absent header gives nullopt, which is distinct from a header with an empty value.
    EXPECT_EQ(response.Header("X-Never-Sent"), std::nullopt);
}

// All 256 byte values in order, including NUL, CR and LF. Code that treated the body as a C string
// would stop at its first byte.
std::string AllBytes() {
    std::string bytes;
    for (int i = 0; i < 256; i++) bytes.push_back(static_cast<char>(i));
    return bytes;
}

// In the first case an unescaped & would end the parameter, and name would arrive without "&c=d/"
// and what follows. PostEveryByte sets no Content-Type and expects the server to see
// application/octet-stream.
INSTANTIATE_TEST_SUITE_P(
    Replies, HttpExchangeTest,
    ::testing::Values(ExchangeCase{"GetWithHeadersAndEscapedQuery",
                                   "GET",
                                   "/echo?name=" + Http::EscapeUrl("a b&c=d/\xe7\x8e\xa9"),
                                   {{"X-Client-Id", "42"}},
                                   "",
                                   200,
                                   "GET client=42 name=a b&c=d/\xe7\x8e\xa9",
                                   {{"x-reply-token", "abc-123"}, {"X-REPLY-TOKEN", "abc-123"}}},
                      ExchangeCase{"PostJsonBody",
                                   "POST",
                                   "/echo",
                                   {{"Content-Type", "application/json"}},
                                   R"({"code":"SYNC_TIME_ONLY"})",
                                   200,
                                   R"({"code":"SYNC_TIME_ONLY"})",
                                   {{"x-seen-type", "application/json"}}},
                      ExchangeCase{"PostEveryByte",
                                   "POST",
                                   "/echo",
                                   {},
                                   AllBytes(),
                                   200,
                                   AllBytes(),
                                   {{"X-Seen-Type", "application/octet-stream"}}},
                      ExchangeCase{"PostEmptyBody", "POST", "/echo", {}, "", 200, "", {}},
                      ExchangeCase{"NotFoundIsAReply",
                                   "GET",
                                   "/missing",
                                   {},
                                   "",
                                   404,
                                   "not here",
                                   {{"content-type", "text/plain"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- A redirected POST stays a POST and keeps its body, whatever the redirect's status.

class HttpRedirectTest : public HttpTest, public ::testing::WithParamInterface<int> {};

// Follows one redirect from /moved to /echo and checks what the second handler received.
TEST_P(HttpRedirectTest, PostKeepsItsMethodAndBody) {
    const std::string body = R"({"gift_code":"MOVED-1"})";
    HttpResponse response = Exchange(
        {"POST", Url("/moved/" + std::to_string(GetParam())), {{"Content-Type", "application/json"}}, body});
    EXPECT_EQ(response.status, 200) << response.error;
    EXPECT_EQ(response.body, body);  // the GET handler would have answered "GET client=..."
    EXPECT_EQ(response.Header("X-Seen-Type"), "application/json");
    // One request for the redirect and one for its target.
    EXPECT_EQ(requests.load(), 2);
}

// HTTP clients commonly turn a POST into a GET on 301, 302 and 303, while 307 and 308 keep the
// method by definition. The first three are therefore the statuses that need special handling.
INSTANTIATE_TEST_SUITE_P(Statuses, HttpRedirectTest, ::testing::Values(301, 302, 303, 307, 308));

// ---- No reply: a connection error with the reason, and nothing unsafe reaches the wire.

struct FailureCase {
    const char* name;
    // A function rather than a finished request, because the ports are known only once the test
    // runs, long after the parameter list is built.
    std::function<HttpRequest(const std::string& serverBase, int refusedPort)> make;
    // Matched as a substring. Fragments such as "onnect" leave out the first letter, so its case
    // does not matter.
    const char* errorFragment;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class HttpFailureTest : public HttpTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HttpFailureTest, ConnectionErrorWithReason) {
    // Stays in scope through the exchange, which keeps the port bound while the request tries it.
    HeldRefusingPort refused;
    HttpResponse response = Exchange(GetParam().make(Url(""), refused.port));
    EXPECT_TRUE(response.ConnectionError());
    EXPECT_EQ(response.status, 0);
    EXPECT_NE(response.error.find(GetParam().errorFragment), std::string::npos) << response.error;
    EXPECT_TRUE(response.headers.empty());
    EXPECT_EQ(response.body, "");
    // The /slow handler counts its request before it waits, so that case reaches the server. In
    // the others no counting handler may have run.
    if (std::string(GetParam().name) != "SlowReplyPastTimeout") {
        EXPECT_EQ(requests.load(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Failures, HttpFailureTest,
    ::testing::Values(
        FailureCase{"Refused",
                    [](const std::string&, int port) {
                        return HttpRequest{"GET", "http://127.0.0.1:" + std::to_string(port) + "/echo"};
                    },
                    "onnect"},
        FailureCase{"SlowReplyPastTimeout",
                    [](const std::string& base, int) {
                        HttpRequest request{"GET", base + "/slow"};
                        // Well below the 5 s the handler may wait, so the client gives up first.
                        request.timeoutSeconds = 0.3f;
                        return request;
                    },
                    "timed out"},
        FailureCase{"HeaderValueWithNewline",
                    [](const std::string& base, int) {
                        // Written out as is, the line break would end this header and start a
                        // second one named X-Evil.
                        return HttpRequest{"GET", base + "/echo", {{"X-Client-Id", "1\r\nX-Evil: 2"}}};
                    },
                    "control characters"},
        FailureCase{"HeaderNameWithColon",
                    [](const std::string& base, int) {
                        return HttpRequest{"GET", base + "/echo", {{"X-Client-Id: 1\r\nX-Evil", "2"}}};
                    },
                    "invalid header name"},
        FailureCase{"MethodWithSpaces",
                    [](const std::string& base, int) {
                        // Written out as is, this method would form a whole request line of its
                        // own and push the real target into a header.
                        return HttpRequest{"GET /other HTTP/1.1\r\nX:", base + "/echo"};
                    },
                    "invalid HTTP method"},
        FailureCase{"UnescapedSpaceInUrl",
                    [](const std::string& base, int) {
                        return HttpRequest{"GET", base + "/echo?name=a b"};
                    },
                    "EscapeUrl"},
        FailureCase{"FileUrl",
                    [](const std::string&, int) {
                        return HttpRequest{"GET", "file:///etc/hostname"};
                    },
                    "rotocol"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Answers reach the main thread, inside a frame.

TEST_F(HttpTest, CallbackRunsOnTheMainThreadOnlyWhenAFrameIsStepped) {
    int calls = 0;
    bool onMainThread = false;
    bool inFrame = false;
    Http::Send({"GET", Url("/echo")}, [&](HttpResponse response) {
        calls++;
        onMainThread = MainThread::IsMainThread();
        inFrame = Runtime::InFrame();
        EXPECT_EQ(response.status, 200);
    });
    // The pending count falls to zero once the request has finished, even though its callback has
    // not run yet.
    ASSERT_TRUE(WaitWithoutFrames([] { return Http::PendingCount() == 0; }));
    EXPECT_EQ(calls, 0);
    // A single step must be enough to deliver the waiting callback.
    Runtime::Step(1.0f / 60);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(onMainThread);
    EXPECT_TRUE(inFrame);
}

TEST_F(HttpTest, ThrowingCallbackIsLoggedNotPropagated) {
    Http::Send({"GET", Url("/echo")}, [](HttpResponse) { throw std::runtime_error("bad reply handler"); });
    ASSERT_TRUE(WaitWithoutFrames([] { return Http::PendingCount() == 0; }));
    // Set up before the step, because the callback throws inside that step and not when the reply
    // arrives.
    LogCapture log;
    EXPECT_NO_THROW(Runtime::Step(1.0f / 60));
    EXPECT_TRUE(log.Contains("bad reply handler", LogLevel::Error));
}

// Starts a routine that sends a request, suspends until the operation is complete and then stores
// the response where the test can see it.
class Fetcher : public Behaviour {
public:
    void Fetch(const std::string& url) { StartRoutine(CRFetch(url)); }
    std::optional<HttpResponse> answer;

private:
    // Takes the URL by value so that the coroutine frame owns it. A reference could outlive the
    // caller's temporary string once the routine is suspended.
    Routine CRFetch(std::string url) {
        // The shared pointer lives in the coroutine frame, so the operation is still there to be
        // read after the await.
        std::shared_ptr<HttpOperation> operation = Http::Request({"GET", url, {{"X-Client-Id", "7"}}});
        co_await Await(operation);
        answer = operation->response;
    }
};

TEST_F(HttpTest, RoutineAwaitsTheRequest) {
    auto* fetcher = GameObject::Create("Fetcher")->AddComponent<Fetcher>();
    fetcher->Fetch(Url("/echo?name=x"));
    // No frame has been stepped since the fetch began, so the routine cannot have resumed yet.
    EXPECT_FALSE(fetcher->answer);
    ASSERT_TRUE(StepUntil([fetcher] { return fetcher->answer.has_value(); }));
    EXPECT_EQ(fetcher->answer->status, 200);
    EXPECT_EQ(fetcher->answer->body, "GET client=7 name=x");
}

TEST_F(HttpTest, FireAndForgetStillFinishes) {
    Http::Send({"POST", Url("/echo"), {}, "ping"});
    // Both conditions are needed: the handler counts the request before its reply is complete, and
    // the pending count shows that the client has finished too. No frame is stepped and no
    // callback is given.
    ASSERT_TRUE(WaitWithoutFrames([this] { return requests.load() == 1 && Http::PendingCount() == 0; }));
}

TEST_F(HttpTest, ShutdownEndsRunningRequestsAndTheNextSendStartsAgain) {
    std::optional<HttpResponse> slow;
    Http::Send({"GET", Url("/slow")}, [&slow](HttpResponse response) { slow = std::move(response); });
    // Waits until the handler has been entered, so that the shutdown meets a request in progress
    // and not one still about to connect.
    ASSERT_TRUE(WaitWithoutFrames([this] {
        std::lock_guard lock(slowMutex);
        return slowEntered;
    }));
    Http::Shutdown();
    // Shutdown returns with nothing pending but does not call back itself; the cancelled request's
    // callback comes with the next frame.
    EXPECT_EQ(Http::PendingCount(), 0);
    EXPECT_FALSE(slow);
    Runtime::Step(1.0f / 60);
    ASSERT_TRUE(slow);
    EXPECT_TRUE(slow->ConnectionError());
    EXPECT_NE(slow->error.find("shut down"), std::string::npos) << slow->error;

    // The first /slow handler may still be waiting on its server thread here; TearDown releases
    // it.
    EXPECT_EQ(Exchange({"GET", Url("/echo")}).status, 200);
}

// ---- HTTPS checks the certificate and the host name.

struct TlsCase {
    const char* name;
    bool trustCertificate;
    const char* host;  // the certificate is made for "localhost"
    // Zero stands for a connection error, when no HTTP reply came.
    int wantStatus;
    const char* errorFragment;
};

void PrintTo(const TlsCase& c, std::ostream* out) {
    *out << c.name;
}

// Serves one route over TLS with a certificate made anew for each test.
class HttpsTest : public ::testing::TestWithParam<TlsCase> {
protected:
    void SetUp() override {
        Runtime::Reset();
        // The process id keeps test processes that run side by side out of each other's files.
        folder =
            std::filesystem::temp_directory_path() / ("varnholt-https-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        certificate = (folder / "cert.pem").string();
        std::string key = (folder / "key.pem").string();
        // The files must exist before the SSLServer is constructed, as it loads them there. If an
        // assertion fails in SetUp the test body is skipped, but TearDown still runs.
        ASSERT_TRUE(WriteSelfSignedCertificate("localhost", certificate, key));
        server = std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str());
        ASSERT_TRUE(server->is_valid());
        server->Get("/secure", [](const httplib::Request&, httplib::Response& reply) {
            reply.set_content("secure", "text/plain");
        });
        local.emplace(*server);
    }
    void TearDown() override {
        Http::Shutdown();
        Http::SetCaFile("");
        // local was built on *server, so it has to go first.
        local.reset();
        server.reset();
        std::filesystem::remove_all(folder);
        Runtime::Reset();
    }
    std::filesystem::path folder;
    std::string certificate;
    std::unique_ptr<httplib::SSLServer> server;
    std::optional<ListeningServer> local;
};

TEST_P(HttpsTest, ChecksCertificateAndHost) {
    const TlsCase& c = GetParam();
    // A self-signed certificate is accepted only when it is itself given as a trusted one.
    if (c.trustCertificate) Http::SetCaFile(certificate);
    std::optional<HttpResponse> answer;
    Http::Send({"GET", "https://" + std::string(c.host) + ":" + std::to_string(local->port) + "/secure"},
               [&answer](HttpResponse response) { answer = std::move(response); });
    ASSERT_TRUE(StepUntil([&answer] { return answer.has_value(); }));
    EXPECT_EQ(answer->status, c.wantStatus) << answer->error;
    if (c.wantStatus == 200)
        EXPECT_EQ(answer->body, "secure");
    else
        EXPECT_FALSE(answer->error.empty());
}

// The failing cases each break one check: the second has the right host but no trust, the third
// has trust but connects by an address the certificate does not name.
INSTANTIATE_TEST_SUITE_P(
    Certificates, HttpsTest,
    ::testing::Values(TlsCase{"TrustedCertificateAndHost", true, "localhost", 200, ""},
                      TlsCase{"UntrustedCertificate", false, "localhost", 0, "certificate problem"},
                      TlsCase{"HostNotInCertificate", true, "127.0.0.1", 0, "subject name"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- URL escaping.

struct EscapeCase {
    const char* name;
    std::string text;
    std::string want;
};

void PrintTo(const EscapeCase& c, std::ostream* out) {
    *out << c.name;
}

class EscapeUrlTest : public ::testing::TestWithParam<EscapeCase> {};

// Escaping works on bytes, not characters: a three-byte UTF-8 character becomes three %XX groups,
// nine characters in all.
TEST_P(EscapeUrlTest, PercentEncodesAllButUnreserved) {
    EXPECT_EQ(Http::EscapeUrl(GetParam().text), GetParam().want);
}

// The last case passes its length of 4 explicitly, because a string built from the bare literal
// would end at the NUL and lose the last two bytes.
INSTANTIATE_TEST_SUITE_P(
    Texts, EscapeUrlTest,
    ::testing::Values(EscapeCase{"Empty", "", ""}, EscapeCase{"Unreserved", "AZaz09-._~", "AZaz09-._~"},
                      EscapeCase{"Space", "a b", "a%20b"},
                      EscapeCase{"Reserved", ":/?#[]@!$&'()*+,;=",
                                 "%3A%2F%3F%23%5B%5D%40%21%24%26%27%28%29%2A%2B%2C%3B%3D"},
                      EscapeCase{"Percent", "100%", "100%25"},
                      EscapeCase{"Utf8", "\xe7\x8e\xa9\xe5\xae\xb6", "%E7%8E%A9%E5%AE%B6"},
                      EscapeCase{"ControlAndNul", std::string("\r\n\0\x7f", 4), "%0D%0A%00%7F"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
