/*
 * Raises the take-off event from two sources: a one-shot clock, and collisions with the take-off
 * platform. Entering the platform records a time, and leaving it compares against that time.
 */
#include "play/TakeOffPublisher.h"

#include "hub/Tags.h"
#include "platform/core/Time.h"
#include "platform/physics/Collision.h"
#include "play/HoldUntilPlay.h"

namespace Vantor {

void TakeOffPublisher::Start() {
    // An aeroplane held on its platform until play starts the clock when it is let go.
    if (!GetComponent<HoldUntilPlay>()) StartTakeOffClock();
}

void TakeOffPublisher::StartTakeOffClock() {
    // Keeps a second call from scheduling a second raise.
    if (_clockStarted) return;
    _clockStarted = true;
    Invoke(&TakeOffPublisher::TakeOff, 1.0f, "TakeOff");
}

void TakeOffPublisher::TakeOff() {
    if (OnTakeOffEvent.HasHandlers()) OnTakeOffEvent.Raise();
}

void TakeOffPublisher::OnCollisionEnter(const engine::Collision& collision) {
    const float now = engine::Time::time();
    // A bounce within 10 seconds of the recorded touch does not restart the timing. A negative
    // time means no touch yet.
    const bool noRecentLanding =
        _collisionEnterTime < 0.0f || now - _collisionEnterTime > MIN_TIME_BETWEEN_LANDINGS;
    if (noRecentLanding && collision.gameObject().CompareTag(Tags::TakeOffPlatform))
        _collisionEnterTime = now;
}

void TakeOffPublisher::OnCollisionExit(const engine::Collision& collision) {
    const float now = engine::Time::time();
    // With a touch at 20 s, leaving at 20.5 s stays silent and leaving at 21.5 s raises the event.
    if (now - _collisionEnterTime > MIN_LANDING_DURATION &&
        collision.gameObject().CompareTag(Tags::TakeOffPlatform)) {
        TakeOff();
    }
}

}  // namespace Vantor
