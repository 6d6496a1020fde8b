#pragma once

namespace engine {

class GameObject;
class Transform;

// Something attached to a scene object. The object owns it.
class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& Owner() const { return *owner; }
    Transform& GetTransform() const;

protected:
    Component() = default;
    // Called when the owning object becomes active or inactive in the hierarchy (colliders, agents).
    virtual void OnHierarchyActiveChanged(bool /*active*/) {}

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* owner = nullptr;
};

}  // namespace engine
