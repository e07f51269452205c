/*
 * Keeps enabled lights in the render world's list, whose front entry serves as the main light.
 */
#include "platform/render/Light.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderWorld.h"

namespace engine {

Vector3 Light::direction() const {
    return transform().forward();
}

void Light::OnEnable() {
    RenderWorld::Current().Register(*this);
}

void Light::OnDisable() {
    if (RenderWorld* world = RenderWorld::Find()) world->Unregister(*this);
}

Light* Light::main() {
    const RenderWorld* world = RenderWorld::Find();
    // The emptiness test must come first, because front() on an empty vector is undefined.
    return world && !world->lights().empty() ? world->lights().front() : nullptr;
}

}  // namespace engine
