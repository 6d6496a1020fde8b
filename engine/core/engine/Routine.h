#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Behaviour;
class AsyncOperation;

namespace detail {
struct RoutineEntry;

// What a suspended routine waits for.
struct WaitState {
    enum class Kind { None, NextFrame, ScaledTime, RealTime, Until, FixedStep };
    Kind kind = Kind::None;
    double due = 0;  // on the clock of its kind
    long long issuedFrame = 0;
    std::function<bool()> until;
};

void SetWait(WaitState wait);
}  // namespace detail

// A frame routine: a coroutine started on a behaviour with StartRoutine. Its first step runs inside
// that call; `co_await` one of the waits below to continue on a later frame. Awaiting another
// Routine runs it as a nested step and continues when it ends.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle handle) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        detail::WaitState wait;
        std::coroutine_handle<> parent;
        detail::RoutineEntry* entry = nullptr;
        bool finished = false;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle handle) : handle(handle) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it nested inside the awaiting one.
    bool await_ready() const noexcept { return !handle; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> awaiting);
    void await_resume() const noexcept {}

    Handle Release() { return std::exchange(handle, {}); }

private:
    Handle handle;
};

// Identifies one started routine, for StopRoutine: its slot in the scheduler and the slot's
// generation, so an id of a routine that ended is stale at once and ignored, with no search.
struct RoutineId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0: no routine
    explicit operator bool() const { return generation != 0; }
    bool operator==(const RoutineId&) const = default;
};

namespace detail {
struct WaitAwaiter {
    WaitState wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> handle) noexcept {
        handle.promise().wait = std::move(wait);
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes on the next frame, whatever the time scale.
detail::WaitAwaiter NextFrame();
// Resumes once scaled time has advanced by `seconds` (0 s resumes next frame); halts at time scale 0.
detail::WaitAwaiter WaitForSeconds(float seconds);
detail::WaitAwaiter WaitForSecondsRealtime(float seconds);
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);
detail::WaitAwaiter WaitWhile(std::function<bool()> condition);
// Resumes right after the next fixed (physics) step.
detail::WaitAwaiter WaitForFixedUpdate();
detail::WaitAwaiter Await(std::shared_ptr<AsyncOperation> operation);

// Frame-loop side of routines.
class Routines {
public:
    static RoutineId Start(Behaviour* owner, Routine routine);
    static void Stop(RoutineId id);
    static void StopAll(Behaviour* owner);
    // Resumes every due routine of the frame phase: waits without a time first, then timed ones by
    // due time; equal ones in start order.
    static void RunFrame();
    static void RunFixedStep();
    static int RunningCount();
    static void Reset();
};

}  // namespace engine
