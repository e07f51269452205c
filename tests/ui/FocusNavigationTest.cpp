// Keys and the gamepad working a screen of the UI toolkit: the focus moves among the topmost
// screen's live controls, a press clicks the focused one, the back key the screen's own back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/input/InputDevice.h"
#include "platform/input/KeyCode.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/SelectionScope.h"
#include "platform/ui/Slider.h"
#include "tests/ui/UITestHelpers.h"

namespace {

using engine::KeyCode;
using engine::Vector2;
using uitest::Events;

// Notes in the event list whether the game, after the UI's turn, still saw the back key.
class CancelWatcher : public engine::Component {
protected:
    void Update() override {
        if (engine::VirtualInput::GetButtonDown("Cancel")) Events().push_back("game:Cancel");
    }
};

class FocusNavigationTest : public uitest::UITest {
protected:
    // A two-by-two grid (A B / C D) over a Back button, the focus starting on B.
    FocusNavigationTest() {
        menu = Panel("Menu", nullptr, {0, 0}, {1280, 720});
        a = ButtonAt("A", menu, {100, 500}, {200, 80});
        b = ButtonAt("B", menu, {400, 500}, {200, 80});
        c = ButtonAt("C", menu, {100, 300}, {200, 80});
        d = ButtonAt("D", menu, {400, 300}, {200, 80});
        back = ButtonAt("Back", menu, {100, 100}, {200, 80});
        scope = menu->AddComponent<engine::SelectionScope>();
        scope->firstSelected = {b};
        scope->cancelControl = back;
        NewObject("Watcher")->AddComponent<CancelWatcher>();
        StepFrames(1);
    }

    engine::InputDevice& device() { return engine().System<engine::InputDevice>(); }
    void Press(KeyCode key) {
        device().SetKey(key, true);
        StepFrames(1);
        device().SetKey(key, false);
        StepFrames(1);
    }
    void Press(const std::vector<KeyCode>& keys) {
        for (KeyCode key : keys) {
            if (key == KeyCode::LeftShift) {
                device().SetKey(key, true);
                continue;
            }
            Press(key);
        }
        device().SetKey(KeyCode::LeftShift, false);
        StepFrames(1);
    }
    engine::Selectable* Focused() { return ui().focus().selected(); }
    // The control the outline is drawn round, or null when none is shown.
    engine::GameObject* Outlined() {
        engine::GameObject* ring = engine::GameObject::Find("FocusOutline");
        return ring ? ring->parentObject() : nullptr;
    }

    engine::GameObject* menu = nullptr;
    engine::Button *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr, *back = nullptr;
    engine::SelectionScope* scope = nullptr;
};

struct KeysCase {
    const char* name;
    std::vector<KeyCode> keys;
    std::vector<std::string> events;
};

class FocusKeys : public FocusNavigationTest, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(FocusKeys, PressTheControlTheKeysLeadTo) {
    Press(GetParam().keys);
    EXPECT_EQ(Events(), GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FocusKeys,
    ::testing::Values(
        KeysCase{"EnterPressesTheFirst", {KeyCode::Return}, {"B:onClick"}},
        KeysCase{"SpacePressesToo", {KeyCode::Space}, {"B:onClick"}},
        KeysCase{"Left", {KeyCode::LeftArrow, KeyCode::Return}, {"A:onClick"}},
        KeysCase{"Down", {KeyCode::DownArrow, KeyCode::Return}, {"D:onClick"}},
        KeysCase{"LeftThenDown", {KeyCode::LeftArrow, KeyCode::DownArrow, KeyCode::Return}, {"C:onClick"}},
        KeysCase{"UpAtTheTopStays", {KeyCode::UpArrow, KeyCode::Return}, {"B:onClick"}},
        KeysCase{"DownPastTheGridReachesBack",
                 {KeyCode::DownArrow, KeyCode::DownArrow, KeyCode::Return},
                 {"Back:onClick"}},
        KeysCase{"TabReadsOn", {KeyCode::Tab, KeyCode::Return}, {"C:onClick"}},
        KeysCase{"ShiftTabReadsBack", {KeyCode::LeftShift, KeyCode::Tab, KeyCode::Return}, {"A:onClick"}},
        KeysCase{"TabWrapsRound",
                 {KeyCode::Tab, KeyCode::Tab, KeyCode::Tab, KeyCode::Tab, KeyCode::Return},
                 {"A:onClick"}},
        // The back key presses the screen's back, and the game never sees it.
        KeysCase{"EscapeGoesBack", {KeyCode::Escape}, {"Back:onClick"}},
        KeysCase{"PadAPresses", {KeyCode::GamepadDPadLeft, KeyCode::GamepadA}, {"A:onClick"}},
        KeysCase{"PadBGoesBack", {KeyCode::GamepadB}, {"Back:onClick"}}),
    [](const ::testing::TestParamInfo<KeysCase>& info) { return std::string(info.param.name); });

TEST_F(FocusNavigationTest, WithoutABackControlTheGameKeepsTheBackKey) {
    scope->cancelControl = nullptr;
    Press(KeyCode::Escape);
    EXPECT_EQ(Events(), std::vector<std::string>{"game:Cancel"});
}

TEST_F(FocusNavigationTest, TheOutlineFollowsTheFocusAndGivesWayToThePointer) {
    EXPECT_EQ(Outlined(), &b->gameObject()) << "a desktop screen shows where the focus starts";
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Outlined(), &d->gameObject());

