/*
 * Keeps sorted lists of raw pointers to what the scene draws and draws with. Register and
 * Unregister go through the Insert and Erase templates, with creation order as the default and a
 * separate comparison for effects. The lists own nothing, so an object has to leave before it is
 * destroyed.
 */
#include "platform/render/RenderWorld.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/EffectRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace engine {
namespace {

bool CreatedEarlier(const Component* a, const Component* b) {
    return a->creationOrder() < b->creationOrder();
}

bool EffectBefore(const EffectRenderer* a, const EffectRenderer* b) {
    // Shape is compared on insertion only, so it must not change while the effect is listed.
    if (a->shape() != b->shape()) return a->shape() < b->shape();
    return CreatedEarlier(a, b);
}

// Joining is rare and drawing is every frame, so the lists are kept in order as they change.
template <class T, class Before>
void Insert(std::vector<T*>& list, T& item, Before before) {
    // A second registration is ignored, so one Erase is enough to remove an item.
    if (std::find(list.begin(), list.end(), &item) != list.end()) return;
    list.insert(std::upper_bound(list.begin(), list.end(), &item, before), &item);
}

template <class T>
void Insert(std::vector<T*>& list, T& item) {
    Insert(list, item, [](const T* a, const T* b) { return CreatedEarlier(a, b); });
}

template <class T>
void Erase(std::vector<T*>& list, T& item) {
    // Searches by address, and leaves the list alone when the item is not in it.
    const auto it = std::find(list.begin(), list.end(), &item);
    if (it != list.end()) list.erase(it);
}

}  // namespace

RenderWorld* RenderWorld::Find() {
    return Engine::HasCurrent() ? Engine::Current().FindSystem<RenderWorld>() : nullptr;
}

void RenderWorld::Register(MeshRenderer& renderer) {
    Insert(_meshes, renderer);
}
void RenderWorld::Unregister(MeshRenderer& renderer) {
    Erase(_meshes, renderer);
}
void RenderWorld::Register(EffectRenderer& effect) {
    Insert(_effects, effect, EffectBefore);
}
void RenderWorld::Unregister(EffectRenderer& effect) {
    Erase(_effects, effect);
}
void RenderWorld::Register(Camera& camera) {
    Insert(_cameras, camera);
}
void RenderWorld::Unregister(Camera& camera) {
    Erase(_cameras, camera);
}
void RenderWorld::Register(Light& light) {
    Insert(_lights, light);
}
void RenderWorld::Unregister(Light& light) {
    Erase(_lights, light);
}

}  // namespace engine
