#pragma once

#include <vector>

#include "platform/core/Engine.h"

namespace engine {

class Camera;
class EffectRenderer;
class Light;
class MeshRenderer;

// What an engine's scene has to draw and to draw it with. Drawables, cameras and lights join
// when they are enabled and leave when they are disabled or destroyed, so a renderer never
// searches the scene. Each list keeps creation order (effects grouped by shape first), so a
// frame comes out the same whatever order its objects were switched on in.
class RenderWorld : public EngineSystem {
public:
    static RenderWorld& Current() { return Engine::Current().System<RenderWorld>(); }
    // The current engine's render world, or nullptr when there is no engine or nothing has
    // joined yet.
    static RenderWorld* Find();

    void Register(MeshRenderer& renderer);
    void Unregister(MeshRenderer& renderer);
    void Register(EffectRenderer& effect);
    void Unregister(EffectRenderer& effect);
    void Register(Camera& camera);
    void Unregister(Camera& camera);
    void Register(Light& light);
    void Unregister(Light& light);

    const std::vector<MeshRenderer*>& meshRenderers() const { return _meshes; }
    const std::vector<EffectRenderer*>& effects() const { return _effects; }
    const std::vector<Camera*>& cameras() const { return _cameras; }
    const std::vector<Light*>& lights() const { return _lights; }

private:
    std::vector<MeshRenderer*> _meshes;
    std::vector<EffectRenderer*> _effects;
    std::vector<Camera*> _cameras;
    std::vector<Light*> _lights;
};

}  // namespace engine
