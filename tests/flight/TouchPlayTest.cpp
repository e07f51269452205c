// The controls as a player meets them in the real game scene: fingers on the touch screen (the
// touch list and the pointer routing the browser feeds), device tilt, and the controls panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "flight/AeroplaneController.h"
#include "flight/ControlsPrefs.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/InputDevice.h"
#include "platform/input/VirtualInput.h"
#include "platform/math/Vector3.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchScreen.h"
#include "platform/ui/UISystem.h"
#include "play/StartLevelController.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Vantor::ControlsPrefs;

// Runs the whole game instead of hand-built objects. Preferences are forgotten before StartGame,
// so that nothing chosen in an earlier test is read while the game comes up, and again at the end.
class TouchPlayTest : public testsupport::EngineTest {
protected:
    TouchPlayTest() {
        ControlsPrefs::ForgetForNewRun();
        StartGame();
    }
    ~TouchPlayTest() override { ControlsPrefs::ForgetForNewRun(); }

    // A phone held in landscape, as the browser build sets itself up on a touch screen.
    void BePhone(int width = 844, int height = 390) {
        // The tests call this before the scene is loaded, so that the scene comes up as it would
        // on a phone. The screen size matters as well, since taps are aimed at rectangles laid out
        // for it.
        engine::Application::SetMobilePlatform(true);
        engine::VirtualInput::SwitchActiveInputMethod(engine::ActiveInputMethod::Touch);
        engine::UISystem::Current().SetScreenSize(width, height);
    }

    engine::TouchScreen screen() {
        return engine::TouchScreen(engine().System<engine::InputDevice>(), engine::UISystem::Current());
    }
    // An object that cannot be found gives an empty rectangle at the origin, so callers check that
    // it is shown first. One that is found must have a RectTransform.
    static engine::Rect ScreenRect(const char* name) {
        GameObject* object = GameObject::Find(name);
        return object ? object->GetComponent<engine::RectTransform>()->screenRect() : engine::Rect{};
    }
    static Vector2 Centre(const engine::Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }
    // A finger's tap on a shown object; false when it is not shown.
    bool Tap(const char* name, int finger = 0) {
        if (!GameObject::Find(name)) return false;
        // The place is worked out once, before the press, so that the lift lands on the same spot
        // even if the layout moves in between.
        const Vector2 at = Centre(ScreenRect(name));
        screen().Down(finger, at);
        StepFrames(1);
        screen().Up(finger, at);
        StepFrames(1);
        return true;
    }
    // A left click of the mouse, as the desktop window reports it.
    bool ClickWithMouse(const char* name) {
        if (!GameObject::Find(name)) return false;
        const Vector2 at = Centre(ScreenRect(name));
        auto& ui = engine::UISystem::Current();
        // The pointer is moved there first, as a real mouse would be, and the same pointer id ties
        // the move, press and release together. The frame between press and release lets the UI
        // see the button held.
        ui.PointerMove(-1, at);
        ui.PointerDown(-1, at);
        StepFrames(1);
        ui.PointerUp(-1, at);
        StepFrames(1);
        return true;
    }
    // Goes through the menus by finger or by mouse, with frames after each step for the next
    // screen to come up. The ASSERT macros need a function returning void, and a failure leaves
    // only this helper, not the test that called it.
    void OpenFirstLevel(bool touch = true) {
        engine::SceneManager::LoadScene("Game");
        StepFrames(2);
        ASSERT_TRUE(touch ? Tap("StartButton") : ClickWithMouse("StartButton"));
        StepFrames(2);
        ASSERT_TRUE(touch ? Tap("Level 1") : ClickWithMouse("Level 1"));
        StepFrames(2);
    }
    // Taps again and again until the level reports that it has started, because the button may not
    // be shown or answer yet. The tap's own result is ignored for that reason. The level must be
    // open already, as the controller is looked up once at the start.
    void PressPlay() {
        auto* start = engine::FindObjectOfType<Vantor::StartLevelController>();
        ASSERT_TRUE(StepUntil(
            [&] {
                Tap("PlayButton");
                return start->levelStarted();
            },
            12.0f));
    }
    // Usable only once a level is open, since the aeroplane is looked up by name and dereferenced
    // at once.
    AeroplaneController& Plane() {
        return *GameObject::Find("Aeroplane")->GetComponent<AeroplaneController>();
    }
    // Steps until the aeroplane banks past 0.3 rad the given way (+1 right, -1 left).
    bool Banks(int way, float seconds = 8.0f) {
        // Multiplying by the direction lets one comparison serve both sides: a roll of -0.35 with
        // way -1 becomes 0.35 and passes, while the same roll with way +1 does not.
        return StepUntil([&] { return Plane().RollAngle() * static_cast<float>(way) > 0.3f; }, seconds);
    }
    // Level means within 0.1 rad, well below the 0.3 that counts as banking, so a bank seen after
    // this is a new one and not the rest of the last.
    bool Levels(float seconds = 8.0f) {
        return StepUntil([&] { return std::fabs(Plane().RollAngle()) < 0.1f; }, seconds);
    }
};

