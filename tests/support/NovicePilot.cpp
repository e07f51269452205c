#include "tests/support/NovicePilot.h"

#include <algorithm>
#include <cmath>

#include "content/FlightLessonPrefab.h"
#include "flight/AeroplaneController.h"
#include "flight/AirplaneTouchControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/InputDevice.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchScreen.h"
#include "platform/ui/UISystem.h"
#include "play/StartLevelController.h"
#include "play/WaypointArrow.h"

namespace testsupport {

using engine::KeyCode;
using engine::Mathf;
using engine::Vector3;

namespace {

constexpr int kLeftMouse = -1;  // the UI's pointer id of the left mouse button

// The height of the ground (or of anything solid) under a point, or nothing when there is none.
bool GroundBelow(Vector3 point, float& height) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(point, -Vector3::up(), hit, 400.0f)) return false;
    height = hit.point.y;
    return true;
}

float Sign(float value) {
    return value < 0.0f ? -1.0f : 1.0f;
}

}  // namespace

void KeyboardHands::Axis(float value, KeyCode negative, KeyCode positive) {
    // Half a deflection has no key: it stays at rest.
    _device.SetKey(negative, value <= -1.0f);
    _device.SetKey(positive, value >= 1.0f);
}

void KeyboardHands::Apply(const StickCommand& command) {
    Axis(command.roll, KeyCode::A, KeyCode::D);
    Axis(command.pitch, KeyCode::S, KeyCode::W);
    Axis(command.yaw, KeyCode::Q, KeyCode::E);
    _device.SetKey(KeyCode::Space, command.brakes);
}

void KeyboardHands::PressButton(engine::Vector2 at) {
    _device.SetPointer(at);
    _ui.PointerMove(kLeftMouse, at);
    _device.SetMouseButton(0, true);
    _ui.PointerDown(kLeftMouse, at);
}

void KeyboardHands::ReleaseButton(engine::Vector2 at) {
    _device.SetMouseButton(0, false);
    _ui.PointerUp(kLeftMouse, at);
}

bool TouchHands::StickArea(engine::Vector2& landing, float& fullReach) const {
    engine::GameObject* stick = engine::GameObject::Find("TouchStick");
    auto* rect = stick ? stick->GetComponent<engine::RectTransform>() : nullptr;
    auto* control = stick ? stick->GetComponent<Vantor::AirplaneTouchControl>() : nullptr;
    if (!rect || !control) return false;
    const engine::Rect area = rect->screenRect();
    // The thumb lands well inside the area, with room to slide every way.
    landing = {area.x + area.width * 0.45f, area.y + area.height * 0.45f};
    const auto* canvas = stick->GetComponentInParent<engine::Canvas>();
    fullReach = control->maxHandleDistance * (canvas ? canvas->scaleFactor() : 1.0f) * 1.1f;
    return true;
}

void TouchHands::Land() {
    if (!StickArea(_landing, _reach)) return;
    _at = _landing;
    _screen.Down(kStickFinger, _at);
    _down = true;
    _heldFor = 0.0f;
    // The slide follows in the next frame, once the stick has taken the landing as its centre.
    _slidePending = true;
}

void TouchHands::Lift() {
    _screen.Up(kStickFinger, _at);
    _down = false;
    _slidePending = false;
    ++_lifts;
}

void BrakeFinger::Hold(bool held) {
    if (held == _braking) return;
    if (!held) {
        _screen.Up(kFinger, _at);
        _braking = false;
        return;
    }
    engine::GameObject* button = engine::GameObject::Find(content::kTouchBrakeButtonName);
    auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    _at = rect->screenRect().center();
    _screen.Down(kFinger, _at);
    _braking = true;
}

void TouchHands::Apply(const StickCommand& command) {
    _brakes.Hold(command.brakes);
    _command = command;
    if (!_down) {
        if (!_landPending) Land();
        return;
    }
    _slidePending = true;
}

