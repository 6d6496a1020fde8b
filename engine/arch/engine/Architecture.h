/*
 * Provides two registries keyed by C++ type: one maps an interface to a shared utility object, the
 * other an event type to its handlers. Registering a handler returns an Unregister that holds the
 * undo, which the caller runs directly or ties to a GameObject through a helper component.
 * Dropping the Unregister without doing either leaves the handler registered. The undo keeps a
 * plain pointer to the bus, so the bus must outlive registrations that may still be undone.
 */
#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace engine {

// Holds utilities by the interface they serve.
class Architecture {
public:
    // The key is the static Interface type, so a lookup must name the same type; asking for a
    // derived class finds nothing. Registering the same interface again replaces the earlier
    // utility.
    template <class Interface>
    void RegisterUtility(std::shared_ptr<Interface> utility) {
        utilities[std::type_index(typeid(Interface))] = std::move(utility);
    }

    template <class Interface>
    Interface* GetUtility() const {
        // The cast back from void is valid because the pointer was stored as exactly this
        // Interface type under this key.
        auto it = utilities.find(std::type_index(typeid(Interface)));
        return it == utilities.end() ? nullptr : static_cast<Interface*>(it->second.get());
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> utilities;
};

// A registration on the event bus; UnRegisterWhenGameObjectDestroyed ties it to an object's life.
class Unregister {
public:
    Unregister() = default;
    explicit Unregister(std::function<void()> undo) : undo(std::move(undo)) {}
    // The undo is emptied before it runs, so a second call, even one made from inside it, does
    // nothing.
    void UnRegister() {
        if (undo) std::exchange(undo, {})();
    }
    void UnRegisterWhenGameObjectDestroyed(GameObject& object);

private:
    std::function<void()> undo;
};

// Type-keyed event bus. Send must run on the main thread; handlers run inside Send.
class TypeEventSystem {
public:
    template <class Event>
    Unregister Register(std::function<void(const Event&)> handler) {
        auto& list = handlers[std::type_index(typeid(Event))];
        // Ids are shared by all event types and not reused, even after Clear, so a late undo
        // cannot remove someone else's handler.
        int id = nextId++;
        // The wrapper erases the event type so that one list type serves all events. The cast is
        // sound because Send looks up the list by the same type it passes.
        list.push_back({id, [handler = std::move(handler)](const void* event) {
                            handler(*static_cast<const Event*>(event));
                        }});
        return Unregister([this, id, type = std::type_index(typeid(Event))] { Remove(type, id); });
    }

    template <class Event>
    void Send(const Event& event) {
        auto it = handlers.find(std::type_index(typeid(Event)));
        if (it == handlers.end()) return;
        auto copy = it->second;  // handlers may unregister while the event runs
        // Membership is checked again before each call: if handler A unregisters B, B is skipped
        // although the copy still has it. A handler added during the event waits for the next
        // Send.
        for (auto& entry : copy)
            if (Contains(std::type_index(typeid(Event)), entry.id)) entry.call(&event);
    }

    void Clear() { handlers.clear(); }

private:
    struct Entry {
        int id;
        std::function<void(const void*)> call;
    };
    void Remove(std::type_index type, int id) {
        auto it = handlers.find(type);
        if (it != handlers.end()) std::erase_if(it->second, [id](const Entry& e) { return e.id == id; });
    }
    bool Contains(std::type_index type, int id) const {
        auto it = handlers.find(type);
        if (it == handlers.end()) return false;
        for (auto& entry : it->second)
            if (entry.id == id) return true;
        return false;
    }
    std::unordered_map<std::type_index, std::vector<Entry>> handlers;
    int nextId = 1;
};

namespace detail {
// Runs its callbacks when its object is destroyed.
class UnregisterOnDestroy : public Behaviour {
public:
    std::vector<Unregister> registrations;
    void OnDestroy() override {
        for (auto& registration : registrations) registration.UnRegister();
    }
    // Covers destruction without a prior OnDestroy; after one, the undos are already empty and
    // this loop has no effect.
    ~UnregisterOnDestroy() override {
        for (auto& registration : registrations) registration.UnRegister();
    }
};
}  // namespace detail

// One helper component per object collects all its registrations.
inline void Unregister::UnRegisterWhenGameObjectDestroyed(GameObject& object) {
    auto* trigger = object.GetComponent<detail::UnregisterOnDestroy>();
    if (!trigger) trigger = object.AddComponent<detail::UnregisterOnDestroy>();
    trigger->registrations.push_back(std::move(*this));
    // A moved-from std::function has an unspecified value, so it is cleared to make a later
    // UnRegister on this handle do nothing.
    undo = {};
}

}  // namespace engine
