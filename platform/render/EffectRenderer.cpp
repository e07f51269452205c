/*
 * Enters an effect in the render world when it is enabled and removes it when disabled.
 */
#include "platform/render/EffectRenderer.h"

#include "platform/render/RenderWorld.h"

namespace engine {

void EffectRenderer::OnEnable() {
    RenderWorld::Current().Register(*this);
}

void EffectRenderer::OnDisable() {
    if (RenderWorld* world = RenderWorld::Find()) world->Unregister(*this);
}

}  // namespace engine
