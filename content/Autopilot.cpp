#include "content/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "flight/AeroplaneController.h"
#include "flight/AirplaneUserControl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"
#include "play/FlightLessonCourse.h"
#include "play/WaypointArrow.h"

namespace content {

void Autopilot::OnEnable() {
    _plane = GetComponent<AeroplaneController>();
    _player = GetComponent<Vantor::AirplaneUserControl>();
    _arrow = GetComponentInChildren<Vantor::WaypointArrow>(true);
    _course = engine::FindObjectOfType<Vantor::FlightLessonCourse>();
    if (_player) _player->SetEnabled(false);
}

void Autopilot::OnDisable() {
    if (_player) _player->SetEnabled(true);
}

float Autopilot::Clearance() const {
    // Below and a little ahead, so a hillside rising in front is climbed before it is met.
    float clearance = _plane->Altitude();
    engine::Vector3 ahead = transform().forward();
    ahead.y = 0.0f;
    if (ahead.magnitude() < 1e-3f) return clearance;
    ahead = ahead.normalized();
    const engine::Vector3 position = transform().position();
    for (float metres : {12.0f, 25.0f}) {
        engine::RaycastHit hit;
        const engine::Vector3 above = position + ahead * metres + engine::Vector3::up() * 200.0f;
        if (engine::Physics::Raycast(above, engine::Vector3::down(), hit, 400.0f))
            clearance = std::min(clearance, position.y - hit.point.y);
    }
    return clearance;
}

void Autopilot::FixedUpdate() {
    if (!_plane) return;
    using engine::Mathf;
    float roll = 0.0f, pitch = 0.0f, yaw = 0.0f;
    const bool airborne = _plane->ForwardSpeed() > 0.6f * _plane->MaxSpeed() && _plane->Altitude() > 2.0f;
    if (airborne && _arrow && _arrow->target) {
        const engine::Vector3 goal = _arrow->target->position();
        // A few looks a second are enough at this speed, and keep the ray casts cheap.
        if (_stepsSinceLook++ % 5 == 0) _advice = _lookout.Look(transform().position(), goal);
        const engine::Vector3 local = transform().InverseTransformPoint(goal);
        const float heading =
            std::remainder(engine::Mathf::Atan2(local.x, local.z) + _advice.headingOffset, 2.0f * Mathf::PI);
        // Bank into the turn, more for a larger heading error, and level out on course.
        // Low over the ground the wings stay nearer level, so the climb wins over the turn.
        const bool low = Clearance() < minimumAltitude;
        const float maxBank = low ? 0.4f : 0.8f;
        const float wantedBank = Mathf::Clamp(heading * 1.2f, -maxBank, maxBank);
        roll = Mathf::Clamp((wantedBank - _plane->RollAngle()) * 2.0f, -1.0f, 1.0f);
        yaw = Mathf::Clamp(heading, -1.0f, 1.0f);
        const float climb = _arrow->target->position().y - transform().position().y;
        float wantedPitch = Mathf::Clamp(-climb * 0.04f, -0.35f, 0.35f);
        if (low || _advice.climb) wantedPitch = std::min(wantedPitch, -0.25f);
        pitch = Mathf::Clamp((wantedPitch - _plane->PitchAngle()) * 2.0f, -1.0f, 1.0f);
    }
    const bool brakes = BrakeForRing();
    _plane->Move(roll, pitch, yaw, brakes ? -1.0f : 1.0f, brakes);
}

bool Autopilot::BrakeForRing() const {
    // A few seconds out: long enough to count, short enough to keep flying speed.
    constexpr float kBrakeFrom = 40.0f;
    const Vantor::FlightLessonCourse::Ring* ring = _course ? _course->CurrentRing() : nullptr;
    if (!ring || ring->lesson != Vantor::FlightLesson::AirBrake) return false;
    return engine::Vector3::Distance(ring->ring->transform().position(), transform().position()) < kBrakeFrom;
}

}  // namespace content