// The first part shows that every new press steers and every lift lets go, with the aeroplane
// itself as witness. The second shows that a pause tapped by another finger neither drops nor
// changes the held stick.
TEST_F(TouchPlayTest, TheStickFliesThroughLiftsAndAPauseTapWithAnotherFinger) {
    BePhone();
    OpenFirstLevel();
    ASSERT_NE(GameObject::Find("TouchStick"), nullptr);
    PressPlay();
    const engine::Rect area = ScreenRect("TouchStick");
    // Tied to the height of the area, so the drag grows and shrinks with the layout on the screen.
    const float reach = area.height * 0.3f;

    // Three separate presses, at different places in the stick's area, each lifted again.
    const struct {
        Vector2 at;
        int way;
    } presses[] = {{{area.x + area.width * 0.3f, area.y + area.height * 0.3f}, +1},
                   {{area.x + area.width * 0.7f, area.y + area.height * 0.6f}, -1},
                   {{area.x + area.width * 0.5f, area.y + area.height * 0.2f}, +1}};
    for (const auto& press : presses) {
        screen().Down(0, press.at);
        StepFrames(1);
        // No frame is stepped here; Banks steps them while the finger stays where it was moved.
        screen().Move(0, {press.at.x + reach * static_cast<float>(press.way), press.at.y});
        EXPECT_TRUE(Banks(press.way)) << "banks " << (press.way > 0 ? "right" : "left");
        screen().Up(0, {press.at.x + reach * static_cast<float>(press.way), press.at.y});
        StepFrames(2);
        EXPECT_EQ(engine::VirtualInput::GetAxis("Roll"), 0.0f) << "the lift lets go";
        EXPECT_TRUE(Levels()) << "and the wings come level again";
    }

    // Holding the stick right, a second finger pauses and resumes: the stick stays held.
    const Vector2 at = Centre(area);
    screen().Down(0, at);
    StepFrames(1);
    screen().Move(0, {at.x + reach, at.y});
    StepFrames(2);
    // The reading is kept to be compared exactly after the pause, so a stick that let go and was
    // grabbed again at a slightly different value would fail.
    const float held = engine::VirtualInput::GetAxis("Roll");
    ASSERT_GT(held, 0.5f);
    // Finger 1 is used because finger 0 is still holding the stick. Its tap steps frames while the
    // game time stands still, so the UI must go on working at a time scale of 0.
    ASSERT_TRUE(Tap("PauseButton", 1));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    ASSERT_TRUE(Tap("Resume", 1));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(engine::VirtualInput::GetAxis("Roll"), held);
    EXPECT_TRUE(Banks(+1));
    screen().Up(0, {at.x + reach, at.y});
    StepFrames(2);
    EXPECT_EQ(engine::VirtualInput::GetAxis("Roll"), 0.0f);
}

