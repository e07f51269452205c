/*
 * Tests the on-screen controls on small hand-built scenes: content switched by input mode, stick
 * or tilt elements switched by the stored choice, the touch stick itself, and keys that click a
 * button. Each fixture builds its objects inside an activation batch, so fields are set before the
 * components come to life, then feeds fingers or keys and steps frames. For the stick, results are
 * read back from the named virtual axes and from where its images end up on the screen. Stored
 * control preferences are shared by the whole process, so the base fixture clears them around each
 * test.
 */
#include <gtest/gtest.h>

#include "flight/AirplaneTouchControl.h"
#include "flight/ControlsPrefs.h"
#include "flight/KeyButton.h"
#include "flight/MobileInputDependentContent.h"
#include "flight/MobileInputUIActivator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/InputConfig.h"
#include "platform/input/InputDevice.h"
#include "platform/input/VirtualInput.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TouchScreen.h"
#include "platform/ui/UISystem.h"
#include "presentation/UIEventsPublisher.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::VirtualInput;
using Vantor::AirplaneTouchControl;
using Vantor::ControlsPrefs;
using Vantor::KeyButton;
using Vantor::MobileInputDependentContent;
using Vantor::MobileInputUIActivator;
using Vantor::UIEventsPublisher;

// Control preferences outlive a single test, so they are forgotten on both sides: before, so that
// a test starts from the defaults, and after, so that a tilt choice made here does not reach a
// later test.
class TouchControlsTest : public testsupport::EngineTest {
protected:
    TouchControlsTest() { ControlsPrefs::ForgetForNewRun(); }
    ~TouchControlsTest() override { ControlsPrefs::ForgetForNewRun(); }
};

// Marks whether the content switch enabled it.
class Marker : public engine::Component {};

// One input mode and whether content in that mode should end up active. The test puts the objects
// in the opposite state first, so a switch that does nothing fails in both cases.
struct ContentCase {
    MobileInputDependentContent::InputMode mode;
    bool shown;
};

class ContentSwitchTest : public TouchControlsTest, public ::testing::WithParamInterface<ContentCase> {};

