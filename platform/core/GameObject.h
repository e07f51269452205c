#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace engine {

class Component;
class Collider;
class Collision;
class Scene;

// A node of a scene: a name, a tag, a layer, an own active flag, its components and its
// children. Its scene (or its parent) owns it; code keeps Ref<GameObject> handles.
class GameObject : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    // A new object in the active scene, under the given parent when there is one.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene* scene() const { return _scene; }
    GameObject* parentObject() const { return _parent; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    bool CompareTag(const std::string& other) const { return tag == other; }
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool value);

    // The component is created and, when this object is active, awoken and enabled at once.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);

    // Components whose destruction was requested still answer until the end of the frame.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;

    // Searches the active objects of the loaded scenes. A name with '/' is a path from a root.
    static GameObject* Find(const std::string& nameOrPath);
    // "Name" or "Name/Child/...": the first active object of that name anywhere in the loaded
    // scenes (not only at a root, as a path given to Find must start), then down from it.
    static GameObject* FindNamedThenBelow(const std::string& nameThenPath);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    // The physics engine delivers contact and trigger events through these; each reaches
    // every component of this object, enabled or not, as long as the object is active.
    void NotifyTriggerEnter(Collider& other);
    void NotifyTriggerStay(Collider& other);
    void NotifyTriggerExit(Collider& other);
    void NotifyCollisionEnter(const Collision& collision);
    void NotifyCollisionStay(const Collision& collision);
    void NotifyCollisionExit(const Collision& collision);

    // Hierarchy plumbing used by Transform and the engine.
    bool Reparent(GameObject* newParent, bool worldPositionStays);
    void MoveToSiblingIndex(int index);

private:
    friend class Engine;
    friend class Scene;
    explicit GameObject(std::string objectName, Scene* scene);

    Component* Attach(std::unique_ptr<Component> component);
    std::unique_ptr<GameObject> Detach();
    void AssignScene(Scene* scene);
    void RefreshActiveInHierarchy();
    void NotifyParentChanged();
    template <class F>
    void ForEachComponent(F&& f);

    Transform _transform;
    Scene* _scene = nullptr;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
};

// Shows or hides an optional object; a setting left unset is skipped.
inline void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace engine

#include "platform/core/Component.h"

namespace engine {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes component types");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->_class = ComponentClass::Of<T>();
    component->_steps = Component::StepsOf<T>();
    return static_cast<T*>(Attach(std::move(component)));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : _components) {
        if (!c->IsAlive()) continue;
        if (auto* typed = ComponentAs<T>(c.get())) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : _components) {
        if (auto* typed = ComponentAs<T>(c.get())) found.push_back(typed);
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : _children) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !_activeInHierarchy) return found;
    for (T* own : GetComponents<T>()) found.push_back(own);
    for (const auto& child : _children) {
        for (T* c : child->GetComponentsInChildren<T>(includeInactive)) found.push_back(c);
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->_parent) {
        if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace engine
