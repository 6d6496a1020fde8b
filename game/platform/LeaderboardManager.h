#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/BattleViews.h"
#include "engine/Behaviour.h"
#include "engine/Routine.h"

namespace Varnholt {

// One row of the board.
class LeaderboardParams {
public:
    LeaderboardParams() = default;
    LeaderboardParams(std::string username, int level) : username(std::move(username)), level(level) {}

    const std::string& Username() const { return username; }
    int Level() const { return level; }
    void SetUsername(std::string value) { username = std::move(value); }
    void SetLevel(int value) { level = value; }

    bool operator==(const LeaderboardParams&) const = default;

private:
    std::string username;
    int level = 0;
};

// Highest level first: 1 when x's level is lower, -1 when higher, 0 when equal.
struct LeaderboardComparer {
    int Compare(const LeaderboardParams& x, const LeaderboardParams& y) const {
        if (x.Level() < y.Level()) return 1;
        if (x.Level() > y.Level()) return -1;
        return 0;
    }
};

// What a name check found.
enum class UsernameStatus {
    Free,         // the board was read and no row carries the name (an empty board included)
    Exists,       // a row carries exactly that name
    Unavailable,  // the board could not be read: show the service-unavailable panel
};

// Client of the leaderboard web service: plain GET requests whose paths carry the write code or the
// read code, answered with one player per line ("name|level|..."). Callbacks come on the main
// thread from this component's routines; each call makes its own request and nothing is cached.
//
// The view that drives it keeps its replies to itself: it ignores a confirm while
// IsWaitingForReply(), and calls DropPendingReplies() when it shows or closes, so a reply asked
// for by an earlier showing never reaches the current one.
class LeaderboardManager : public engine::Behaviour, public ILeaderboardPoster {
public:
    static constexpr const char* InvalidUsernameMessage = "Please Choose A Different Username !";

    int maxUserAmount = 100;             // rows delivered by GetPlayerLeaderboardData; -1 = all
    std::string leaderboardPrivateCode;  // the write code (setting leaderboard_private_code); a secret
    std::string leaderboardPublicCode;   // the read code (setting leaderboard_public_code)

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Service address (setting leaderboard_service_url) + "/lb/" + the code. The write one holds
    // a secret: never log it.
    std::string SetLeaderboardDataUrl() const;
    std::string GetLeaderboardDataUrl() const;

    // Posts the saved user name and level, and returns at once. A name that is empty or would
    // break the board's rows ("|", line breaks) is not posted.
    void SetPlayerLeaderboardData() override;
    // Reads the board; calls back true when the read succeeded.
    void CheckConnectedToDreamloServices(std::function<void(bool isConnected)> callback);
    bool IsSetUsername() const;
    // Reads the board and looks for a row whose name equals `username` exactly (case-sensitive).
    void CheckUsernameExists(const std::string& username, std::function<void(UsernameStatus)> callback);
    // Reads, parses, sorts (highest level first, equal levels in board order) and cuts the board to
    // maxUserAmount rows. A failed read calls back an empty list.
    void GetPlayerLeaderboardData(std::function<void(std::vector<LeaderboardParams>)> callback);

    engine::Routine CRConnectDreamloServices(std::function<void(bool)> callback);
    // Calls back with the board text, or with nothing when the read failed.
    engine::Routine CRGetPlayerLeaderboardData(std::function<void(std::optional<std::string>)> callback);

    // A board read asked for since the last DropPendingReplies has not called back yet.
    bool IsWaitingForReply() const { return pendingReplies > 0; }
    // Replies to every read asked for until now are dropped: their callbacks never run.
    void DropPendingReplies();

    // The name as a path segment: a space becomes "+", control and non-ASCII bytes and the
    // characters @&;:<>=?"'/\!#%+$,{}|^[]` become "%" and two lower-case hex digits.
    static std::string EscapeUrl(std::string_view name);
    // The board's rows in reply order. Blank lines are skipped and a trailing "\r" is dropped; a
    // row without a decimal level is skipped with a warning.
    static std::vector<LeaderboardParams> ParseBoard(std::string_view text);
    // Sorted highest level first (stable) and cut to `maxUserAmount` rows (-1 or <= 0: all).
    static std::vector<LeaderboardParams> SortAndCut(std::vector<LeaderboardParams> rows, int maxUserAmount);
    // Whether some row's name (the text before its first "|") equals `username` exactly.
    static bool BoardHasUsername(std::string_view text, std::string_view username);

    // The name rule: a first character in the code range A..z, then at least one character from
    // that range, a full stop or white space. A vertical bar or a line break is refused too, since
    // either would split a row of the shared board. Checked on the name as typed.
    static bool IsAcceptableUsername(std::string_view name);
    // Leading and trailing white space removed.
    static std::string TrimUsername(std::string_view name);

private:
    void Read(std::function<void(std::optional<std::string>)> callback);

    int replySession = 0;
    int pendingReplies = 0;
};

}  // namespace Varnholt
