#include "presentation/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "presentation/AccessibilityOptions.h"

namespace Vantor {

void CameraShake::OnEnable() {
    AccessibilityOptions::Changed.Attach(this, &CameraShake::ReadOptions);
    ReadOptions();
}

void CameraShake::OnDisable() {
    AccessibilityOptions::Changed.Detach(this, &CameraShake::ReadOptions);
}

void CameraShake::ReadOptions() {
    _still = AccessibilityOptions::IsOn(AccessibilityOptions::Option::ReducedMotion);
    if (_still) _elapsed = _duration;
}

void CameraShake::Shake(float amplitude, float seconds) {
    if (_still || amplitude <= 0.0f || seconds <= 0.0f) return;
    // What is left of the running shake, so a small knock does not cut a big one short.
    const float left = shaking() ? _amplitude * (1.0f - _elapsed / _duration) : 0.0f;
    if (amplitude < left) return;
    _amplitude = std::min(amplitude, maxAmplitude);
    _duration = seconds;
    _elapsed = 0.0f;
}

void CameraShake::Update() {
    if (!shaking()) {
        _offset = engine::Vector3::zero();
        return;
    }
    _elapsed += engine::Time::deltaTime();
    const float left = std::max(0.0f, 1.0f - _elapsed / _duration);
    // Dies away quickly at first and settles softly at the end.
    const float size = _amplitude * left * left;
    const float phase = 6.2831853f * frequency * _elapsed;
    _offset = engine::Vector3(engine::Mathf::Sin(phase) + 0.5f * engine::Mathf::Sin(2.3f * phase + 1.0f),
                              0.8f * engine::Mathf::Sin(1.7f * phase + 2.0f), 0.0f) *
              (size / 1.5f);
    if (left <= 0.0f) _offset = engine::Vector3::zero();
}

}  // namespace Vantor
