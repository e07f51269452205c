#include "platform/render/Light.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace engine {

Vector3 Light::direction() const {
    return transform().forward();
}

Light* Light::main() {
    if (!Engine::HasCurrent()) return nullptr;
    for (Light* light : Engine::Current().FindObjectsOfType<Light>()) {
        if (light->enabled()) return light;
    }
    return nullptr;
}

}  // namespace engine
