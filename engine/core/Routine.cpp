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

#include "detail/EngineState.h"

namespace engine {
namespace detail {

struct RoutineEntry {
    // The queue holding the item that will wake the entry.
    enum class Queue : std::uint8_t { None, Frame, Fixed, ScaledTime, RealTime };
    std::uint64_t order = 0;   // start order, for a stable run order
    std::uint64_t ticket = 0;  // moves on when the entry is queued or ends, so older queue items go stale
    std::uint32_t slot = 0;
    std::uint32_t generation = 1;  // moves on when the routine ends, so its ids go stale
    Behaviour* owner = nullptr;
    Routine::Handle root;
    Routine::Handle current;  // innermost running nested routine
    Queue queue = Queue::None;
    bool running = false;
    bool stopped = false;
};

}  // namespace detail

namespace {

using detail::RoutineEntry;
using detail::WaitState;

// What wakes one suspended routine. A stopped routine leaves its item behind: the ticket no longer
// matches, and whoever meets the item drops it, so stopping never searches a queue.
struct QueueItem {
    double due = 0;  // timed queues only
    std::uint64_t order = 0;
    RoutineEntry* entry = nullptr;
    std::uint64_t ticket = 0;
    bool Live() const { return entry->ticket == ticket; }
};

// The run order of the entries due in one phase: waits without a time first, then timed ones by
// due time, each in start order.
struct Due {
    double key;
    std::uint64_t order;
    RoutineEntry* entry;
    std::uint64_t ticket;
};

bool RunsBefore(const Due& a, const Due& b) {
    return a.key != b.key ? a.key < b.key : a.order < b.order;
}

// Routines waiting for a time on one clock, earliest due on top; equal times keep start order.
struct TimerQueue {
    std::vector<QueueItem> heap;
    std::size_t stale = 0;  // items of routines that ended while waiting here

    static bool WakesLater(const QueueItem& a, const QueueItem& b) {
        return a.due != b.due ? a.due > b.due : a.order > b.order;
    }

    void Push(const QueueItem& item) {
        heap.push_back(item);
        std::push_heap(heap.begin(), heap.end(), WakesLater);
    }

    // Stale items are dropped as they reach the top; when they are most of the heap (many long waits
    // stopped early) it is rebuilt, so it never outgrows the routines alive by much.
    void Forget() {
        if (++stale < 64 || stale * 2 < heap.size()) return;
        std::erase_if(heap, [](const QueueItem& item) { return !item.Live(); });
        std::make_heap(heap.begin(), heap.end(), WakesLater);
        stale = 0;
    }

    // Moves every item due by `now` to `due`. One issued this frame waits for the next, as any wait does.
    void TakeDue(double now, std::vector<Due>& due, std::vector<QueueItem>& notYet) {
        notYet.clear();
        while (!heap.empty() && now + 1e-5 >= heap.front().due) {
            std::pop_heap(heap.begin(), heap.end(), WakesLater);
            QueueItem item = heap.back();
            heap.pop_back();
            if (!item.Live()) {
                if (stale > 0) stale--;
                continue;
            }
            if (item.entry->current.promise().wait.issuedFrame >= Time::FrameCount()) {
                notYet.push_back(item);
                continue;
            }
            item.entry->queue = RoutineEntry::Queue::None;
            due.push_back({item.due, item.order, item.entry, item.ticket});
        }
        for (const QueueItem& item : notYet) Push(item);
    }

    void Clear() {
        heap.clear();
        stale = 0;
    }
};

// All scheduler state, in one place, owned by the engine. Entries stay allocated in their slots and are
// reused, so promises may point at them.
struct RoutineState {
    std::vector<std::unique_ptr<RoutineEntry>> slots;
    std::vector<std::uint32_t> freeSlots;
    // Ended since the last phase. Their slots are handed out again only after the phase, so an
    // entry met in a phase's due list is never a newer routine in the same slot.
    std::vector<RoutineEntry*> ended;
    std::vector<RoutineEntry*> stoppedWhileRunning;
    std::uint64_t nextOrder = 1;
    RoutineEntry* currentEntry = nullptr;