// Gravity as the device reports it along the picture, rolled clockwise by the given degrees.
Vector3 RolledBy(float degrees) {
    const float r = degrees * 3.14159265f / 180.0f;
    // Held upright this gives (0, -1, 0). Rolled by 24 degrees it gives about (0.41, -0.91, 0), so
    // a clockwise roll shows as a positive x.
    return Vector3(std::sin(r), -std::cos(r), 0.0f);
}

TEST_F(TouchPlayTest, TiltChosenOnThePanelSteersBothWaysAfterTheCalibrationPrompt) {
    BePhone();
    auto& device = engine().System<engine::InputDevice>();
    // The player holds the phone a little rolled; the calibration makes that level.
    const float hold = 4.0f;
    // Set before the scene is opened and left alone until the calibration is over, so that this
    // attitude is the one measured.
    device.SetAcceleration(RolledBy(hold));
    OpenFirstLevel();
    ASSERT_TRUE(StepUntil(
        [&] {
            // The tap is repeated until the panel is found, since the first ones may come before
            // the button answers. The search stops as soon as the panel is there, so it is not
            // tapped again behind it.
            Tap("ControlsButton");
            return GameObject::Find("ControlsSettings") != nullptr;
        },
        12.0f));
    ASSERT_TRUE(Tap("TiltControls"));
    ASSERT_TRUE(Tap("Close"));
    EXPECT_TRUE(ControlsPrefs::IsTiltEnabled());
    // An object that is not active is not found, so a null result here means hidden.
    EXPECT_EQ(GameObject::Find("TouchStick"), nullptr);
    EXPECT_NE(GameObject::Find("TiltHint"), nullptr);
    PressPlay();

    // Measured just after play, while the aeroplane is still on the platform.
    EXPECT_TRUE(StepUntil([&] { return GameObject::Find("CalibrationPopup") != nullptr; }, 1.0f))
        << "the prompt shows while the calibration measures";
    // Brackets how long the prompt stays: still there 2.8 seconds after it was first seen, and
    // gone within half a second more.
    StepSeconds(2.8f);
    EXPECT_NE(GameObject::Find("CalibrationPopup"), nullptr);
    EXPECT_TRUE(StepUntil([&] { return GameObject::Find("CalibrationPopup") == nullptr; }, 0.5f));
    // Gives the axis a frame to take up the calibrated level before it is read.
    StepFrames(1);
    EXPECT_NEAR(engine::VirtualInput::GetAxis("Roll"), 0.0f, 0.02f) << "the held attitude reads level";

    for (int way : {+1, -1, +1}) {
        // The tilts are 20 degrees to either side of the calibrated hold: 24 degrees for right and
        // -16 for left. Going back to the hold of 4 degrees, not to zero, must bring the wings
        // level.
        device.SetAcceleration(RolledBy(hold + 20.0f * static_cast<float>(way)));
        EXPECT_TRUE(Banks(way)) << "tilted " << (way > 0 ? "right" : "left");
        device.SetAcceleration(RolledBy(hold));
        EXPECT_TRUE(Levels());
    }
}

// Gravity as the device reports it with its top leaned away from the player by the given
// degrees from upright (negative: towards the player).
Vector3 LeanedAwayBy(float degrees) {
    const float r = degrees * 3.14159265f / 180.0f;
    return Vector3(0.0f, -std::cos(r), -std::sin(r));
}

