#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// An engine service that the frame loop drives (physics, navigation, rendering, audio).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnFrameStart() {}
    virtual void OnFixedStep(float /*fixedDelta*/) {}
    virtual void OnLateFrame() {}
    virtual void OnRender() {}
    // Before the next scene's objects are built and on Runtime::Reset.
    virtual void OnReset() {}
};

// The frame loop: input -> FixedUpdate + physics -> Update -> routines -> LateUpdate -> render,
// then deferred destruction and scene loads.
class Runtime {
public:
    // One frame of `deltaSeconds` real time.
    static void Step(float deltaSeconds);
    static void StepFrames(int frames, float deltaSeconds);
    // Steps until `condition` is true or `maxFrames` pass; returns whether it became true.
    template <class Condition>
    static bool StepUntil(Condition condition, int maxFrames, float deltaSeconds) {
        for (int i = 0; i < maxFrames; i++) {
            if (condition()) return true;
            Step(deltaSeconds);
        }
        return condition();
    }
    static bool InFrame();

    static void AddSystem(EngineSystem* system);
    static void RemoveSystem(EngineSystem* system);

    // Destroys every object, routine and pending load; clears scenes, templates and clocks. For tests.
    static void Reset();
    // Destroys every object, those kept across scene loads too, with their OnDisable and OnDestroy,
    // and drops pending scene loads. The engine's teardown calls it before any service goes.
    static void DestroyAllObjects();
    static int ObjectCount();

    // Internal: used by GameObject and scenes.
    static void Register(class GameObject* object);
    static void Register(class Behaviour* behaviour);
    static void Unregister(class Behaviour* behaviour);
    static void QueueDestroy(class GameObject* object);
    static void DestroyImmediate(class GameObject* object);
    static void DestroyImmediate(const std::vector<class GameObject*>& roots);
    static void ForEachRoot(void (*visit)(class GameObject&, void*), void* context);
    static class GameObject* FindById(unsigned long long id);
    // The object in a handle's slot while the slot still holds the generation the handle was made
    // with; null once that object was freed. Destroyed-but-pending objects still resolve.
    static class GameObject* Resolve(std::uint32_t slot, std::uint32_t generation);
    // Moves on whenever an object is marked for destruction or freed: handles that all gave their
    // object at one count still do while the count stays.
    static std::uint64_t Destructions();
    static int SceneGeneration();
    static void BumpSceneGeneration();

private:
    static void ReleaseSlot(class GameObject& object);
    static void ClearObjects();
};

}  // namespace engine
