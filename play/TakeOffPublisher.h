#pragma once

#include "hub/GameplayEvents.h"
#include "platform/core/Component.h"

namespace Vantor {

// Sits on the aeroplane and announces when it is airborne: once a second after the start,
// and whenever it leaves the take-off platform after resting on it for over a second.
class TakeOffPublisher : public engine::Component, public TakeOffEvents {
public:
    static constexpr float MIN_LANDING_DURATION = 1.0f;
    static constexpr float MIN_TIME_BETWEEN_LANDINGS = 10.0f;

    void TakeOff();
    // Schedules the one raise a second later; once per aeroplane. Run at start, or at play
    // for an aeroplane held until then.
    void StartTakeOffClock();

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    float _collisionEnterTime = -1.0f;
    bool _clockStarted = false;
};

}  // namespace Vantor
