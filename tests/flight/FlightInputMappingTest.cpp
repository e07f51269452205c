#include <gtest/gtest.h>

#include "flight/AeroplaneController.h"
#include "flight/AirplaneUserControl.h"
#include "flight/ControlsPrefs.h"
#include "hub/MainManager.h"
#include "platform/core/Time.h"
#include "platform/input/GamepadAxis.h"
#include "platform/input/InputDevice.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::GamepadAxis;
using Vantor::ControlsPrefs;

// An aeroplane held still by the paused hub: Move still runs every fixed step, so the control
// values it was given can be read back, but the attitude stays level.
class FlightInputMappingTest : public testsupport::EngineTest {
protected:
    FlightInputMappingTest() {
        MainManager::Instance()->bPaused = true;
        engine::ActivationBatch batch;
        GameObject* aeroplane = NewObject("Aeroplane");
        aeroplane->transform().SetPosition({0, 50, 0});
        aeroplane->AddComponent<engine::Rigidbody>()->useGravity = false;
        plane = aeroplane->AddComponent<AeroplaneController>();
        aeroplane->AddComponent<Vantor::AirplaneUserControl>();
    }

    // The preferences are process-wide: let the next test load its own from its own store.
    ~FlightInputMappingTest() override { ControlsPrefs::ForgetForNewRun(); }

    engine::InputDevice& input() { return engine().System<engine::InputDevice>(); }

    AeroplaneController* plane;
};

struct MappingCase {
    const char* name;
    bool roll, mouse, inversePitch;
    float stickX, stickY;      // "Roll" and "Pitch"
    float pointerX, pointerY;  // pixels per frame; "Mouse X" and "Mouse Y" read a tenth of it
    int yawKeys;               // "Yaw" by its keys: -1 Q held, 1 E held, 0 neither
    bool brakes;               // "Brakes" held
    float expectRoll, expectPitch, expectThrottle;
};

TEST_F(FlightInputMappingTest, AxesAndPreferencesCombineIntoTheControlValues) {
    const MappingCase cases[] = {
        {"no input", true, false, false, 0, 0, 0, 0, 0, false, 0, 0, 1},
        {"classic ignores the pointer", true, false, false, 1, 1, 5, 5, 1, false, 1, 1, 1},
        {"classic, inverse pitch", true, false, true, 0, 1, 0, 0, 0, false, 0, -1, 1},
        {"mouse adds to roll and pitch", true, true, false, 0.0f, 0, 3, 4, 0, false, 0.3f, 0.4f, 1},
        {"mouse pitch is not inverted", true, true, true, 0, 1, 0, 2, 0, false, 0, 0.2f - 1.0f, 1},
        {"roll and mouse sum, clamped", true, true, false, 1, 0, 7, 0, 0, false, 1, 0, 1},
        {"casual drops roll and sideways pointer", false, true, false, 1, 0, 7, 3, -1, false, 0, 0.3f, 1},
        {"brakes wind the motor down", true, false, false, 0, 0, 0, 0, 0, true, 0, 0, -1},
    };
    for (const MappingCase& c : cases) {
        SCOPED_TRACE(c.name);
        ControlsPrefs::SetIsRollEnabled(c.roll);
        ControlsPrefs::SetIsMouseEnabled(c.mouse);
        ControlsPrefs::SetIsInversePitch(c.inversePitch);
        input().SetGamepadAxis(GamepadAxis::LeftStickX, c.stickX);
        input().SetGamepadAxis(GamepadAxis::LeftStickY, c.stickY);
        input().SetKey(engine::KeyCode::Space, c.brakes);
        input().SetKey(engine::KeyCode::Q, c.yawKeys < 0);
        input().SetKey(engine::KeyCode::E, c.yawKeys > 0);
        // A fixed step reads what the previous frame sampled, and key axes ramp over a third of
        // a second, so give it half a second.
        for (int frame = 0; frame < 25; ++frame) {
            input().MovePointer(engine::Vector2(c.pointerX, c.pointerY));
            StepFrames(1, engine::Time::fixedDeltaTime());
        }
        EXPECT_NEAR(plane->RollInput(), c.expectRoll, 1e-5f);
        EXPECT_NEAR(plane->PitchInput(), c.expectPitch, 1e-5f);
        EXPECT_EQ(plane->YawInput(), static_cast<float>(c.yawKeys));
        EXPECT_EQ(plane->ThrottleInput(), c.expectThrottle);
        EXPECT_EQ(plane->AirBrakes(), c.brakes);
    }
}

TEST_F(FlightInputMappingTest, AerodynamicsAreSuspendedForThreeScaledSecondsAfterTheStart) {
    const float configured = plane->AerodynamicEffect();
    ASSERT_GT(configured, 0.0f);
    StepSeconds(1.0f);
    EXPECT_EQ(plane->AerodynamicEffect(), 0.0f);
    // A pause stops scaled time, and with it the wait.
    engine::Time::SetTimeScale(0.0f);
    StepSeconds(5.0f);
    EXPECT_EQ(plane->AerodynamicEffect(), 0.0f);
    engine::Time::SetTimeScale(1.0f);
    StepSeconds(1.9f);
    EXPECT_EQ(plane->AerodynamicEffect(), 0.0f);
    StepSeconds(0.2f);
    EXPECT_EQ(plane->AerodynamicEffect(), configured);
}

}  // namespace
