/*
 * Checks the controls panel in both directions: stored preferences decide which toggles are on
 * when the panel starts, and toggle changes write the preferences back through the panel's
 * handlers. Tests store the flags first, build the panel and then step a frame, since the panel
 * reads the flags as it starts. An unwired panel isolates one direction at a time, while a wired
 * one runs the whole path from click through toggle group and listener to the stored flag.
 */
#include <gtest/gtest.h>

#include <string>

#include "flight/ControlsPrefs.h"
#include "flight/ControlsSetting.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Toggle;
using engine::ToggleGroup;
using Vantor::ControlsPrefs;
using Vantor::ControlsSetting;

class ControlsSettingTest : public testsupport::EngineTest {
protected:
    // The preferences are static and load once per run, so they are forgotten before and after
    // each test; otherwise one test's choices would still be in memory for the next.
    ControlsSettingTest() { ControlsPrefs::ForgetForNewRun(); }
    ~ControlsSettingTest() override { ControlsPrefs::ForgetForNewRun(); }

    static void Store(bool roll, bool mouse, bool tilt, bool inverse) {
        ControlsPrefs::SetIsRollEnabled(roll);
        ControlsPrefs::SetIsMouseEnabled(mouse);
        ControlsPrefs::SetIsTiltEnabled(tilt);
        ControlsPrefs::SetIsInversePitch(inverse);
    }

    Toggle* NewToggle(const std::string& name, GameObject* parent, ToggleGroup* group = nullptr) {
        Toggle* toggle = NewObject(name, parent)->AddComponent<Toggle>();
        if (group) toggle->SetGroup(group);
        return toggle;
    }

    // The panel with all seven toggles; with `wired`, the toggles are grouped and their
    // notifications reach the panel as the game's scene wires them.
    void BuildPanel(bool wired) {
        // The batch stays open until the function returns, so the panel's toggle references and
        // listeners are all in place by the time it ends.
        engine::ActivationBatch batch;
        GameObject* root = NewObject("ControlsPanel");
        ToggleGroup* schemes = wired ? NewObject("Schemes", root)->AddComponent<ToggleGroup>() : nullptr;
        ToggleGroup* steering = wired ? NewObject("Steering", root)->AddComponent<ToggleGroup>() : nullptr;
        classic = NewToggle("Classic", root, schemes);
        mouse = NewToggle("Mouse", root, schemes);
        casual = NewToggle("Casual", root, schemes);
        inverseStandalone = NewToggle("InverseStandalone", root);
        touch = NewToggle("Touch", root, steering);
        tilt = NewToggle("Tilt", root, steering);
        inverseMobile = NewToggle("InverseMobile", root);
        panel = root->AddComponent<ControlsSetting>();
        panel->classicControls = classic;
        panel->mouseControls = mouse;
        panel->casualControls = casual;
        panel->inversePitchStandalone = inverseStandalone;
        panel->touchControls = touch;
        panel->tiltControls = tilt;
        panel->inversePitchMobile = inverseMobile;
        if (wired) {
            // A scheme leaving hands over to the one arriving: the mouse toggle carries the mouse
            // flag, the casual toggle carries "roll off", and classic is what remains.
            mouse->onValueChanged.AddListener(panel, &ControlsSetting::OnMouseEnabledChanged);
            ControlsSetting* p = panel;
            // The value is negated because casual means roll off. Leaving casual for classic
            // therefore turns roll on, and no listener on classic is needed. The lambda copies the
            // panel pointer, so it does not depend on the fixture's field.
            casual->onValueChanged.AddListener(panel, [p](bool on) { p->OnRollEnabledChanged(!on); });
            inverseStandalone->onValueChanged.AddListener(panel, &ControlsSetting::OnInversePitchChanged);
            inverseMobile->onValueChanged.AddListener(panel, &ControlsSetting::OnInversePitchChanged);
            tilt->onValueChanged.AddListener(panel, &ControlsSetting::OnTiltEnabledChanged);
        }
    }

    static void Click(Toggle* toggle) {
        engine::PointerEventData data;
        toggle->OnPointerClick(data);
    }

    ControlsSetting* panel = nullptr;
    Toggle *classic = nullptr, *mouse = nullptr, *casual = nullptr, *inverseStandalone = nullptr;
    Toggle *touch = nullptr, *tilt = nullptr, *inverseMobile = nullptr;
};

// The first four flags are what is stored, the last five are the toggles expected to be on. The
// inverse toggles have no entry because both must simply match the stored inverse flag.
struct ShownCase {
    const char* name;
    bool roll, mouse, tilt, inverse;
    bool classicOn, mouseOn, casualOn, touchOn, tiltOn;
};

