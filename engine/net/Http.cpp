/*
 * Sends HTTP requests through libcurl on one worker thread and hands each answer back through the
 * main thread. A request is wrapped in a Transfer and queued under a mutex; the worker takes it
 * over, validates and configures it, drives it with a curl multi handle and posts the handler with
 * the finished response. Failures of every kind reach the same handler as a response with an error
 * text and no status. The worker starts with the first request, and after a shutdown the next
 * request starts it again.
 */
#include "engine/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <exception>
#include <mutex>
#include <thread>

#include "detail/EngineState.h"
#include "engine/Debug.h"
#include "engine/MainThread.h"

namespace engine {
namespace {

// A reply larger than this is a bad reply, not something to hold in memory.
constexpr std::size_t MaximumBodyBytes = 64u << 20;
// Used when a request's own timeout is zero, negative, NaN or too large.
constexpr float DefaultTimeoutSeconds = 30;
// Exclusive: a timeout of exactly 86400 seconds already falls back to the default.
constexpr float MaximumTimeoutSeconds = 24 * 3600;

// One request with all that curl needs while it runs. Curl keeps raw pointers to this object, its
// error buffer, its body and its header list, so it must stay at one address until the easy handle
// is cleaned up; that is why it is passed around in a unique_ptr.
struct Transfer {
    HttpRequest request;
    std::function<void(HttpResponse)> onDone;
    HttpResponse response;
    CURL* easy = nullptr;
    // Owned here: curl reads the list during the transfer but does not free it.
    curl_slist* headerList = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
    // Tells the size limit apart from other write errors, since curl reports both alike.
    bool bodyTooLarge = false;
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, which a plain char can hold for bytes
               // above 0x7f, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Returns a view into the caller's text, valid only as long as that text. Line breaks are cut at
// the end only, where curl leaves them on header lines.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// Curl calls this on the worker, any number of times per reply, with the next piece of the body.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::size_t bytes = size * count;
    // Checked before appending, so the body never grows past the limit; a body of exactly 64 MiB
    // still passes.
    if (transfer->response.body.size() + bytes > MaximumBodyBytes) {
        transfer->bodyTooLarge = true;
        return 0;  // aborts the transfer
    }
    transfer->response.body.append(data, bytes);
    return bytes;
}

// Called once per header line. "Content-Length: 12\r\n" is trimmed, split at the first colon and
// stored as "Content-Length" and "12"; the blank line that ends the headers has no colon and is
// skipped.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::string_view line = Trimmed(std::string_view(data, size * count));
    // Each status line starts a new reply (after a redirect or a "100 Continue"): only the last counts.
    if (line.rfind("HTTP/", 0) == 0)
        transfer->response.headers.clear();
    else if (std::size_t colon = line.find(':'); colon != std::string_view::npos && colon > 0)
        transfer->response.headers.emplace_back(std::string(Trimmed(line.substr(0, colon))),
                                                std::string(Trimmed(line.substr(colon + 1))));
    // Ignored lines count as consumed too, because any other number makes curl abort the transfer.
    return size * count;
}

// Letters and digits of ASCII only, whatever the locale.
bool IsAsciiAlphanumeric(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// True for a non-empty text of HTTP token characters. Spaces, colons and line breaks are not among
// them, so "X-A: b" is refused as a header name.
bool IsToken(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!IsAsciiAlphanumeric(c) && std::string_view("!#$%&'*+-.^_`|~").find(c) == std::string_view::npos)
            return false;
    return true;
}

bool HasControlCharacters(std::string_view text, bool spacesAllowed) {
    for (char c : text) {
        // As a signed char, 0xC3 would be -61 and fall below 0x20; unsigned, the bytes of UTF-8
        // text pass.
        auto byte = static_cast<unsigned char>(c);
        bool space = byte == ' ' || byte == '\t';
        // Tab is below 0x20 but is judged as a space, so a header value may hold it and a URL may
        // not.
        if (space ? !spacesAllowed : (byte < 0x20 || byte == 0x7f)) return true;
    }
    return false;
}

bool HasHeader(const HttpRequest& request, std::string_view name) {
    return std::any_of(request.headers.begin(), request.headers.end(),
                       [name](const auto& header) { return EqualsIgnoringCase(header.first, name); });
}

// Sets up the easy handle; returns why the request cannot be sent, or an empty text.
std::string Configure(Transfer& transfer, const std::string& caFile) {
    const HttpRequest& request = transfer.request;
    // Nothing from outside may smuggle a second line into the request.
    if (!IsToken(request.method)) return "invalid HTTP method";
    if (request.url.empty() || HasControlCharacters(request.url, false))
        return "URL is empty or holds spaces or control characters (escape them with Http::EscapeUrl)";
    for (const auto& [name, value] : request.headers) {
        if (!IsToken(name)) return "invalid header name '" + name + "'";
        if (HasControlCharacters(value, true)) return "header '" + name + "' holds control characters";
    }

    // Stored in the transfer at once, so Finish frees the handle even if a later step fails.
    CURL* easy = transfer.easy = curl_easy_init();
    if (!easy) return "could not create a transfer";
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
    // Transfers run off the main thread, where curl must not use signals for its timeouts.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    // Without these two limits a URL or a redirect could reach curl's other protocols, such as
    // file.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
    // NaN and absurd values fall back too.
    float timeout = request.timeoutSeconds > 0 && request.timeoutSeconds < MaximumTimeoutSeconds
                        ? request.timeoutSeconds
                        : DefaultTimeoutSeconds;
    // Curl reads 0 as no timeout at all, so 0.0004 s, which truncates to 0 ms, is raised to 1 ms.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(timeout * 1000)));
    // Connecting is part of the whole time, so a connect timeout that is unset or longer than the
    // total becomes the total.
    float connectTimeout = request.connectTimeoutSeconds > 0 && request.connectTimeoutSeconds <= timeout
                               ? request.connectTimeoutSeconds
                               : timeout;
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, static_cast<long>(connectTimeout * 1000)));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);

    // A HEAD reply has no body, and curl would wait for one unless told so. A body given with the
    // request is not sent.
    if (request.method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (request.method == "GET" && request.body.empty()) {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else {
        if (request.method == "POST" || !request.body.empty()) {
            // Curl does not copy these bytes; they stay in the transfer's request until it is
            // finished. The explicit size lets the body hold zero bytes.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        }
        // POSTFIELDS turns the request into a POST, so a PUT or a GET with a body gets its own
        // method name back here.
        if (request.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        // The library would turn a redirected POST into a GET without its body.
        if (request.method == "POST") curl_easy_setopt(easy, CURLOPT_POSTREDIR, CURL_REDIR_POST_ALL);
    }

    // The append copies the line, so a temporary string is fine.
    auto addHeader = [&transfer](const std::string& line) {
        transfer.headerList = curl_slist_append(transfer.headerList, line.c_str());
    };
    // "Name;" is how the library sends a header with an empty value.
    for (const auto& [name, value] : request.headers)
        addHeader(value.empty() ? name + ";" : name + ": " + value);
    // The body is raw bytes, not a form, unless the caller says what it is.
    if (!request.body.empty() && !HasHeader(request, "Content-Type"))
        addHeader("Content-Type: application/octet-stream");
    // Waiting for "100 Continue" only slows the upload down.
    if (!HasHeader(request, "Expect")) addHeader("Expect:");
    // Set after the last append, when the list is complete; curl keeps the pointer, not a copy.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headerList);
    return {};
}

// Owns the worker and the queue to it. The mutex guards what callers and worker share, while the
// running transfers belong to the worker alone.
class Client {
public:
    // Destroying a thread that is still joinable ends the program, so the worker is joined first.
    ~Client() { Shutdown(); }

    void Send(HttpRequest request, std::function<void(HttpResponse)> onDone) {
        auto transfer = std::make_unique<Transfer>();
        transfer->request = std::move(request);
        transfer->onDone = std::move(onDone);
        // Counted before the worker can see the request, so its decrement in Finish cannot come
        // first.
        pending++;
        std::lock_guard lock(mutex);
        if (!multi) Start();
        incoming.push_back(std::move(transfer));
        // Cuts the worker's poll short. A wakeup that comes before the poll is remembered, so it
        // is not lost.
        curl_multi_wakeup(multi);
    }

    // Stops the worker and waits until every transfer it holds has been answered with an error.
    // Does nothing when no worker was started.
    void Shutdown() {
        std::thread stopped;
        {
            std::lock_guard lock(mutex);
            if (!multi) return;
            stopping = true;
            curl_multi_wakeup(multi);
            stopped = std::move(worker);
        }
        // Joined without the lock, because Run takes the mutex again on its way out and would
        // otherwise wait forever.
        if (stopped.joinable()) stopped.join();
        std::lock_guard lock(mutex);
        // Only after the join: Finish still removes handles from the multi handle while the worker
        // winds down.
        curl_multi_cleanup(multi);
        multi = nullptr;
        stopping = false;
    }

    void SetCaFile(std::string path) {
        std::lock_guard lock(mutex);
        caFile = std::move(path);
    }

    int PendingCount() const { return pending.load(); }

private:
    // Called with the mutex held. The multi handle is created before the thread, which uses it
    // without locking.
    void Start() {
        static std::once_flag globalInit;
        std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi = curl_multi_init();
        worker = std::thread([this] { Run(); });
    }

    // The worker's loop: take over new requests, advance all transfers, finish those that are
    // done, then sleep until there is more to do.
    void Run() {
        std::vector<std::unique_ptr<Transfer>> running;
        while (true) {
            std::vector<std::unique_ptr<Transfer>> arrived;
            std::string trusted;
            bool stop = false;
            {
                std::lock_guard lock(mutex);
                // Swapping empties the queue in one step, so callers are not held up while
                // requests are configured.
                arrived.swap(incoming);
                trusted = caFile;
                stop = stopping;
            }
            for (auto& transfer : arrived) {
                std::string problem = Configure(*transfer, trusted);
                if (problem.empty() && curl_multi_add_handle(multi, transfer->easy) != CURLM_OK)
                    problem = "could not start the transfer";
                if (!problem.empty()) {
                    transfer->response.error = problem;
                    // A refused request is answered through the same path as a failed one, so the
                    // caller's handler still runs, on the main thread.
                    Finish(std::move(transfer), false);
                } else {
                    running.push_back(std::move(transfer));
                }
            }
            // Checked after the arrivals are handled, so requests taken in this round are in
            // `running` and get the shutdown answer below.
            if (stop) break;

            int stillRunning = 0;
            curl_multi_perform(multi, &stillRunning);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                auto it =
                    std::find_if(running.begin(), running.end(),
                                 [easy = message->easy_handle](const auto& t) { return t->easy == easy; });
                if (it == running.end()) continue;
                std::unique_ptr<Transfer> transfer = std::move(*it);
                running.erase(it);
                // Copied before Finish, since the message is no longer valid once its handle is
                // removed.
                CURLcode result = message->data.result;
                // Any complete reply counts as success here: a 404 arrives with status 404 and an
                // empty error.
                if (result == CURLE_OK) {
                    long status = 0;
                    curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
                    transfer->response.status = static_cast<int>(status);
                } else {
                    // From the most to the least specific: the size limit, curl's own detail for
                    // this transfer, then the general text of the code.
                    transfer->response.error = transfer->bodyTooLarge   ? "reply body is larger than 64 MiB"
                                               : transfer->errorText[0] ? transfer->errorText
                                                                        : curl_easy_strerror(result);
                }
                Finish(std::move(transfer), result == CURLE_OK);
            }
            // Returns early on socket activity or a wakeup; otherwise the loop goes round after at
            // most a second.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        for (auto& transfer : running) {
            transfer->response.error = "the HTTP client was shut down";
            Finish(std::move(transfer), false);
        }
        // Requests queued after the loop's last swap would otherwise never be answered.
        std::vector<std::unique_ptr<Transfer>> late;
        {
            std::lock_guard lock(mutex);
            late.swap(incoming);
        }
        for (auto& transfer : late) {
            transfer->response.error = "the HTTP client was shut down";
            Finish(std::move(transfer), false);
        }
    }

    // Frees the transfer and hands its answer to the main thread.
    void Finish(std::unique_ptr<Transfer> transfer, bool replied) {
        if (transfer->easy) {
            // A handle must leave the multi handle before it is cleaned up, and the header list
            // may be freed only after that.
            curl_multi_remove_handle(multi, transfer->easy);
            curl_easy_cleanup(transfer->easy);
        }
        curl_slist_free_all(transfer->headerList);
        if (!replied) {
            // Half a reply is no reply.
            transfer->response.status = 0;
            transfer->response.headers.clear();
            transfer->response.body.clear();
        }
        if (transfer->onDone) {
            MainThread::Post(
                [onDone = std::move(transfer->onDone), response = std::move(transfer->response)]() mutable {
                    // Exceptions never cross the frame loop.
                    try {
                        onDone(std::move(response));
                    } catch (const std::exception& error) {
                        Debug::LogError(std::string("HTTP reply handler failed: ") + error.what());
                    } catch (...) {
                        Debug::LogError("HTTP reply handler failed");
                    }
                });
        }
        // Drops once the answer is posted, not once its handler has run, so a count of 0 can still
        // have handlers waiting.
        pending--;
    }

    std::mutex mutex;
    // Non-null while a worker exists; Send and Shutdown use it to tell whether one is running.
    CURLM* multi = nullptr;
    std::thread worker;
    // Set and cleared under the mutex; cleared after the join so that a restarted worker does not
    // stop at once.
    bool stopping = false;
    std::vector<std::unique_ptr<Transfer>> incoming;
    std::string caFile;
    std::atomic<int> pending{0};
};

Client& TheClient() {
    return detail::StateOf<Client>(detail::Module::Http);
}

}  // namespace

// Gives a copy of the first match. A header sent with an empty value yields an empty string, a
// missing one nullopt.
std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (EqualsIgnoringCase(key, name)) return value;
    return std::nullopt;
}

