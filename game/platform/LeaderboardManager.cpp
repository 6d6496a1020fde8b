#include "platform/LeaderboardManager.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <memory>

#include "engine/Debug.h"
#include "engine/Http.h"
#include "engine/Settings.h"
#include "foundation/PlayerDataHandler.h"

namespace Varnholt {
namespace {

bool ReadSucceeded(const engine::HttpResponse& response) {
    return !response.ConnectionError() && response.error.empty() && response.status < 400;
}

std::string ServiceUrl() {
    std::string url = engine::Settings::Get("leaderboard_service_url");
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

// Calls `visit` with every non-blank line of the board, a trailing "\r" dropped.
template <class Visit>
void ForEachRow(std::string_view text, Visit visit) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty() && !visit(line)) return;
        start = end + 1;
    }
}

std::string_view Field(std::string_view line, int index) {
    for (int i = 0; i < index; i++) {
        std::size_t bar = line.find('|');
        if (bar == std::string_view::npos) return {};
        line.remove_prefix(bar + 1);
    }
    return line.substr(0, line.find('|'));
}

std::optional<int> ParseLevel(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Code points of UTF-8 text; nullopt for text that is not UTF-8.
std::optional<std::vector<char32_t>> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        int extra = byte < 0x80           ? 0
                    : (byte >> 5) == 0x6  ? 1
                    : (byte >> 4) == 0xE  ? 2
                    : (byte >> 3) == 0x1E ? 3
                                          : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) return std::nullopt;
        char32_t point = extra == 0 ? byte : byte & (0x3F >> extra);
        for (int k = 1; k <= extra; k++) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            point = (point << 6) | (next & 0x3F);
        }
        static constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        if (point < smallest[extra] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return std::nullopt;
        points.push_back(point);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return points;
}

