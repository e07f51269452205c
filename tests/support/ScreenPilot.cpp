#include "tests/support/ScreenPilot.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "flight/AeroplaneController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/InputDevice.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchScreen.h"
#include "platform/ui/UISystem.h"

namespace testsupport {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr int kTapFinger = 1;

Vector2 Centre(const engine::GameObject& object) {
    const auto* rect = object.GetComponent<engine::RectTransform>();
    return rect ? rect->screenRect().center() : Vector2{};
}

const engine::Text* TextOf(const engine::GameObject& marker, const char* child) {
    const engine::Transform* found = marker.transform().Find(child);
    return found ? found->gameObject().GetComponent<engine::Text>() : nullptr;
}

// The first number written in a label such as "123 m".
bool LeadingNumber(const std::string& text, float& value) {
    const size_t digit = text.find_first_of("0123456789");
    if (digit == std::string::npos) return false;
    value = std::strtof(text.c_str() + digit, nullptr);
    return true;
}

}  // namespace

TiltHands::TiltHands(engine::InputDevice& device, engine::TouchScreen& screen, float heldRollDegrees,
                     float heldLeanDegrees)
    : _device(device),
      _screen(screen),
      _brakes(screen),
      _heldRoll(heldRollDegrees),
      _heldLean(heldLeanDegrees) {
    _device.SetAcceleration(Gravity(_heldRoll, _heldLean));
}

Vector3 TiltHands::Gravity(float rollDegrees, float leanAwayDegrees) {
    // Held facing the player, gravity runs down the screen's y; rolling right tips it toward +x,
    // and leaning the top away turns the screen up to the sky, so gravity comes to point into the
    // screen, away from the player (-z: the screen's z points out at the player).
    const float roll = rollDegrees * Mathf::Deg2Rad;
    const float lean = leanAwayDegrees * Mathf::Deg2Rad;
    return Vector3(std::sin(roll) * std::cos(lean), -std::cos(roll) * std::cos(lean), -std::sin(lean));
}

void TiltHands::Apply(const StickCommand& command) {
    _brakes.Hold(command.brakes);
    // A positive pitch command lowers the nose: the top of the device leans away.
    _device.SetAcceleration(
        Gravity(_heldRoll + command.roll * kFullTiltDegrees, _heldLean + command.pitch * kFullTiltDegrees));
}

void TiltHands::PressButton(Vector2 at) {
    _screen.Down(kTapFinger, at);
}

void TiltHands::ReleaseButton(Vector2 at) {
    _screen.Up(kTapFinger, at);
}

bool ScreenPilot::ParseHeightCue(const std::string& text, float& metresAbove) {
    if (text == "level") {
        metresAbove = 0.0f;
        return true;
    }
    float metres = 0.0f;
    if (!LeadingNumber(text, metres)) return false;
    if (text.rfind("\u25B2", 0) == 0) {
        metresAbove = metres;
        return true;
    }
    if (text.rfind("\u25BC", 0) == 0) {
        metresAbove = -metres;
        return true;
    }
    return false;
}

bool ScreenPilot::ReadMarker(MarkerReading& reading) {
    const engine::GameObject* marker = engine::GameObject::Find("TargetMarker");
    if (!marker) return false;
    reading.centre = Centre(*marker);
    const engine::Transform* pointer = marker->transform().Find("Pointer");
    reading.at = pointer ? Centre(pointer->gameObject()) : reading.centre;
    const engine::Text* distance = TextOf(*marker, "Distance");
    const engine::Text* height = TextOf(*marker, "Height");
    if (!distance || !height || !LeadingNumber(distance->text, reading.distance) ||
        !ParseHeightCue(height->text, reading.heightAbove))
        return false;
    // A goal in view has its marker just above it pointing straight down at it (or hung beneath
    // it pointing up, where a band of the interface takes the place above); one out of view has
    // it on the screen's edge, pointing out.
    const Vector2 screen = engine::UISystem::Current().screenSize();
    const auto* rect = marker->GetComponent<engine::RectTransform>();
    const float band = rect ? rect->screenRect().width * 0.8f : 0.0f;
    const Vector2 pointing = reading.at - reading.centre;
    const bool upOrDown = std::abs(pointing.x) < 0.3f * std::abs(pointing.y);
    const bool outOverTheBottom = reading.centre.y < band && pointing.y < 0.0f;
    const bool outOverTheTop = reading.centre.y > screen.y - band && pointing.y > 0.0f;
    reading.offScreen = !upOrDown || outOverTheBottom || outOverTheTop;
    return true;
}

