#pragma once

#include <chrono>
#include <thread>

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