    // Next frame, a condition, or nothing: looked at every frame. `frame` is in start order;
    // `frameQueued` gathers what suspended since, and is merged in at the next frame phase.
    std::vector<QueueItem> frame;
    std::vector<QueueItem> frameQueued;
    std::vector<QueueItem> fixed;  // the next fixed step
    TimerQueue scaledTime;
    TimerQueue realTime;

    // Reused from phase to phase.
    std::vector<Due> due;
    std::vector<QueueItem> scratch;
    std::vector<QueueItem> merged;
    std::vector<QueueItem> notYet;
    std::vector<QueueItem> spare;
    std::vector<std::size_t> runs;
};

RoutineState& State() {
    return detail::StateOf<RoutineState>(detail::Module::Routines);
}

RoutineId IdOf(const RoutineEntry& entry) {
    return {entry.slot, entry.generation};
}

RoutineEntry* Find(RoutineId id) {
    auto& slots = State().slots;
    if (!id || id.slot >= slots.size()) return nullptr;
    RoutineEntry* entry = slots[id.slot].get();
    return entry->generation == id.generation && entry->root ? entry : nullptr;
}

bool ByOrder(const QueueItem& a, const QueueItem& b) {
    return a.order < b.order;
}

// Puts the items in start order. They come in a few runs already in that order (the frame list's
// routines queue again as they ran, those started since follow), so the runs are merged, pairwise,
// unless there are many of them.
void SortByOrder(std::vector<QueueItem>& items, std::vector<QueueItem>& spare,
                 std::vector<std::size_t>& runs) {
    constexpr std::size_t kMaxRuns = 16;
    runs.clear();
    runs.push_back(0);
    for (std::size_t i = 1; i < items.size(); i++)
        if (ByOrder(items[i], items[i - 1])) {
            runs.push_back(i);
            if (runs.size() > kMaxRuns) {
                std::sort(items.begin(), items.end(), ByOrder);
                return;
            }
        }
    runs.push_back(items.size());
    while (runs.size() > 2) {
        spare.clear();
        std::size_t kept = 1;
        for (std::size_t r = 0; r + 1 < runs.size(); r += 2) {
            auto first = items.begin() + static_cast<std::ptrdiff_t>(runs[r]);
            auto middle = items.begin() + static_cast<std::ptrdiff_t>(runs[r + 1]);
            if (r + 2 < runs.size()) {
                auto last = items.begin() + static_cast<std::ptrdiff_t>(runs[r + 2]);
                std::merge(first, middle, middle, last, std::back_inserter(spare), ByOrder);
                runs[kept++] = runs[r + 2];
            } else {
                spare.insert(spare.end(), first, middle);
                runs[kept++] = runs[r + 1];
            }
        }
        runs.resize(kept);
        items.swap(spare);
    }
}

// Files a suspended entry under what it waits for.
void Enqueue(RoutineEntry& entry) {
    auto& state = State();
    const WaitState& wait = entry.current.promise().wait;
    QueueItem item{wait.due, entry.order, &entry, ++entry.ticket};
    switch (wait.kind) {
        case WaitState::Kind::ScaledTime:
            entry.queue = RoutineEntry::Queue::ScaledTime;
            state.scaledTime.Push(item);
            break;
        case WaitState::Kind::RealTime:
            entry.queue = RoutineEntry::Queue::RealTime;
            state.realTime.Push(item);
            break;
        case WaitState::Kind::FixedStep:
            entry.queue = RoutineEntry::Queue::Fixed;
            state.fixed.push_back(item);
            break;
        case WaitState::Kind::None:
        case WaitState::Kind::NextFrame:
        case WaitState::Kind::Until:
            entry.queue = RoutineEntry::Queue::Frame;
            state.frameQueued.push_back(item);
            break;
    }
}

// Whether a wait of the frame list is over. A wait issued this frame waits for the next.
bool IsDue(const WaitState& wait) {
    if (wait.issuedFrame >= Time::FrameCount()) return false;
    switch (wait.kind) {
        case WaitState::Kind::None:
        case WaitState::Kind::NextFrame:
            return true;
        case WaitState::Kind::Until:
            return wait.until();
        case WaitState::Kind::ScaledTime:
        case WaitState::Kind::RealTime:
        case WaitState::Kind::FixedStep:
            return false;
    }
    return false;
}

// Runs one step of the entry; returns false when the entry is over.
bool Step(RoutineEntry& entry) {
    auto& state = State();
    RoutineEntry* saved = std::exchange(state.currentEntry, &entry);
    entry.running = true;
    entry.current.promise().wait = {};
    entry.current.resume();
    entry.running = false;
    state.currentEntry = saved;
    return !entry.stopped && !entry.root.promise().finished;
}

// The routine's ids and queue item go stale here; its slot is handed out again only after the
// phase, so no list ever holds one entry twice.
void Destroy(RoutineEntry& entry) {
    if (!entry.root) return;
    auto& state = State();
    if (entry.owner) std::erase(entry.owner->routineIds, IdOf(entry));
    entry.generation++;
    entry.ticket++;
    if (entry.queue == RoutineEntry::Queue::ScaledTime) state.scaledTime.Forget();
    if (entry.queue == RoutineEntry::Queue::RealTime) state.realTime.Forget();
    entry.queue = RoutineEntry::Queue::None;
    state.ended.push_back(&entry);
    Routine::Handle root = std::exchange(entry.root, {});
    entry.current = {};
    root.destroy();
}

// Frees the slots of the routines that ended, in start order, as the scheduler always has.
void Compact() {
    auto& state = State();
    std::sort(state.ended.begin(), state.ended.end(),
              [](const RoutineEntry* a, const RoutineEntry* b) { return a->order < b->order; });
    for (RoutineEntry* entry : state.ended) state.freeSlots.push_back(entry->slot);
    state.ended.clear();
}

// Moves the frame list's due entries to `due`, keeping the rest in start order. Conditions are
// asked in start order, before any routine of the phase runs.
void TakeFrameDue(std::vector<Due>& due) {
    auto& state = State();
    std::vector<QueueItem>& queued = state.scratch;
    queued.swap(state.frameQueued);
    SortByOrder(queued, state.spare, state.runs);
    std::vector<QueueItem>& waiting = state.merged;
    waiting.clear();
    std::merge(state.frame.begin(), state.frame.end(), queued.begin(), queued.end(),
               std::back_inserter(waiting), ByOrder);
    queued.clear();
    // A condition may start a routine: it queues itself in frameQueued, not here.
    state.frame.clear();
    for (const QueueItem& item : waiting) {
        if (!item.Live()) continue;
        if (!IsDue(item.entry->current.promise().wait)) {
            state.frame.push_back(item);
            continue;
        }
        item.entry->queue = RoutineEntry::Queue::None;
        due.push_back({-1.0, item.order, item.entry, item.ticket});
    }
    waiting.clear();
}

void TakeFixedDue(std::vector<Due>& due) {
    auto& state = State();
    std::vector<QueueItem>& fixed = state.scratch;
    fixed.swap(state.fixed);
    for (const QueueItem& item : fixed) {
        if (!item.Live()) continue;
        item.entry->queue = RoutineEntry::Queue::None;
        due.push_back({-1.0, item.order, item.entry, item.ticket});
    }
    fixed.clear();
}

void RunPhase(bool fixedStep) {
    auto& state = State();
    std::vector<Due> due = std::move(state.due);  // a routine may run a nested phase
    due.clear();
    if (fixedStep) {
        TakeFixedDue(due);
    } else {
        TakeFrameDue(due);
        state.scaledTime.TakeDue(Time::ScaledTime(), due, state.notYet);
        state.realTime.TakeDue(Time::UnscaledTime(), due, state.notYet);
    }
    // Mostly in run order already: the frame list is, and each clock hands over in due order.
    if (!std::is_sorted(due.begin(), due.end(), RunsBefore)) std::sort(due.begin(), due.end(), RunsBefore);
    for (const Due& item : due) {
        RoutineEntry& entry = *item.entry;
        if (entry.ticket != item.ticket || !entry.root || entry.stopped) continue;
        if (Step(entry))
            Enqueue(entry);
        else
            Destroy(entry);
    }
    due.clear();
    state.due = std::move(due);
    if (!state.stoppedWhileRunning.empty()) {
        std::vector<RoutineEntry*> stopped = std::exchange(state.stoppedWhileRunning, {});
        std::sort(stopped.begin(), stopped.end(),
                  [](const RoutineEntry* a, const RoutineEntry* b) { return a->order < b->order; });
        for (RoutineEntry* entry : stopped)
            if (entry->root && entry->stopped && !entry->running) Destroy(*entry);
    }
    Compact();
}

}  // namespace

namespace detail {
void SetWait(WaitState wait) {
    if (RoutineEntry* entry = State().currentEntry) entry->current.promise().wait = std::move(wait);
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
    auto& state = State();
    if (state.freeSlots.empty()) {
        state.slots.push_back(std::make_unique<RoutineEntry>());
        state.slots.back()->slot = static_cast<std::uint32_t>(state.slots.size() - 1);
        state.freeSlots.push_back(state.slots.back()->slot);
    }
    RoutineEntry& entry = *state.slots[state.freeSlots.back()];
    state.freeSlots.pop_back();
    entry.order = state.nextOrder++;
    entry.owner = owner;
    entry.root = handle;
    entry.current = handle;
    entry.queue = RoutineEntry::Queue::None;
    entry.running = false;
    entry.stopped = false;
    handle.promise().entry = &entry;
    RoutineId id = IdOf(entry);
    if (owner) owner->routineIds.push_back(id);
    if (!Step(entry)) {
        Destroy(entry);
        return {};
    }
    Enqueue(entry);
    return id;
}

void Routines::Stop(RoutineId id) {
    RoutineEntry* entry = Find(id);
    if (!entry) return;
    entry->stopped = true;
    // A running routine ends when its step returns.
    if (entry->running)
        State().stoppedWhileRunning.push_back(entry);
    else
        Destroy(*entry);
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
    for (const auto& entry : State().slots) count += entry->root && !entry->stopped;
    return count;
}

void Routines::Reset() {
    auto& state = State();
    state.frame.clear();
    state.frameQueued.clear();
    state.fixed.clear();
    state.scaledTime.Clear();
    state.realTime.Clear();
    state.stoppedWhileRunning.clear();
    // Every slot not free: the live routines and the ones ended since the last phase.
    std::vector<bool> isFree(state.slots.size());
    for (std::uint32_t slot : state.freeSlots) isFree[slot] = true;
    std::vector<RoutineEntry*> used;
    for (const auto& entry : state.slots)
        if (!isFree[entry->slot]) used.push_back(entry.get());
    std::sort(used.begin(), used.end(),
              [](const RoutineEntry* a, const RoutineEntry* b) { return a->order < b->order; });
    for (RoutineEntry* entry : used) {
        entry->owner = nullptr;
        if (entry->root && !entry->running) entry->root.destroy();
        entry->root = {};
        entry->current = {};
        entry->generation++;
        entry->ticket++;
        entry->queue = RoutineEntry::Queue::None;
    }
    state.ended = std::move(used);
    Compact();
}

}  // namespace engine
