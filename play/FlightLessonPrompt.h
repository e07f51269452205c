#pragma once

#include <string>

#include "play/FlightLesson.h"

namespace Vantor {

// How the player steers right now, as the control preferences and the device make it.
enum class SteeringScheme { Classic, Mouse, Casual, TouchStick, Tilt };

struct Steering {
    SteeringScheme scheme = SteeringScheme::Classic;
    bool invertedPitch = false;
    bool operator==(const Steering&) const = default;
};

// What a lesson's prompt says, in the words of the control the player has in hand: the key,
// the mouse, the touch stick or the device's tilt. Two lines: the move, then what it does.
class FlightLessonPrompt {
public:
    // The scheme of the current preferences: on a phone or tablet tilt or the touch stick; on a
    // desktop the mouse while mouse steering is on, classic keys with roll control, else casual.
    static Steering InForce();
    static std::string For(FlightLesson lesson, const Steering& steering);
};

}  // namespace Vantor
