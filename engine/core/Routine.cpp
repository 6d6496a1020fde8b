#include "engine/Routine.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine {
namespace detail {

struct RoutineEntry {
    std::uint64_t id = 0;
    Behaviour* owner = nullptr;
    Routine::Handle root;
    Routine::Handle current;  // innermost running nested routine
    bool running = false;
    bool stopped = false;
};

}  // namespace detail

namespace {

using detail::RoutineEntry;
using detail::WaitState;

std::vector<std::unique_ptr<RoutineEntry>> entries;
std::uint64_t nextRoutineId = 1;
RoutineEntry* currentEntry = nullptr;

bool IsDue(const WaitState& wait) {
    if (wait.issuedFrame >= Time::frameCount && wait.kind != WaitState::Kind::FixedStep) return false;
    switch (wait.kind) {
        case WaitState::Kind::None:
        case WaitState::Kind::NextFrame:
            return true;
        case WaitState::Kind::ScaledTime:
            return Time::time + 1e-5 >= wait.due;
        case WaitState::Kind::RealTime:
            return Time::unscaledTime + 1e-5 >= wait.due;
        case WaitState::Kind::Until:
            return wait.until();
        case WaitState::Kind::FixedStep:
            return false;
    }
    return false;
}

// Runs one step of the entry; returns false when the entry is over.
bool Step(RoutineEntry& entry) {
    RoutineEntry* saved = std::exchange(currentEntry, &entry);
    entry.running = true;
    entry.current.promise().wait = {};
    entry.current.resume();
    entry.running = false;
    currentEntry = saved;
    return !entry.stopped && !entry.root.promise().finished;
}

void Destroy(RoutineEntry& entry) {
    if (entry.owner) std::erase(entry.owner->routineIds, entry.id);
    if (entry.root) entry.root.destroy();
    entry.root = {};
    entry.current = {};
}

void Compact() {
    std::erase_if(entries, [](const std::unique_ptr<RoutineEntry>& entry) { return !entry->root; });
}

void RunPhase(bool fixedStep) {
    struct Due {
        double key;
        std::uint64_t id;
        RoutineEntry* entry;
    };
    std::vector<Due> due;
    for (auto& entry : entries) {
        if (!entry->root || entry->stopped || entry->running) continue;
        const WaitState& wait = entry->current.promise().wait;
        bool ready = fixedStep ? wait.kind == WaitState::Kind::FixedStep : IsDue(wait);
        if (!ready) continue;
        double key = wait.kind == WaitState::Kind::ScaledTime || wait.kind == WaitState::Kind::RealTime
                         ? wait.due
                         : -1.0;
        due.push_back({key, entry->id, entry.get()});
    }
    std::sort(due.begin(), due.end(),
              [](const Due& a, const Due& b) { return a.key != b.key ? a.key < b.key : a.id < b.id; });
    for (auto& item : due) {
        RoutineEntry& entry = *item.entry;
        if (!entry.root || entry.stopped) continue;
        if (!Step(entry)) Destroy(entry);
    }
    for (auto& entry : entries)
        if (entry->root && entry->stopped && !entry->running) Destroy(*entry);
    Compact();
}

}  // namespace

namespace detail {
void SetWait(WaitState wait) {
    if (currentEntry) currentEntry->current.promise().wait = std::move(wait);
}
}  // namespace detail

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle handle) noexcept {
    promise_type& promise = handle.promise();
    promise.finished = true;
    if (promise.parent && !(promise.entry && promise.entry->stopped)) {
        if (promise.entry) promise.entry->current = Handle::from_address(promise.parent.address());
        return promise.parent;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& error) {
        Debug::LogError(std::string("Routine stopped by an exception: ") + error.what());
    } catch (...) {
        Debug::LogError("Routine stopped by an unknown exception");
    }
    // An exception ends the whole routine, nested ones included.
    if (entry) entry->stopped = true;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> awaiting) {
    promise_type& child = handle.promise();
    child.parent = awaiting;
    child.entry = awaiting.promise().entry;
    if (child.entry) child.entry->current = handle;
    return handle;  // runs the nested routine now; its end hands control back to the awaiting one
}

namespace {
detail::WaitAwaiter MakeWait(WaitState::Kind kind, double due, std::function<bool()> until = {}) {
    WaitState wait;
    wait.kind = kind;
    wait.due = due;
    wait.issuedFrame = Time::frameCount;
    wait.until = std::move(until);
    return {std::move(wait)};
}
}  // namespace

detail::WaitAwaiter NextFrame() {
    return MakeWait(WaitState::Kind::NextFrame, 0);
}
detail::WaitAwaiter WaitForSeconds(float seconds) {
    return MakeWait(WaitState::Kind::ScaledTime, Time::time + std::max(0.0f, seconds));
}
detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
    return MakeWait(WaitState::Kind::RealTime, Time::unscaledTime + std::max(0.0f, seconds));
}
detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return MakeWait(WaitState::Kind::Until, 0, std::move(condition));
}
detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return MakeWait(WaitState::Kind::Until, 0, [condition = std::move(condition)] { return !condition(); });
}
detail::WaitAwaiter WaitForFixedUpdate() {
    return MakeWait(WaitState::Kind::FixedStep, 0);
}
detail::WaitAwaiter Await(std::shared_ptr<AsyncOperation> operation) {
    return MakeWait(WaitState::Kind::Until, 0, [operation] { return !operation || operation->isDone; });
}

RoutineId Routines::Start(Behaviour* owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    if (owner && !owner->Owner().ActiveInHierarchy()) {
        handle.destroy();
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextRoutineId++;
    entry->owner = owner;
    entry->root = handle;
    entry->current = handle;
    handle.promise().entry = entry.get();
    RoutineEntry& ref = *entry;
    entries.push_back(std::move(entry));
    if (owner) owner->routineIds.push_back(ref.id);
    RoutineId id{ref.id};
    if (!Step(ref)) Destroy(ref);
    return ref.root ? id : RoutineId{};
}

void Routines::Stop(RoutineId id) {
    for (auto& entry : entries) {
        if (entry->id != id.value || !entry->root) continue;
        entry->stopped = true;
        if (!entry->running) Destroy(*entry);
    }
}

void Routines::StopAll(Behaviour* owner) {
    if (!owner) return;
    std::vector<std::uint64_t> ids = owner->routineIds;
    for (std::uint64_t id : ids) Stop(RoutineId{id});
}

void Routines::RunFrame() {
    RunPhase(false);
}
void Routines::RunFixedStep() {
    RunPhase(true);
}

int Routines::RunningCount() {
    int count = 0;
    for (auto& entry : entries) count += entry->root && !entry->stopped;
    return count;
}

void Routines::Reset() {
    for (auto& entry : entries) {
        entry->owner = nullptr;
        if (entry->root && !entry->running) entry->root.destroy();
        entry->root = {};
    }
    entries.clear();
}

}  // namespace engine
