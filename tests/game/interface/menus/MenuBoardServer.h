#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <httplib.h>

#include "support/ListeningServer.h"

namespace Varnholt::MenuTest {

inline constexpr const char* writeCode = "Menu4Write0Code9Test2Abc5Def8Ghi1Jkl3Mno6Pqr";
inline constexpr const char* readCode = "fedcba98765432100123abcd";

// The leaderboard service on 127.0.0.1: "/lb/<write code>/add-pipe/<name>/<level>" records a
// post, "/lb/<read code>/pipe" answers with the board text. Scripted answers (status and body) are
// used once each, in order, before the standing board. Held reads wait until released, so a
// test can act while a request is on its way.
class MenuBoardServer {
public:
    MenuBoardServer() {
        server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            Handle(request, response);
        });
        listening.emplace(server);
    }
    // A held read would keep the server from stopping.
    ~MenuBoardServer() { Release(); }

    std::string Url() const { return listening->Url(); }

    void SetBoard(std::string text) {
        std::lock_guard lock(mutex);
        board = std::move(text);
    }
    void Script(int status, std::string body) {
        std::lock_guard lock(mutex);
        scripted.emplace_back(status, std::move(body));
    }
    // Board reads from the `fromRead`-th on (counting from 1) wait until Release.
    void Hold(int fromRead = 1) {
        std::lock_guard lock(mutex);
        held = true;
        holdFrom = fromRead;
    }
    void Release() {
        {
            std::lock_guard lock(mutex);
            held = false;
        }
        released.notify_all();
    }
    // Board reads that reached the server.
    int Reads() {
        std::lock_guard lock(mutex);
        return reads;
    }
    // Posted paths after "/add-pipe/", still escaped.
    std::vector<std::string> Posts() {
        std::lock_guard lock(mutex);
        return posts;
    }

private:
    void Handle(const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(mutex);
        const std::string& target = request.target;
        std::string postPrefix = std::string("/lb/") + writeCode + "/add-pipe/";
        if (target.rfind(postPrefix, 0) == 0) {
            posts.push_back(target.substr(postPrefix.size()));
            response.set_content("OK", "text/plain");
            return;
        }
        if (target != std::string("/lb/") + readCode + "/pipe") {
            response.status = 404;
            return;
        }
        int read = ++reads;
        released.wait(lock, [this, read] { return !held || read < holdFrom; });
        if (!scripted.empty()) {
            response.status = scripted.front().first;
            response.set_content(scripted.front().second, "text/plain");
            scripted.pop_front();
            return;
        }
        response.set_content(board, "text/plain");
    }

    httplib::Server server;
    std::mutex mutex;
    std::condition_variable released;
    bool held = false;
    int holdFrom = 1;
    std::string board;
    std::deque<std::pair<int, std::string>> scripted;
    int reads = 0;
    std::vector<std::string> posts;
    std::optional<ListeningServer> listening;  // last, so it stops before the rest goes
};

}  // namespace Varnholt::MenuTest
