/*
 * Drives the life cycle of objects and their components. An object is active when its own switch
 * and its parent's result are both on, and a change runs the component callbacks and then passes
 * down the tree. Two flags on each behaviour record whether Awake and OnEnable have run, which
 * keeps Awake to a single call and pairs OnEnable with OnDisable. Callbacks may change the same
 * object again, so the code reads its state afresh after them.
 */
#include "engine/GameObject.h"

#include "engine/Loop.h"

namespace engine {
namespace {
std::uint64_t nextInstanceId = 1;
}

Transform& Component::GetTransform() const {
    return owner->GetTransform();
}

void Behaviour::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    GameObject& object = Owner();
    // The new value is kept even when no callback may run yet; ActivateBehaviours reads it once
    // the object becomes active.
    if (!object.ActiveInHierarchy() || object.IsDestroyed() || !awoken) return;
    if (value && !enabledCalled) {
        // Set before the callback, so an OnEnable that disables its own behaviour still gets the
        // matching OnDisable.
        enabledCalled = true;
        OnEnable();
    } else if (!value && enabledCalled) {
        enabledCalled = false;
        OnDisable();
    }
}

bool Behaviour::IsActiveAndEnabled() const {
    return enabled && Owner().ActiveInHierarchy();
}

glm::vec3 Behaviour::Position() const {
    return GetTransform().Position();
}

Behaviour::~Behaviour() {
    Routines::StopAll(this);
    Runtime::Unregister(this);
}

GameObject::GameObject(std::string name) : name(std::move(name)), instanceId(nextInstanceId++) {}

GameObject::~GameObject() {
    // Components go in reverse order of attachment, as their dependencies were built.
    // Each leaves the list and the lookups before its destructor runs, which may still ask for
    // the others.
    while (!components.empty()) {
        std::unique_ptr<Component> last = std::move(components.back());
        components.pop_back();
        lookups.clear();
        last.reset();
    }
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    auto* object = new GameObject(std::move(name));
    object->sceneGeneration = Runtime::SceneGeneration();
    Runtime::Register(object);  // takes ownership
    if (parent) {
        object->transform.parent = &parent->transform;
        parent->transform.children.push_back(&object->transform);
        // Copied without callbacks, as the new object has no components yet. Under an inactive
        // parent it starts inactive, and Attach then holds Awake back.
        object->activeInHierarchy = parent->activeInHierarchy;
    }
    return object;
}

GameObject* GameObject::Parent() const {
    return transform.parent ? &transform.parent->Owner() : nullptr;
}

void GameObject::MarkDontDestroyOnLoad() {
    // The mark goes on the topmost object, whichever descendant asked for it.
    GameObject* root = this;
    while (root->Parent()) root = root->Parent();
    root->dontDestroyOnLoad = true;
}

void DontDestroyOnLoad(GameObject* object) {
    if (object) object->MarkDontDestroyOnLoad();
}

void Destroy(GameObject* object) {
    if (object && !object->IsDestroyed()) Runtime::QueueDestroy(object);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // Must come before the callbacks below, which may ask for the owner.
    raw->owner = this;
    components.push_back(std::move(component));
    lookups.clear();
    auto* behaviour = dynamic_cast<Behaviour*>(raw);
    if (behaviour) Runtime::Register(behaviour);
    // On an inactive object the behaviour stays unawoken until ActivateBehaviours reaches it.
    if (!activeInHierarchy || destroyPending) return;
    if (behaviour) {
        behaviour->awoken = true;
        behaviour->Awake();
        // Awake may have disabled the behaviour, switched the object off, or switched it off and
        // on again so that OnEnable already ran; each case is tested here.
        if (behaviour->enabled && activeInHierarchy && !behaviour->enabledCalled && !destroyPending) {
            behaviour->enabledCalled = true;
            behaviour->OnEnable();
        }
    } else {
        raw->OnHierarchyActiveChanged(true);
    }
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    RefreshActive(transform.parent ? transform.parent->Owner().activeInHierarchy : true);
}

void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf;
    // Stops the walk where nothing changes: when a parent turns on, a child whose own switch is
    // off stays inactive, and so its subtree isn't visited.
    if (now == activeInHierarchy) return;
    activeInHierarchy = now;
    if (now)
        ActivateBehaviours();
    else
        DeactivateBehaviours();
    // Walks a copy, since callbacks may add, remove or move children. The parent test below skips
    // those that have moved away.
    std::vector<Transform*> children = transform.children;
    for (Transform* child : children) {
        // A callback above may have changed this object's state again; follow the latest.
        if (child->parent == &transform) child->owner->RefreshActive(activeInHierarchy);
    }
}

void GameObject::ActivateBehaviours() {
    // Goes by index and rereads the size, because an Awake or OnEnable may attach components and
    // reallocate the vector.
    for (std::size_t i = 0; i < components.size(); i++) {
        if (!activeInHierarchy || destroyPending) return;
        Component* component = components[i].get();
        auto* behaviour = dynamic_cast<Behaviour*>(component);
        if (!behaviour) {
            component->OnHierarchyActiveChanged(true);
            continue;
        }
        if (!behaviour->awoken) {
            behaviour->awoken = true;
            behaviour->Awake();
            // Awake may have switched the object off, in which case OnEnable must wait for the
            // next activation.
            if (!activeInHierarchy || destroyPending) return;
        }
        if (behaviour->enabled && !behaviour->enabledCalled) {
            behaviour->enabledCalled = true;
            behaviour->OnEnable();
        }
    }
}

void GameObject::DeactivateBehaviours() {
    for (std::size_t i = 0; i < components.size(); i++) {
        Component* component = components[i].get();
        auto* behaviour = dynamic_cast<Behaviour*>(component);
        if (!behaviour) {
            component->OnHierarchyActiveChanged(false);
            continue;
        }
        // Deactivating an object stops its routines even when the behaviour is disabled.
        Routines::StopAll(behaviour);
        // A behaviour that never got OnEnable, for example because it was disabled, gets no
        // OnDisable either.
        if (behaviour->enabledCalled) {
            behaviour->enabledCalled = false;
            behaviour->OnDisable();
        }
    }
}

GameObject* GameObject::FindChild(const std::string& path) const {
    const GameObject* current = this;
    std::size_t start = 0;
    // Takes one name per round: "Arm/Hand" looks up "Arm", moves start to 4 and looks up "Hand"
    // below it. A part that isn't found makes current null and ends the walk with nullptr.
    while (current && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        Transform* child = current->transform.Find(part);
        current = child ? &child->Owner() : nullptr;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(current);
}

}  // namespace engine
