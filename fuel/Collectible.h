#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace Vantor {

// The pickup's presentation: hides the mesh and shadow, plays an effect and a sound, and
// once both have finished removes or deactivates itself.
class Collectible : public engine::Component {
public:
    using CallbackFunction = std::vector<std::function<void(engine::GameObject&)>>;

    engine::Ref<engine::GameObject> MeshObject;
    engine::Ref<engine::GameObject> ShadowObject;
    bool PlaySounds = true;
    bool PlayParticles = true;
    engine::Ref<engine::ParticleSystem> PickupEffect;
    std::vector<engine::Ref<engine::AudioSource>> PickupSounds;
    bool DestroyOnCollected = false;
    CallbackFunction OnCollected;
    CallbackFunction OnRestored;
    CallbackFunction OnDestroyed;

    bool bCollected = false;
    bool bWasDestroyed = false;
    bool bShadowWasActive = false;

    void Collect();
    void Restore();
    void Dispose();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void InvokeAll(const CallbackFunction& callbacks);
    bool EffectsFinished() const;
};

}  // namespace Vantor
