#include "flight/ControlsSetting.h"

#include "flight/ControlsPrefs.h"

namespace Vantor {

void ControlsSetting::Start() {
    // Mouse steering needs roll, so with mouse on the mouse scheme is shown whatever roll holds.
    if (ControlsPrefs::IsMouseEnabled()) {
        if (mouseControls) mouseControls->SetIsOn(true);
    } else if (ControlsPrefs::IsRollEnabled()) {
        if (classicControls) classicControls->SetIsOn(true);
    } else {
        if (casualControls) casualControls->SetIsOn(true);
    }
    if (inversePitchStandalone) inversePitchStandalone->SetIsOn(ControlsPrefs::IsInversePitch());

    if (ControlsPrefs::IsTiltEnabled()) {
        if (tiltControls) tiltControls->SetIsOn(true);
    } else {
        if (touchControls) touchControls->SetIsOn(true);
    }
    if (inversePitchMobile) inversePitchMobile->SetIsOn(ControlsPrefs::IsInversePitch());
}

void ControlsSetting::OnRollEnabledChanged(bool activated) {
    ControlsPrefs::SetIsRollEnabled(activated);
}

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

}  // namespace Vantor
