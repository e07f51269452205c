#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Toggle.h"

namespace Vantor {

// The controls panel: its toggles show the stored steering choices when it starts, and the
// toggles' value-changed notifications write the player's changes back through ControlsPrefs.
// Every toggle is optional.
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

    void OnRollEnabledChanged(bool activated);
    void OnMouseEnabledChanged(bool activated);
    void OnInversePitchChanged(bool activated);
    void OnTiltEnabledChanged(bool activated);

protected:
    void Start() override;
};

}  // namespace Vantor
