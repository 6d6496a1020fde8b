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
    std::uint64_t order = 0;  // start order, for a stable run order
    std::uint32_t slot = 0;
    std::uint32_t generation = 1;  // moves on when the routine ends, so its ids go stale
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

// Entries stay allocated in their slots and are reused, so promises may point at them; `entries`
// holds the ones in use, in start order.
std::vector<std::unique_ptr<RoutineEntry>> slots;
std::vector<std::uint32_t> freeSlots;
std::vector<RoutineEntry*> entries;
std::uint64_t nextOrder = 1;
RoutineEntry* currentEntry = nullptr;

RoutineId IdOf(const RoutineEntry& entry) {
    return {entry.slot, entry.generation};
}

RoutineEntry* Find(RoutineId id) {
    if (!id || id.slot >= slots.size()) return nullptr;
    RoutineEntry* entry = slots[id.slot].get();
    return entry->generation == id.generation && entry->root ? entry : nullptr;
}

bool IsDue(const WaitState& wait) {
    if (wait.issuedFrame >= Time::FrameCount() && wait.kind != WaitState::Kind::FixedStep) return false;
    switch (wait.kind) {
        case WaitState::Kind::None:
        case WaitState::Kind::NextFrame:
            return true;
        case WaitState::Kind::ScaledTime:
            return Time::ScaledTime() + 1e-5 >= wait.due;
        case WaitState::Kind::RealTime:
            return Time::UnscaledTime() + 1e-5 >= wait.due;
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

// The routine's ids go stale here; its slot is handed out again only after Compact took it out of
// `entries`, so no list ever holds one entry twice.
void Destroy(RoutineEntry& entry) {
    if (!entry.root) return;
    if (entry.owner) std::erase(entry.owner->routineIds, IdOf(entry));
    entry.generation++;
    Routine::Handle root = std::exchange(entry.root, {});
    entry.current = {};
    root.destroy();
}

void Compact() {
    std::erase_if(entries, [](RoutineEntry* entry) {
        if (entry->root) return false;
        freeSlots.push_back(entry->slot);
        return true;
    });
}

void RunPhase(bool fixedStep) {
    struct Due {
        double key;
        std::uint64_t order;
        RoutineEntry* entry;
    };
    std::vector<Due> due;
    for (RoutineEntry* entry : entries) {
        if (!entry->root || entry->stopped || entry->running) continue;
        const WaitState& wait = entry->current.promise().wait;
        bool ready = fixedStep ? wait.kind == WaitState::Kind::FixedStep : IsDue(wait);
        if (!ready) continue;
        double key = wait.kind == WaitState::Kind::ScaledTime || wait.kind == WaitState::Kind::RealTime
                         ? wait.due
                         : -1.0;
        due.push_back({key, entry->order, entry});
    }
    std::sort(due.begin(), due.end(),
              [](const Due& a, const Due& b) { return a.key != b.key ? a.key < b.key : a.order < b.order; });
    for (auto& item : due) {
        RoutineEntry& entry = *item.entry;
        if (!entry.root || entry.stopped) continue;
        if (!Step(entry)) Destroy(entry);
    }
    for (RoutineEntry* entry : entries)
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
    wait.issuedFrame = Time::FrameCount();
    wait.until = std::move(until);
    return {std::move(wait)};
}
}  // namespace

detail::WaitAwaiter NextFrame() {
    return MakeWait(WaitState::Kind::NextFrame, 0);
}
detail::WaitAwaiter WaitForSeconds(float seconds) {
    return MakeWait(WaitState::Kind::ScaledTime, Time::ScaledTime() + std::max(0.0f, seconds));
}
detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
    return MakeWait(WaitState::Kind::RealTime, Time::UnscaledTime() + std::max(0.0f, seconds));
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
    if (freeSlots.empty()) {
        slots.push_back(std::make_unique<RoutineEntry>());
        slots.back()->slot = static_cast<std::uint32_t>(slots.size() - 1);
        freeSlots.push_back(slots.back()->slot);
    }
    RoutineEntry& entry = *slots[freeSlots.back()];
    freeSlots.pop_back();
    entry.order = nextOrder++;
    entry.owner = owner;
    entry.root = handle;
    entry.current = handle;
    entry.running = false;
    entry.stopped = false;
    handle.promise().entry = &entry;
    entries.push_back(&entry);
    RoutineId id = IdOf(entry);
    if (owner) owner->routineIds.push_back(id);
    if (!Step(entry)) Destroy(entry);
    return entry.root ? id : RoutineId{};
}

void Routines::Stop(RoutineId id) {
    RoutineEntry* entry = Find(id);
    if (!entry) return;
    entry->stopped = true;
    if (!entry->running) Destroy(*entry);
}

void Routines::StopAll(Behaviour* owner) {
    if (!owner) return;
    std::vector<RoutineId> ids = owner->routineIds;
    for (RoutineId id : ids) Stop(id);
}

void Routines::RunFrame() {
    RunPhase(false);
}
void Routines::RunFixedStep() {
    RunPhase(true);
}

int Routines::RunningCount() {
    int count = 0;
    for (RoutineEntry* entry : entries) count += entry->root && !entry->stopped;
    return count;
}

void Routines::Reset() {
    for (RoutineEntry* entry : entries) {
        entry->owner = nullptr;
        if (entry->root && !entry->running) entry->root.destroy();
        entry->root = {};
        entry->current = {};
        entry->generation++;
    }
    Compact();
}

}  // namespace engine