void TouchHands::Frame(float seconds) {
    if (_landPending) {
        _landPending = false;
        Land();
        return;
    }
    if (_down) {
        _heldFor += seconds;
        if (_heldFor > kRegripSeconds && !_slidePending) {
            // The thumb slips off and lands again a frame later.
            Lift();
            _landPending = true;
            return;
        }
    }
    if (!_down || !_slidePending) return;
    _slidePending = false;
    // The stick reads one deflection from both axes together, within its rim. Sliding up lifts
    // the nose (a negative pitch), as on the phone flying games players know.
    _at = _landing + engine::Vector2{_command.roll, -_command.pitch} * _reach;
    _screen.Move(kStickFinger, _at);
}

void TouchHands::PressButton(engine::Vector2 at) {
    _screen.Down(kTapFinger, at);
}

void TouchHands::ReleaseButton(engine::Vector2 at) {
    _screen.Up(kTapFinger, at);
}

NovicePilot::NovicePilot(std::unique_ptr<PilotHands> hands, unsigned seed)
    : _hands(std::move(hands)), _random(seed) {
    // Every pilot is a little different: how soon PLAY is found, how high it likes to fly, and
    // where in its rhythm of moves it happens to be.
    _playAfter = std::uniform_real_distribution<float>(0.6f, 2.0f)(_random);
    _cruiseAbove = std::uniform_real_distribution<float>(-1.5f, 3.0f)(_random);
    _lastChange = -std::uniform_real_distribution<float>(0.0f, kSecondsBetweenChanges)(_random);
}

void NovicePilot::PressPlay() {
    auto* start = engine::FindObjectOfType<Vantor::StartLevelController>();
    if (start && start->levelStarted()) {
        _pressedPlay = true;
        return;
    }
    if (_buttonDown) {
        // A press and a release at the same place make the click.
        _hands->ReleaseButton(_buttonAt);
        _buttonDown = false;
        return;
    }
    engine::GameObject* button = engine::GameObject::Find("PlayButton");
    if (!button || _time < _playAfter || _time - _lastPlayTry < 0.5f) return;
    auto* rect = button->GetComponent<engine::RectTransform>();
    if (!rect) return;
    // A novice looks for PLAY and taps it once it shows; it does not tap the screen to hurry
    // the start menu along.
    if (engine::CanvasGroup::AlphaAt(*button) <= 0.0f) {
        _lastPlayTry = _time;
        return;
    }
    const engine::Rect area = rect->screenRect();
    _buttonAt = {area.x + area.width * 0.5f, area.y + area.height * 0.5f};
    _lastPlayTry = _time;
    _hands->PressButton(_buttonAt);
    _buttonDown = true;
}

NovicePilot::Sight NovicePilot::Look() {
    Sight sight;
    sight.time = _time;
    engine::GameObject* aeroplane = engine::GameObject::Find("Aeroplane");
    if (!aeroplane) return sight;
    auto* plane = aeroplane->GetComponent<AeroplaneController>();
    auto* arrow = aeroplane->GetComponentInChildren<Vantor::WaypointArrow>(true);
    if (!plane || !arrow || !arrow->target) return sight;

    const engine::Transform& self = aeroplane->transform();
    const Vector3 position = self.position();
    sight.flying = plane->ForwardSpeed() > 0.6f * plane->MaxSpeed() && plane->Altitude() > 1.5f;
    sight.bank = plane->RollAngle();
    sight.pitch = plane->PitchAngle();

    Vector3 flatForward = self.forward();
    flatForward.y = 0.0f;
    flatForward = flatForward.magnitude() > 1e-3f ? flatForward.normalized() : Vector3::forward();
    Vector3 toTarget = arrow->target->position() - position;
    sight.heightError = toTarget.y;
    toTarget.y = 0.0f;
    sight.distance = toTarget.magnitude();
    if (sight.distance > 1e-3f) {
        const Vector3 along = toTarget / sight.distance;
        const float cross = flatForward.z * along.x - flatForward.x * along.z;
        sight.headingError = std::atan2(cross, Vector3::Dot(flatForward, along));
    }

    sight.clearance = Clearance(position, flatForward);
    sight.way = LookForLandmarks(position, arrow->target->position());
    ReadLessonBand(sight);
    return sight;
}

