/*
 * Advances the engine frame by frame and owns the game objects it acts on. Objects and behaviours
 * register in one RuntimeState; Runtime::Step then moves the clock and walks the behaviour lists
 * through starts, fixed steps, updates, routines and late updates, with the systems called in
 * between. Work that would pull objects from under running callbacks, such as queued destruction,
 * scene loads requested within the frame and closing holes in the lists, waits for the end of
 * Step. Functions posted from other threads cross over through a separate queue with its own lock,
 * drained as the frame starts; RuntimeState itself has no lock.
 */
#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <SDL.h>

#include "detail/EngineState.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/MainThread.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine {
namespace {

// Where a handle finds its object: a freed slot's generation moves on, so every handle to the
// object it held resolves to null from then on, without a search.
struct ObjectSlot {
    GameObject* object = nullptr;
    std::uint32_t generation = 1;  // handles made by default carry 0 and never match
};

struct RuntimeState {
    // The map owns the objects: erasing an entry frees its object. The slots below hold plain
    // pointers, so a slot must be released before its entry goes.
    std::map<std::uint64_t, std::unique_ptr<GameObject>> objects;  // ordered by creation
    std::vector<ObjectSlot> slots;
    std::vector<std::uint32_t> freeSlots;
    // In registration order. A behaviour leaving one leaves a hole, closed at the frame's end.
    struct BehaviourList {
        std::vector<Behaviour*> items;
        bool holes = false;
    };
    // Every holds each registered behaviour, Starting those whose Start has not run, and the other
    // three those with the matching hook. A behaviour stores its index for each list, so leaving
    // one needs no search.
    enum List { Every, Starting, Fixed, Frame, Late, ListCount };
    static_assert(ListCount == Behaviour::LoopListCount, "each behaviour keeps its place in every list");
    std::array<BehaviourList, ListCount> lists;
    std::vector<ObjectRef> destroyQueue;  // handles: a queued object may be freed before its turn
    std::vector<EngineSystem*> systems;
    std::unordered_map<std::string, SceneManager::Builder> scenes;
    std::unordered_map<std::string, Templates::Builder> templates;
    std::vector<std::function<void(const std::string&)>> sceneListeners;
    std::string activeScene;
    // Empty means no load is waiting. There is room for one name, so a later request in the same
    // frame replaces an earlier one.
    std::string pendingScene;
    struct AsyncLoad {
        std::string scene;
        std::shared_ptr<AsyncOperation> operation;
        int framesWaited = 0;
    };
    std::vector<AsyncLoad> asyncLoads;
    // Scaled time not yet used up by fixed steps; the remainder carries over to the next frame.
    double fixedAccumulator = 0;
    bool inFrame = false;
    // Moves on at each scene load, after the old scene's objects are gone and before the new
    // scene's builder runs.
    int sceneGeneration = 1;
};

RuntimeState& State() {
    return detail::StateOf<RuntimeState>(detail::Module::Runtime);
}

// Objects marked for destruction or freed. Process-wide and never reset, so a count taken under one
// engine never matches under the next.
std::uint64_t destructions = 0;

// The objects without a parent, in creation order, copied: visiting them may add or free objects.
std::vector<GameObject*> Roots() {
    std::vector<GameObject*> roots;
    for (auto& [id, object] : State().objects)
        if (!object->Parent()) roots.push_back(object.get());
    return roots;
}

// Work other threads hand to the next frame.
struct MainThreadState {
    std::mutex mutex;
    std::vector<std::function<void()>> queue;
};

MainThreadState& MainThreadQueue() {
    return detail::StateOf<MainThreadState>(detail::Module::MainThread);
}

// Which thread is the main one is the process's, not the engine's.
std::thread::id mainThreadId = std::this_thread::get_id();

// Elements are read by index because a hook may register behaviours and make the vector
// reallocate, which would break iterators. A behaviour that leaves during the pass turns into null
// in place, so the ones after it are neither skipped nor visited twice.
template <class Hook>
void ForEachBehaviour(RuntimeState::List which, Hook hook) {
    auto& list = State().lists[which].items;
    // Behaviours added during the pass wait for the next frame.
    std::size_t count = list.size();
    for (std::size_t i = 0; i < count; i++) {
        Behaviour* behaviour = list[i];
        if (!behaviour) continue;
        hook(*behaviour);
    }
}

bool Updatable(Behaviour& behaviour) {
    GameObject& object = behaviour.Owner();
    return behaviour.Enabled() && object.ActiveInHierarchy() && !object.IsDestroyed();
}

}  // namespace

