#pragma once

#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace engine {

class Component;
class GameObject;
class Object;
class Engine;

// A service of the engine that takes part in the frame (physics, input, rendering, audio).
// Each engine owns at most one of each kind, created on first request.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // At the very start of a frame, before any clock moves: the real seconds the frame was given.
    virtual void BeginFrame(float /*realDeltaSeconds*/) {}
    // Inside each fixed step, after every FixedUpdate: simulate and deliver contacts.
    virtual void FixedStep(float /*dt*/) {}
    // Once per frame before the per-frame steps: sample devices.
    virtual void InputUpdate() {}
    // Once per frame after the late steps.
    virtual void Render() {}
    // After a scene was loaded and built.
    virtual void SceneLoaded(Scene& /*scene*/) {}
};

using SceneBuilder = std::function<void(Scene&)>;

// Progress of an asynchronous scene load; isDone turns true a few frames after the request.
class AsyncOperation {
public:
    bool isDone() const { return _done; }
    float progress() const { return _done ? 1.0f : 0.9f * static_cast<float>(_framesWaited) / kFrames; }

private:
    friend class Engine;
    static constexpr int kFrames = 3;
    bool _done = false;
    int _framesWaited = 0;
};

// Runs one game: its scenes, clocks, routines, frame order and systems. The most recently
// constructed engine that still lives is the current one, which the static facades use.
class Engine {
public:
    explicit Engine(unsigned randomSeed = 0);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // One frame of the given real length.
    void Step(float realDeltaSeconds);
    void StepFrames(int frames, float realDeltaSeconds = 1.0f / 60.0f);
    // Draws the frame again without advancing anything (a paused recording being watched).
    void Redraw();
    void StepSeconds(float seconds, float realDeltaSeconds = 1.0f / 60.0f);

    TimeState& Clock() { return _time; }
    RoutineScheduler& Routines() { return _routines; }
    std::mt19937& RandomGenerator() { return _random; }
    void SeedRandom(unsigned seed) { _random.seed(seed); }

    template <class T>
    T& System();
    // Creates a system with settings of its own (constructed from the engine and `args`);
    // the system must not exist yet.
    template <class T, class... Args>
    T& AddSystem(Args&&... args);
    template <class T>
    T* FindSystem() const;

    // Scenes: build index 0 is the first scene of the game.
    void RegisterScene(const std::string& name, int buildIndex, SceneBuilder builder);
    int SceneCountInBuild() const { return static_cast<int>(_registry.size()); }
    // Replaces the active scene at the end of the frame. False for an unknown scene.
    bool LoadScene(const std::string& name);
    bool LoadScene(int buildIndex);
    // Builds the scene now, between frames: the game's first scene, so the first frame already
    // draws it instead of an empty scene. False for an unknown scene.
    bool LoadSceneNow(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    Scene& ActiveScene() { return *_active; }
    Scene& PersistentScene() { return *_persistent; }
    // Moves a root object (with its children) to the scene that is never unloaded.
    void DontDestroyOnLoad(GameObject& object);

    void RequestDestroy(Object* object, float delaySeconds);
    // Every live component, in creation order (slots of destroyed ones are null until compacted).
    const std::vector<Component*>& AllComponents() const { return _components; }
    template <class T>
    T* FindObjectOfType() const;
    template <class T>
    std::vector<T*> FindObjectsOfType() const;

    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }
    bool isMobilePlatform = false;

    // Awake and OnEnable wait while a batch is open, so a builder can set a component's
    // settings before its lifecycle begins; closing the last batch runs them in hierarchy order.
    void BeginActivationBatch() { ++_activationBatchDepth; }
    void EndActivationBatch();
    bool InActivationBatch() const { return _activationBatchDepth > 0; }

    // Lifecycle plumbing used by GameObject and Component.
    void RegisterComponent(Component& component);
    void QueueStart(Component& component);
    void ActivateSubtree(GameObject& object);
    void DeactivateSubtree(GameObject& object);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    // Call after the component's started or enabled flag or its object's activity changed.
    void RefreshRunning(const Component& component);
    std::vector<Scene*> LoadedScenes() const { return {_active.get(), _persistent.get()}; }

private:
    struct SceneEntry {
        std::string name;
        int buildIndex;
        SceneBuilder builder;
    };
    struct PendingLoad {
        const SceneEntry* entry = nullptr;
        std::shared_ptr<AsyncOperation> operation;
    };
    struct DelayedDestroy {
        Object* object;
        std::shared_ptr<ObjectLife> life;
        double due;
    };