class PanelStartTest : public ControlsSettingTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(PanelStartTest, ShowsTheStoredChoices) {
    const ShownCase& c = GetParam();
    Store(c.roll, c.mouse, c.tilt, c.inverse);
    // Unwired, so that setting the inverse toggles below cannot write the opposite choice into the
    // preferences before the panel reads them. Without groups, the panel itself must also switch
    // off the schemes that were not chosen.
    BuildPanel(false);
    // The scene may have left the inverse toggles either way; the panel sets them both ways.
    inverseStandalone->SetIsOn(!c.inverse);
    inverseMobile->SetIsOn(!c.inverse);
    StepFrames(1);
    EXPECT_EQ(classic->isOn(), c.classicOn);
    EXPECT_EQ(mouse->isOn(), c.mouseOn);
    EXPECT_EQ(casual->isOn(), c.casualOn);
    EXPECT_EQ(touch->isOn(), c.touchOn);
    EXPECT_EQ(tilt->isOn(), c.tiltOn);
    EXPECT_EQ(inverseStandalone->isOn(), c.inverse);
    EXPECT_EQ(inverseMobile->isOn(), c.inverse);
}

// The mouse flag is decisive: roll off with mouse on shows the mouse scheme, not casual. Only with
// the mouse off does roll choose between classic and casual. Touch is on exactly when tilt is off.
INSTANTIATE_TEST_SUITE_P(Stored, PanelStartTest,
                         ::testing::Values(ShownCase{"Classic", true, false, false, false,  //
                                                     true, false, false, true, false},
                                           ShownCase{"MouseWinsOverRollOff", false, true, true, true,  //
                                                     false, true, false, false, true},
                                           ShownCase{"MouseWithRoll", true, true, false, true,  //
                                                     false, true, false, true, false},
                                           ShownCase{"Casual", false, false, true, false,  //
                                                     false, false, true, false, true}),
                         [](const ::testing::TestParamInfo<ShownCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ControlsSettingTest, PanelWithoutTogglesStartsQuietly) {
    // Roll off with mouse on is a pair the mouse handler would not leave behind, so a start that
    // ran that handler would show up below as roll switched on.
    Store(false, true, true, true);
    {
        engine::ActivationBatch batch;
        NewObject("Panel")->AddComponent<ControlsSetting>();
    }
    StepFrames(2);
    EXPECT_FALSE(ControlsPrefs::IsRollEnabled()) << "showing the choices changes none of them";
    EXPECT_TRUE(ControlsPrefs::IsMouseEnabled());
}

TEST_F(ControlsSettingTest, HandlersWriteThePreferences) {
    Store(false, false, false, false);
    BuildPanel(false);

    // Roll was stored as off, so finding it on afterwards can only come from this call.
    panel->OnMouseEnabledChanged(true);
    EXPECT_TRUE(ControlsPrefs::IsMouseEnabled());
    EXPECT_TRUE(ControlsPrefs::IsRollEnabled()) << "mouse steering brings roll with it";
    panel->OnMouseEnabledChanged(false);
    EXPECT_FALSE(ControlsPrefs::IsMouseEnabled());
    EXPECT_TRUE(ControlsPrefs::IsRollEnabled()) << "turning the mouse off leaves roll alone";

    panel->OnRollEnabledChanged(false);
    panel->OnInversePitchChanged(true);
    panel->OnTiltEnabledChanged(true);
    EXPECT_FALSE(ControlsPrefs::IsRollEnabled());
    EXPECT_TRUE(ControlsPrefs::IsInversePitch());
    EXPECT_TRUE(ControlsPrefs::IsTiltEnabled());
    // The default of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ControlsPrefs::PREF_KEY_ROLL_ENABLED, -1), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ControlsPrefs::PREF_KEY_INVERSE_PITCH, -1), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ControlsPrefs::PREF_KEY_TILT_ENABLED, -1), 1);
}

TEST_F(ControlsSettingTest, ChoosingOnTheWiredPanelLeavesTheSchemesFlags) {
    Store(true, false, false, false);
    BuildPanel(true);
    StepFrames(1);
    ASSERT_TRUE(classic->isOn());
    ASSERT_TRUE(touch->isOn());

    struct Step {
        Toggle* scheme;
        bool roll, mouse;
    };
    // Starting from classic, this order passes through all six changes between two different
    // schemes, so each handover is tried from both sides.
    const Step steps[] = {{mouse, true, true},    {casual, false, false}, {classic, true, false},
                          {casual, false, false}, {mouse, true, true},    {classic, true, false}};
    for (const Step& s : steps) {
        Click(s.scheme);
        EXPECT_TRUE(s.scheme->isOn());
        EXPECT_EQ(ControlsPrefs::IsRollEnabled(), s.roll) << s.scheme->gameObject().name;
        EXPECT_EQ(ControlsPrefs::IsMouseEnabled(), s.mouse) << s.scheme->gameObject().name;
    }

    Click(tilt);
    EXPECT_TRUE(ControlsPrefs::IsTiltEnabled());
    // Touch has no listener of its own. Its group switches tilt off, and tilt's listener then
    // writes the flag.
    Click(touch);
    EXPECT_FALSE(ControlsPrefs::IsTiltEnabled());
    Click(inverseMobile);
    EXPECT_TRUE(ControlsPrefs::IsInversePitch());
    // The inverse toggles belong to no group, so a second click switches one off again. That also
    // leaves the flag off, and the standalone toggle's click must turn it on by itself.
    Click(inverseMobile);
    EXPECT_FALSE(ControlsPrefs::IsInversePitch());
    Click(inverseStandalone);
    EXPECT_TRUE(ControlsPrefs::IsInversePitch());
}

}  // namespace