// Covers the three kinds of target at once: listed objects, listed behaviours and the children of
// the switch's own object. No frame is stepped before the checks, so the switch must have acted by
// the time the batch closes.
TEST_P(ContentSwitchTest, ShowsOnlyContentOfTheStandaloneConfiguration) {
    const ContentCase c = GetParam();
    GameObject* listed = NewObject("Listed");
    // Starting from the opposite of the expected state makes the check show a real change, not a
    // default that happened to match.
    listed->SetActive(!c.shown);
    GameObject* panel = NewObject("Panel");
    GameObject* child = NewObject("Child", panel);
    GameObject* grandChild = NewObject("GrandChild", child);
    child->SetActive(!c.shown);
    grandChild->SetActive(!c.shown);
    Marker* behaviour = NewObject("Behaviour")->AddComponent<Marker>();
    behaviour->SetEnabled(!c.shown);
    {
        // The mode and the lists are filled in while the batch is open. Without it the component
        // could act on its default fields as soon as it is added.
        engine::ActivationBatch batch;
        auto* content = panel->AddComponent<MobileInputDependentContent>();
        content->_inputMode = c.mode;
        content->_content = {nullptr, listed};  // the empty entry is skipped
        content->_behaviours = {behaviour};
        content->_childrenOfThisObject = true;
    }
    EXPECT_EQ(listed->activeSelf(), c.shown);
    EXPECT_EQ(child->activeSelf(), c.shown);
    // The grandchild keeps the state it was given. With StandaloneInput the child is turned on
    // while the grandchild stays off; with MobileInput it is the other way round.
    EXPECT_EQ(grandChild->activeSelf(), !c.shown) << "only direct children are switched";
    EXPECT_EQ(behaviour->enabled(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ContentSwitchTest,
    ::testing::Values(ContentCase{MobileInputDependentContent::InputMode::StandaloneInput, true},
                      ContentCase{MobileInputDependentContent::InputMode::MobileInput, false}));

// Uses the mode that hides its content, so the child would go inactive if children were switched
// by default. It must stay active because _childrenOfThisObject is never set here.
TEST_F(TouchControlsTest, ContentSwitchLeavesChildrenAloneUnlessAsked) {
    GameObject* panel = NewObject("Panel");
    GameObject* child = NewObject("Child", panel);
    {
        engine::ActivationBatch batch;
        panel->AddComponent<MobileInputDependentContent>()->_inputMode =
            MobileInputDependentContent::InputMode::MobileInput;
    }
    EXPECT_TRUE(child->activeSelf());
}

class UIActivatorTest : public TouchControlsTest {
protected:
    // Makes a fresh pair of elements and an activator that knows them. It may be called again
    // within one test: the members then point to the new objects, and only those are checked from
    // there on.
    void Build() {
        tilt = NewObject("TiltStick");
        touch = NewObject("TouchStick");
        engine::ActivationBatch batch;
        activator = NewObject("Activator")->AddComponent<MobileInputUIActivator>();
        activator->tiltUIElements = {tilt};
        activator->touchUIElements = {touch};
    }
    // The two elements exclude each other, so one flag describes both; a state with both or
    // neither shown fails.
    void ExpectTiltShown(bool tiltShown) {
        EXPECT_EQ(tilt->activeSelf(), tiltShown);
        EXPECT_EQ(touch->activeSelf(), !tiltShown);
    }

    GameObject* tilt = nullptr;
    GameObject* touch = nullptr;
    MobileInputUIActivator* activator = nullptr;
};

TEST_F(UIActivatorTest, ShowsTheStoredChoiceWhenItStarts) {
    // Both values are stored before the activator is built, so no change is announced to it later:
    // it has to read the stored choice itself.
    for (bool tiltOn : {false, true}) {
        ControlsPrefs::SetIsTiltEnabled(tiltOn);
        Build();
        // The activator applies the choice when it starts, which takes a frame.
        StepFrames(1);
        ExpectTiltShown(tiltOn);
    }
}

// After the first frame has started the activator, no more frames are stepped. Each change must
// therefore take effect inside the setter call, through the handler, and not by polling.
TEST_F(UIActivatorTest, FollowsEveryTiltChangeAtOnce) {
    Build();
    StepFrames(1);
    ExpectTiltShown(false);
    ControlsPrefs::SetIsTiltEnabled(true);
    ExpectTiltShown(true);
    ControlsPrefs::SetIsTiltEnabled(false);
    ExpectTiltShown(false);
}

TEST_F(UIActivatorTest, PlayReappliesTheMode) {
    ControlsPrefs::SetIsTiltEnabled(true);
    Build();
    StepFrames(1);
    // Both elements are put wrong by hand while the stored choice stays on tilt. No preference
    // changes after that, so only the play event can put them right.
    tilt->SetActive(false);
    touch->SetActive(true);
    UIEventsPublisher* publisher = NewObject("Publisher")->AddComponent<UIEventsPublisher>();
    publisher->PublishPlay();
    ExpectTiltShown(true);
}

// The stored choice is already tilt when the component is enabled again, yet the touch element
// stays shown. Enabling therefore neither attaches the handlers nor reads the preference a second
// time.
TEST_F(UIActivatorTest, HearsNothingOnceDisabledAndDoesNotReattachOnEnable) {
    Build();
    StepFrames(1);
    activator->SetEnabled(false);
    ControlsPrefs::SetIsTiltEnabled(true);
    ExpectTiltShown(false);
    // Handlers are attached when the component starts, and it has started already.
    activator->SetEnabled(true);
    StepFrames(1);
    ControlsPrefs::SetIsTiltEnabled(true);
    ExpectTiltShown(false);
}

// The stick as the game lays it out: an area on a canvas with a base and a knob inside the
// base, touched through the touch screen the backends feed (touch list and pointer routing).
class TouchStickTest : public TouchControlsTest {
protected:
    using AxisOption = AirplaneTouchControl::AxisOption;

    // Builds the whole layout in one batch, so that the stick wakes with its axes, sensitivities
    // and images already set. The axes to register depend on axesToUse, so that field cannot be
    // left until after activation.
    void BuildStick(AxisOption axes = AxisOption::Both, bool withImages = true, float xSensitivity = 1.0f,
                    float ySensitivity = 1.0f) {
        engine::ActivationBatch batch;
        GameObject* canvas = NewObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::RectTransform::GetOrAdd(*canvas);
        // The stick's area: the left half of the 1280x720 screen.
        GameObject* area = Rect("TouchArea", canvas, {0, 0}, {0.5f, 1}, {0, 0}, {0, 0});
        area->AddComponent<engine::Image>();
        stick = area->AddComponent<AirplaneTouchControl>();
        stick->axesToUse = axes;
        stick->Xsensitivity = xSensitivity;
        stick->Ysensitivity = ySensitivity;
        if (withImages) {
            // Pivoted at its corner, as a layout anchored to the screen's corner may well be.
            GameObject* baseObject =
                Rect("Base", area, {0, 0}, {0, 0}, kBaseRest - Vector2(100, 100), {200, 200});
            // With the pivot in the corner, the anchored position (50, 50) is the base's lower
            // left corner. The base spans 50 to 250 both ways and its middle is at (150, 150),
            // which is kBaseRest. Code that took the pivot for the middle would be off by 100.
            engine::RectTransform::GetOrAdd(*baseObject).SetPivot({0, 0});
            base = baseObject->AddComponent<engine::Image>();
            // The base lies over part of the area, and presses such as (100, 100) land on it. As
            // it takes no raycasts, those presses reach the area, where the stick component sits.
            base->raycastTarget = false;
            // The knob is a child anchored to the middle of the base, so it travels with the base
            // and its own position is the deflection.
            handle = Rect("Handle", &base->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 80})
                         ->AddComponent<engine::Image>();
            handle->raycastTarget = false;
            stick->baseImage = base;
            stick->handleImage = handle;
        }
        // Another widget on the screen, as the pause button is.
        GameObject* other = Rect("Pause", canvas, {1, 1}, {1, 1}, {-60, -60}, {80, 80});
        other->AddComponent<engine::Image>();
        other->AddComponent<engine::Button>()->onClick.AddListener([this] { ++otherClicks; });
    }

    // Size is a size delta: with both anchors at one point it is the element's size, and with
    // anchors spread apart zero means filling the span between them, as the touch area does.
    GameObject* Rect(const std::string& name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                     Vector2 position, Vector2 size) {
        engine::RectTransform& r = engine::RectTransform::GetOrAdd(*NewObject(name, parent));
        r.SetAnchorMin(anchorMin);
        r.SetAnchorMax(anchorMax);
        r.SetSizeDelta(size);
        r.SetAnchoredPosition(position);
        return &r.gameObject();
    }

    // A new wrapper is made for every call, so a finger held from one call to the next has to be
    // remembered by the input device and the UI system it is given.
    engine::TouchScreen screen() {
        return engine::TouchScreen(engine().System<engine::InputDevice>(), engine::UISystem::Current());
    }
    // The finger helpers step one frame after each event, so the stick has handled it before the
    // test reads an axis or an image.
    void FingerDown(int id, Vector2 at) {
        screen().Down(id, at);
        StepFrames(1);
    }
    void FingerTo(int id, Vector2 at) {
        screen().Move(id, at);
        StepFrames(1);
    }
    void FingerUp(int id, Vector2 at) {
        screen().Up(id, at);
        StepFrames(1);
    }
    void Tap(int id, Vector2 at) {
        FingerDown(id, at);
        FingerUp(id, at);
    }
    // An axis that is not registered reads -99, which no stick reading in these tests comes near,
    // so a missing axis cannot pass for one at zero.
    static float Axis(const std::string& name) {
        engine::VirtualAxis* axis = VirtualInput::VirtualAxisReference(name);
        return axis ? axis->GetValue() : -99.0f;
    }
    Vector3 BaseAtRest() const { return Vector3(kBaseRest.x, kBaseRest.y, 0.0f); }
    // Where an element is drawn: the middle of its rectangle on the screen.
    static Vector3 Middle(engine::Image* image) {
        // Corners 0 and 2 lie diagonally opposite, so their average is the middle whatever the
        // pivot is. Comparing transform positions would give the corner for the base.
        const auto corners = image->GetComponent<engine::RectTransform>()->GetWorldCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }
    static constexpr Vector2 kBaseRest{150.0f, 150.0f};
    // The middle of the pause widget: 60 in from the top right corner of a 1280x720 screen gives
    // (1220, 660), well outside the stick's left half.
    static constexpr Vector2 kPause{1220.0f, 660.0f};

    AirplaneTouchControl* stick = nullptr;
    engine::Image* base = nullptr;
    engine::Image* handle = nullptr;
    int otherClicks = 0;
};

// One drag and what it should give. The offset runs from the press to the finger in screen pixels;
// the knob is measured from the middle of the base, not from the screen's corner.
struct DeflectionCase {
    const char* name;
    AirplaneTouchControl::AxisOption axes;
    float xSensitivity, ySensitivity;
    Vector2 offset;
    float horizontal, vertical;  // -99: the axis is not registered
    Vector2 knob;
};

class TouchStickDeflectionTest : public TouchStickTest,
                                 public ::testing::WithParamInterface<DeflectionCase> {};

TEST_P(TouchStickDeflectionTest, FeedsTheScaledOffsetAndMovesTheKnob) {
    const DeflectionCase& c = GetParam();
    BuildStick(c.axes, true, c.xSensitivity, c.ySensitivity);
    // Far from the resting place at (150, 150), so the base has to jump to the finger for the next
    // checks to hold.
    const Vector2 start(400.0f, 300.0f);
    FingerDown(0, start);
    EXPECT_TRUE(base->enabled() && handle->enabled());
    EXPECT_EQ(Middle(base), Vector3(400.0f, 300.0f, 0.0f));
    EXPECT_EQ(Middle(handle), Middle(base));

    FingerTo(0, start + c.offset);
    EXPECT_NEAR(Axis("Horizontal"), c.horizontal, 1e-4f);
    EXPECT_NEAR(Axis("Vertical"), c.vertical, 1e-4f);
    // Subtracting the base's middle leaves only the deflection, whatever place the base was moved
    // to.
    const Vector3 knob = Middle(handle) - Middle(base);
    EXPECT_NEAR(knob.x, c.knob.x, 1e-3f);
    EXPECT_NEAR(knob.y, c.knob.y, 1e-3f);
}

// Expected readings divide the offset by 100.01 while it is shorter than that, and by its own
// length beyond. In OnlyVertical the offset (50, 120) is 130 long, so the reading is -120/130,
// about -0.92, and the knob stops at about (38.5, 92.3). The sideways part still counts towards
// the length although no horizontal axis exists. Sensitivity scales the reading but not the knob:
// (-30, -40) moves the knob by just that while the horizontal reading is doubled.
INSTANTIATE_TEST_SUITE_P(
    Fingers, TouchStickDeflectionTest,
    ::testing::Values(
        DeflectionCase{
            "HalfRight", AirplaneTouchControl::AxisOption::Both, 1, 1, {50, 0}, 50.0f / 100.01f, 0, {50, 0}},
        // Up on the screen reads negative, and the knob stops at the rim.
        DeflectionCase{"FarUp", AirplaneTouchControl::AxisOption::Both, 1, 1, {0, 300}, 0, -1, {0, 100}},
        DeflectionCase{"Sensitivities",
                       AirplaneTouchControl::AxisOption::Both,
                       2,
                       0.5f,
                       {-30, -40},
                       -0.6f * 50.0f / 100.01f * 2.0f,
                       0.8f * 50.0f / 100.01f * 0.5f,
                       {-30, -40}},
        DeflectionCase{"OnlyVertical",
                       AirplaneTouchControl::AxisOption::OnlyVertical,
                       1,
                       1,
                       {50, 120},
                       -99,
                       -120.0f / 130.0f,
                       {50.0f * 100.0f / 130.0f, 120.0f * 100.0f / 130.0f}},
        DeflectionCase{"OnlyHorizontal",
                       AirplaneTouchControl::AxisOption::OnlyHorizontal,
                       1,
                       1,
                       {-200, 0},
                       -1,
                       -99,
                       {-100, 0}}),
    [](const ::testing::TestParamInfo<DeflectionCase>& info) { return std::string(info.param.name); });

// Repeats press, drag and lift with the same finger number, so any state left over from one press
// would spoil the next. The presses start at different places to show that the origin is taken
// anew each time.
TEST_F(TouchStickTest, RestsInViewAfterEachLiftAndTakesEveryNewPress) {
    BuildStick();
    StepFrames(1);
    EXPECT_TRUE(base->enabled() && handle->enabled()) << "drawn at rest before the first touch";
    EXPECT_EQ(Middle(base), BaseAtRest());

    struct Press {
        Vector2 down, to;
        float horizontal, vertical;
    };
    // The second and third drags are 200 long, past the rim, so they read a full 1 or -1. The
    // second goes down the screen, which is the positive vertical direction.
    const Press presses[] = {{{100, 100}, {160, 100}, 60.0f / 100.01f, 0.0f},
                             {{400, 500}, {400, 300}, 0.0f, 1.0f},
                             {{300, 200}, {100, 200}, -1.0f, 0.0f}};
    for (const Press& p : presses) {
        FingerDown(0, p.down);
        EXPECT_EQ(Middle(base), Vector3(p.down.x, p.down.y, 0.0f));
        EXPECT_EQ(Middle(handle), Vector3(p.down.x, p.down.y, 0.0f)) << "knob under the finger";
        FingerTo(0, p.to);
        EXPECT_NEAR(Axis("Horizontal"), p.horizontal, 1e-4f);
        EXPECT_NEAR(Axis("Vertical"), p.vertical, 1e-4f);
        // 100 is half the width of the base; the small addition only allows for rounding.
        EXPECT_LE((Middle(handle) - Middle(base)).magnitude(), 100.0f + 1e-3f)
            << "the knob stays within the base";
        FingerUp(0, p.to);
        // Compared exactly: the lift must set the axes to zero, not let them fade towards it.
        EXPECT_EQ(Axis("Horizontal"), 0.0f);
        EXPECT_EQ(Axis("Vertical"), 0.0f);
        EXPECT_TRUE(base->enabled() && handle->enabled());
        EXPECT_EQ(Middle(base), BaseAtRest());
        EXPECT_EQ(Middle(handle), BaseAtRest());
    }
}

// Goes through what other fingers can do during a hold: tap another widget, then press, drag and
// lift inside the stick's own area. The held reading must survive all of it, and only the end of
// finger 0 may reset the stick.
TEST_F(TouchStickTest, KeepsToItsOwnFingerUntilThatFingerLiftsOrIsCancelled) {
    BuildStick();
    FingerDown(0, {200, 200});
    FingerTo(0, {250, 200});
    const float held = 50.0f / 100.01f;
    ASSERT_NEAR(Axis("Horizontal"), held, 1e-4f);

    Tap(1, kPause);
    EXPECT_EQ(otherClicks, 1) << "the other widget takes its own tap";
    EXPECT_NEAR(Axis("Horizontal"), held, 1e-4f) << "a tap elsewhere changes nothing";

    // A second finger on the stick's own area neither takes it over nor lets it go.
    FingerDown(1, {500, 600});
    FingerTo(1, {500, 650});
    EXPECT_NEAR(Axis("Horizontal"), held, 1e-4f);
    EXPECT_EQ(Axis("Vertical"), 0.0f);
    EXPECT_EQ(Middle(base), Vector3(200, 200, 0));
    FingerUp(1, {500, 650});
    EXPECT_NEAR(Axis("Horizontal"), held, 1e-4f);
    // The origin is still (200, 200), so (200, 150) is 50 straight down and gives the same amount
    // as before, now on the vertical axis.
    FingerTo(0, {200, 150});
    EXPECT_NEAR(Axis("Vertical"), held, 1e-4f) << "still following its own finger";

    // A cancelled touch never gets a lift, so the stick has to let go on this path as well or it
    // would keep steering.
    screen().Cancel(0);
    StepFrames(1);
    EXPECT_EQ(Axis("Horizontal"), 0.0f);
    EXPECT_EQ(Axis("Vertical"), 0.0f);
    EXPECT_EQ(Middle(base), BaseAtRest());
}

// The stick must find its touch by finger number and not by place in the list. Finger 0 stays at x
// = 900 or beyond, right of the area's edge at 640, so it never belongs to the stick; its moves
// would show up in the readings if the first entry were used.
TEST_F(TouchStickTest, FollowsItsFingerWhateverTheOrderOfTheTouchList) {
    BuildStick();
    // Finger 0 rests elsewhere first, so the stick's finger 1 is second in the list...
    FingerDown(0, {900, 400});
    FingerDown(1, {200, 200});
    FingerTo(1, {200, 260});
    EXPECT_NEAR(Axis("Vertical"), -60.0f / 100.01f, 1e-4f);
    // ...and first once finger 0 lifts.
    FingerUp(0, {900, 400});
    // Measured from the press at (200, 200): 80 to the right and nothing upwards, so the vertical
    // reading of the earlier drag has to go back to zero.
    FingerTo(1, {280, 200});
    EXPECT_NEAR(Axis("Horizontal"), 80.0f / 100.01f, 1e-4f);
    EXPECT_NEAR(Axis("Vertical"), 0.0f, 1e-4f);
    // A new finger takes the free number 0 and lands first in the list: still not the stick's.
    FingerDown(0, {900, 400});
    FingerTo(0, {950, 300});
    FingerTo(1, {200, 120});
    EXPECT_NEAR(Axis("Vertical"), 80.0f / 100.01f, 1e-4f);
    EXPECT_NEAR(Axis("Horizontal"), 0.0f, 1e-4f);
}

// The stick goes off and on within one frame while the finger stays down, so no lift tells it to
// let go. Being disabled must drop the finger by itself.
TEST_F(TouchStickTest, GoingAwayWhileHeldLetsGo) {
    BuildStick();
    FingerDown(0, {200, 200});
    FingerTo(0, {300, 200});
    ASSERT_GT(Axis("Horizontal"), 0.9f);
    stick->SetEnabled(false);
    stick->SetEnabled(true);
    StepFrames(1);
    EXPECT_EQ(Axis("Horizontal"), 0.0f) << "the finger left behind no longer steers";
    EXPECT_EQ(Middle(base), BaseAtRest());
    FingerUp(0, {300, 200});
    // The same finger number must work again once it has really been lifted and pressed anew.
    FingerDown(0, {100, 100});
    FingerTo(0, {100, 50});
    EXPECT_NEAR(Axis("Vertical"), 50.0f / 100.01f, 1e-4f);
}

// The horizontal axis belongs to someone else here. Its value of 0.25 must survive the three
// moments when the stick could overwrite it: building, dragging and lifting.
TEST_F(TouchStickTest, OnlyVerticalRegistersUpdatesAndResetsOnlyThatAxis) {
    VirtualInput::SetAxis("Horizontal", 0.25f);  // someone else's placeholder of that name
    BuildStick(AxisOption::OnlyVertical);
    FingerDown(0, {100, 100});
    FingerTo(0, {200, 100});
    EXPECT_EQ(Axis("Vertical"), 0.0f) << "sideways movement does not feed the vertical axis";
    EXPECT_EQ(Axis("Horizontal"), 0.25f);
    FingerTo(0, {100, 50});
    EXPECT_NEAR(Axis("Vertical"), 50.0f / 100.01f, 1e-4f);
    FingerUp(0, {100, 50});
    EXPECT_EQ(Axis("Vertical"), 0.0f);
    EXPECT_EQ(Axis("Horizontal"), 0.25f);
}

// Read straight after the build and after each switch, without a frame, so registering and
// removing the axes must happen in the enabling and disabling themselves.
TEST_F(TouchStickTest, AxesExistWhileEnabled) {
    BuildStick();
    EXPECT_TRUE(VirtualInput::AxisExists("Horizontal"));
    EXPECT_TRUE(VirtualInput::AxisExists("Vertical"));
    stick->SetEnabled(false);
    EXPECT_FALSE(VirtualInput::AxisExists("Horizontal"));
    EXPECT_FALSE(VirtualInput::AxisExists("Vertical"));
    stick->SetEnabled(true);
    FingerDown(0, {10, 310});
    // A drag of 300 downwards is past the rim, so the reading is the full 1 with a far narrower
    // tolerance than elsewhere.
    FingerTo(0, {10, 10});
    EXPECT_NEAR(Axis("Vertical"), 1.0f, 1e-5f) << "the axes registered again feed the service";
}

// Neither image is assigned, so press, drag and lift must each cope without a base or knob to move
// and still feed the axes.
TEST_F(TouchStickTest, WorksWithoutImages) {
    BuildStick(AxisOption::Both, false);
    FingerDown(0, {100, 100});
    FingerTo(0, {150, 100});
    EXPECT_NEAR(Axis("Horizontal"), 50.0f / 100.01f, 1e-4f);
    FingerUp(0, {150, 100});
    EXPECT_EQ(Axis("Horizontal"), 0.0f);
}

// Puts a key-driven component on the same object as the button it clicks. The default input
// configuration is set first because the named button "Cancel" gets its key from there.
class KeyButtonTest : public TouchControlsTest {
protected:
    KeyButtonTest() {
        engine().System<engine::InputDevice>().SetConfig(engine::InputConfig::Defaults());
        engine::ActivationBatch batch;
        GameObject* object = NewObject("NextButton");
        button = object->AddComponent<engine::Button>();
        button->onClick.AddListener([this] { ++clicks; });
        keyButton = object->AddComponent<KeyButton>();
        keyButton->axis = {"Cancel"};
        keyButton->keys = {engine::KeyCode::Return, engine::KeyCode::Space};
    }

    // The frame after the release lets the device see the key go up, so that the next tap counts
    // as a new press.
    void Tap(engine::KeyCode key, int heldFrames = 1) {
        engine::InputDevice& device = engine().System<engine::InputDevice>();
        device.SetKey(key, true);
        StepFrames(heldFrames);
        device.SetKey(key, false);
        StepFrames(1);
    }

    engine::Button* button = nullptr;
    KeyButton* keyButton = nullptr;
    int clicks = 0;
};

TEST_F(KeyButtonTest, ListedKeysAndNamedButtonsClickOncePerPress) {
    // The component was never told which button to click; it finds the one on its own object.
    EXPECT_EQ(keyButton->button(), button);
    Tap(engine::KeyCode::Return, 5);
    EXPECT_EQ(clicks, 1) << "holding a key is one click";
    Tap(engine::KeyCode::Space);
    EXPECT_EQ(clicks, 2);
    Tap(engine::KeyCode::Escape);  // "Cancel" in the input configuration
    EXPECT_EQ(clicks, 3);
    // A key that is neither listed nor bound to "Cancel" must leave the count alone.
    Tap(engine::KeyCode::A);
    EXPECT_EQ(clicks, 3);
}

// Blocks both routes, a listed key and a named button. The presses made meanwhile are dropped, not
// saved up: after the button is interactable again one press gives a count of 1, not 3.
TEST_F(KeyButtonTest, NothingWhileTheButtonIsNotInteractable) {
    button->SetInteractable(false);
    Tap(engine::KeyCode::Return);
    Tap(engine::KeyCode::Escape);
    EXPECT_EQ(clicks, 0);
    button->SetInteractable(true);
    Tap(engine::KeyCode::Return);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