    const SceneEntry* FindScene(const std::string& name) const;
    const SceneEntry* FindScene(int buildIndex) const;
    std::shared_ptr<AsyncOperation> RequestLoad(const SceneEntry* entry, bool async);
    void RunStarts();
    void RunFixedSteps();
    // Calls each component taking the given step (a Component step bit) this frame, in creation order.
    template <class F>
    void ForEachRunning(uint8_t step, F&& call);
    void RebuildRunLists();
    void SetRunning(size_t index, uint8_t steps);
    static constexpr int kRunLists = 3;
    static int RunListOf(uint8_t step) { return step == 1 ? 0 : step == 2 ? 1 : 2; }
    template <class F>
    void ForEachSystem(F&& call);
    void ProcessDestroys();
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void TearDown(GameObject& object);
    void TearDown(Component& component);
    void ProcessSceneLoad();
    void LoadNow(const SceneEntry& entry);
    void CompactComponents();
    // Each system class has a small number of its own, the same in every engine.
    template <class T>
    static size_t SystemSlot();
    static size_t NextSystemSlot();
    void Keep(size_t slot, std::unique_ptr<EngineSystem> system);

    Engine* _previous = nullptr;
    TimeState _time;
    RoutineScheduler _routines{_time};
    std::mt19937 _random;
    std::unique_ptr<Scene> _active;
    std::unique_ptr<Scene> _persistent;
    std::vector<SceneEntry> _registry;
    PendingLoad _pending;
    std::vector<Component*> _components;
    // Beside _components: the per-frame steps each one takes (those of its class while it is
    // started, enabled and active, else none), as Component step bits.
    std::vector<uint8_t> _running;
    // Per step, the places of the components whose _running has its bit, rebuilt after a change:
    // a pass visits the few components with a step of their own, not every one made.
    std::vector<uint32_t> _runList[kRunLists];
    bool _runListsStale = true;
    bool _componentsHaveGaps = false;
    std::vector<Component*> _startQueue;
    std::vector<std::shared_ptr<ObjectLife>> _startQueueLives;
    std::vector<Object*> _destroyQueue;
    std::vector<std::shared_ptr<ObjectLife>> _destroyQueueLives;
    std::vector<DelayedDestroy> _delayedDestroys;
    // Indexed by SystemSlot<T>(): a system is found by a vector read on every frame's many lookups.
    std::vector<std::unique_ptr<EngineSystem>> _systems;
    std::vector<EngineSystem*> _systemOrder;
    int _activationBatchDepth = 0;
    bool _quitRequested = false;
};

// Scope of an activation batch (see Engine::BeginActivationBatch).
class ActivationBatch {
public:
    ActivationBatch() { Engine::Current().BeginActivationBatch(); }
    ~ActivationBatch() { Engine::Current().EndActivationBatch(); }
    ActivationBatch(const ActivationBatch&) = delete;
    ActivationBatch& operator=(const ActivationBatch&) = delete;
};

template <class T>
size_t Engine::SystemSlot() {
    static const size_t slot = NextSystemSlot();
    return slot;
}

template <class T>
T& Engine::System() {
    const size_t slot = SystemSlot<T>();
    if (slot < _systems.size() && _systems[slot]) return static_cast<T&>(*_systems[slot]);
    std::unique_ptr<T> created;
    if constexpr (std::is_constructible_v<T, Engine&>) {
        created = std::make_unique<T>(*this);
    } else {
        created = std::make_unique<T>();
    }
    T& ref = *created;
    Keep(slot, std::move(created));
    return ref;
}

template <class T, class... Args>
T& Engine::AddSystem(Args&&... args) {
    const size_t slot = SystemSlot<T>();
    if (slot < _systems.size() && _systems[slot])
        std::abort();  // a second instance of a system is a programming error
    auto created = std::make_unique<T>(*this, std::forward<Args>(args)...);
    T& ref = *created;
    Keep(slot, std::move(created));
    return ref;
}

template <class T>
T* Engine::FindSystem() const {
    const size_t slot = SystemSlot<T>();
    return slot < _systems.size() ? static_cast<T*>(_systems[slot].get()) : nullptr;
}

}  // namespace engine

#include "platform/core/Component.h"

namespace engine {

template <class T>
T* Engine::FindObjectOfType() const {
    for (Component* c : _components) {
        if (!c || !c->IsAlive() || !c->gameObject().activeInHierarchy()) continue;
        if (auto* typed = ComponentAs<T>(c)) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType() const {
    std::vector<T*> found;
    for (Component* c : _components) {
        if (!c || !c->IsAlive() || !c->gameObject().activeInHierarchy()) continue;
        if (auto* typed = ComponentAs<T>(c)) found.push_back(typed);
    }
    return found;
}

// The first component of the type on an active object of the loaded scenes.
template <class T>
T* FindObjectOfType() {
    return Engine::Current().FindObjectOfType<T>();
}
template <class T>
std::vector<T*> FindObjectsOfType() {
    return Engine::Current().FindObjectsOfType<T>();
}

}  // namespace engine
