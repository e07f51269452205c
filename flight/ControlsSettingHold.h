#pragma once

#include "platform/core/Component.h"

namespace Vantor {

// Holds the game while the controls panel is open, the way the pause panel does: scaled time
// stops when the panel appears and runs again when it goes. It only gives back a stop it made
// itself, so a pause that began elsewhere while the panel was open is left in place.
class ControlsSettingHold : public engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _holding = false;
    float _resumeScale = 1.0f;
};

}  // namespace Vantor
