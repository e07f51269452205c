#include "flight/ControlsPrefs.h"

#include <algorithm>

#include "platform/prefs/PlayerPrefs.h"

namespace Vantor {

using engine::PlayerPrefs;

void ControlsPrefs::EnsureLoaded() {
    if (_loaded) return;
    // Marked first: the setters that load the choices are themselves uses of the class.
    _loaded = true;
    Load();
}

void ControlsPrefs::Load() {
    // Read without writing back: a level nobody picked stays unstored.
    const int sensitivity = PlayerPrefs::GetInt(PREF_KEY_TILT_SENSITIVITY, kDefaultTiltSensitivity);
    _tiltSensitivity = sensitivity >= kMinTiltSensitivity && sensitivity <= kMaxTiltSensitivity
                           ? sensitivity
                           : kDefaultTiltSensitivity;
    if (PlayerPrefs::HasKey(PREF_KEY_ROLL_ENABLED)) {
        // Only exactly 1 means on, so a damaged value falls back to off and is rewritten as 0.
        const bool roll = PlayerPrefs::GetInt(PREF_KEY_ROLL_ENABLED, 0) == 1;
        const bool mouse = PlayerPrefs::GetInt(PREF_KEY_MOUSE_ENABLED, 0) == 1;
        const bool tilt = PlayerPrefs::GetInt(PREF_KEY_TILT_ENABLED, 0) == 1;
        const bool inversePitch = PlayerPrefs::GetInt(PREF_KEY_INVERSE_PITCH, 0) == 1;
        SetIsRollEnabled(roll);
        SetIsMouseEnabled(mouse);
        SetIsTiltEnabled(tilt);
        SetIsInversePitch(inversePitch);
    } else {
        SetIsRollEnabled(true);
        SetIsMouseEnabled(false);
        SetIsTiltEnabled(false);
        SetIsInversePitch(false);
    }
}

void ControlsPrefs::ForgetForNewRun() {
    _loaded = false;
    _isRollEnabled = false;
    _isMouseEnabled = false;
    _isTiltEnabled = false;
    _isInversePitch = false;
    _tiltSensitivity = kDefaultTiltSensitivity;
}

void ControlsPrefs::Write(const std::string& key, bool value) {
    PlayerPrefs::SetInt(key, value ? 1 : 0);
    PlayerPrefs::Save();
}

bool ControlsPrefs::IsRollEnabled() {
    EnsureLoaded();
    return _isRollEnabled;
}

void ControlsPrefs::SetIsRollEnabled(bool value) {
    EnsureLoaded();
    _isRollEnabled = value;
    Write(PREF_KEY_ROLL_ENABLED, value);
}

bool ControlsPrefs::IsMouseEnabled() {
    EnsureLoaded();
    return _isMouseEnabled;
}

void ControlsPrefs::SetIsMouseEnabled(bool value) {
    EnsureLoaded();
    _isMouseEnabled = value;
    Write(PREF_KEY_MOUSE_ENABLED, value);
}

bool ControlsPrefs::IsTiltEnabled() {
    EnsureLoaded();
    return _isTiltEnabled;
}

void ControlsPrefs::SetIsTiltEnabled(bool value) {
    EnsureLoaded();
    _isTiltEnabled = value;
    Write(PREF_KEY_TILT_ENABLED, value);
    // Raised on every set, changed or not, so listeners can re-apply their state.
    if (value) {
        if (OnTiltEnabledEvent.HasHandlers()) OnTiltEnabledEvent.Raise();
    } else {
        if (OnTiltDisabledEvent.HasHandlers()) OnTiltDisabledEvent.Raise();
    }
}

bool ControlsPrefs::IsInversePitch() {
    EnsureLoaded();
    return _isInversePitch;
}

void ControlsPrefs::SetIsInversePitch(bool value) {
    EnsureLoaded();
    _isInversePitch = value;
    Write(PREF_KEY_INVERSE_PITCH, value);
}

}  // namespace Vantor

namespace Vantor {

int ControlsPrefs::TiltSensitivity() {
    EnsureLoaded();
    return _tiltSensitivity;
}

void ControlsPrefs::SetTiltSensitivity(int level) {
    EnsureLoaded();
    _tiltSensitivity = std::clamp(level, kMinTiltSensitivity, kMaxTiltSensitivity);
    PlayerPrefs::SetInt(PREF_KEY_TILT_SENSITIVITY, _tiltSensitivity);
    PlayerPrefs::Save();
}

float ControlsPrefs::FullTiltAngle() {
    // Gentle asks for a wide tilt, eager for a small one; the middle is the tilt source's own
    // default.
    static constexpr float kAngles[] = {40.0f, 32.0f, 25.0f, 19.0f, 14.0f};
    return kAngles[TiltSensitivity() - kMinTiltSensitivity];
}

}  // namespace Vantor