// Takes ownership of the object. Freed slots are reused, last freed first, before the slot table
// grows, and the object copies the slot's present generation so that handles made from it match.
void Runtime::Register(GameObject* object) {
    auto& state = State();
    if (state.freeSlots.empty()) {
        object->slot = static_cast<std::uint32_t>(state.slots.size());
        state.slots.emplace_back();
    } else {
        object->slot = state.freeSlots.back();
        state.freeSlots.pop_back();
    }
    ObjectSlot& slot = state.slots[object->slot];
    slot.object = object;
    object->slotGeneration = slot.generation;
    state.objects.emplace(object->InstanceId(), object);
}

// The object leaves its slot before it is freed, so no handle can reach it while it goes.
void Runtime::ReleaseSlot(GameObject& object) {
    auto& state = State();
    ObjectSlot& slot = state.slots[object.slot];
    // The slot is already empty or holds another object, so there is nothing to release. Without
    // this test a second call would put the same slot on the free list twice, and two objects
    // would end up sharing it.
    if (slot.object != &object) return;
    slot.object = nullptr;
    // For example, a handle to slot 3, generation 1, stops matching here as the slot moves to 2;
    // the next object placed in slot 3 is reached only by handles carrying 2.
    slot.generation++;
    destructions++;
    state.freeSlots.push_back(object.slot);
}

// Useful for noticing that something changed, not for counting objects: one object destroyed
// through the queue moves it three times, in QueueDestroy, in DestroyImmediate and in ReleaseSlot.
std::uint64_t Runtime::Destructions() {
    return destructions;
}

GameObject* Runtime::Resolve(std::uint32_t slot, std::uint32_t generation) {
    auto& slots = State().slots;
    if (slot >= slots.size() || slots[slot].generation != generation) return nullptr;
    return slots[slot].object;
}

namespace {

// A stored index is only a hint. It may be left over from a list that has since been cleared, so
// it counts only if that place in the list really holds this behaviour.
bool InList(const Behaviour& behaviour, std::size_t index, const RuntimeState::BehaviourList& list) {
    return index < list.items.size() && list.items[index] == &behaviour;
}

}  // namespace

void Runtime::Register(Behaviour* behaviour) {
    auto& lists = State().lists;
    // Registering twice has no effect, which keeps a behaviour from being updated twice in a
    // frame.
    if (InList(*behaviour, behaviour->listIndex[RuntimeState::Every], lists[RuntimeState::Every])) return;
    auto add = [&](RuntimeState::List which) {
        behaviour->listIndex[which] = lists[which].items.size();
        lists[which].items.push_back(behaviour);
    };
    add(RuntimeState::Every);
    // A behaviour that left and comes back after its Start has run skips this list, so Start is
    // not called again.
    if (!behaviour->started) add(RuntimeState::Starting);
    if (behaviour->hooks & Behaviour::FixedUpdateHook) add(RuntimeState::Fixed);
    if (behaviour->hooks & Behaviour::UpdateHook) add(RuntimeState::Frame);
    if (behaviour->hooks & Behaviour::LateUpdateHook) add(RuntimeState::Late);
}

void Runtime::Unregister(Behaviour* behaviour) {
    auto& lists = State().lists;
    for (std::size_t which = 0; which < lists.size(); which++) {
        auto& list = lists[which];
        if (!InList(*behaviour, behaviour->listIndex[which], list)) continue;
        // Nulled rather than erased: a pass may be walking this list, and erasing would shift the
        // later behaviours away from their stored indices. Step removes the nulls and renumbers.
        list.items[behaviour->listIndex[which]] = nullptr;
        list.holes = true;
    }
}

