/*
 * Exercises the named axes, buttons and pointer that game code reads through one static interface.
 * Writes go to the virtual controls whichever input method is active, while reads are answered
 * from the device under Hardware and from the virtual controls under Touch. Tests therefore start
 * in Hardware, set up both sources with different values, and switch to see which one answers.
 * Device changes and button edges need a stepped frame, but a virtual axis value shows at once.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/input/VirtualInput.h"
#include "tests/input/InputTestHelpers.h"

namespace {

using engine::ActiveInputMethod;
using engine::KeyCode;
using engine::VirtualAxis;
using engine::VirtualButton;
using engine::VirtualInput;

class VirtualInputTest : public inputtest::InputTest {
protected:
    // Registers a new axis and then gives it a value. The name must still be free, or the
    // expectation inside fails. It is EXPECT and not ASSERT because ASSERT can't be used in a
    // function that returns a value.
    std::shared_ptr<VirtualAxis> Axis(const std::string& name, float value) {
        auto axis = std::make_shared<VirtualAxis>(name);
        EXPECT_TRUE(VirtualInput::RegisterVirtualAxis(axis));
        axis->Update(value);
        return axis;
    }
};

TEST_F(VirtualInputTest, StandaloneIsTheDefaultAndAnswersFromTheDevice) {
    EXPECT_EQ(VirtualInput::activeInputMethod(), ActiveInputMethod::Hardware);
    auto roll = Axis("Roll", 0.7f);
    StepFrames(1);
    EXPECT_EQ(VirtualInput::GetAxis("Roll"), 0.0f) << "the registered axis is held, not answered";
    Press(KeyCode::D);
    StepFrames(1);
    // The smoothed axis has moved by 2/60, about 0.033, after one frame with the key held, while
    // the raw reading below is already at 1.
    EXPECT_NEAR(VirtualInput::GetAxis("Roll"), 2.0f / 60.0f, 1e-6f);
    EXPECT_EQ(VirtualInput::GetAxis("Roll", true), 1.0f);
    // The key press left the registered axis alone.
    EXPECT_EQ(VirtualInput::VirtualAxisReference("Roll")->GetValue(), 0.7f);
}

TEST_F(VirtualInputTest, MobileConfigurationAnswersFromTheVirtualAxes) {
    auto roll = Axis("Roll", 0.7f);
    // The key is held so that a device reading mixed into the Touch answer would spoil the exact
    // 0.7.
    Press(KeyCode::A);
    StepFrames(1);
    VirtualInput::SwitchActiveInputMethod(ActiveInputMethod::Touch);
    EXPECT_EQ(VirtualInput::GetAxis("Roll"), 0.7f);
    EXPECT_EQ(VirtualInput::GetAxisRaw("Roll"), 0.7f);
    // No frame is stepped: a new axis value is visible to the next read.
    roll->Update(-0.25f);
    EXPECT_EQ(VirtualInput::GetAxis("Roll"), -0.25f);
    VirtualInput::SetAxisPositive("Roll");
    EXPECT_EQ(roll->GetValue(), 1.0f);
    VirtualInput::SetAxisNegative("Roll");
    EXPECT_EQ(VirtualInput::GetAxis("Roll"), -1.0f);
    VirtualInput::SetAxisZero("Roll");
    EXPECT_EQ(VirtualInput::GetAxis("Roll"), 0.0f);
}

TEST_F(VirtualInputTest, WritesReachTheVirtualAxesInEitherConfiguration) {
    auto horizontal = Axis("Horizontal", 0.0f);
    VirtualInput::SetAxis("Horizontal", 0.4f);
    EXPECT_EQ(horizontal->GetValue(), 0.4f);
    // The write reached the virtual axis, but the read is still answered by the idle device.
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.0f);
}

TEST_F(VirtualInputTest, RegisteringANameTwiceKeepsTheFirst) {
    auto first = Axis("Horizontal", 0.3f);
    auto second = std::make_shared<VirtualAxis>("Horizontal");
    EXPECT_FALSE(VirtualInput::RegisterVirtualAxis(second));
    EXPECT_EQ(Errors(), std::vector<std::string>{
                            "VirtualInput: there is already a virtual axis named \"Horizontal\" registered; "
                            "keeping the first"});
    // The rejected axis gets a value of its own, so the last check can tell 0.3 from 0.9.
    second->Update(0.9f);
    second->Remove();  // not the registered one: must leave the first alone
    EXPECT_EQ(VirtualInput::VirtualAxisReference("Horizontal"), first.get());
    VirtualInput::SwitchActiveInputMethod(ActiveInputMethod::Touch);
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.3f);
}

TEST_F(VirtualInputTest, UnregisterRemovesTheAxis) {
    auto vertical = Axis("Vertical", 0.5f);
    EXPECT_TRUE(VirtualInput::AxisExists("Vertical"));
    VirtualInput::UnRegisterVirtualAxis("Vertical");
    EXPECT_FALSE(VirtualInput::AxisExists("Vertical"));
    EXPECT_EQ(VirtualInput::VirtualAxisReference("Vertical"), nullptr);
    // A removed name is free again: registering it a second time logs no duplicate error.
    auto again = Axis("Vertical", 0.1f);
    again->Remove();
    EXPECT_FALSE(VirtualInput::AxisExists("Vertical"));
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(VirtualInputTest, UnregisteredNamesInTheMobileConfigurationReadIdleAndCanBeTakenOver) {
    VirtualInput::SwitchActiveInputMethod(ActiveInputMethod::Touch);
    // Reading an unknown name under Touch returns the idle value and also creates an entry, which
    // is why the name exists two lines down. A real axis may replace such an entry without the
    // duplicate error that two registered axes cause.
    EXPECT_EQ(VirtualInput::GetAxis("Yaw"), 0.0f);
    EXPECT_FALSE(VirtualInput::GetButton("Brakes"));
    EXPECT_TRUE(VirtualInput::AxisExists("Yaw"));
    auto yaw = Axis("Yaw", -0.6f);
    EXPECT_EQ(VirtualInput::GetAxis("Yaw"), -0.6f);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(VirtualInputTest, VirtualButtonEdgesLastTheFrameAfterThePressOrRelease) {
    auto brakes = std::make_shared<VirtualButton>("Brakes");
    ASSERT_TRUE(VirtualInput::RegisterVirtualButton(brakes));
    VirtualInput::SwitchActiveInputMethod(ActiveInputMethod::Touch);
    StepFrames(1);
    // The held state changes at once, but the down edge appears in the next frame and lasts for
    // that one frame.
    brakes->Pressed();
    EXPECT_TRUE(VirtualInput::GetButton("Brakes"));
    EXPECT_FALSE(VirtualInput::GetButtonDown("Brakes"));
    StepFrames(1);
    EXPECT_TRUE(VirtualInput::GetButtonDown("Brakes"));
    StepFrames(1);
    EXPECT_FALSE(VirtualInput::GetButtonDown("Brakes"));
    EXPECT_TRUE(VirtualInput::GetButton("Brakes"));
    // Releasing by name acts on the same button object that was pressed directly.
    VirtualInput::SetButtonUp("Brakes");
    StepFrames(1);
    EXPECT_TRUE(VirtualInput::GetButtonUp("Brakes"));
    EXPECT_FALSE(VirtualInput::GetButton("Brakes"));
    StepFrames(1);
    EXPECT_FALSE(VirtualInput::GetButtonUp("Brakes"));
}

TEST_F(VirtualInputTest, CancelInTheStandaloneConfigurationIsTheDeviceButton) {
    // A virtual press under Hardware must not show up as the device's button.
    VirtualInput::SetButtonDown("Cancel");
    StepFrames(1);
    EXPECT_FALSE(VirtualInput::GetButtonDown("Cancel"));
    Press(KeyCode::Escape);
    StepFrames(1);
    EXPECT_TRUE(VirtualInput::GetButtonDown("Cancel"));
    EXPECT_TRUE(VirtualInput::GetButton("Cancel"));
    // The key is still held, so only the edge has expired.
    StepFrames(1);
    EXPECT_FALSE(VirtualInput::GetButtonDown("Cancel"));
}

TEST_F(VirtualInputTest, MousePositionFollowsTheConfiguration) {
    device().SetPointer({12, 34});
    StepFrames(1);
    // Written while Hardware is active; the values are kept and become the answer after the
    // switch.
    VirtualInput::SetVirtualMousePositionX(5);
    VirtualInput::SetVirtualMousePositionY(6);
    EXPECT_EQ(VirtualInput::mousePosition(), engine::Vector3(12, 34, 0));
    VirtualInput::SwitchActiveInputMethod(ActiveInputMethod::Touch);
    EXPECT_EQ(VirtualInput::mousePosition(), engine::Vector3(5, 6, 0));
    EXPECT_EQ(VirtualInput::virtualMousePosition(), engine::Vector3(5, 6, 0));
}

TEST_F(VirtualInputTest, EachEngineHasItsOwnService) {
    auto roll = Axis("Roll", 0.7f);
    {
        // While this second engine lives, the static calls reach its empty service. When the block
        // ends they reach the fixture's engine again, with its axis intact.
        engine::Engine other;
        EXPECT_FALSE(VirtualInput::AxisExists("Roll"));
    }
    EXPECT_TRUE(VirtualInput::AxisExists("Roll"));
}

}  // namespace
