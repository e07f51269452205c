#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace Vantor {

// The controls panel: its toggles show the stored steering choices when it starts, and the
// toggles' value-changed notifications write the player's changes back through ControlsPrefs.
// The choices are shown again each time the panel opens, so a change made on another panel
// (the settings screen has one too) is what this one shows. Showing the choices is silent, so opening the
// panel writes nothing; only the player's own changes are stored. Every toggle is optional.
class ControlsSetting : public engine::Component {
public:
    // Standalone panel.
    engine::Ref<engine::Toggle> classicControls;
    engine::Ref<engine::Toggle> mouseControls;
    engine::Ref<engine::Toggle> casualControls;
    engine::Ref<engine::Toggle> inversePitchStandalone;
    // Mobile panel.
    engine::Ref<engine::Toggle> touchControls;
    engine::Ref<engine::Toggle> tiltControls;
    engine::Ref<engine::Toggle> inversePitchMobile;
    // Whole values from ControlsPrefs::kMinTiltSensitivity to kMaxTiltSensitivity.
    engine::Ref<engine::Slider> tiltSensitivity;
    // Where the touch stick sits.
    engine::Ref<engine::Toggle> stickLeft;
    engine::Ref<engine::Toggle> stickRight;

    void OnRollEnabledChanged(bool activated);
    void OnMouseEnabledChanged(bool activated);
    void OnInversePitchChanged(bool activated);
    void OnTiltEnabledChanged(bool activated);
    void OnTiltSensitivityChanged(float level);
    void OnStickRightChanged(bool activated);

protected:
    void Start() override;
    void OnEnable() override;

private:
    void ShowStored();
};

}  // namespace Vantor
