/*
 * Builds the rows on which a player chooses how to steer, one set for desktop and one for touch,
 * and connects them to a ControlsSetting panel. The connection runs both ways: the panel's fields
 * are given the toggles and the slider, and changes to these call the panel's handlers. Of each
 * group of alternatives, only the toggles that carry a flag are connected, since turning another
 * one on turns them off. Both sets fill the same area, and two MobileInputDependentContent
 * components each take charge of one.
 */
#include "content/ControlChoices.h"

#include "flight/ControlsPrefs.h"
#include "flight/ControlsSetting.h"
#include "flight/MobileInputDependentContent.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Sprite;

// Calls a handler of the panel with a toggle's new state while the panel lives.
void OnChange(engine::Toggle& toggle, Vantor::ControlsSetting& panel,
              void (Vantor::ControlsSetting::*handler)(bool), bool invert = false) {
    // The listener lives with the toggle and may outlast the panel, so it holds a Ref and checks
    // it before each call.
    engine::Ref<Vantor::ControlsSetting> ref(&panel);
    toggle.onValueChanged.AddListener([ref, handler, invert](bool on) {
        // Comparing with invert flips the state when invert is true and passes it on unchanged
        // otherwise.
        if (ref) (ref.get()->*handler)(on != invert);
    });
}

// Toggles of which exactly one is on.
engine::ToggleGroup& Alternatives(GameObject& owner, std::initializer_list<engine::Toggle*> toggles) {
    // The group is added to the owner, so separate sets of alternatives need separate owners.
    auto* group = owner.AddComponent<engine::ToggleGroup>();
    group->allowSwitchOff = false;
    for (engine::Toggle* toggle : toggles) toggle->SetGroup(group);
    return *group;
}

void BuildDesktopChoices(GameObject& area, Vantor::ControlsSetting& settings, RowStack rows) {
    // The rows take their places in the order of these calls, so moving a call moves its row.
    settings.classicControls =
        &ChoiceRow("ClassicControls", area, rows.Next(kRowHeight), "Classic (A / D roll)");
    settings.mouseControls = &ChoiceRow("MouseControls", area, rows.Next(kRowHeight), "Mouse steering");
    settings.casualControls = &ChoiceRow("CasualControls", area, rows.Next(kRowHeight), "Casual (no roll)");
    settings.inversePitchStandalone =
        &ChoiceRow("InversePitch", area, rows.Next(kRowHeight), "Inverted pitch");
    // Pitch stays out of the group because it combines with any of the three schemes.
    Alternatives(
        area, {settings.classicControls.get(), settings.mouseControls.get(), settings.casualControls.get()});
    // A scheme leaving hands over to the one arriving: the mouse toggle carries the mouse flag,
    // the casual toggle carries "roll off", and classic is what remains.
    OnChange(*settings.mouseControls, settings, &Vantor::ControlsSetting::OnMouseEnabledChanged);
    // Inverted, because the handler is told whether roll is enabled: choosing casual sends false,
    // leaving it sends true.
    OnChange(*settings.casualControls, settings, &Vantor::ControlsSetting::OnRollEnabledChanged, true);
    OnChange(*settings.inversePitchStandalone, settings, &Vantor::ControlsSetting::OnInversePitchChanged);
}