    // A click with the mouse hides the outline and takes the focus along.
    const Vector2 onC{200, 340};
    ui().PointerMove(-1, onC);
    ui().PointerDown(-1, onC);
    ui().PointerUp(-1, onC);
    StepFrames(1);
    EXPECT_EQ(Outlined(), nullptr);
    EXPECT_EQ(Focused(), c);
    // The next key only shows it again, where the click left it; the one after moves it.
    Press(KeyCode::RightArrow);
    EXPECT_EQ(Outlined(), &c->gameObject());
    Press(KeyCode::RightArrow);
    EXPECT_EQ(Outlined(), &d->gameObject());
    EXPECT_EQ(Events(), std::vector<std::string>{"C:onClick"});
}

TEST_F(FocusNavigationTest, OnlyTheTopmostScreensLiveControlsTakeTheFocus) {
    // Unpressable controls are passed over: one switched off, one left to the pointer, and one
    // a panel lies over.
    b->SetInteractable(false);
    d->navigation = engine::Selectable::Navigation::None;
    ImageAt("Cover", nullptr, {50, 480}, {300, 120});  // over A
    StepFrames(1);
    EXPECT_EQ(Focused(), c) << "first of the rest in reading order";
    Press(KeyCode::RightArrow);
    EXPECT_EQ(Focused(), c) << "nothing live to the right";
    Press(KeyCode::UpArrow);
    EXPECT_EQ(Focused(), c);

    // A dialog on a canvas above holds the focus while it is up, and gives it back after.
    Press(KeyCode::DownArrow);
    ASSERT_EQ(Focused(), back);
    engine::Canvas* top = MakeCanvas("Top", 5);
    engine::GameObject* dialog = Panel("Dialog", &top->gameObject(), {700, 200}, {400, 300});
    engine::Button* ok = ButtonAt("OK", dialog, {750, 250}, {120, 60});
    engine::Button* no = ButtonAt("No", dialog, {950, 250}, {120, 60});
    dialog->AddComponent<engine::SelectionScope>()->cancelControl = no;
    StepFrames(1);
    EXPECT_EQ(Focused(), ok);
    Press(KeyCode::LeftArrow);
    EXPECT_EQ(Focused(), ok) << "the screen beneath is out of reach";
    Press(KeyCode::Escape);
    EXPECT_EQ(Events(), std::vector<std::string>{"No:onClick"});
    dialog->SetActive(false);
    StepFrames(1);
    EXPECT_EQ(Focused(), back);
}

TEST_F(FocusNavigationTest, ASliderStepsAlongItsAxisAndIsLeftAcrossIt) {
    engine::Image* track = ImageAt("Track", menu, {700, 300}, {300, 40});
    auto* slider = track->gameObject().AddComponent<engine::Slider>();
    slider->SetMinValue(1);
    slider->SetMaxValue(5);
    slider->SetWholeNumbers(true);
    slider->SetValue(3);
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&heard](float v) { heard.push_back(v); });
    ui().focus().Select(slider);
    StepFrames(1);
    Press(
        {KeyCode::RightArrow, KeyCode::RightArrow, KeyCode::RightArrow, KeyCode::LeftArrow, KeyCode::Return});
    EXPECT_EQ(heard, (std::vector<float>{4, 5, 4})) << "stops at the end; Enter leaves it be";
    Press(KeyCode::UpArrow);
    EXPECT_EQ(Focused(), b);
}

TEST_F(FocusNavigationTest, HoldingAnArrowRepeatsAfterAPause) {
    ui().focus().Select(back);
    StepFrames(1);
    device().SetKey(KeyCode::UpArrow, true);
    StepFrames(2);
    EXPECT_EQ(Focused(), c) << "at once";
    StepSeconds(engine::FocusNavigation::kRepeatDelay - 0.1f);
    EXPECT_EQ(Focused(), c) << "held, not yet";
    StepSeconds(0.15f);
    EXPECT_EQ(Focused(), a) << "then on";
    device().SetKey(KeyCode::UpArrow, false);
}

}  // namespace
