#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class MainManager;

namespace Vantor {

// Grades the aeroplane's collisions by impulse: above the hit threshold a sound and a
// moment of screen noise; above the crash threshold the aeroplane is put back to its start.
class CrashController : public engine::Component {
public:
    float crashImpulse = 10.0f;
    float hitImpulse = 5.0f;
    // Played for a hit (the names have always been this way round).
    std::shared_ptr<engine::AudioClip> crash;
    // Played for a crash.
    std::shared_ptr<engine::AudioClip> hit;

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void RegisterHit();
    void RegisterCrash();
    engine::Routine CollisionCameraAnimation();

    engine::Ref<engine::AudioSource> _soundSource;
    engine::Ref<MainManager> m_MainManager;
};

}  // namespace Vantor