// Marks the whole subtree at once but queues only its top object, since DestroyImmediate gathers
// the children itself when the queue is handled at the end of Step.
void Runtime::QueueDestroy(GameObject* object) {
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* current = stack.back();
        stack.pop_back();
        current->destroyPending = true;
        destructions++;
        for (Transform* child : current->GetTransform().Children()) stack.push_back(&child->Owner());
    }
    // Always deferred: the caller may be inside the object's own callbacks.
    State().destroyQueue.push_back(ObjectRef(object));
}

namespace {

// Every object of the subtrees, parents before children.
void CollectTrees(const std::vector<GameObject*>& roots, std::vector<GameObject*>& out) {
    // A root lying under another root is skipped because that root's walk reaches it, and the set
    // drops a root given twice. Either would otherwise appear twice in the result and get its
    // callbacks twice.
    std::unordered_set<GameObject*> seen;
    for (GameObject* root : roots) {
        bool isChildOfAnother = false;
        for (GameObject* other : roots)
            if (other != root && root->GetTransform().IsChildOf(other->GetTransform()))
                isChildOfAnother = true;
        if (isChildOfAnother || !seen.insert(root).second) continue;
        std::size_t first = out.size();
        out.push_back(root);
        // The output doubles as the work list: it grows while the index moves through it, giving a
        // breadth-first walk. If A has children B and C, and B has D, the result is A, B, C, D,
        // and walking it backwards frees D, C, B, A.
        for (std::size_t i = first; i < out.size(); i++)
            for (Transform* child : out[i]->GetTransform().Children()) out.push_back(&child->Owner());
    }
}

}  // namespace

void Runtime::DestroyImmediate(GameObject* object) {
    DestroyImmediate(std::vector<GameObject*>{object});
}

// Two phases, so no callback ever meets an object already freed: every OnDisable and OnDestroy of
// the trees runs first, then the objects go.
void Runtime::DestroyImmediate(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> doomed;
    CollectTrees(roots, doomed);
    // Handles are kept beside the pointers because the callbacks below may themselves destroy
    // objects; the freeing loop then sees null for one already gone.
    std::vector<ObjectRef> handles;
    for (GameObject* object : doomed) {
        object->destroyPending = true;
        destructions++;
        handles.push_back(ObjectRef(object));
    }
    for (GameObject* object : doomed) {
        // Indexed, with the size read anew each time, as a callback may add components to the
        // object.
        for (std::size_t i = 0; i < object->components.size(); i++) {
            auto* behaviour = dynamic_cast<Behaviour*>(object->components[i].get());
            if (!behaviour) {
                if (object->activeInHierarchy) object->components[i]->OnHierarchyActiveChanged(false);
                continue;
            }
            Routines::StopAll(behaviour);
            if (behaviour->enabledCalled) {
                // Cleared before the call, so that OnDisable is not announced again if the
                // callback leads back here.
                behaviour->enabledCalled = false;
                behaviour->OnDisable();
            }
        }
    }
    for (GameObject* object : doomed)
        for (std::size_t i = 0; i < object->components.size(); i++)
            if (auto* behaviour = dynamic_cast<Behaviour*>(object->components[i].get());
                behaviour && behaviour->awoken)
                behaviour->OnDestroy();
    // Children go before their parents; detaching keeps the survivors' child lists right.
    for (auto it = handles.rbegin(); it != handles.rend(); ++it) {
        GameObject* object = it->GetEvenIfDestroyed();
        if (!object) continue;
        object->activeInHierarchy = false;
        Transform& transform = object->transform;
        if (transform.parent) std::erase(transform.parent->children, &transform);
        transform.parent = nullptr;
        // Children still attached here were not freed before their parent, for instance because a
        // callback attached them after the trees were gathered. They lose the link to the parent
        // and live on as roots.
        for (Transform* child : transform.children) child->parent = nullptr;
        transform.children.clear();
        ReleaseSlot(*object);
        State().objects.erase(object->InstanceId());
    }
}

