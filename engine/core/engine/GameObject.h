#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Component.h"
#include "engine/Loop.h"
#include "engine/Transform.h"

namespace engine {

// A scene object: a name, tag, layer, active flag, a Transform and components. The engine owns
// every object; Destroy takes effect at the end of the frame.
class GameObject {
public:
    // Created active, at the root of the current scene (or under `parent`).
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Active objects only, like a player would see them; first match in creation order.
    static GameObject* Find(const std::string& name);

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    std::string tag = "Untagged";
    int layer = 0;

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }
    GameObject* Parent() const;

    std::uint64_t InstanceId() const { return instanceId; }
    bool IsDestroyed() const { return destroyPending; }
    void MarkDontDestroyOnLoad();
    bool SurvivesSceneLoad() const { return dontDestroyOnLoad; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        if constexpr (std::is_base_of_v<Behaviour, T>)
            static_cast<Behaviour*>(raw)->hooks = Behaviour::HooksOf<T>();
        Attach(std::move(component));
        return raw;
    }

    // The first component that is a T. Each type's answer, found or not, is kept until the object's
    // components change: the cast walks the class tree and compares type names, dear when a frame
    // asks thousands of times.
    template <class T>
    T* GetComponent() const {
        const void* key = &LookupKey<T>::id;
        for (const Lookup& lookup : lookups)
            if (lookup.key == key) return static_cast<T*>(lookup.match);
        T* found = nullptr;
        for (auto& component : components)
            if ((found = dynamic_cast<T*>(component.get()))) break;
        lookups.push_back({key, const_cast<void*>(static_cast<const void*>(found))});
        return found;
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (Transform* child : transform.Children())
            if (T* match = child->Owner().GetComponentInChildren<T>(includeInactive)) return match;
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return;
        for (auto& component : components)
            if (T* match = dynamic_cast<T*>(component.get())) out.push_back(match);
        for (Transform* child : transform.Children())
            child->Owner().GetComponentsInChildren<T>(out, includeInactive);
    }

    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* object = this; object; object = object->Parent())
            if (T* match = object->GetComponent<T>()) return match;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Finds a descendant by a path of names, "Gun/Muzzle".
    GameObject* FindChild(const std::string& path) const;

private:
    friend class Runtime;
    friend class Transform;
    friend class ObjectRef;
    explicit GameObject(std::string name);

    // One address per type, to key the lookups by.
    template <class T>
    struct LookupKey {
        static constexpr char id = 0;
    };
    struct Lookup {
        const void* key;
        void* match;  // the T*, or null when the object has none
    };

    void Attach(std::unique_ptr<Component> component);
    void RefreshActive(bool parentActive);
    void ActivateBehaviours();
    void DeactivateBehaviours();

    std::string name;
    Transform transform{*this};
    std::vector<std::unique_ptr<Component>> components;
    mutable std::vector<Lookup> lookups;  // GetComponent's answers for the present components
    std::uint64_t instanceId;
    std::uint32_t slot = 0;  // the object's place in the runtime's handle table
    std::uint32_t slotGeneration = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroyPending = false;
    bool dontDestroyOnLoad = false;
    int sceneGeneration = 0;
};

// Deferred to the end of the frame; the object and its children stop updating at once.
void Destroy(GameObject* object);
void DontDestroyOnLoad(GameObject* object);

// A handle to an object that knows when it is gone: a slot index and the slot's generation, so a
// freed object (and any later one in the same slot) resolves to null at once, with no search.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(GameObject* object)  // NOLINT: implicit on purpose
        : slot(object ? object->slot : 0), generation(object ? object->slotGeneration : 0) {}
    // Null once the object is destroyed, from the Destroy call on.
    GameObject* Get() const {
        GameObject* object = GetEvenIfDestroyed();
        return object && !object->IsDestroyed() ? object : nullptr;
    }
    // Also while its destruction waits for the end of the frame; null once it is freed.
    GameObject* GetEvenIfDestroyed() const {
        return generation ? Runtime::Resolve(slot, generation) : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }
    GameObject* operator->() const { return Get(); }
    bool operator==(const ObjectRef&) const = default;

private:
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
};

}  // namespace engine
