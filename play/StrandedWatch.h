#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Rigidbody;
}

namespace Vantor {

class CrashController;

// Keeps the aeroplane out of dead ends no single collision shows: held against scenery (or
// stopped on it) or lying on its back or side on anything, it cannot fly on, so after a short
// grace it crashes there like any crash: the crash's sound and picture, a life, the reset.
// Scenery is what the crash controller calls so: anything solid but the take-off platform.
// It watches only while an attempt is being flown (not paused, failed or already crashing).
// A revive granted while the aeroplane is in such a place puts it back on its platform at once,
// without the life: the revive is for flying on.
class StrandedWatch : public engine::Component {
public:
    // Touching scenery slower than this (m/s) counts as stopped on it.
    float stoppedSpeed = 2.0f;
    // The aeroplane's up axis lower than this over the horizon (its sine: 0.5 is 30 degrees, a
    // bank or pitch of more than 60) counts as on its back or side.
    float upsetUp = 0.5f;
    // How long either may last before it is a crash.
    float graceSeconds = 1.5f;
    // A contact seen this recently still counts: a body held against a wall flickers in and out.
    float contactMemorySeconds = 0.25f;

    float stoppedFor() const { return _stoppedFor; }
    float upsetFor() const { return _upsetFor; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;

private:
    void Seen(const engine::Collision& collision);
    bool Touching(float since) const;
    bool Stopped() const;
    bool Upset() const;
    void HandleReviveGranted();

    engine::Ref<engine::Rigidbody> _body;
    engine::Ref<CrashController> _crash;
    float _lastTouch = -1e9f;
    float _lastSceneryTouch = -1e9f;
    float _stoppedFor = 0.0f;
    float _upsetFor = 0.0f;
};

}  // namespace Vantor