// Frees what is left without callbacks; their slots move on first.
void Runtime::ClearObjects() {
    auto& state = State();
    // Slots are released in a pass of their own, so that while the map frees the objects no handle
    // resolves to any of them.
    for (auto& [id, object] : state.objects) ReleaseSlot(*object);
    state.objects.clear();
}

// Also finds objects marked for destruction, as long as they have not been freed.
GameObject* Runtime::FindById(unsigned long long id) {
    auto& objects = State().objects;
    auto it = objects.find(id);
    return it == objects.end() ? nullptr : it->second.get();
}

int Runtime::SceneGeneration() {
    return State().sceneGeneration;
}
void Runtime::BumpSceneGeneration() {
    State().sceneGeneration++;
}

int Runtime::ObjectCount() {
    return static_cast<int>(State().objects.size());
}

bool Runtime::InFrame() {
    return State().inFrame;
}

// Systems are not owned, are called in the order they were added, and are added once however often
// this is called.
void Runtime::AddSystem(EngineSystem* system) {
    auto& systems = State().systems;
    if (std::find(systems.begin(), systems.end(), system) == systems.end()) systems.push_back(system);
}

// A service going after the runtime's own state finds nothing to leave.
void Runtime::RemoveSystem(EngineSystem* system) {
    if (auto* state = detail::EngineState::Current().Find<RuntimeState>(detail::Module::Runtime))
        std::erase(state->systems, system);
}

void Runtime::ForEachRoot(void (*visit)(GameObject&, void*), void* context) {
    for (GameObject* root : Roots()) visit(*root, context);
}

// Scans in creation order, so among objects of the same name the oldest active one that is not
// marked for destruction wins.
GameObject* GameObject::Find(const std::string& name) {
    for (auto& [id, object] : State().objects)
        if (object->activeInHierarchy && !object->destroyPending && object->name == name) return object.get();
    return nullptr;
}

namespace {

void PerformSceneLoad(const std::string& name) {
    auto& state = State();
    auto it = state.scenes.find(name);
    if (it == state.scenes.end()) {
        Debug::LogError("Scene '" + name + "' is not registered");
        return;
    }
    // Only roots are asked whether they survive; their children share their fate. An unknown scene
    // name has returned above, so a failed load leaves the current scene standing.
    std::vector<GameObject*> doomed;
    for (auto& [id, object] : state.objects)
        if (!object->Parent() && !object->SurvivesSceneLoad()) doomed.push_back(object.get());
    Runtime::DestroyImmediate(doomed);
    Runtime::BumpSceneGeneration();
    // Set before the builder runs, so code called while building already sees the new scene's
    // name.
    state.activeScene = name;
    // Copied, so registering a scene under the same name from within the builder does not replace
    // the function being run. The listeners are copied for a like reason: one may add another.
    SceneManager::Builder builder = it->second;
    builder();
    auto listeners = state.sceneListeners;
    for (auto& listener : listeners) listener(name);
}

}  // namespace