void BuildTouchChoices(GameObject& area, Vantor::ControlsSetting& settings, RowStack rows, float width) {
    settings.touchControls = &ChoiceRow("TouchControls", area, rows.Next(kRowHeight), "Touch stick");
    settings.tiltControls = &ChoiceRow("TiltControls", area, rows.Next(kRowHeight), "Tilt the device");
    Alternatives(area, {settings.touchControls.get(), settings.tiltControls.get()});
    // Listening to one of the pair is enough: choosing the touch stick turns tilt off, and the
    // handler receives false.
    OnChange(*settings.tiltControls, settings, &Vantor::ControlsSetting::OnTiltEnabledChanged);
    settings.inversePitchMobile =
        &ChoiceRow("InversePitchMobile", area, rows.Next(kRowHeight), "Inverted pitch");
    OnChange(*settings.inversePitchMobile, settings, &Vantor::ControlsSetting::OnInversePitchChanged);

    // Tilt sensitivity: the label on the left, the slider on the right, gentle to eager.
    GameObject& sensitivity = MakeNode("Sensitivity", area, rows.Next(kRowHeight));
    // Label and slider take 0.45 and 0.5 of the width, and the label is set in by 24. At a width
    // of 800 that is 24 + 360 + 400 = 784, which leaves a gap of 16; below a width of 480 the two
    // would overlap.
    engine::Text& label =
        MakeText("SensitivityLabel", sensitivity, UiRect::At({0, 0.5f}, {24, 0}, {width * 0.45f, kRowHeight}),
                 "Tilt: gentle to eager", 26);
    label.alignment = engine::TextAnchor::MiddleLeft;
    engine::Slider& slider =
        MakeSlider("TiltSensitivity", sensitivity, UiRect::At({1, 0.5f}, {0, 0}, {width * 0.5f, kRowHeight}),
                   static_cast<float>(Vantor::ControlsPrefs::kMinTiltSensitivity),
                   static_cast<float>(Vantor::ControlsPrefs::kMaxTiltSensitivity), true);
    // Gives the slider a starting value without calling any listener, so building the panel does
    // not count as the player's choice.
    slider.SetValueWithoutNotify(static_cast<float>(Vantor::ControlsPrefs::kDefaultTiltSensitivity));
    // OnChange handles only toggles, so the slider repeats its guard against a panel that has
    // gone.
    engine::Ref<Vantor::ControlsSetting> ref(&settings);
    slider.onValueChanged.AddListener([ref](float level) {
        if (ref) ref->OnTiltSensitivityChanged(level);
    });
    settings.tiltSensitivity = &slider;

    // The stick's side: two halves of one row.
    GameObject& side = MakeNode("StickSide", area, rows.Next(kRowHeight));
    // Two halves and one gap add up to the full width, so this row lines up with the ones above.
    const float half = (width - kRowGap) * 0.5f;
    settings.stickLeft =
        &ChoiceRow("StickLeft", side, UiRect::At({0, 0.5f}, {0, 0}, {half, kRowHeight}), "Stick left");
    settings.stickRight =
        &ChoiceRow("StickRight", side, UiRect::At({1, 0.5f}, {0, 0}, {half, kRowHeight}), "Stick right");
    // Grouped on the row's own node, apart from the touch and tilt pair on the area, so choosing a
    // side leaves the steering choice alone.
    Alternatives(side, {settings.stickLeft.get(), settings.stickRight.get()});
    // Only the right side reports; choosing the left turns it off and sends false.
    OnChange(*settings.stickRight, settings, &Vantor::ControlsSetting::OnStickRightChanged);
}

}  // namespace

// Makes one labelled row with a check mark and returns its toggle, not yet in a group and with no
// listener; the callers add both as needed.
engine::Toggle& ChoiceRow(const std::string& name, GameObject& parent, const UiRect& rect,
                          const std::string& label) {
    engine::Image& row = MakeImage(name, parent, rect, Sprite::RoundedPanel, Color(1, 1, 1, 0.08f));
    // The label stretches with the row but is 110 narrower. Moved in by 24, it ends 86 short of
    // the right edge, which clears the box's 20 + 50 = 70 by 16.
    engine::Text& text =
        MakeText("Label", row.gameObject(), {{0, 0}, {1, 1}, {0, 0}, {-110, 0}, {0, 0.5f}}, label, 28);
    text.alignment = engine::TextAnchor::MiddleLeft;
    RectOf(text.gameObject()).SetAnchoredPosition({24, 0});
    engine::Image& box = MakeImage("Box", row.gameObject(), UiRect::At({1, 0.5f}, {-20, 0}, {50, 50}),
                                   Sprite::RoundedPanel, Color::white());
    // The box and the check let the pointer through to the row, which carries the toggle, so a
    // press on them counts as a press on the row.
    box.raycastTarget = false;
    engine::Image& check = MakeImage("Check", box.gameObject(), UiRect::At({0.5f, 0.5f}, {0, 0}, {32, 32}),
                                     Sprite::Circle, palette::kGreen);
    check.raycastTarget = false;
    auto* toggle = row.gameObject().AddComponent<engine::Toggle>();
    // The check mark shows whether the toggle is on, while the row's background is the part that
    // answers the pointer.
    toggle->graphic = &check;
    toggle->targetGraphic = &row;
    return *toggle;
}

void BuildControlChoices(GameObject& host, GameObject& area, float top, float width) {
    // Added first, because both builders below store their controls in it.
    auto* settings = host.AddComponent<Vantor::ControlsSetting>();
    GameObject& desktop = MakeNode("DesktopChoices", area, UiRect::Fill());
    // Each set gets a RowStack of its own, starting from the same top, so the two lie over each
    // other rather than one below the other.
    BuildDesktopChoices(desktop, *settings, RowStack(width, top, kRowGap));
    GameObject& touch = MakeNode("TouchChoices", area, UiRect::Fill());
    BuildTouchChoices(touch, *settings, RowStack(width, top, kRowGap), width);
    // Both switches sit on the area, above the sets they hold, so they are not part of what they
    // switch. This one keeps the component's default input mode; the other is set to mobile input.
    auto* standaloneOnly = area.AddComponent<Vantor::MobileInputDependentContent>();
    standaloneOnly->_content = {&desktop};
    auto* mobileOnly = area.AddComponent<Vantor::MobileInputDependentContent>();
    mobileOnly->_inputMode = Vantor::MobileInputDependentContent::InputMode::MobileInput;
    mobileOnly->_content = {&touch};
}

}  // namespace content
