/*
 * Keeps the tree of game objects: who owns each one, which scene it belongs to and whether it is
 * active in the hierarchy. An object is owned by its parent's child list or, without a parent, by
 * its scene's root list, and moves between them as a unique_ptr. Changes to the tree or to
 * activity first settle the cached flags of the whole subtree, then let the engine run lifecycle
 * callbacks. Lookups walk the loaded scenes and pass over inactive objects, and contact
 * notifications fan out to an object's components.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string objectName, Scene* scene)
    : name(std::move(objectName)), _transform(*this), _scene(scene) {}

GameObject::~GameObject() {
    // Children first, so no component outlives the object it points to.
    _children.clear();
    _components.clear();
}

// The returned pointer doesn't own the object; the parent or scene list does. A child takes its
// parent's scene, a root the active one.
GameObject* GameObject::Create(std::string name, Transform* parent) {
    Engine& engine = Engine::Current();
    Scene* scene = parent ? parent->gameObject().scene() : &engine.ActiveScene();
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name), scene));
    GameObject* object = owned.get();
    if (parent) {
        GameObject& p = parent->gameObject();
        object->_parent = &p;
        // Copying the flag is enough here: the new object has no components or children to refresh
        // yet.
        object->_activeInHierarchy = p._activeInHierarchy;
        p._children.push_back(std::move(owned));
    } else {
        scene->_roots.push_back(std::move(owned));
    }
    return object;
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->_gameObject = this;
    _components.push_back(std::move(component));
    Engine& engine = Engine::Current();
    engine.RegisterComponent(*c);
    // On an inactive object or in an open batch the component is only registered, and its enabling
    // is left for later.
    if (_activeInHierarchy && !engine.InActivationBatch()) engine.EnableComponent(*c);
    return c;
}

// Under an inactive parent only the object's own flag changes, so no lifecycle callback runs.
void GameObject::SetActive(bool value) {
    if (_activeSelf == value) return;
    _activeSelf = value;
    const bool wasActive = _activeInHierarchy;
    RefreshActiveInHierarchy();
    if (wasActive == _activeInHierarchy) return;
    Engine& engine = Engine::Current();
    if (_activeInHierarchy) {
        engine.ActivateSubtree(*this);
    } else {
        engine.DeactivateSubtree(*this);
    }
}

// Goes from parent to child because each child reads its parent's flag, which must already be up
// to date.
void GameObject::RefreshActiveInHierarchy() {
    const bool active = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    if (active != _activeInHierarchy) {
        _activeInHierarchy = active;
        Engine& engine = Engine::Current();
        // The engine's record of which components take per-frame steps depends on this flag, so it
        // must be told of the change.
        for (const auto& c : _components) engine.RefreshRunning(*c);
    }
    for (auto& child : _children) child->RefreshActiveInHierarchy();
}

void GameObject::AssignScene(Scene* scene) {
    _scene = scene;
    for (auto& child : _children) child->AssignScene(scene);
}

// The caller must keep the result, or the object is destroyed with its subtree. The scene pointer
// stays set, which lets Reparent put the object among that scene's roots. Null if the owning list
// doesn't hold it.
std::unique_ptr<GameObject> GameObject::Detach() {
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    if (it == siblings.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    _parent = nullptr;
    return owned;
}

bool GameObject::Reparent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == _parent) return true;
    // A parent from the object's own subtree would make the ownership a loop cut off from the
    // scene.
    if (newParent && newParent->transform().IsChildOf(_transform)) return false;
    // Read before detaching, while the old parent chain still defines the world pose.
    const Vector3 worldPosition = _transform.position();
    const Quaternion worldRotation = _transform.rotation();
    const Vector3 worldScale = _transform.lossyScale();
    const bool wasActive = _activeInHierarchy;

    std::unique_ptr<GameObject> owned = Detach();
    if (newParent) {
        _parent = newParent;
        AssignScene(newParent->_scene);
        newParent->_children.push_back(std::move(owned));
    } else {
        _scene->_roots.push_back(std::move(owned));
    }
    _transform.MarkWorldDirty();
    if (worldPositionStays) {
        _transform.SetRotation(worldRotation);
        _transform.SetPosition(worldPosition);
        const Vector3 parentScale = newParent ? newParent->transform().lossyScale() : Vector3::one();
        // World scale 6 under a parent scale of 2 gives local scale 3; a zero parent scale keeps
        // the world value instead of dividing by zero.
        auto div = [](float a, float b) { return b == 0.0f ? a : a / b; };
        _transform.SetLocalScale({div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                                  div(worldScale.z, parentScale.z)});
    }
    RefreshActiveInHierarchy();
    NotifyParentChanged();
    // Runs after the parent-change callbacks, which therefore already see the new activity flag.
    if (wasActive != _activeInHierarchy) {
        Engine& engine = Engine::Current();
        if (_activeInHierarchy) {
            engine.ActivateSubtree(*this);
        } else {
            engine.DeactivateSubtree(*this);
        }
    }
    return true;
}

void GameObject::NotifyParentChanged() {
    // A callback may destroy this object or add components, so the guard is tested before each
    // access and the loop goes by index, not by iterator.
    Ref<GameObject> guard(this);
    for (size_t i = 0; i < _components.size(); ++i) {
        if (!guard) return;
        Component* c = _components[i].get();
        if (c->IsAlive()) c->OnTransformParentChanged();
    }
    for (size_t i = 0; guard && i < _children.size(); ++i) _children[i]->NotifyParentChanged();
}

void GameObject::MoveToSiblingIndex(int index) {
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    if (it == siblings.end()) return;
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    // The index counts positions with this object already taken out: moving A to 2 in A, B, C, D
    // gives B, C, A, D. An index of -1 goes to the front, 99 to the end.
    const size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), std::move(owned));
}

namespace {

GameObject* FindInTree(GameObject& object, const std::string& name) {
    // An inactive object hides its whole subtree from the search.
    if (!object.activeInHierarchy()) return nullptr;
    if (object.name == name) return &object;
    for (const auto& child : object.children()) {
        if (GameObject* found = FindInTree(*child, name)) return found;
    }
    return nullptr;
}

template <class F>
void ForEachActive(GameObject& object, F& visit) {
    if (!object.activeInHierarchy()) return;
    visit(object);
    for (const auto& child : object.children()) ForEachActive(*child, visit);
}

}  // namespace

GameObject* GameObject::Find(const std::string& nameOrPath) {
    // Skips a leading slash, so "/Root/Arm/Hand" splits at index 5: the root must be named "Root",
    // and "Arm/Hand" is looked up below it.
    const size_t slash = nameOrPath.find('/', nameOrPath.starts_with("/") ? 1 : 0);
    for (Scene* scene : Engine::Current().LoadedScenes()) {
        for (const auto& root : scene->RootObjectsStorage()) {
            if (slash == std::string::npos) {
                if (GameObject* found = FindInTree(*root, nameOrPath)) return found;
                continue;
            }
            std::string path = nameOrPath.starts_with("/") ? nameOrPath.substr(1) : nameOrPath;
            const size_t first = path.find('/');
            if (root->name != path.substr(0, first) || !root->activeInHierarchy()) continue;
            Transform* t = root->transform().Find(path.substr(first + 1));
            // On a miss or an inactive target the search goes on, as another root may have the
            // same name.
            if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
        }
    }
    return nullptr;
}

// Here the first segment may name an active object at any depth, whereas a path given to Find must
// begin at a root.
GameObject* GameObject::FindNamedThenBelow(const std::string& nameThenPath) {
    const size_t slash = nameThenPath.find('/');
    GameObject* found = Find(nameThenPath.substr(0, slash));
    if (!found || slash == std::string::npos) return found;
    Transform* below = found->transform().Find(nameThenPath.substr(slash + 1));
    return below ? &below->gameObject() : nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    std::vector<GameObject*> all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> found;
    auto visit = [&](GameObject& o) {
        if (o.tag == tag) found.push_back(&o);
    };
    // The active scene comes before the persistent one, which also decides what FindWithTag
    // returns.
    for (Scene* scene : Engine::Current().LoadedScenes()) {
        for (const auto& root : scene->RootObjectsStorage()) ForEachActive(*root, visit);
    }
    return found;
}

template <class F>
void GameObject::ForEachComponent(F&& f) {
    if (!_activeInHierarchy) return;
    Ref<GameObject> guard(this);
    for (size_t i = 0; i < _components.size(); ++i) {
        if (!guard) return;
        Component* c = _components[i].get();
        // Components not yet awoken are skipped, but the enabled flag isn't tested here.
        if (c->IsAlive() && c->HasAwoken()) f(*c);
    }
}

// Like the other notifications below, this reaches only the object's own components, not those of
// its parent or children.
void GameObject::NotifyTriggerEnter(Collider& other) {
    ForEachComponent([&](Component& c) { c.OnTriggerEnter(other); });
}
void GameObject::NotifyTriggerStay(Collider& other) {
    ForEachComponent([&](Component& c) { c.OnTriggerStay(other); });
}
void GameObject::NotifyTriggerExit(Collider& other) {
    ForEachComponent([&](Component& c) { c.OnTriggerExit(other); });
}
void GameObject::NotifyCollisionEnter(const Collision& collision) {
    ForEachComponent([&](Component& c) { c.OnCollisionEnter(collision); });
}
void GameObject::NotifyCollisionStay(const Collision& collision) {
    ForEachComponent([&](Component& c) { c.OnCollisionStay(collision); });
}
void GameObject::NotifyCollisionExit(const Collision& collision) {
    ForEachComponent([&](Component& c) { c.OnCollisionExit(collision); });
}

}  // namespace engine
