/*
 * Plays the leaderboard service inside the test process, over real HTTP. One catch-all route leads
 * to one handler, which records the request, then answers the board, stores a posted level or
 * returns 404. The handler runs on the server's threads while tests call in from their own, so
 * rows, the set reply and the recorded targets are guarded by a single mutex.
 */
#pragma once

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <httplib.h>

#include "support/ListeningServer.h"

namespace Varnholt::platform2 {

inline constexpr const char* writeCode = "W7rite0Code4Test9Abc2Def5Ghi8Jkl1Mno3Pqr6Stu0";
inline constexpr const char* readCode = "0123456789abcdef01234567";

// The leaderboard service: "/lb/<write code>/add-pipe/<name>/<level>" adds or updates a row and
// "/lb/<read code>/pipe" answers the board as "name|level|seconds|text|date|index" lines. A set
// reply replaces the board's answer.
class LeaderboardServer {
public:
    LeaderboardServer() {
        // One request per connection, so no idle connection keeps a worker busy when the server
        // stops.
        server.set_keep_alive_max_count(1);
        server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            Handle(request, response);
        });
        // Starts listening after the route is in place, so that no request can arrive before there
        // is a handler for it.
        listening.emplace(server);
    }

    std::string Url() const { return listening->Url(); }

    void SetReply(int status, std::string body) {
        std::lock_guard lock(mutex);
        reply = std::make_pair(status, std::move(body));
    }
    // Returns a copy, because a reference would be read after the lock is gone.
    std::vector<std::string> Targets() {
        std::lock_guard lock(mutex);
        return targets;
    }

private:
    void Handle(const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex);
        // Recorded ahead of the branches, so that refused paths count too, and in raw form, so
        // that tests see the escaping as it was sent.
        targets.push_back(request.target);
        const std::string& target = request.target;
        std::string addPrefix = std::string("/lb/") + writeCode + "/add-pipe/";
        if (target == std::string("/lb/") + readCode + "/pipe") {
            if (reply) {
                response.status = reply->first;
                response.set_content(reply->second, "text/plain");
                return;
            }
            std::string board;
            for (const auto& [name, level] : rows)
                board += name + "|" + std::to_string(level) + "|0||1/5/2024|0\n";
            response.set_content(board, "text/plain");
        } else if (target.rfind(addPrefix, 0) == 0) {
            // For "Ann+Lee/12" the last slash parts name and level; a slash within a name arrives
            // as %2f and does not split. Decoding turns the plus into a space, giving "Ann Lee"
            // and 12.
            std::string rest = target.substr(addPrefix.size());
            std::size_t slash = rest.rfind('/');
            std::string name = httplib::detail::decode_url(rest.substr(0, slash), true);
            int level = std::stoi(rest.substr(slash + 1));
            // A known name keeps its place and takes the new level, even a lower one. Rows stay in
            // order of arrival, so sorting is left to the client.
            auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.first == name; });
            if (row != rows.end())
                row->second = level;
            else
                rows.emplace_back(name, level);
            response.set_content("OK", "text/plain");
        } else {
            response.status = 404;
        }
    }

    httplib::Server server;
    std::mutex mutex;
    std::vector<std::pair<std::string, int>> rows;
    std::optional<std::pair<int, std::string>> reply;
    std::vector<std::string> targets;
    std::optional<ListeningServer> listening;  // last, so it stops before the rest goes
};

}  // namespace Varnholt::platform2
