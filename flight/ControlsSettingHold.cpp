#include "flight/ControlsSettingHold.h"

#include "platform/core/Time.h"

namespace Vantor {

void ControlsSettingHold::OnEnable() {
    const float scale = engine::Time::timeScale();
    if (scale <= 0.0f) return;  // already standing still: nothing of ours to give back later
    _holding = true;
    _resumeScale = scale;
    engine::Time::SetTimeScale(0.0f);
}

void ControlsSettingHold::OnDisable() {
    if (!_holding) return;
    _holding = false;
    if (engine::Time::timeScale() == 0.0f) engine::Time::SetTimeScale(_resumeScale);
}

}  // namespace Vantor