TEST_F(TouchPlayTest, TiltPitchesFromTheCalibratedLeanWithADeadZone) {
    BePhone();
    auto& device = engine().System<engine::InputDevice>();
    // Phones are held leaned back, screen towards the face: that lean is what reads level.
    const float hold = 35.0f;
    device.SetAcceleration(LeanedAwayBy(hold));
    ControlsPrefs::SetIsTiltEnabled(true);
    OpenFirstLevel();
    PressPlay();
    ASSERT_TRUE(StepUntil([&] { return GameObject::Find("CalibrationPopup") != nullptr; }, 1.0f));
    ASSERT_TRUE(StepUntil([&] { return GameObject::Find("CalibrationPopup") == nullptr; }, 3.5f));

    // Beyond the 4-degree dead zone the value climbs to full at the sensitivity's 25 degrees.
    const float partial = 11.0f / 21.0f;
    const struct {
        const char* what;
        float lean;
        float pitch;  // "Pitch": positive dives, as W does
    } cases[] = {
        {"held as calibrated", hold, 0.0f},
        {"within the dead zone, away", hold + 3.5f, 0.0f},
        {"within the dead zone, towards", hold - 3.5f, 0.0f},
        {"leaned away dives", hold + 15.0f, partial},
        {"leaned towards climbs", hold - 15.0f, -partial},
        {"leaned away in full", hold + 25.0f, 1.0f},
        {"past full towards", hold - 40.0f, -1.0f},
    };
    for (const auto& c : cases) {
        device.SetAcceleration(LeanedAwayBy(c.lean));
        StepFrames(2);
        EXPECT_NEAR(engine::VirtualInput::GetAxis("Pitch"), c.pitch, 1e-3f) << c.what;
        EXPECT_NEAR(engine::VirtualInput::GetAxis("Roll"), 0.0f, 1e-3f) << c.what << ": no bank";
        // (Without input the flight model levels the nose itself.)
        if (c.pitch != 0.0f) {
            EXPECT_NEAR(Plane().PitchInput(), c.pitch, 1e-3f) << c.what;
        }
    }

    // And the nose follows: down while leaned away, up while leaned back.
    device.SetAcceleration(LeanedAwayBy(hold));
    StepSeconds(3.0f);  // off the platform, flying level
    auto noseUp = [&] { return Plane().transform().forward().y; };
    device.SetAcceleration(LeanedAwayBy(hold + 20.0f));
    EXPECT_TRUE(StepUntil([&] { return noseUp() < -0.15f; }, 4.0f)) << "dives";
    device.SetAcceleration(LeanedAwayBy(hold - 20.0f));
    EXPECT_TRUE(StepUntil([&] { return noseUp() > 0.15f; }, 4.0f)) << "climbs";
}

TEST_F(TouchPlayTest, TheBrakeButtonBrakesWhileHeldAndOnlyInFlight) {
    BePhone();
    OpenFirstLevel();
    EXPECT_EQ(GameObject::Find("BrakeButton"), nullptr) << "not before play";
    PressPlay();
    ASSERT_TRUE(StepUntil([] { return GameObject::Find("BrakeButton") != nullptr; }, 1.0f));
    const engine::Rect brake = ScreenRect("BrakeButton");
    // The phone's canvas pixels are CSS pixels here: big enough for a thumb, on the right.
    EXPECT_GE(std::min(brake.width, brake.height), 44.0f);
    EXPECT_GT(brake.x, 844.0f / 2.0f);
    StepSeconds(3.0f);
    ASSERT_FALSE(Plane().AirBrakes());

    screen().Down(1, Centre(brake));
    StepFrames(3);
    EXPECT_TRUE(Plane().AirBrakes()) << "held";
    EXPECT_EQ(Plane().ThrottleInput(), -1.0f);
    // Another finger on the stick comes and goes: the brake stays held.
    const Vector2 stick = Centre(ScreenRect("TouchStick"));
    screen().Down(0, stick);
    StepFrames(2);
    screen().Up(0, stick);
    StepFrames(2);
    EXPECT_TRUE(Plane().AirBrakes()) << "still held";
    screen().Up(1, Centre(brake));
    StepFrames(3);
    EXPECT_FALSE(Plane().AirBrakes()) << "lifted";
    EXPECT_EQ(Plane().ThrottleInput(), 1.0f);

    // Held into a pause, the brake is let go and hidden; it comes back with the flight.
    screen().Down(1, Centre(brake));
    StepFrames(3);
    ASSERT_TRUE(Tap("PauseButton", 2));
    EXPECT_EQ(GameObject::Find("BrakeButton"), nullptr);
    screen().Up(1, Centre(brake));
    ASSERT_TRUE(Tap("Resume", 2));
    StepFrames(3);
    EXPECT_NE(GameObject::Find("BrakeButton"), nullptr);
    EXPECT_FALSE(Plane().AirBrakes());
}

