#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/MainThread.h"
#include "engine/Routine.h"

namespace engine {

enum class TaskStatus { Running, Succeeded, Cancelled, Failed };

// The result of an asynchronous SDK call. Any thread may complete it; continuations always run on
// the main thread, and a routine can await it, so game state is only touched there.
template <class T>
class Task : public std::enable_shared_from_this<Task<T>> {
public:
    using Continuation = std::function<void(const Task&)>;

    static std::shared_ptr<Task> Create() { return std::make_shared<Task>(); }

    TaskStatus Status() const { return status.load(std::memory_order_acquire); }
    bool IsDone() const { return Status() != TaskStatus::Running; }
    bool IsSucceeded() const { return Status() == TaskStatus::Succeeded; }
    bool IsCancelled() const { return Status() == TaskStatus::Cancelled; }
    bool IsFailed() const { return Status() == TaskStatus::Failed; }
    // Valid once the task succeeded.
    const T& Result() const { return result; }
    // The failure's message; empty unless the task failed.
    const std::string& Error() const { return error; }

    void SetResult(T value) { Complete(TaskStatus::Succeeded, std::move(value), {}); }
    void SetCancelled() { Complete(TaskStatus::Cancelled, T{}, {}); }
    void SetFailed(std::string message) { Complete(TaskStatus::Failed, T{}, std::move(message)); }

    // Posts `continuation` to the main thread once the task is done (at once when it already is).
    void ContinueOnMainThread(Continuation continuation) {
        {
            std::lock_guard lock(mutex);
            if (!IsDone()) {
                continuations.push_back(std::move(continuation));
                return;
            }
        }
        Post(std::move(continuation));
    }

private:
    void Complete(TaskStatus outcome, T value, std::string message) {
        std::vector<Continuation> ready;
        {
            std::lock_guard lock(mutex);
            if (IsDone()) return;  // the first outcome wins
            result = std::move(value);
            error = std::move(message);
            status.store(outcome, std::memory_order_release);
            ready.swap(continuations);
        }
        for (auto& continuation : ready) Post(std::move(continuation));
    }

    void Post(Continuation continuation) {
        MainThread::Post([self = this->shared_from_this(), continuation = std::move(continuation)] {
            continuation(*self);
        });
    }

    std::atomic<TaskStatus> status{TaskStatus::Running};
    T result{};
    std::string error;
    std::mutex mutex;
    std::vector<Continuation> continuations;
};

// Lets a frame routine wait for a task: `co_await engine::Await(task);`.
template <class T>
detail::WaitAwaiter Await(std::shared_ptr<Task<T>> task) {
    return WaitUntil([task = std::move(task)] { return !task || task->IsDone(); });
}

}  // namespace engine
