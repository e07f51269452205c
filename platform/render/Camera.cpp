/*
 * Lists a camera in the render world while it is enabled and answers the static lookups from that
 * list. With no render world, the lookups find no camera.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/RenderWorld.h"

namespace engine {

namespace {

std::vector<Camera*> EnabledCameras() {
    const RenderWorld* world = RenderWorld::Find();
    return world ? world->cameras() : std::vector<Camera*>{};
}

}  // namespace

void Camera::OnEnable() {
    RenderWorld::Current().Register(*this);
}

void Camera::OnDisable() {
    if (RenderWorld* world = RenderWorld::Find()) world->Unregister(*this);
}

Camera* Camera::main() {
    // When several cameras carry the tag, the first in list order wins; depth plays no part.
    for (Camera* camera : EnabledCameras()) {
        if (camera->CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras = EnabledCameras();
    // Stable, so cameras of equal depth stay in list order.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

std::vector<ImageEffect*> Camera::ImageEffects() const {
    std::vector<ImageEffect*> effects = gameObject().GetComponents<ImageEffect>();
    // Erasing keeps the remaining effects in their order.
    std::erase_if(effects, [](const ImageEffect* e) { return !e->IsAlive() || !e->enabled(); });
    return effects;
}

}  // namespace engine