TEST_F(TouchPlayTest, TheDesktopHasNoBrakeButton) {
    OpenFirstLevel(false);
    StepSeconds(8.0f);
    engine::UISystem::Current().ClickObjectNamed("PlayButton");
    StepSeconds(1.0f);
    ASSERT_TRUE(engine::FindObjectOfType<Vantor::StartLevelController>()->levelStarted());
    EXPECT_EQ(GameObject::Find("BrakeButton"), nullptr);
}

// One screen to try. The phone flag picks both the kind of input and the set of choices expected
// on the panel.
struct PanelCase {
    const char* name;
    bool phone;
    int width, height;
};

class ControlsPanelTest : public TouchPlayTest, public ::testing::WithParamInterface<PanelCase> {};

// Follows the panel from opening to closing: first what it shows and whether it fits, then that
// opening alone stores nothing, then that the player's changes are stored, and last that closing
// lets time run again. The order matters, because the check for unwritten preferences has to come
// before the first change.
TEST_P(ControlsPanelTest, FitsTheScreenShowsTheDevicesChoicesAndHoldsTheGame) {
    const PanelCase& c = GetParam();
    if (c.phone) BePhone(c.width, c.height);
    // The desktop case gets its screen size only here; for a phone this repeats what BePhone has
    // set.
    engine::UISystem::Current().SetScreenSize(c.width, c.height);
    // Mouse steering with roll stored off: showing it must not bring roll back.
    engine::PlayerPrefs::SetInt(ControlsPrefs::PREF_KEY_ROLL_ENABLED, 0);
    engine::PlayerPrefs::SetInt(ControlsPrefs::PREF_KEY_MOUSE_ENABLED, 1);
    // Stored as on, so that the one tap on the phone's inverse pitch choice has to turn it to 0
    // and a missed tap is noticed.
    engine::PlayerPrefs::SetInt(ControlsPrefs::PREF_KEY_INVERSE_PITCH, 1);
    OpenFirstLevel(c.phone);
    // Lets the shared steps below be written once for finger and mouse.
    auto press = [&](const char* name) { return c.phone ? Tap(name) : ClickWithMouse(name); };
    // The start menu fades in; its buttons answer once they are shown.
    ASSERT_TRUE(StepUntil(
        [&] {
            press("ControlsButton");
            return GameObject::Find("ControlsSettings") != nullptr;
        },
        12.0f));
    StepFrames(2);
    ASSERT_NE(GameObject::Find("ControlsSettings"), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the game holds while the panel is open";

    const char* shown[] = {"ClassicControls", "MouseControls", "CasualControls", "InversePitch"};
    const char* touchShown[] = {"TouchControls", "TiltControls", "InversePitchMobile", "TiltSensitivity"};
    // Choosing between the two arrays in the loop compiles only while they have the same number of
    // entries. With different lengths the expression would turn into a pointer, which a range loop
    // cannot walk.
    for (const char* name : c.phone ? touchShown : shown) EXPECT_NE(GameObject::Find(name), nullptr) << name;
    for (const char* name : c.phone ? shown : touchShown) EXPECT_EQ(GameObject::Find(name), nullptr) << name;

    const engine::Rect card = ScreenRect("Card");
    EXPECT_GE(card.x, 0.0f);
    EXPECT_GE(card.y, 0.0f);
    EXPECT_LE(card.x + card.width, static_cast<float>(c.width));
    EXPECT_LE(card.y + card.height, static_cast<float>(c.height));
    // Every label beside its box, never under it, and large enough to read on the screen.
    const float scale = GameObject::Find("GameUI")->GetComponent<engine::Canvas>()->scaleFactor();
    for (const char* name : c.phone ? touchShown : shown) {
        // This one is worked below as a track pressed at a position, not as a box with a label
        // beside it.
        if (std::string(name) == "TiltSensitivity") continue;
        engine::Transform& row = GameObject::Find(name)->transform();
        const auto* label = row.Find("Label")->gameObject().GetComponent<engine::RectTransform>();
        const auto* box = row.Find("Box")->gameObject().GetComponent<engine::RectTransform>();
        EXPECT_LT(label->screenRect().x + label->screenRect().width, box->screenRect().x) << name;
        EXPECT_GE(label->gameObject().GetComponent<engine::Text>()->fontSize * scale, 14.0f) << name;
    }

    EXPECT_EQ(engine::PlayerPrefs::GetInt(ControlsPrefs::PREF_KEY_ROLL_ENABLED), 0)
        << "opening writes nothing";
    // Giving the slider its first value must not count as a change by the player, so the key must
    // still be absent.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(ControlsPrefs::PREF_KEY_TILT_SENSITIVITY));

    // The player's own changes are stored.
    if (c.phone) {
        ASSERT_TRUE(Tap("TiltControls"));
        EXPECT_EQ(engine::PlayerPrefs::GetInt(ControlsPrefs::PREF_KEY_TILT_ENABLED), 1);
        ASSERT_TRUE(Tap("InversePitchMobile"));
        EXPECT_EQ(engine::PlayerPrefs::GetInt(ControlsPrefs::PREF_KEY_INVERSE_PITCH), 0);
        const engine::Rect track = ScreenRect("TiltSensitivity");
        // Two pixels inside the right end and halfway up, so the press surely lands on the track
        // and still picks the highest step, 5, for which a full deflection needs a tilt of 14
        // degrees.
        const Vector2 eager{track.x + track.width - 2.0f, track.y + track.height * 0.5f};
        screen().Down(0, eager);
        StepFrames(1);
        screen().Up(0, eager);
        StepFrames(1);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(ControlsPrefs::PREF_KEY_TILT_SENSITIVITY), 5);
        EXPECT_EQ(ControlsPrefs::FullTiltAngle(), 14.0f);
    } else {
        ASSERT_TRUE(ClickWithMouse("CasualControls"));
        EXPECT_EQ(engine::PlayerPrefs::GetInt(ControlsPrefs::PREF_KEY_MOUSE_ENABLED), 0);
        // Roll was off from the start and must stay off when mouse steering is turned off; only
        // the classic choice that follows turns it on.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(ControlsPrefs::PREF_KEY_ROLL_ENABLED), 0);
        ASSERT_TRUE(ClickWithMouse("ClassicControls"));
        EXPECT_EQ(engine::PlayerPrefs::GetInt(ControlsPrefs::PREF_KEY_ROLL_ENABLED), 1);
    }
    // A press beside the card reaches nothing beneath it.
    ASSERT_TRUE(press("ControlsSettings"));
    EXPECT_NE(GameObject::Find("ControlsSettings"), nullptr);
    EXPECT_FALSE(engine::FindObjectOfType<Vantor::StartLevelController>()->levelStarted());

    ASSERT_TRUE(press("Close"));
    EXPECT_EQ(GameObject::Find("ControlsSettings"), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// The portrait case swaps the sides of the landscape one, so the card has to fit a narrow screen
// as well as a low one.
INSTANTIATE_TEST_SUITE_P(Screens, ControlsPanelTest,
                         ::testing::Values(PanelCase{"Desktop", false, 1280, 720},
                                           PanelCase{"PhoneLandscape", true, 844, 390},
                                           PanelCase{"PhonePortrait", true, 390, 844}),
                         [](const ::testing::TestParamInfo<PanelCase>& info) {
                             // The name becomes part of the test's name, so it has to be unique
                             // and made of letters and digits only.
                             return std::string(info.param.name);
                         });

}  // namespace
