/*
 * Lists a scene's roots as non-owning pointers, in stored order.
 */
#include "platform/core/Scene.h"

#include "platform/core/GameObject.h"

namespace engine {

// Defaulted here because unique_ptr needs the complete GameObject.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(_roots.size());
    for (const auto& root : _roots) roots.push_back(root.get());
    return roots;
}

}  // namespace engine
