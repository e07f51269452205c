#include "flight/ControlsSetting.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "flight/ControlsPrefs.h"

namespace Vantor {

namespace {

// Shows exactly one of a group's toggles on, silently: the one coming on first, so a group that
// may not be empty never sees none on and turns one back.
void ShowOneOf(std::initializer_list<std::pair<engine::Toggle*, bool>> toggles) {
    for (const auto& [toggle, on] : toggles) {
        if (toggle && on) toggle->SetIsOnWithoutNotify(true);
    }
    for (const auto& [toggle, on] : toggles) {
        if (toggle && !on) toggle->SetIsOnWithoutNotify(false);
    }
}

}  // namespace

void ControlsSetting::Start() {
    ShowStored();
}

void ControlsSetting::OnEnable() {
    ShowStored();
}

void ControlsSetting::ShowStored() {
    // Mouse steering needs roll, so with mouse on the mouse scheme is shown whatever roll holds.
    const bool mouse = ControlsPrefs::IsMouseEnabled();
    const bool roll = ControlsPrefs::IsRollEnabled();
    ShowOneOf({{mouseControls.get(), mouse},
               {classicControls.get(), !mouse && roll},
               {casualControls.get(), !mouse && !roll}});
    if (inversePitchStandalone) inversePitchStandalone->SetIsOnWithoutNotify(ControlsPrefs::IsInversePitch());
    const bool tilt = ControlsPrefs::IsTiltEnabled();
    ShowOneOf({{tiltControls.get(), tilt}, {touchControls.get(), !tilt}});
    if (inversePitchMobile) inversePitchMobile->SetIsOnWithoutNotify(ControlsPrefs::IsInversePitch());
    if (tiltSensitivity)
        tiltSensitivity->SetValueWithoutNotify(static_cast<float>(ControlsPrefs::TiltSensitivity()));
    const bool right = ControlsPrefs::StickSide() == ControlsPrefs::Side::Right;
    ShowOneOf({{stickRight.get(), right}, {stickLeft.get(), !right}});
}

void ControlsSetting::OnRollEnabledChanged(bool activated) {
    ControlsPrefs::SetIsRollEnabled(activated);
}

// Mouse and roll are stored as separate choices, so this handler keeps them consistent when the
// mouse is turned on.
void ControlsSetting::OnMouseEnabledChanged(bool activated) {
    ControlsPrefs::SetIsMouseEnabled(activated);
    // Pointer steering works through roll; turning the mouse off leaves roll as it was.
    if (activated) ControlsPrefs::SetIsRollEnabled(true);
}

void ControlsSetting::OnInversePitchChanged(bool activated) {
    ControlsPrefs::SetIsInversePitch(activated);
}

void ControlsSetting::OnTiltEnabledChanged(bool activated) {
    ControlsPrefs::SetIsTiltEnabled(activated);
}

void ControlsSetting::OnTiltSensitivityChanged(float level) {
    // Rounded to the nearest level, as a bare cast would cut 3.6 down to 3 instead of giving 4.
    ControlsPrefs::SetTiltSensitivity(static_cast<int>(std::lround(level)));
}

void ControlsSetting::OnStickRightChanged(bool activated) {
    ControlsPrefs::SetStickSide(activated ? ControlsPrefs::Side::Right : ControlsPrefs::Side::Left);
}

}  // namespace Vantor