void Http::Send(HttpRequest request, std::function<void(HttpResponse)> onDone) {
    TheClient().Send(std::move(request), std::move(onDone));
}

std::shared_ptr<HttpOperation> Http::Request(HttpRequest request) {
    auto operation = std::make_shared<HttpOperation>();
    // The handler shares ownership of the operation, so the caller may drop its pointer before the
    // reply comes.
    Send(std::move(request), [operation](HttpResponse response) {
        operation->response = std::move(response);
        operation->progress = 1;
        // Set last, after the response is in place. It is set for failures too, so the response's
        // error has to be checked.
        operation->isDone = true;
    });
    return operation;
}

// Percent-encodes each byte outside the unreserved characters: "a b" becomes "a%20b", from 0x20
// split into 2 and 0. "/" and ":" are encoded too, so pass single parts of a URL, not a whole one.
std::string Http::EscapeUrl(std::string_view text) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (IsAsciiAlphanumeric(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            escaped.push_back(c);
        } else {
            escaped.push_back('%');
            escaped.push_back(Digits[byte >> 4]);
            escaped.push_back(Digits[byte & 0x0f]);
        }
    }
    return escaped;
}

// Applies to requests the worker has not yet taken over; running ones keep their setting. An empty
// path leaves curl's default certificates in use.
void Http::SetCaFile(std::string path) {
    TheClient().SetCaFile(std::move(path));
}

int Http::PendingCount() {
    return TheClient().PendingCount();
}

void Http::Shutdown() {
    TheClient().Shutdown();
}

}  // namespace engine
