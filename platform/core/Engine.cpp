/*
 * Runs the frame loop of one engine: it advances time, delivers component callbacks, steps and
 * renders the systems, then carries out deferred destruction and scene loads. Components sit in a
 * registry in creation order, with a parallel list of flags telling which per-frame steps each one
 * takes. A component gets Awake and OnEnable on activation, waits in the start queue, and joins
 * the per-frame passes once started. Destroying a component only empties its registry place, so
 * indices hold until the end of the frame, when the gaps are closed. Callbacks find their engine
 * through a global that must be set before any of them run.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
// Lets a fixed step run when rounding leaves the accumulator a hair short: with a step of 0.02, a
// sum of 0.01999999 still counts as a full step.
constexpr double kStepTolerance = 1e-7;
}  // namespace

// The new engine is current at once and remembers the one before it, which the destructor puts
// back. Engines therefore nest like a stack, and the latest made has to go first.
Engine::Engine(unsigned randomSeed)
    : _previous(g_current),
      _random(randomSeed),
      _active(std::make_unique<Scene>("Untitled", -1)),
      _persistent(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
    g_current = this;
}

Engine::~Engine() {
    // Objects are torn down with their callbacks while this engine is still current.
    g_current = this;
    // Always takes the last root afresh instead of iterating, because callbacks may add or destroy
    // roots meanwhile. The loop ends only because Detach takes each root off its scene's list.
    for (Scene* scene : {_active.get(), _persistent.get()}) {
        while (!scene->_roots.empty()) DestroyObjectNow(*scene->_roots.back());
    }
    // In the reverse of their making, so no system outlives one made before it that it may use.
    std::vector<EngineSystem*> order = std::move(_systemOrder);
    _systemOrder.clear();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        for (auto& kept : _systems)
            if (kept.get() == *it) kept.reset();
    }
    _systems.clear();
    g_current = _previous;
}

Engine& Engine::Current() {
    if (!g_current) {
        std::fprintf(stderr, "fatal: no engine is running\n");
        std::abort();
    }
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

// The counter is shared by all engines, so a slot number means the same in each of them.
size_t Engine::NextSystemSlot() {
    static size_t next = 0;
    return next++;
}

// Slots are handed out across engines, so this one may skip some: keeping slot 4 in an empty list
// makes five places, the first four null. Walks therefore go through _systemOrder, which has no
// holes and keeps the order of creation.
void Engine::Keep(size_t slot, std::unique_ptr<EngineSystem> system) {
    if (slot >= _systems.size()) _systems.resize(slot + 1);
    _systemOrder.push_back(system.get());
    _systems[slot] = std::move(system);
}

void Engine::StepFrames(int frames, float realDeltaSeconds) {
    for (int i = 0; i < frames; ++i) Step(realDeltaSeconds);
}

void Engine::StepSeconds(float seconds, float realDeltaSeconds) {
    // The small subtraction keeps a rounding error from adding a frame: a quotient of 60.00001
    // gives 60, not 61. A real remainder still rounds up, so 0.25 s at 0.1 s per frame takes 3
    // frames.
    const int frames = static_cast<int>(std::ceil(seconds / realDeltaSeconds - 1e-4));
    StepFrames(frames, realDeltaSeconds);
}

void Engine::Step(float realDeltaSeconds) {
    // Put back at the end, so an engine can be stepped from within another one's callback.
    Engine* outer = g_current;
    g_current = this;

    ForEachSystem([realDeltaSeconds](EngineSystem& s) { s.BeginFrame(realDeltaSeconds); });
    ++_time.frameCount;
    const float real = std::max(0.0f, realDeltaSeconds);
    // Real time takes the whole delta, while the game clocks take the capped one. If the maximum
    // were 0.1 and the time scale 0.5, a frame of 0.5 s would add 0.5 to real time, 0.1 to
    // unscaled time and 0.05 to scaled time.
    _time.realtimeSinceStartup += real;
    _time.unscaledDeltaTime = std::min(real, _time.maximumDeltaTime);
    _time.unscaledTime += _time.unscaledDeltaTime;
    _time.deltaTime = _time.unscaledDeltaTime * _time.timeScale;
    _time.time += _time.deltaTime;

    // Starts come first, so a component started here also gets its fixed steps, Update and
    // LateUpdate in this same frame.
    RunStarts();
    RunFixedSteps();
    ForEachSystem([](EngineSystem& s) { s.InputUpdate(); });
    ForEachRunning(Component::kUpdateStep, [](Component& c) { c.Update(); });
    _routines.ResumeFrameWaits();
    _routines.RunDueInvokes();
    ForEachRunning(Component::kLateUpdateStep, [](Component& c) { c.LateUpdate(); });
    ForEachSystem([](EngineSystem& s) { s.Render(); });
    _routines.ResumeEndOfFrameWaits();
    // Destruction waits until no component pass is under way. The scene load follows it, and
    // compaction comes last because both leave gaps in the registry.
    ProcessDestroys();
    ProcessSceneLoad();
    CompactComponents();

    g_current = outer;
}

// Renders again without moving time or running any component.
void Engine::Redraw() {
    Engine* outer = g_current;
    g_current = this;
    ForEachSystem([](EngineSystem& s) { s.Render(); });
    g_current = outer;
}

void Engine::RunStarts() {
    // A Start may add components whose Start then also runs in this frame.
    for (size_t i = 0; i < _startQueue.size(); ++i) {
        // The life record outlasts its component, so it is checked before the pointer is used.
        if (!_startQueueLives[i]->alive) continue;
        Component& c = *_startQueue[i];
        c._startQueued = false;
        // A component that is off now loses its place in the queue; EnableComponent queues it
        // again when it is next enabled.
        if (c._started || !c.isActiveAndEnabled()) continue;
        // Set before Start runs, so that a Start which turns its component off and on again does
        // not queue a second one.
        c._started = true;
        RefreshRunning(c);
        c.Start();
    }
    _startQueue.clear();
    _startQueueLives.clear();
}

void Engine::RunFixedSteps() {
    // Scaled time is collected here and spent in whole steps: with a step of 0.02, a sum of 0.05
    // runs two and keeps 0.01 for the next frame. At time scale 0 nothing is added.
    _time.fixedAccumulator += _time.deltaTime;
    const double step = _time.fixedDeltaTime;
    if (step <= 0.0) return;
    // The frame's delta is already clamped, which also bounds the number of steps.
    while (_time.fixedAccumulator + kStepTolerance >= step) {
        _time.fixedAccumulator -= step;
        _time.fixedTime += step;
        _time.inFixedTimeStep = true;
        ForEachRunning(Component::kFixedUpdateStep, [](Component& c) { c.FixedUpdate(); });
        ForEachSystem([this](EngineSystem& s) { s.FixedStep(_time.fixedDeltaTime); });
        _time.inFixedTimeStep = false;
        _routines.ResumeFixedStepWaits();
    }
    // The tolerance can leave the sum just below zero after the last step.
    if (_time.fixedAccumulator < 0.0) _time.fixedAccumulator = 0.0;
}

template <class F>
void Engine::ForEachSystem(F&& call) {
    // A hook may create another system (the first sound played makes the mixer), so the list
    // can grow while it is walked.
    for (size_t i = 0; i < _systemOrder.size(); ++i) call(*_systemOrder[i]);
}

template <class F>
void Engine::ForEachRunning(uint8_t step, F&& call) {
    // Components added during this pass wait for their Start in the next frame.
    const size_t count = _components.size();
    if (_runListsStale) RebuildRunLists();
    const std::vector<uint32_t>& list = _runList[RunListOf(step)];
    for (size_t k = 0; k < list.size(); ++k) {
        const size_t i = list[k];
        // The flag is read again because an earlier call may have destroyed this component; its
        // place is then null and its flags are 0.
        if (_running[i] & step) call(*_components[i]);
        if (_runListsStale) {
            // The call switched components on or off: the rest of the pass reads every flag, so a
            // component switched on further along still takes its step now.
            for (size_t j = i + 1; j < count; ++j)
                if (_running[j] & step) call(*_components[j]);
            return;
        }
    }
}

void Engine::RebuildRunLists() {
    for (int l = 0; l < kRunLists; ++l) _runList[l].clear();
    for (size_t i = 0; i < _running.size(); ++i) {
        const uint8_t steps = _running[i];
        if (!steps) continue;
        // Bit l selects list l, so a component with Update and LateUpdate (1 | 4 = 5) goes into
        // lists 0 and 2. Walking by index keeps each list in creation order.
        for (int l = 0; l < kRunLists; ++l)
            if (steps & (1u << l)) _runList[l].push_back(static_cast<uint32_t>(i));
    }
    _runListsStale = false;
}

void Engine::SetRunning(size_t index, uint8_t steps) {
    if (_running[index] == steps) return;
    _running[index] = steps;
    _runListsStale = true;
}

void Engine::RegisterComponent(Component& component) {
    component._registryIndex = _components.size();
    _components.push_back(&component);
    _running.push_back(0);
}

void Engine::RefreshRunning(const Component& c) {
    const size_t i = c._registryIndex;
    // An unregistered component has index 0 by default, which may be another's place, so the
    // pointer must match as well.
    if (i >= _components.size() || _components[i] != &c) return;
    SetRunning(i, c._started && c._enabled && c._gameObject->_activeInHierarchy ? c._steps : 0);
}

void Engine::QueueStart(Component& component) {
    if (component._started || component._startQueued) return;
    component._startQueued = true;
    _startQueue.push_back(&component);
    _startQueueLives.push_back(component.Life());
}

void Engine::EnableComponent(Component& c) {
    // Awake runs once, even for a component that is itself disabled, as long as its object is
    // active.
    if (!c._awoken) {
        c._awoken = true;
        c.Awake();
        // Awake may have disabled it, deactivated the object or destroyed it.
        if (!c.IsAlive() || !c._gameObject->_activeInHierarchy) return;
    }
    if (c._enabled && !c._enabledCalled && !c._destroyRequested) {
        c._enabledCalled = true;
        c.OnEnable();
        QueueStart(c);
    }
}

void Engine::DisableComponent(Component& c) {
    if (!c._enabledCalled) return;
    // Cleared before the callback, so a nested disable does nothing and each OnEnable is matched
    // by one OnDisable.
    c._enabledCalled = false;
    c.OnDisable();
}

// Wakes an object's own components before its children. Repeating it is harmless, since
// EnableComponent passes over what is already awake and enabled. The loops go by index because
// callbacks may add components or children.
void Engine::ActivateSubtree(GameObject& object) {
    if (InActivationBatch() || !object._activeInHierarchy) return;
    Ref<GameObject> guard(&object);
    for (size_t i = 0; i < object._components.size(); ++i) {
        if (!guard || !object._activeInHierarchy) return;
        EnableComponent(*object._components[i]);
    }
    for (size_t i = 0; i < object._children.size(); ++i) {
        if (!guard) return;
        ActivateSubtree(*object._children[i]);
    }
}

void Engine::DeactivateSubtree(GameObject& object) {
    for (size_t i = 0; i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        DisableComponent(c);
        _routines.StopAll(&c);
    }
    for (size_t i = 0; i < object._children.size(); ++i) DeactivateSubtree(*object._children[i]);
}

void Engine::EndActivationBatch() {
    // Only the end of the outermost batch activates anything. It then walks every loaded scene,
    // relying on ActivateSubtree leaving already active objects alone.
    if (_activationBatchDepth == 0 || --_activationBatchDepth > 0) return;
    for (Scene* scene : LoadedScenes()) {
        for (size_t i = 0; i < scene->_roots.size(); ++i) ActivateSubtree(*scene->_roots[i]);
    }
}

// --- Destruction -------------------------------------------------------------------------

void Destroy(Object* object, float delaySeconds) {
    if (!object || !object->IsAlive()) return;
    Engine::Current().RequestDestroy(object, delaySeconds);
}

void Engine::RequestDestroy(Object* object, float delaySeconds) {
    if (delaySeconds > 0.0f) {
        // The due time is in scaled time, so the delay holds while the game is paused. The object
        // is not marked yet, and an immediate Destroy can still come first.
        _delayedDestroys.push_back({object, object->Life(), _time.time + delaySeconds});
        return;
    }
    if (object->_destroyRequested) return;
    object->_destroyRequested = true;
    _destroyQueue.push_back(object);
    _destroyQueueLives.push_back(object->Life());
}

void Engine::ProcessDestroys() {
    for (auto& delayed : _delayedDestroys) {
        if (delayed.life->alive && _time.time + 1e-5 >= delayed.due) {
            // A zero delay only appends to the destroy queue, so the list being walked here does
            // not change.
            RequestDestroy(delayed.object, 0.0f);
            delayed.life.reset();
        }
    }
    std::erase_if(_delayedDestroys, [](const DelayedDestroy& d) { return !d.life || !d.life->alive; });

    // OnDestroy handlers may destroy more; those go in this same pass.
    for (size_t i = 0; i < _destroyQueue.size(); ++i) {
        // An object may have gone already with its parent earlier in this pass.
        if (!_destroyQueueLives[i]->alive) continue;
        Object* object = _destroyQueue[i];
        if (auto* go = dynamic_cast<GameObject*>(object)) {
            DestroyObjectNow(*go);
        } else if (auto* c = dynamic_cast<Component*>(object)) {
            DestroyComponentNow(*c);
        }
    }
    _destroyQueue.clear();
    _destroyQueueLives.clear();
}

void Engine::TearDown(Component& c) {
    if (!c.IsAlive()) return;
    DisableComponent(c);
    if (c._awoken) c.OnDestroy();
    _routines.StopAll(&c);
    _routines.CancelInvoke(&c, nullptr);
    if (c._registryIndex < _components.size() && _components[c._registryIndex] == &c) {
        // Emptied rather than erased, because a pass may be walking the registry by index.
        _components[c._registryIndex] = nullptr;
        SetRunning(c._registryIndex, 0);
        _componentsHaveGaps = true;
    }
    // Comes last, so the component still counts as alive during its own OnDisable and OnDestroy.
    c.MarkDead();
}

void Engine::TearDown(GameObject& object) {
    for (size_t i = 0; i < object._components.size(); ++i) TearDown(*object._components[i]);
    for (size_t i = 0; i < object._children.size(); ++i) TearDown(*object._children[i]);
    object._transform.MarkDead();
    object.MarkDead();
}

void Engine::DestroyObjectNow(GameObject& object) {
    // Callbacks run for the whole subtree before any of its memory is freed.
    TearDown(object);
    std::unique_ptr<GameObject> owned = object.Detach();
    owned.reset();
}

void Engine::DestroyComponentNow(Component& component) {
    TearDown(component);
    auto& list = component._gameObject->_components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
    if (it != list.end()) list.erase(it);
}

void Engine::CompactComponents() {
    if (!_componentsHaveGaps) return;
    // Erasing keeps the order of the rest, but the flags no longer line up. With A, a gap and C
    // flagged 1, 0, 4, the shortened flags read 1, 0; C then gets index 1 and RefreshRunning
    // restores its 4. The index must be set first, since RefreshRunning looks the component up by
    // it.
    std::erase(_components, nullptr);
    _running.resize(_components.size());
    _runListsStale = true;  // the places of the components moved
    for (size_t i = 0; i < _components.size(); ++i) {
        _components[i]->_registryIndex = i;
        RefreshRunning(*_components[i]);
    }
    _componentsHaveGaps = false;
}

// --- Scenes ------------------------------------------------------------------------------

void Engine::RegisterScene(const std::string& name, int buildIndex, SceneBuilder builder) {
    for (auto& entry : _registry) {
        // A match on either the name or the build index replaces that entry.
        if (entry.name == name || entry.buildIndex == buildIndex) {
            entry = {name, buildIndex, std::move(builder)};
            return;
        }
    }
    _registry.push_back({name, buildIndex, std::move(builder)});
}

const Engine::SceneEntry* Engine::FindScene(const std::string& name) const {
    for (const auto& entry : _registry) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

const Engine::SceneEntry* Engine::FindScene(int buildIndex) const {
    for (const auto& entry : _registry) {
        if (entry.buildIndex == buildIndex) return &entry;
    }
    return nullptr;
}

std::shared_ptr<AsyncOperation> Engine::RequestLoad(const SceneEntry* entry, bool async) {
    if (!entry) return nullptr;
    auto operation = std::make_shared<AsyncOperation>();
    // Counts the waiting as already done, so a plain load happens at the end of the current frame,
    // or of the next one if none is running.
    if (!async) operation->_framesWaited = AsyncOperation::kFrames;
    // The latest request wins; an earlier asynchronous one is never completed.
    _pending = {entry, operation};
    return operation;
}

bool Engine::LoadScene(const std::string& name) {
    if (!RequestLoad(FindScene(name), false)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return false;
    }
    return true;
}

bool Engine::LoadScene(int buildIndex) {
    if (!RequestLoad(FindScene(buildIndex), false)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
        return false;
    }
    return true;
}

// Loads at once instead of at the end of a frame, so it has to make this engine current itself for
// the callbacks and the builder.
bool Engine::LoadSceneNow(int buildIndex) {
    const SceneEntry* entry = FindScene(buildIndex);
    if (!entry) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
        return false;
    }
    Engine* outer = g_current;
    g_current = this;
    // A load asked for earlier would replace this scene at the end of the first frame.
    _pending = {};
    LoadNow(*entry);
    g_current = outer;
    return true;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
    auto op = RequestLoad(FindScene(name), true);
    if (!op) Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return op;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int buildIndex) {
    auto op = RequestLoad(FindScene(buildIndex), true);
    if (!op) Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
    return op;
}

void Engine::ProcessSceneLoad() {
    if (!_pending.entry) return;
    if (_pending.operation->_framesWaited < AsyncOperation::kFrames) {
        ++_pending.operation->_framesWaited;
        return;
    }
    PendingLoad load = _pending;
    // Cleared before loading, so a load requested by the new scene's builder or an Awake stays
    // pending for a later frame.
    _pending = {};
    LoadNow(*load.entry);
    load.operation->_done = true;
}

void Engine::LoadNow(const SceneEntry& entry) {
    while (!_active->_roots.empty()) DestroyObjectNow(*_active->_roots.back());
    // Components torn down above may have queued more destruction of survivors.
    ProcessDestroys();
    _active = std::make_unique<Scene>(entry.name, entry.buildIndex);
    {
        // Holds back activation while the builder runs, so every Awake finds the scene fully
        // built. The block closes before the systems hear of the scene.
        ActivationBatch batch;
        entry.builder(*_active);
    }
    ForEachSystem([this](EngineSystem& s) { s.SceneLoaded(*_active); });
}

// Moves a root to the persistent scene, whose roots LoadNow leaves alone. A child is refused
// because its parent owns it and would take it along when destroyed.
void Engine::DontDestroyOnLoad(GameObject& object) {
    if (object._parent) {
        Log::Warning("DontDestroyOnLoad only works for root objects: " + object.name);
        return;
    }
    if (object._scene == _persistent.get()) return;
    std::unique_ptr<GameObject> owned = object.Detach();
    object.AssignScene(_persistent.get());
    _persistent->_roots.push_back(std::move(owned));
}

}  // namespace engine