float NovicePilot::Clearance(Vector3 position, Vector3 flatForward) {
    // The ground straight below and where the aeroplane will be in a couple of seconds.
    float highest = -1e9f;
    for (float ahead : {0.0f, 12.0f, 25.0f}) {
        float ground = 0.0f;
        const Vector3 probe =
            position + flatForward * ahead + Vector3::up() * (ahead > 0.0f ? 150.0f : -1.5f);
        if (GroundBelow(probe, ground)) highest = std::max(highest, ground);
    }
    return highest > -1e8f ? position.y - highest : position.y;
}

content::RouteAdvice NovicePilot::LookForLandmarks(Vector3 position, Vector3 goal) {
    // A landmark ahead is plain to see; a player does not think about it more than a few times a
    // second.
    if (_time - _lastLook >= 0.1f) {
        _way = _lookout.Look(position, goal);
        _lastLook = _time;
    }
    return _way;
}

void NovicePilot::ReadLessonBand(Sight& sight) {
    // The lesson band's words, as a player reads them.
    if (engine::GameObject* band = engine::GameObject::Find(content::kLessonBandName)) {
        auto* words = band->GetComponentInChildren<engine::Text>();
        sight.brakesAsked = words && words->text.find("air brakes") != std::string::npos;
        sight.diveAsked = words && words->text.find("lower the nose") != std::string::npos;
    }
}

float NovicePilot::Coarse(float value, float full, float half) const {
    if (std::abs(value) >= full) return Sign(value);
    if (std::abs(value) >= half && _hands->HasHalfDeflection()) return 0.5f * Sign(value);
    return 0.0f;
}

StickCommand NovicePilot::Decide(const Sight& sight) {
    StickCommand command;
    if (!sight.flying) return command;

    // Passing close by the target with it well off the nose, a turn would only circle it: fly on
    // with the wings level until there is room to come back round.
    if (sight.distance < 35.0f && std::abs(sight.headingError) > 1.2f) _flyingOn = true;
    if (sight.distance > 70.0f) _flyingOn = false;
    const float heading =
        _flyingOn ? 0.0f : std::remainder(sight.headingError + sight.way.headingOffset, 2.0f * Mathf::PI);

    // Bank into the turn, steeper for a target far to the side, wings level on course.
    float wantedBank = 0.0f;
    if (std::abs(heading) > steepTurnBeyond)
        wantedBank = 0.55f * Sign(heading);
    else if (std::abs(heading) > 0.12f)
        wantedBank = 0.3f * Sign(heading);
    command.roll = Coarse(wantedBank - sight.bank, 0.3f, 0.12f);
    command.yaw = std::abs(heading) > 0.1f ? Sign(heading) : 0.0f;

    // Nose up toward a target above, down toward one below, and up whenever the ground is close.
    float wantedPitch = -Mathf::Clamp((sight.heightError + _cruiseAbove) * 0.03f, -0.25f, 0.3f);
    if (sight.clearance < 8.0f || sight.way.climb) wantedPitch = -0.3f;
    command.pitch = Coarse(wantedPitch - sight.pitch, 0.2f, 0.08f);
    // Told to lower the nose toward a ring below, a player pushes, whatever a gentler hand
    // would have done; never with the ground close.
    if (sight.diveAsked && sight.heightError < -4.0f && sight.clearance >= 8.0f && command.pitch <= 0.0f &&
        sight.pitch > -0.1f && sight.pitch < 0.35f)
        command.pitch = _hands->HasHalfDeflection() ? 0.5f : 1.0f;
    // Asked for the brakes, a player holds them over the last stretch into the ring.
    command.brakes = sight.brakesAsked && sight.distance < 40.0f;
    return command;
}

void NovicePilot::Tick(float frameSeconds) {
    _time += frameSeconds;
    _hands->Frame(frameSeconds);
    if (!_pressedPlay) {
        PressPlay();
        return;
    }
    _seen.push_back(Look());
    // Act on what was seen a reaction time ago.
    while (_seen.size() > 1 && _seen[1].time <= _time - kReactionSeconds) _seen.pop_front();
    if (_seen.front().time > _time - kReactionSeconds) return;
    if (_time - _lastChange < kSecondsBetweenChanges) return;
    const StickCommand wanted = Decide(_seen.front());
    if (wanted == _command) return;
    _command = wanted;
    _lastChange = _time;
    ++_changes;
    _hands->Apply(_command);
}

}  // namespace testsupport
