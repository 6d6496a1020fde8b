#pragma once

#include <chrono>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

// Runs a bound cpp-httplib server's accept loop on a thread and returns once the loop runs: a stop()
// that comes before the loop has started is lost, and the thread would wait in accept() for good.
inline std::thread ListenInBackground(httplib::Server& server) {
    std::thread thread([&server] { server.listen_after_bind(); });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server.is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return thread;
}

// Serves a cpp-httplib server on 127.0.0.1 for as long as it lives. Made once the routes are set
// (an std::optional member emplaced in the test server's constructor) and gone before the server
// and whatever its handlers touch: it stops the server and waits for its thread.
class ListeningServer {
public:
    explicit ListeningServer(httplib::Server& server) : server(server) {
        port = server.bind_to_any_port("127.0.0.1");
        thread = ListenInBackground(server);
    }
    ~ListeningServer() {
        server.stop();
        thread.join();
    }
    ListeningServer(const ListeningServer&) = delete;
    ListeningServer& operator=(const ListeningServer&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }

    int port = 0;

private:
    httplib::Server& server;
    std::thread thread;
};

// A port on 127.0.0.1 where nothing listens: bound, never listening, closed again, so connecting
// is refused at once.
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