bool IsLineBreak(char32_t c) {
    return c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f' || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// White space as the name rule and the trim see it: blanks, line breaks and the Unicode spaces.
bool IsWhiteSpace(char32_t c) {
    return c == U' ' || c == U'\t' || IsLineBreak(c) || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool InLetterRange(char32_t c) {
    return c >= U'A' && c <= U'z';
}

// Bytes the service's path must not carry as they are.
bool MustEscape(unsigned char byte) {
    if (byte <= 0x1F || byte >= 0x7F) return true;
    static constexpr std::string_view reserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    return reserved.find(static_cast<char>(byte)) != std::string_view::npos;
}

}  // namespace

void LeaderboardManager::Awake() {
    if (leaderboardPrivateCode.empty())
        leaderboardPrivateCode = engine::Settings::Get("leaderboard_private_code");
    if (leaderboardPublicCode.empty())
        leaderboardPublicCode = engine::Settings::Get("leaderboard_public_code");
    // The level flow posts through the battle's seam; the first live client takes it.
    if (&BattleViews::Leaderboard() == &BattleViews::StandIn()) BattleViews::SetLeaderboard(this);
}

void LeaderboardManager::OnDisable() {
    // Deactivation stops the read routines, so their replies will never come.
    DropPendingReplies();
}

void LeaderboardManager::OnDestroy() {
    if (&BattleViews::Leaderboard() == static_cast<ILeaderboardPoster*>(this))
        BattleViews::SetLeaderboard(nullptr);
}

std::string LeaderboardManager::SetLeaderboardDataUrl() const {
    return ServiceUrl() + "/lb/" + engine::Http::EscapeUrl(leaderboardPrivateCode);
}

std::string LeaderboardManager::GetLeaderboardDataUrl() const {
    return ServiceUrl() + "/lb/" + engine::Http::EscapeUrl(leaderboardPublicCode);
}

void LeaderboardManager::SetPlayerLeaderboardData() {
    std::string name = PlayerDataHandler::GetUserName();
    std::int32_t level = PlayerDataHandler::GetCurrentLevel();
    if (name.empty() || name.find('|') != std::string::npos || name.find('\n') != std::string::npos ||
        name.find('\r') != std::string::npos) {
        engine::Debug::LogWarning("排行榜: the saved user name cannot be posted");
        return;
    }
    // The URL carries the write code: it is never logged.
    engine::HttpRequest request{
        "GET", SetLeaderboardDataUrl() + "/add-pipe/" + EscapeUrl(name) + "/" + std::to_string(level)};
    engine::Http::Send(std::move(request), [](const engine::HttpResponse& response) {
        if (!ReadSucceeded(response))
            engine::Debug::LogWarning(
                "排行榜: posting the level failed" +
                (response.status > 0 ? " (HTTP " + std::to_string(response.status) + ")" : std::string()));
    });
}

void LeaderboardManager::CheckConnectedToDreamloServices(std::function<void(bool isConnected)> callback) {
    StartRoutine(CRConnectDreamloServices(std::move(callback)));
}

bool LeaderboardManager::IsSetUsername() const {
    return !PlayerDataHandler::GetUserName().empty();
}

void LeaderboardManager::CheckUsernameExists(const std::string& username,
                                             std::function<void(UsernameStatus)> callback) {
    Read([username, callback = std::move(callback)](std::optional<std::string> text) {
        if (!callback) return;
        if (!text)
            callback(UsernameStatus::Unavailable);
        else
            callback(BoardHasUsername(*text, username) ? UsernameStatus::Exists : UsernameStatus::Free);
    });
}

void LeaderboardManager::GetPlayerLeaderboardData(
    std::function<void(std::vector<LeaderboardParams>)> callback) {
    int amount = maxUserAmount;
    Read([amount, callback = std::move(callback)](std::optional<std::string> text) {
        if (!callback) return;
        if (!text) {
            callback({});
            return;
        }
        callback(SortAndCut(ParseBoard(*text), amount));
    });
}

void LeaderboardManager::Read(std::function<void(std::optional<std::string>)> callback) {
    StartRoutine(CRGetPlayerLeaderboardData(std::move(callback)));
}

engine::Routine LeaderboardManager::CRConnectDreamloServices(std::function<void(bool)> callback) {
    // Named first: GCC 12 destroys a capturing lambda twice when it is built inside a co_await.
    auto read = CRGetPlayerLeaderboardData([callback = std::move(callback)](std::optional<std::string> text) {
        if (callback) callback(text.has_value());
    });
    co_await read;
}

engine::Routine LeaderboardManager::CRGetPlayerLeaderboardData(
    std::function<void(std::optional<std::string>)> callback) {
    int session = replySession;
    pendingReplies++;
    auto operation = engine::Http::Request({"GET", GetLeaderboardDataUrl() + "/pipe"});
    co_await engine::Await(operation);
    if (session != replySession) co_return;
    pendingReplies--;
    const engine::HttpResponse& response = operation->response;
    std::optional<std::string> text;
    if (ReadSucceeded(response)) {
        text = response.body;
    } else {
        engine::Debug::LogWarning(
            "排行榜: reading the board failed: " +
            (response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error));
    }
    if (callback) callback(std::move(text));
}

void LeaderboardManager::DropPendingReplies() {
    replySession++;
    pendingReplies = 0;
}

std::string LeaderboardManager::EscapeUrl(std::string_view name) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string escaped;
    for (char c : name) {
        auto byte = static_cast<unsigned char>(c);
        if (byte == ' ') {
            escaped += '+';
        } else if (MustEscape(byte)) {
            escaped += '%';
            escaped += hex[byte >> 4];
            escaped += hex[byte & 0xF];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::vector<LeaderboardParams> LeaderboardManager::ParseBoard(std::string_view text) {
    std::vector<LeaderboardParams> rows;
    ForEachRow(text, [&](std::string_view line) {
        std::optional<int> level =
            line.find('|') == std::string_view::npos ? std::nullopt : ParseLevel(Field(line, 1));
        if (!level) {
            engine::Debug::LogWarning("排行榜: skipped a row without a level: \"" +
                                      engine::Debug::Clip(line) + "\"");
            return true;
        }
        rows.emplace_back(std::string(Field(line, 0)), *level);
        return true;
    });
    return rows;
}

std::vector<LeaderboardParams> LeaderboardManager::SortAndCut(std::vector<LeaderboardParams> rows,
                                                              int maxUserAmount) {
    LeaderboardComparer comparer;
    std::stable_sort(rows.begin(), rows.end(), [&](const LeaderboardParams& x, const LeaderboardParams& y) {
        return comparer.Compare(x, y) < 0;
    });
    if (maxUserAmount > 0 && rows.size() > static_cast<std::size_t>(maxUserAmount))
        rows.resize(static_cast<std::size_t>(maxUserAmount));
    return rows;
}

bool LeaderboardManager::BoardHasUsername(std::string_view text, std::string_view username) {
    bool found = false;
    ForEachRow(text, [&](std::string_view line) {
        found = Field(line, 0) == username;
        return !found;
    });
    return found;
}

bool LeaderboardManager::IsAcceptableUsername(std::string_view name) {
    std::optional<std::vector<char32_t>> points = DecodeUtf8(name);
    if (!points || points->size() < 2 || !InLetterRange(points->front())) return false;
    return std::all_of(points->begin() + 1, points->end(), [](char32_t c) {
        return InLetterRange(c) || c == U'.' || (IsWhiteSpace(c) && !IsLineBreak(c));
    });
}

std::string LeaderboardManager::TrimUsername(std::string_view name) {
    std::optional<std::vector<char32_t>> points = DecodeUtf8(name);
    if (!points) return std::string(name);
    // Count the bytes of the white space at each end; white space is never more than 3 bytes.
    auto bytesOf = [](char32_t c) -> std::size_t {
        return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    };
    std::size_t front = 0, back = 0;
    auto first = points->begin();
    for (; first != points->end() && IsWhiteSpace(*first); ++first) front += bytesOf(*first);
    for (auto last = points->end(); last != first && IsWhiteSpace(*(last - 1)); --last)
        back += bytesOf(*(last - 1));
    return std::string(name.substr(front, name.size() - front - back));
}

}  // namespace Varnholt
