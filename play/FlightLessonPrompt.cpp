/*
 * Turns a flight lesson into a two-line instruction for the player. A Steering value, which can be
 * read from the control preferences and the platform, selects the wording: the first line names
 * the input to use, the second what the aeroplane should do with it. Nothing is remembered between
 * calls, so text that must follow a change of preference needs both the steering and the prompt
 * asked for again.
 */
#include "play/FlightLessonPrompt.h"

#include "flight/ControlsPrefs.h"
#include "platform/core/Application.h"

namespace Vantor {
namespace {

// What the nose does for the lesson, and where that takes the aeroplane.
std::string Goal(FlightLesson lesson) {
    switch (lesson) {
        case FlightLesson::Climb:
            return "and climb through the ring";
        case FlightLesson::Dive:
            return "and dive through the ring";
        case FlightLesson::TurnLeft:
        case FlightLesson::TurnRight:
            return "and turn through the ring";
        case FlightLesson::AirBrake:
            return "and slow down through the ring";
    }
    return "";
}

// Tells which way the pitch input goes, not the nose: for a climb it is true normally and false
// when inverted, for a dive the reverse. An inverted dive thus gives true and asks for S instead
// of W. The answer has meaning for these two lessons only.
bool LiftsNose(FlightLesson lesson, bool inverted) {
    return (lesson == FlightLesson::Climb) != inverted;
}

std::string Move(FlightLesson lesson, const Steering& steering) {
    const bool left = lesson == FlightLesson::TurnLeft;
    const bool pitch = lesson == FlightLesson::Climb || lesson == FlightLesson::Dive;
    const std::string nose = lesson == FlightLesson::Climb ? "lift the nose" : "lower the nose";
    // Pitch inversion flips the pitch input of every scheme but the mouse's.
    const bool up = LiftsNose(lesson, steering.invertedPitch);
    switch (steering.scheme) {
        case SteeringScheme::Classic:
        case SteeringScheme::Casual:
            // Pitch and brake are settled before the turns, here and in the other schemes, because
            // `left` is false for every lesson but TurnLeft and whatever remains is worded as a
            // right turn.
            if (pitch) return std::string("Press ") + (up ? "S" : "W") + " to " + nose;
            if (lesson == FlightLesson::AirBrake) return "Hold Space for the air brakes";
            if (steering.scheme == SteeringScheme::Casual)
                return std::string("Press ") + (left ? "Q to yaw left" : "E to yaw right");
            return left ? "Press A to bank left (Q yaws left)" : "Press D to bank right (E yaws right)";
        case SteeringScheme::Mouse:
            if (pitch)
                return std::string("Move the mouse ") + (lesson == FlightLesson::Climb ? "down" : "up") +
                       " to " + nose;
            if (lesson == FlightLesson::AirBrake) return "Hold Space for the air brakes";
            return std::string("Move the mouse ") + (left ? "left to bank left" : "right to bank right");
        case SteeringScheme::TouchStick:
            if (pitch) return std::string("Slide the stick ") + (up ? "up" : "down") + " to " + nose;
            if (lesson == FlightLesson::AirBrake) return "Hold the BRAKE button for the air brakes";
            return std::string("Slide the stick ") + (left ? "left to bank left" : "right to bank right");
        case SteeringScheme::Tilt:
            if (pitch)
                return std::string("Tilt the top of the device ") + (up ? "toward you" : "away from you") +
                       " to " + nose;
            if (lesson == FlightLesson::AirBrake) return "Hold the BRAKE button for the air brakes";
            return std::string("Tilt the device ") + (left ? "left to bank left" : "right to bank right");
    }
    return "";
}

}  // namespace

Steering FlightLessonPrompt::InForce() {
    Steering steering;
    steering.invertedPitch = ControlsPrefs::IsInversePitch();
    // The platform decides first: on a mobile device the roll and mouse preferences are not
    // consulted.
    if (engine::Application::isMobilePlatform()) {
        steering.scheme = ControlsPrefs::IsTiltEnabled() ? SteeringScheme::Tilt : SteeringScheme::TouchStick;
    } else if (!ControlsPrefs::IsRollEnabled()) {
        // Without roll control the mouse's sideways movement does nothing either: turns are yawed.
        steering.scheme = SteeringScheme::Casual;
    } else {
        // Reached only with roll control on, so a mouse preference left on changes nothing while
        // roll is off.
        steering.scheme = ControlsPrefs::IsMouseEnabled() ? SteeringScheme::Mouse : SteeringScheme::Classic;
    }
    return steering;
}

// A climb on the classic keys without inversion reads "Press S to lift the nose", a line break,
// then "and climb through the ring".
std::string FlightLessonPrompt::For(FlightLesson lesson, const Steering& steering) {
    return Move(lesson, steering) + "\n" + Goal(lesson);
}

}  // namespace Vantor