// Start, Update and the rest need Behaviour's private flags; Runtime is its friend.
void Runtime::Step(float deltaSeconds) {
    auto& state = State();
    // Stays set until the last line of Step, so a LoadScene from any callback, even from a scene
    // builder run at the end of the frame, is put off.
    state.inFrame = true;
    deltaSeconds = std::max(0.0f, deltaSeconds);
    Time::frameCount++;
    Time::unscaledDeltaTime = deltaSeconds;
    // Scaled time is capped and then scaled, while unscaled time takes the full step. With a
    // maximum of 1/3 and a scale of 0.5, a step of 1 second adds about 0.167 to time and 1 to
    // unscaledTime.
    float frameDelta = std::min(deltaSeconds, Time::maximumDeltaTime) * Time::timeScale;
    Time::deltaTime = frameDelta;
    Time::time += frameDelta;
    Time::unscaledTime += deltaSeconds;
    Time::realtimeSinceStartup += deltaSeconds;

    MainThread::Drain();
    // The loop runs over a copy, as do the other system loops, so a system may add or remove
    // systems while being called. The change shows from the next copy on.
    for (EngineSystem* system : std::vector<EngineSystem*>(state.systems)) system->OnFrameStart();

    // Only behaviours that have not started are looked at; a started one leaves the list.
    auto runStarts = [] {
        auto& starting = State().lists[RuntimeState::Starting];
        std::size_t count = starting.items.size();
        for (std::size_t i = 0; i < count; i++) {
            Behaviour* behaviour = starting.items[i];
            if (!behaviour) continue;
            // Behaviours that have not awoken, or are disabled or inactive, keep their place and
            // are looked at again in the next pass.
            if (!behaviour->started && (!behaviour->awoken || !Updatable(*behaviour))) continue;
            // Removed before Start runs, because Start may register behaviours and move the
            // vector's storage.
            starting.items[i] = nullptr;
            starting.holes = true;
            if (behaviour->started) continue;
            behaviour->started = true;
            behaviour->Start();
        }
    };
    runStarts();

    state.fixedAccumulator += frameDelta;
    // Runs as many whole steps as the saved time covers, possibly none. With a fixed step of 0.02
    // and 0.05 saved, two steps run and 0.01 remains. The small tolerance keeps rounding errors
    // from pushing a step that is due into the next frame.
    while (state.fixedAccumulator >= Time::fixedDeltaTime - 1e-6) {
        state.fixedAccumulator -= Time::fixedDeltaTime;
        Time::fixedTime += Time::fixedDeltaTime;
        Time::inFixedStep = true;
        // Code running in a fixed step reads the fixed length from deltaTime; the frame's own
        // value is put back after each step, ready for Update.
        Time::deltaTime = Time::fixedDeltaTime;
        ForEachBehaviour(RuntimeState::Fixed, [](Behaviour& behaviour) {
            if (behaviour.started && Updatable(behaviour)) behaviour.FixedUpdate();
        });
        for (EngineSystem* system : std::vector<EngineSystem*>(state.systems))
            system->OnFixedStep(Time::fixedDeltaTime);
        Routines::RunFixedStep();
        Time::inFixedStep = false;
        Time::deltaTime = frameDelta;
    }

    // Second pass, for behaviours that were added or became ready since the first one, so that
    // they start before this frame's updates.
    runStarts();
    ForEachBehaviour(RuntimeState::Frame, [](Behaviour& behaviour) {
        if (behaviour.started && Updatable(behaviour)) behaviour.Update();
    });
    // Runs between Update and LateUpdate, so LateUpdate sees what the routines did this frame.
    Routines::RunFrame();
    ForEachBehaviour(RuntimeState::Late, [](Behaviour& behaviour) {
        if (behaviour.started && Updatable(behaviour)) behaviour.LateUpdate();
    });
    for (EngineSystem* system : std::vector<EngineSystem*>(state.systems)) system->OnLateFrame();
    for (EngineSystem* system : std::vector<EngineSystem*>(state.systems)) system->OnRender();

    // Deferred destruction; destroying may queue more (OnDestroy of one object destroying another).
    while (!state.destroyQueue.empty()) {
        // Taken out as a batch, so anything queued by the callbacks lands in the emptied queue and
        // is handled by the next turn of the loop. An object queued twice yields two pointers
        // here, and CollectTrees drops the second.
        auto pending = std::move(state.destroyQueue);
        state.destroyQueue.clear();
        std::vector<GameObject*> objects;
        for (const ObjectRef& handle : pending)
            if (GameObject* object = handle.GetEvenIfDestroyed()) objects.push_back(object);
        DestroyImmediate(objects);
    }

    if (!state.pendingScene.empty()) {
        // The request is cleared before loading, so one made by the new scene's builder or
        // listeners is kept and carried out at the end of the next frame.
        std::string scene = std::exchange(state.pendingScene, {});
        PerformSceneLoad(scene);
    }
    for (std::size_t i = 0; i < state.asyncLoads.size(); i++) {
        auto& load = state.asyncLoads[i];
        // The first frame end only reports progress; the load happens at the second. A request
        // made during frame 10 shows 0.9 at the end of frame 10 and is done at the end of frame
        // 11.
        if (load.framesWaited++ == 0) {
            load.operation->progress = 0.9f;
            continue;
        }
        // Copied and erased before loading, because the load may call LoadSceneAsync and move the
        // vector's storage, leaving the reference dangling.
        auto finished = load;
        state.asyncLoads.erase(state.asyncLoads.begin() + static_cast<long>(i));
        // The next request has moved into this index. At index 0 the unsigned value wraps around,
        // and the loop's increment brings it back to 0.
        i--;
        PerformSceneLoad(finished.scene);
        finished.operation->progress = 1.0f;
        finished.operation->isDone = true;
    }

    // No pass over the lists is under way here, so positions may change. From A, null, C the list
    // becomes A, C, and C's stored index goes from 2 to 1.
    for (std::size_t which = 0; which < state.lists.size(); which++) {
        auto& list = state.lists[which];
        if (!list.holes) continue;
        std::erase(list.items, nullptr);
        for (std::size_t i = 0; i < list.items.size(); i++) list.items[i]->listIndex[which] = i;
        list.holes = false;
    }
    state.inFrame = false;
}

