/*
 * Drives GameObjects through creation, activation, frames and destruction, and compares the
 * callbacks with an exact expected order. Recorder components write into the shared calls vector,
 * so one log covers several objects; the fixture resets the runtime around its tests and empties
 * that log. Runtime::Step runs one frame, at whose end queued objects are freed. Further tests
 * cover what must follow those changes: handles, the destruction count, GetComponent answers and
 * event registrations. The Architecture test at the end needs no runtime.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Architecture.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

std::vector<std::string> calls;

class Recorder : public Behaviour {
public:
    explicit Recorder(std::string label) : label(std::move(label)) {}
    void Awake() override { calls.push_back(label + ".Awake"); }
    void OnEnable() override { calls.push_back(label + ".OnEnable"); }
    void Start() override { calls.push_back(label + ".Start"); }
    void Update() override { calls.push_back(label + ".Update"); }
    void OnDisable() override { calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
    std::string label;
};

// Keeps the first instance; a later copy destroys itself in Awake.
class Singleton : public Behaviour {
public:
    static inline Singleton* instance = nullptr;
    void Awake() override {
        if (instance && instance != this) {
            // Destroy only queues the object and comes back, so the return below is what keeps the
            // duplicate from taking over instance.
            Destroy(&Owner());
            return;
        }
        instance = this;
    }
    void OnDestroy() override {
        // Only the kept instance may clear the pointer: a duplicate that is destroyed must leave
        // the first one registered.
        if (instance == this) instance = nullptr;
    }
};

class ObjectTest : public ::testing::Test {
protected:
    // Reset comes first because it runs OnDisable and OnDestroy on objects that are left, which
    // would write into calls after it was cleared.
    void SetUp() override {
        Runtime::Reset();
        calls.clear();
        Singleton::instance = nullptr;
    }
    void TearDown() override { Runtime::Reset(); }
};

TEST_F(ObjectTest, LifecycleRunsInOrder) {
    GameObject* object = GameObject::Create("A");
    object->AddComponent<Recorder>("a");
    Runtime::Step(0.02f);
    object->SetActive(false);
    object->SetActive(true);
    Destroy(object);
    Runtime::Step(0.02f);
    // Switching off and on again adds only OnDisable and OnEnable: Awake and Start run once. The
    // second step adds no Update, because the object was already queued for destruction when the
    // frame began.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.OnDisable",
                                               "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(ObjectTest, InactiveObjectWakesOnFirstActivation) {
    GameObject* parent = GameObject::Create("Parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("Child", parent);
    // The child is active itself but its parent is not, so adding a component calls nothing yet;
    // Awake waits until the parent is active too.
    child->AddComponent<Recorder>("c");
    Runtime::Step(0.02f);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    parent->SetActive(true);
    Runtime::Step(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.Update"}));
}

TEST_F(ObjectTest, DestroyIsDeferredToFrameEndAndSafeWhileIterating) {
    class Destroyer : public Behaviour {
    public:
        GameObject* victim = nullptr;
        void Update() override { Destroy(victim); }
    };
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    a->AddComponent<Destroyer>()->victim = b;
    b->AddComponent<Recorder>("b");
    Runtime::Step(0.02f);
    // b was queued before its Update: it never updates, and is gone after the frame.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"b.Awake", "b.OnEnable", "b.Start", "b.OnDisable", "b.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("B"), nullptr);
}

TEST_F(ObjectTest, DestroyedDuplicateSiblingsNeverStart) {
    SceneManager::RegisterScene("S", [] {
        GameObject* first = GameObject::Create("First");
        first->AddComponent<Singleton>();
        GameObject* second = GameObject::Create("Second");
        second->AddComponent<Singleton>();
        // Added after the Singleton whose Awake destroys the object, so even this component's
        // Awake must not run: calls stays empty, without an OnDestroy either.
        second->AddComponent<Recorder>("sibling");
    });
    SceneManager::LoadScene("S");
    Runtime::Step(0.02f);
    EXPECT_TRUE(calls.empty());
    EXPECT_NE(Singleton::instance, nullptr);
    EXPECT_EQ(GameObject::Find("Second"), nullptr);
}

TEST_F(ObjectTest, SceneLoadKeepsDontDestroyOnLoadObjects) {
    SceneManager::RegisterScene("One", [] { GameObject::Create("Scenery"); });
    SceneManager::RegisterScene("Two", [] { GameObject::Create("Other"); });
    SceneManager::LoadScene("One");
    GameObject* keeper = GameObject::Create("Keeper");
    // Keeper is made while One is the active scene; without this call it would go the way of
    // Scenery when Two loads.
    DontDestroyOnLoad(keeper);
    auto operation = SceneManager::LoadSceneAsync("Two");
    EXPECT_FALSE(operation->isDone);
    Runtime::StepUntil([&] { return operation->isDone; }, 10, 0.02f);
    EXPECT_TRUE(operation->isDone);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Two");
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_EQ(GameObject::Find("Scenery"), nullptr);
    EXPECT_NE(GameObject::Find("Other"), nullptr);
}

TEST_F(ObjectTest, DestroyRunsEveryCallbackBeforeFreeingTheTree) {
    // A parent that reads its child while being disabled, as widgets do with their text children.
    class ReadsChild : public Behaviour {
    public:
        GameObject* child = nullptr;
        std::string seen;
        // Keeps the name and leaves the logging to OnDestroy. If the child were freed before its
        // parent's OnDisable, this read would touch freed memory.
        void OnDisable() override { seen = child->Name(); }
        void OnDestroy() override { calls.push_back("parent saw " + seen); }
    };
    // Both ways to destroy must give the same order: the queued one, freed at the end of a step,
    // and the reset, which frees at once.
    for (bool throughReset : {false, true}) {
        calls.clear();
        GameObject* parent = GameObject::Create("Parent");
        GameObject* child = GameObject::Create("Child", parent);
        child->AddComponent<Recorder>("child");
        parent->AddComponent<ReadsChild>()->child = child;
        if (throughReset) {
            Runtime::Reset();
        } else {
            Destroy(parent);
            Runtime::Step(0.02f);
        }
        // The child is disabled, then the parent's OnDestroy runs, then the child's. Neither round
        // has a Start entry, since the objects go before a frame could start them.
        EXPECT_EQ(calls, (std::vector<std::string>{"child.Awake", "child.OnEnable", "child.OnDisable",
                                                   "parent saw Child", "child.OnDestroy"}))
            << (throughReset ? "reset" : "destroy");
    }
}

TEST_F(ObjectTest, TemplateBuildsInactiveTreeThenWakes) {
    // The builder gets a root that is still inactive, so components can be added before a callback
    // runs; gun hangs under root and sleeps with it.
    Templates::Register("Soldier", [](GameObject& root) {
        root.AddComponent<Recorder>("root");
        GameObject* gun = GameObject::Create("Gun", &root);
        gun->AddComponent<Recorder>("gun");
        EXPECT_TRUE(calls.empty());
    });
    GameObject* soldier = Templates::Instantiate("Soldier");
    ASSERT_NE(soldier, nullptr);
    // Waking happens inside Instantiate, with no step, and goes parent first: root gets both Awake
    // and OnEnable before gun gets its Awake.
    EXPECT_EQ(calls, (std::vector<std::string>{"root.Awake", "root.OnEnable", "gun.Awake", "gun.OnEnable"}));
    EXPECT_NE(soldier->FindChild("Gun"), nullptr);
    EXPECT_EQ(Templates::Instantiate("Missing"), nullptr);
}

TEST_F(ObjectTest, TransformKeepsWorldPoseWhenReparented) {
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform().localPosition = {10, 0, 0};
    parent->GetTransform().SetEulerAngles({0, 90, 0});
    GameObject* child = GameObject::Create("Child");
    child->GetTransform().SetPosition({10, 0, 5});
    // Reparenting recomputes the local pose. The world offset from the parent is (0, 0, 5), and
    // with the parent turned 90 degrees that becomes about (-5, 0, 0) locally; keeping the local
    // numbers instead would move the child in the world.
    child->GetTransform().SetParent(&parent->GetTransform());
    glm::vec3 world = child->GetTransform().Position();
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.z, 5, 1e-4);
    // Forward of a 90 degree yaw is +X.
    glm::vec3 forward = parent->GetTransform().Forward();
    EXPECT_NEAR(forward.x, 1, 1e-4);
    child->GetTransform().LookAt({10, 0, 10});
    EXPECT_NEAR(child->GetTransform().Forward().z, 1, 1e-4);
}

TEST_F(ObjectTest, ObjectRefForgetsDestroyedObjects) {
    GameObject* object = GameObject::Create("A");
    ObjectRef ref(object);
    EXPECT_EQ(ref.Get(), object);
    Destroy(object);
    // The handle empties at Destroy, before the object is freed, so code that checks it stops
    // using the object in the same frame. After the step, the raw pointer dangles and is no longer
    // compared.
    EXPECT_EQ(ref.Get(), nullptr);
    Runtime::Step(0.02f);
    EXPECT_EQ(ref.Get(), nullptr);
}

// Whoever keeps many handles may skip checking them while the count stays: it moves whenever one
// of them could have emptied, and only then.
TEST_F(ObjectTest, DestructionCountMovesWheneverAHandleMayHaveEmptied) {
    GameObject* queued = GameObject::Create("A");
    GameObject* immediate = GameObject::Create("B");
    GameObject* kept = GameObject::Create("C");
    std::uint64_t count = Runtime::Destructions();
    GameObject::Create("D")->SetActive(false);
    Runtime::Step(0.02f);
    EXPECT_EQ(Runtime::Destructions(), count) << "made, switched off, stepped: nothing went";
    Destroy(queued);
    EXPECT_NE(Runtime::Destructions(), count) << "its handle empties at once";
    count = Runtime::Destructions();
    // Destroying moves the count twice: at Destroy, when Get turns null, and at the frame's end,
    // when GetEvenIfDestroyed does. A cache that checked in between has to check again.
    Runtime::Step(0.02f);
    EXPECT_NE(Runtime::Destructions(), count) << "freed at the frame's end";
    count = Runtime::Destructions();
    Runtime::DestroyImmediate(immediate);
    EXPECT_NE(Runtime::Destructions(), count);
    count = Runtime::Destructions();
    ObjectRef ref(kept);
    Runtime::Reset();
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_NE(Runtime::Destructions(), count) << "a reset frees everything";
}

// The loop calls only the per-frame hooks a class overrides; an override inherited from a base, or
// one declared private, must still be found.
class CountingBase : public Behaviour {
public:
    void Update() override { updates++; }
    int updates = 0;
    int lateUpdates = 0;
    int fixedUpdates = 0;
};
class InheritsUpdate : public CountingBase {};
// Being private, these hooks cannot be named from outside the class, so a check that refers to
// them through PrivateHooks would not find them; virtual calls through the base still reach them.
class PrivateHooks : public CountingBase {
private:
    void LateUpdate() override { lateUpdates++; }
    void FixedUpdate() override { fixedUpdates++; }
};

TEST_F(ObjectTest, OverriddenFrameHooksRunAlsoWhenInheritedOrPrivate) {
    auto* inherits = GameObject::Create("A")->AddComponent<InheritsUpdate>();
    auto* hidden = GameObject::Create("B")->AddComponent<PrivateHooks>();
    // Three frames of 0.02 s must also give three fixed steps, one a frame; another frame length
    // could change that count.
    Runtime::StepFrames(3, 0.02f);
    EXPECT_EQ(inherits->updates, 3);
    EXPECT_EQ(hidden->updates, 3);
    EXPECT_EQ(hidden->lateUpdates, 3);
    EXPECT_EQ(hidden->fixedUpdates, 3);
}

// Freed slots are handed to new objects; a handle to the old one must never reach its successor.
TEST_F(ObjectTest, HandleToAFreedObjectStaysEmptyWhenItsSlotIsReused) {
    GameObject* object = GameObject::Create("A");
    ObjectRef ref(object);
    Destroy(object);
    EXPECT_EQ(ref.GetEvenIfDestroyed(), object) << "still there until the end of the frame";
    Runtime::Step(0.02f);
    EXPECT_EQ(ref.GetEvenIfDestroyed(), nullptr);
    std::vector<GameObject*> successors;
    // Several are made so that the freed slot is likely to be among those handed out; the checks
    // hold whichever one gets it.
    for (int i = 0; i < 4; i++) successors.push_back(GameObject::Create("B"));
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(ref.GetEvenIfDestroyed(), nullptr);
    std::vector<ObjectRef> refs(successors.begin(), successors.end());
    for (std::size_t i = 0; i < refs.size(); i++) EXPECT_EQ(refs[i].Get(), successors[i]);
    EXPECT_EQ(ObjectRef().Get(), nullptr);
    Runtime::Reset();
    for (const ObjectRef& successor : refs) EXPECT_EQ(successor.Get(), nullptr) << "a reset frees them all";
}

TEST_F(ObjectTest, EventBusRegistrationEndsWithOwner) {
    struct Ping {
        int value;
    };
    TypeEventSystem bus;
    int received = 0;
    GameObject* listener = GameObject::Create("Listener");
    bus.Register<Ping>([&](const Ping& ping) { received += ping.value; })
        .UnRegisterWhenGameObjectDestroyed(*listener);
    bus.Send(Ping{2});
    Destroy(listener);
    Runtime::Step(0.02f);
    bus.Send(Ping{5});
    // Only the first event counts: 2, where a registration that survived its owner would give 7.
    EXPECT_EQ(received, 2);
}

// GetComponent keeps its answers; they must follow the components as they come and go, also
// while the object's components are being destroyed and ask for each other.
TEST_F(ObjectTest, GetComponentFollowsAddedAndDestroyedComponents) {
    class Tag : public Component {};
    class Watcher : public Behaviour {
    public:
        std::vector<std::string>* seen = nullptr;
        // Runs while the object is taking its components apart, so Owner() must still work here
        // and GetComponent must not return one already freed.
        ~Watcher() override {
            seen->push_back(Owner().GetComponent<Recorder>() ? "recorder" : "no recorder");
            seen->push_back(Owner().GetComponent<Tag>() ? "tag" : "no tag");
        }
    };
    std::vector<std::string> seen;
    GameObject* object = GameObject::Create("A");
    object->AddComponent<Watcher>()->seen = &seen;
    // Asked before the components exist, so that a remembered null would show up below once they
    // have been added.
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(object->GetComponent<Tag>(), nullptr);
    auto* recorder = object->AddComponent<Recorder>("a");
    auto* tag = object->AddComponent<Tag>();
    EXPECT_EQ(object->GetComponent<Recorder>(), recorder);
    EXPECT_EQ(object->GetComponent<Tag>(), tag);
    // A base class finds the first component of its kind; a cross cast works as before.
    EXPECT_EQ(object->GetComponent<Behaviour>(), object->GetComponent<Watcher>());
    EXPECT_EQ(object->GetComponent<const Recorder>(), recorder);
    // Destroyed last to first: the watcher, first added, sees neither of the later two.
    Destroy(object);
    // The Watcher's destructor writes through its pointer to seen, so it has to run here, while
    // that vector is alive, and not in TearDown.
    Runtime::Step(0.02f);
    EXPECT_EQ(seen, (std::vector<std::string>{"no recorder", "no tag"}));
}

TEST(ArchitectureTest, UtilitiesByInterface) {
    struct IGreeter {
        virtual ~IGreeter() = default;
        virtual int Hello() = 0;
    };
    struct Greeter : IGreeter {
        int Hello() override { return 7; }
    };
    Architecture architecture;
    EXPECT_EQ(architecture.GetUtility<IGreeter>(), nullptr);
    // Registered under the interface type, the one GetUtility is asked for, not under Greeter.
    architecture.RegisterUtility<IGreeter>(std::make_shared<Greeter>());
    EXPECT_EQ(architecture.GetUtility<IGreeter>()->Hello(), 7);
}

}  // namespace
