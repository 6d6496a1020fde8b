#pragma once

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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
        server.set_keep_alive_max_count(1);
        port = server.bind_to_any_port("127.0.0.1");
        server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            Handle(request, response);
        });
        thread = ListenInBackground(server);
    }
    ~LeaderboardServer() {
        server.stop();
        thread.join();
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }

    void SetReply(int status, std::string body) {
        std::lock_guard lock(mutex);
        reply = std::make_pair(status, std::move(body));
    }
    std::vector<std::string> Targets() {
        std::lock_guard lock(mutex);
        return targets;
    }

private:
    void Handle(const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex);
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
            std::string rest = target.substr(addPrefix.size());
            std::size_t slash = rest.rfind('/');
            std::string name = httplib::detail::decode_url(rest.substr(0, slash), true);
            int level = std::stoi(rest.substr(slash + 1));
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
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::vector<std::pair<std::string, int>> rows;
    std::optional<std::pair<int, std::string>> reply;
    std::vector<std::string> targets;
};

// A port on 127.0.0.1 where nothing listens: connecting is refused at once.
inline int RefusingPort() {
    int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return ntohs(address.sin_port);
}

}  // namespace Varnholt::platform2
