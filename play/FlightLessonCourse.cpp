#include "play/FlightLessonCourse.h"

#include <algorithm>
#include <cmath>

#include "flight/AeroplaneController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "play/FlightLessonPrompt.h"
#include "play/GameProgressTracker.h"
#include "play/HoldUntilPlay.h"
#include "play/WaypointArrow.h"

namespace Vantor {
namespace {

using engine::Vector3;

// A control counts as used past a third of its travel; the air brakes once held a moment.
constexpr float kUsedInput = 0.3f;
constexpr float kBrakeSecondsToCount = 0.3f;
// A ring this far behind the aeroplane has been left behind.
constexpr float kLeftBehind = 40.0f;
// A jump this long between two frames is the aeroplane put back on its platform, not a flight.
constexpr float kJump = 15.0f;
// After a ring has come round again it is not judged left behind for a while.
constexpr float kGraceSeconds = 6.0f;

// Where a ring that comes round again is put, ahead of the aeroplane: forward, up and to the
// right in metres, and the turn in degrees the pilot makes through it. Each asks for its control
// the way the course's own rings do, and no more.
struct Placement {
    float ahead, up, right, turn;
};

Placement PlacementFor(FlightLesson lesson) {
    switch (lesson) {
        case FlightLesson::Climb:
            return {75.0f, 14.0f, 0.0f, 0.0f};
        case FlightLesson::Dive:
            return {75.0f, -14.0f, 0.0f, 0.0f};
        case FlightLesson::TurnLeft:
            return {70.0f, 0.0f, -28.0f, -35.0f};
        case FlightLesson::TurnRight:
            return {70.0f, 0.0f, 28.0f, 35.0f};
        case FlightLesson::AirBrake:
            return {70.0f, 0.0f, 0.0f, 0.0f};
    }
    return {70.0f, 0.0f, 0.0f, 0.0f};
}

engine::MeshRenderer* Look(const engine::Ref<engine::GameObject>& ring) {
    return ring ? ring->GetComponentInChildren<engine::MeshRenderer>(true) : nullptr;
}

}  // namespace

const FlightLessonCourse::Ring* FlightLessonCourse::CurrentRing() const {
    return _done || _current >= rings.size() ? nullptr : &rings[_current];
}

void FlightLessonCourse::Start() {
    for (const auto& part : heldBack) engine::SetActive(part, false);
    engine::SetActive(promptBand, false);
    Begin(0);
}

bool FlightLessonCourse::Teachable(FlightLesson lesson) const {
    if (lesson != FlightLesson::AirBrake || !engine::Application::isMobilePlatform()) return true;
    return engine::GameObject::Find(touchBrakeButtonName) != nullptr;
}

void FlightLessonCourse::Begin(size_t index) {
    _current = index;
    while (_current < rings.size() && (!rings[_current].ring || !Teachable(rings[_current].lesson))) {
        engine::SetActive(rings[_current].ring, false);
        ++_current;
    }
    _retry = false;
    _used = false;
    _brakeSeconds = 0.0f;
    if (_current >= rings.size()) {
        Finish();
        return;
    }
    engine::Log::Info(std::string("Lesson: ") + FlightLessonName(rings[_current].lesson));
    Paint();
}

// The ring to fly glows; the one after it shows faintly, so the line of the course reads.
void FlightLessonCourse::Paint() {
    for (size_t i = 0; i < rings.size(); ++i) {
        const bool shown = !_done && (i == _current || i == _current + 1);
        engine::SetActive(rings[i].ring, shown);
        engine::MeshRenderer* look = Look(rings[i].ring);
        if (!shown || !look) continue;
        look->material.color = i == _current ? currentColour : nextColour;
        look->material.emission = i == _current ? currentGlow : engine::Color::black();
    }
}

void FlightLessonCourse::Finish() {
    _done = true;
    engine::Log::Info("Lessons done");
    Paint();
    for (const auto& part : heldBack) engine::SetActive(part, true);
    if (tracker) tracker->FindTarget();
    if (promptText) promptText->text = kDoneText;
    _noticeLeft = doneNoticeSeconds;
}

void FlightLessonCourse::Pass() {
    const Ring& ring = rings[_current];
    engine::Log::Info(std::string("Ring flown: ") + FlightLessonName(ring.lesson));
    ++_flown;
    if (passBurst) {
        passBurst->transform().SetPosition(ring.ring->transform().position());
        passBurst->Play();
    }
    if (audioSource && passSound) audioSource->PlayOneShot(passSound);
    Begin(_current + 1);
}

void FlightLessonCourse::Miss(const std::string& how) {
    ++_misses;
    engine::Log::Info(std::string("Ring missed: ") + FlightLessonName(rings[_current].lesson) + " (" + how +
                      ")");
    ComeRoundAgain();
    _retry = true;
    _used = false;
    _brakeSeconds = 0.0f;
}

Vector3 FlightLessonCourse::FlatForward() const {
    Vector3 forward = aeroplane->transform().forward();
    forward.y = 0.0f;
    if (forward.magnitude() < 1e-3f) forward = rings[_current].ring->transform().forward();
    forward.y = 0.0f;
    return forward.magnitude() < 1e-3f ? Vector3::forward() : forward.normalized();
}

// The missed ring is put where the aeroplane is going, so the player meets it again without
// having to find the way back.
void FlightLessonCourse::ComeRoundAgain() {
    const Ring& ring = rings[_current];
    const Vector3 at = aeroplane->transform().position();
    const Placement placement = PlacementFor(ring.lesson);
    auto spotAlong = [&](Vector3 forward) {
        const Vector3 right = Vector3::Cross(Vector3::up(), forward);
        return at + forward * placement.ahead + right * placement.right + Vector3::up() * placement.up;
    };
    Vector3 forward = FlatForward();
    Vector3 spot = spotAlong(forward);
    // Near the edge of the level the ring comes round on the way back in, not out.
    const bool outside = spot.x < areaMin.x || spot.x > areaMax.x || spot.z < areaMin.z || spot.z > areaMax.z;
    Vector3 inward = (areaMin + areaMax) * 0.5f - at;
    inward.y = 0.0f;
    if (outside && inward.magnitude() > 1.0f) {
        forward = inward.normalized();
        spot = spotAlong(forward);
    }
    spot.x = std::clamp(spot.x, areaMin.x, areaMax.x);
    spot.z = std::clamp(spot.z, areaMin.z, areaMax.z);
    engine::RaycastHit below;
    if (engine::Physics::Raycast(spot + Vector3::up() * 300.0f, -Vector3::up(), below, 600.0f))
        spot.y = std::max(spot.y, below.point.y + minimumClearance);
    spot.y = std::clamp(spot.y, areaMin.y, areaMax.y);
    const Vector3 facing = engine::Quaternion::AngleAxis(placement.turn, Vector3::up()) * forward;
    ring.ring->transform().SetPositionAndRotation(spot, engine::Quaternion::LookRotation(facing));
    // Time to turn toward it before it can be left behind again.
    _graceLeft = kGraceSeconds;
}

void FlightLessonCourse::NoteControlUse() {
    const float roll = aeroplane->RollInput(), pitch = aeroplane->PitchInput(), yaw = aeroplane->YawInput();
    switch (rings[_current].lesson) {
        case FlightLesson::Climb:
            _used = _used || pitch < -kUsedInput;  // a negative pitch lifts the nose
            break;
        case FlightLesson::Dive:
            _used = _used || pitch > kUsedInput;
            break;
        case FlightLesson::TurnLeft:
            _used = _used || roll < -kUsedInput || yaw < -kUsedInput;
            break;
        case FlightLesson::TurnRight:
            _used = _used || roll > kUsedInput || yaw > kUsedInput;
            break;
        case FlightLesson::AirBrake:
            if (aeroplane->AirBrakes()) _brakeSeconds += engine::Time::deltaTime();
            _used = _brakeSeconds >= kBrakeSecondsToCount;
            break;
    }
}

void FlightLessonCourse::Guide() {
    const Ring* ring = CurrentRing();
    if (!ring || !waypointArrow) return;
    if (waypointArrow->target.get() != &ring->ring->transform())
        waypointArrow->target = &ring->ring->transform();
}

void FlightLessonCourse::ShowPrompt() {
    if (!promptText) return;
    const Ring* ring = CurrentRing();
    if (!ring) return;
    const std::string text = (_retry ? std::string(kTryAgain) : std::string()) +
                             FlightLessonPrompt::For(ring->lesson, FlightLessonPrompt::InForce());
    if (promptText->text != text) promptText->text = text;
}

void FlightLessonCourse::Update() {
    if (_done) {
        if (_noticeLeft > 0.0f) {
            _noticeLeft -= engine::Time::deltaTime();
            if (_noticeLeft <= 0.0f) engine::SetActive(promptBand, false);
        }
        return;
    }
    if (!aeroplane || !CurrentRing()) return;
    Guide();
    ShowPrompt();
    if (hold && hold->holding()) return;
    _released = true;

    NoteControlUse();
    const Vector3 at = aeroplane->transform().position();
    const engine::Transform& ring = rings[_current].ring->transform();
    const Vector3 centre = ring.position();
    const Vector3 facing = ring.forward();
    const bool jumped = _havePrevious && Vector3::Distance(at, _previous) > kJump;
    if (_havePrevious && !jumped) {
        const float before = Vector3::Dot(_previous - centre, facing);
        const float after = Vector3::Dot(at - centre, facing);
        if (before < 0.0f && after >= 0.0f) {
            const Vector3 crossing = _previous + (at - _previous) * (before / (before - after));
            _previous = at;
            const float off = Vector3::Distance(crossing, centre);
            if (off > ringRadius + passTolerance)
                Miss("passed " + engine::FloatText(off) + " m from its centre");
            else if (!_used)
                Miss("flown through without its control");
            else
                Pass();
            return;
        }
    }
    _previous = at;
    _havePrevious = true;

    const bool flying =
        aeroplane->ForwardSpeed() > 0.6f * aeroplane->MaxSpeed() && aeroplane->Altitude() > 2.0f;
    _graceLeft = std::max(0.0f, _graceLeft - engine::Time::deltaTime());
    Vector3 toRing = centre - at;
    toRing.y = 0.0f;
    if (flying && _graceLeft <= 0.0f && Vector3::Dot(toRing, FlatForward()) < 0.0f &&
        toRing.magnitude() > kLeftBehind)
        Miss("left behind");
}

// After the run tracker's own delayed aiming, so the guidance stays on the ring,
// and after the notices of this frame have shown, so the band gives way to them at once.
void FlightLessonCourse::LateUpdate() {
    if (!_done) Guide();
    if (_released && (!_done || _noticeLeft > 0.0f))
        engine::SetActive(promptBand, !(givesWayTo && givesWayTo->activeInHierarchy()));
}

}  // namespace Vantor