void Runtime::StepFrames(int frames, float deltaSeconds) {
    for (int i = 0; i < frames; i++) Step(deltaSeconds);
}

// Clears objects and waiting loads only; registered scenes, templates, listeners, systems and the
// clock stay as they are.
void Runtime::DestroyAllObjects() {
    auto& state = State();
    state.pendingScene.clear();
    state.asyncLoads.clear();
    // An OnDestroy may make objects of its own; they go in the next round.
    constexpr int MaxRounds = 16;
    for (int round = 0; round < MaxRounds && !state.objects.empty(); round++) DestroyImmediate(Roots());
    if (!state.objects.empty())
        Debug::LogWarning("Objects kept making objects while they were destroyed; the rest go unannounced");
    ClearObjects();
    state.destroyQueue.clear();
}

// Objects go first, while the systems, scenes and templates their callbacks may use are still in
// place. Whatever those callbacks create is then freed without callbacks. Systems stay registered
// and are told through OnReset, and slots keep their generations, so old handles still do not
// match afterwards.
void Runtime::Reset() {
    auto& state = State();
    DestroyImmediate(Roots());
    ClearObjects();
    Routines::Reset();
    for (EngineSystem* system : std::vector<EngineSystem*>(state.systems)) system->OnReset();
    for (auto& list : state.lists) {
        list.items.clear();
        list.holes = false;
    }
    state.destroyQueue.clear();
    state.scenes.clear();
    state.templates.clear();
    state.sceneListeners.clear();
    state.activeScene.clear();
    state.pendingScene.clear();
    state.asyncLoads.clear();
    state.fixedAccumulator = 0;
    state.inFrame = false;
    MainThread::Reset();
    Time::Reset();
    Application::Reset();
}

void Time::Reset() {
    deltaTime = 0;
    unscaledDeltaTime = 0;
    timeScale = 1;
    maximumDeltaTime = 1.0f / 3.0f;
    time = 0;
    unscaledTime = 0;
    fixedTime = 0;
    realtimeSinceStartup = 0;
    frameCount = 0;
    inFixedStep = false;
}

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    State().scenes[name] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name) {
    return State().scenes.count(name) != 0;
}

