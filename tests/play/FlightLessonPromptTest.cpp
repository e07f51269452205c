// Each lesson's prompt names the control the player has in hand: the key of the classic
// keyboard (W and S swapped with inverted pitch), the yaw keys of the casual scheme, the mouse,
// the touch stick (up lifts the nose) or the device's tilt.
#include "play/FlightLessonPrompt.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Vantor::FlightLesson;
using Vantor::FlightLessonPrompt;
using Vantor::Steering;
using Vantor::SteeringScheme;

struct Case {
    SteeringScheme scheme;
    bool inverted;
    FlightLesson lesson;
    std::string move;  // the prompt's first line
};

std::string FirstLine(const std::string& prompt) {
    return prompt.substr(0, prompt.find('\n'));
}

TEST(FlightLessonPromptTest, NamesTheControlOfTheSchemeInForce) {
    const Case cases[] = {
        {SteeringScheme::Classic, false, FlightLesson::Climb, "Press S to lift the nose"},
        {SteeringScheme::Classic, false, FlightLesson::Dive, "Press W to lower the nose"},
        {SteeringScheme::Classic, false, FlightLesson::TurnLeft, "Press A to bank left (Q yaws left)"},
        {SteeringScheme::Classic, false, FlightLesson::TurnRight, "Press D to bank right (E yaws right)"},
        {SteeringScheme::Classic, false, FlightLesson::AirBrake, "Hold Space for the air brakes"},
        {SteeringScheme::Classic, true, FlightLesson::Climb, "Press W to lift the nose"},
        {SteeringScheme::Classic, true, FlightLesson::Dive, "Press S to lower the nose"},
        {SteeringScheme::Casual, false, FlightLesson::TurnLeft, "Press Q to yaw left"},
        {SteeringScheme::Casual, false, FlightLesson::TurnRight, "Press E to yaw right"},
        {SteeringScheme::Casual, true, FlightLesson::Climb, "Press W to lift the nose"},
        {SteeringScheme::Mouse, false, FlightLesson::Climb, "Move the mouse down to lift the nose"},
        // The mouse is never inverted.
        {SteeringScheme::Mouse, true, FlightLesson::Dive, "Move the mouse up to lower the nose"},
        {SteeringScheme::Mouse, false, FlightLesson::TurnRight, "Move the mouse right to bank right"},
        {SteeringScheme::TouchStick, false, FlightLesson::Climb, "Slide the stick up to lift the nose"},
        {SteeringScheme::TouchStick, true, FlightLesson::Climb, "Slide the stick down to lift the nose"},
        {SteeringScheme::TouchStick, false, FlightLesson::TurnLeft, "Slide the stick left to bank left"},
        {SteeringScheme::TouchStick, false, FlightLesson::AirBrake,
         "Hold the BRAKE button for the air brakes"},
        {SteeringScheme::Tilt, false, FlightLesson::TurnLeft, "Tilt the device left to bank left"},
        {SteeringScheme::Tilt, false, FlightLesson::TurnRight, "Tilt the device right to bank right"},
        {SteeringScheme::Tilt, false, FlightLesson::Climb,
         "Tilt the top of the device toward you to lift the nose"},
        {SteeringScheme::Tilt, false, FlightLesson::Dive,
         "Tilt the top of the device away from you to lower the nose"},
        {SteeringScheme::Tilt, true, FlightLesson::Climb,
         "Tilt the top of the device away from you to lift the nose"},
        {SteeringScheme::Tilt, false, FlightLesson::AirBrake, "Hold the BRAKE button for the air brakes"},
    };
    for (const Case& c : cases) {
        const std::string prompt = FlightLessonPrompt::For(c.lesson, Steering{c.scheme, c.inverted});
        EXPECT_EQ(FirstLine(prompt), c.move) << Vantor::FlightLessonName(c.lesson);
        // The second line says what the move does, and it is always about the ring.
        EXPECT_NE(prompt.find("through the ring"), std::string::npos) << prompt;
    }
}

}  // namespace
