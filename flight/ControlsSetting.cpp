/*
 * Mirrors the stored steering choices onto the settings widgets once at Start, then passes each
 * change the player makes back to ControlsPrefs, which saves it. Every widget is optional, and the
 * values are shown without notifying, so opening the settings does not count as a change.
 */
#include "flight/ControlsSetting.h"

#include <cmath>

#include "flight/ControlsPrefs.h"

namespace Vantor {

void ControlsSetting::Start() {
    // Mouse steering needs roll, so with mouse on the mouse scheme is shown whatever roll holds.
    if (ControlsPrefs::IsMouseEnabled()) {
        if (mouseControls) mouseControls->SetIsOnWithoutNotify(true);
    } else if (ControlsPrefs::IsRollEnabled()) {
        if (classicControls) classicControls->SetIsOnWithoutNotify(true);
    } else {
        if (casualControls) casualControls->SetIsOnWithoutNotify(true);
    }
    if (inversePitchStandalone) inversePitchStandalone->SetIsOnWithoutNotify(ControlsPrefs::IsInversePitch());

    // Tilt or touch is chosen independently of the scheme above, so one toggle from each group is
    // switched on.
    if (ControlsPrefs::IsTiltEnabled()) {
        if (tiltControls) tiltControls->SetIsOnWithoutNotify(true);
    } else {
        if (touchControls) touchControls->SetIsOnWithoutNotify(true);
    }
    if (inversePitchMobile) inversePitchMobile->SetIsOnWithoutNotify(ControlsPrefs::IsInversePitch());
    if (tiltSensitivity)
        tiltSensitivity->SetValueWithoutNotify(static_cast<float>(ControlsPrefs::TiltSensitivity()));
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

}  // namespace Vantor