void ScreenPilot::CountPass(float distance) {
    // The marker's number jumps when it moves on to the next goal; a pass that got in is not a
    // miss. One that came within reach and drew away again is.
    const bool nextGoal = _lastDistance >= 0.0f && distance - _lastDistance > 20.0f;
    _lastDistance = distance;
    if (nextGoal) {
        _close = false;
        return;
    }
    if (distance < 25.0f) _close = true;
    if (_close && distance > 40.0f) {
        _close = false;
        ++_missed;
    }
}

NovicePilot::Sight ScreenPilot::Look() {
    Sight sight;
    sight.time = time();
    engine::GameObject* aeroplane = engine::GameObject::Find("Aeroplane");
    const engine::Camera* camera = engine::Camera::main();
    MarkerReading marker;
    if (!aeroplane || !camera || !ReadMarker(marker)) return sight;
    auto* plane = aeroplane->GetComponent<AeroplaneController>();
    if (!plane) return sight;
    CountPass(marker.distance);

    // What the picture shows of the aeroplane itself: how fast it goes, how it is banked and
    // pitched, and the ground under it.
    const engine::Transform& self = aeroplane->transform();
    const Vector3 position = self.position();
    sight.flying = plane->ForwardSpeed() > 0.6f * plane->MaxSpeed() && plane->Altitude() > 1.5f;
    // Asked to hold the device still while the game measures how it is held, the player does.
    if (engine::GameObject::Find("CalibrationPopup")) sight.flying = false;
    sight.bank = plane->RollAngle();
    sight.pitch = plane->PitchAngle();
    Vector3 flatForward = self.forward();
    flatForward.y = 0.0f;
    flatForward = flatForward.magnitude() > 1e-3f ? flatForward.normalized() : Vector3::forward();
    sight.clearance = Clearance(position, flatForward);

    // Which way the goal lies, from where its marker stands in the picture: across the screen
    // it is an angle off the view's heading; on the bottom edge with the goal not far below,
    // it is behind, on the marker's side.
    const Vector2 screen = engine::UISystem::Current().screenSize();
    const float tanHalfAcross = Mathf::Tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad) *
                                (screen.y > 0.0f ? screen.x / screen.y : 1.0f);
    const float across = screen.x > 0.0f ? (marker.at.x - screen.x * 0.5f) / (screen.x * 0.5f) : 0.0f;
    float heading = std::atan(across * tanHalfAcross);
    const float side = across < 0.0f ? -1.0f : 1.0f;
    const float halfView = std::atan(tanHalfAcross);
    const bool onBottomEdge = marker.offScreen && marker.centre.y < screen.y * 0.3f;
    const bool steeplyBelow = marker.heightAbove < -0.6f * marker.distance;
    if (onBottomEdge && !steeplyBelow)
        heading = side * 2.5f;
    else if (marker.offScreen && std::abs(across) > 0.6f)
        heading = side * std::max(std::abs(heading), halfView * 1.2f);
    sight.headingError = heading;
    sight.heightError = marker.heightAbove;
    sight.distance = std::sqrt(
        std::max(0.0f, marker.distance * marker.distance - marker.heightAbove * marker.heightAbove));

    // Where that puts the goal, for the landmarks standing in the way.
    const Vector3 toward =
        Vector3(flatForward.x * std::cos(heading) + flatForward.z * std::sin(heading), 0.0f,
                flatForward.z * std::cos(heading) - flatForward.x * std::sin(heading));
    const Vector3 goal = position + toward * sight.distance + Vector3::up() * marker.heightAbove;
    sight.way = LookForLandmarks(position, goal);
    ReadLessonBand(sight);
    return sight;
}

}  // namespace testsupport
