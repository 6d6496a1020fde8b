#include "CallbackThread.h"

namespace engine::detail {

CallbackThread::~CallbackThread() {
    Stop();
}

void CallbackThread::Post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex);
        jobs.push_back(std::move(job));
        // While stopping, the old worker delivers it before it ends, or Stop starts a new one.
        if (!worker.joinable() && !stopping) Start();
    }
    wake.notify_one();
}

void CallbackThread::Start() {
    worker = std::thread([this] { Run(); });
    workerId = worker.get_id();
}

void CallbackThread::WaitIdle() {
    if (IsCurrent()) return;  // a job waiting for itself would never return
    std::unique_lock lock(mutex);
    idle.wait(lock, [this] { return jobs.empty() && !busy; });
}

void CallbackThread::Stop() {
    std::thread stopped;
    {
        std::lock_guard lock(mutex);
        if (!worker.joinable() || std::this_thread::get_id() == workerId) return;
        stopping = true;
        stopped = std::move(worker);
    }
    wake.notify_all();
    stopped.join();
    std::lock_guard lock(mutex);
    stopping = false;
    workerId = {};
    if (!jobs.empty()) Start();  // posted from another thread after the old worker's last look
}

bool CallbackThread::IsCurrent() const {
    std::lock_guard lock(mutex);
    return std::this_thread::get_id() == workerId;
}

void CallbackThread::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || !jobs.empty(); });
        if (jobs.empty()) return;  // stopping with nothing left to deliver
        auto job = std::move(jobs.front());
        jobs.pop_front();
        busy = true;
        lock.unlock();
        try {
            job();
        } catch (...) {
            // A listener's exception must not take the SDK's thread down with it.
        }
        job = nullptr;  // its captures go on this thread, before anyone is told it is idle
        lock.lock();
        busy = false;
        if (jobs.empty()) idle.notify_all();
    }
}

}  // namespace engine::detail
