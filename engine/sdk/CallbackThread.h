#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine::detail {

// The thread an SDK stand-in calls its listeners from, as the real SDKs do from threads of their own.
// It starts with the first job and runs until Stop.
class CallbackThread {
public:
    CallbackThread() = default;
    ~CallbackThread();
    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;

    void Post(std::function<void()> job);
    // Blocks until every posted job has run. For tests and shutdown.
    void WaitIdle();
    // Runs the jobs still queued, then ends the thread; the next Post starts a new one.
    void Stop();
    bool IsCurrent() const;

private:
    void Start();  // under the mutex
    void Run();

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> jobs;
    bool busy = false;
    bool stopping = false;
    std::thread worker;
    std::thread::id workerId;  // read under the mutex: the worker may be replaced
};

}  // namespace engine::detail