// Within a frame the load waits for the end of Step; outside one it has finished by the time this
// returns.
void SceneManager::LoadScene(const std::string& name) {
    if (State().inFrame)
        State().pendingScene = name;
    else
        PerformSceneLoad(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<AsyncOperation>();
    // An unknown name gives back an operation that is already done, so code waiting on isDone does
    // not wait forever.
    if (!HasScene(name)) {
        Debug::LogError("Scene '" + name + "' is not registered");
        operation->isDone = true;
        operation->progress = 1;
        return operation;
    }
    State().asyncLoads.push_back({name, operation, 0});
    return operation;
}

const std::string& SceneManager::ActiveSceneName() {
    return State().activeScene;
}

void SceneManager::OnSceneLoaded(std::function<void(const std::string&)> listener) {
    State().sceneListeners.push_back(std::move(listener));
}

void Templates::Register(const std::string& name, Builder builder) {
    State().templates[name] = std::move(builder);
}

bool Templates::Has(const std::string& name) {
    return State().templates.count(name) != 0;
}

GameObject* Templates::Instantiate(const std::string& name, GameObject* parent, Activation activation) {
    auto it = State().templates.find(name);
    if (it == State().templates.end()) {
        Debug::LogError("Template '" + name + "' is not registered");
        return nullptr;
    }
    GameObject* root = GameObject::Create(name, parent);
    // The root is inactive while the builder fills it, so the finished tree is switched on in one
    // go rather than piece by piece. With any activation other than Active, switching it on is
    // left to the caller.
    root->SetActive(false);
    // Copied, so the builder may register templates, even under this name, while it runs.
    Builder builder = it->second;
    builder(*root);
    if (activation == Activation::Active) root->SetActive(true);
    return root;
}

void MainThread::Post(std::function<void()> work) {
    auto& state = MainThreadQueue();
    std::lock_guard lock(state.mutex);
    state.queue.push_back(std::move(work));
}

bool MainThread::IsMainThread() {
    return std::this_thread::get_id() == mainThreadId;
}

void MainThread::Drain() {
    auto& state = MainThreadQueue();
    std::vector<std::function<void()>> work;
    {
        // The lock covers only the swap. Work runs after it is released, so an item may call Post
        // without deadlocking, and what it posts waits for the next drain.
        std::lock_guard lock(state.mutex);
        work.swap(state.queue);
    }
    for (auto& item : work) item();
}

void MainThread::Reset() {
    auto& state = MainThreadQueue();
    // Declared outside the locked block, so the dropped functions, and whatever they captured, are
    // destroyed after the lock is released.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(state.mutex);
        dropped.swap(state.queue);
    }
    // The thread that calls Reset becomes the main thread from here on.
    mainThreadId = std::this_thread::get_id();
}

void Application::SetPaused(bool value) {
    paused = value;
    // Behaviours are told on each call, even if the value has not changed; disabled and inactive
    // ones are passed over.
    ForEachBehaviour(RuntimeState::Every, [value](Behaviour& behaviour) {
        if (Updatable(behaviour)) behaviour.OnApplicationPause(value);
    });
}

namespace {

// A function's static, so an identity set from another file's static start-up still lands.
AppIdentity& IdentityStorage() {
    static AppIdentity identity;
    return identity;
}

}  // namespace

void Application::SetIdentity(AppIdentity identity) {
    IdentityStorage() = std::move(identity);
}

const AppIdentity& Application::Identity() {
    return IdentityStorage();
}

std::string Application::PersistentDataPath() {
    namespace fs = std::filesystem;
    const AppIdentity& identity = Identity();
    fs::path path;
    // The first source that is set and not empty wins. The application's own variable is used as
    // the complete path, while the shared locations get the identity's folder added: with HOME as
    // /home/me and a folder named game, the result is /home/me/.local/share/game.
    if (const char* overridden = std::getenv(identity.Variable("DATA_DIR").c_str());
        overridden && *overridden)
        path = overridden;
    else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        path = fs::path(xdg) / identity.folder;
    else if (const char* home = std::getenv("HOME"); home && *home)
        path = fs::path(home) / ".local/share" / identity.folder;
    else if (char* pref = SDL_GetPrefPath(identity.name.c_str(), identity.folder.c_str())) {
        // Where there is no home folder, as on a phone, the system's own place for app data.
        path = pref;
        // SDL hands the string over to the caller, so it is freed once the path has its copy.
        SDL_free(pref);
    } else
        path = fs::temp_directory_path() / identity.folder;
    std::error_code error;
    // With an error code passed in, a failure to create the folder does not throw; the path is
    // returned either way, and the caller finds out when using it.
    fs::create_directories(path, error);
    return path.string();
}

std::string Application::TemporaryCachePath() {
    namespace fs = std::filesystem;
    fs::path path = fs::path(PersistentDataPath()) / "cache";
    std::error_code error;
    fs::create_directories(path, error);
    return path.string();
}

// The identity is left alone, so data paths stay the same across a reset.
void Application::Reset() {
    quitRequested = false;
    paused = false;
    targetFrameRate = -1;
}

}  // namespace engine
