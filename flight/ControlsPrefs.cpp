#include "flight/ControlsPrefs.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "hub/SettingsPrefs.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace Vantor {

using engine::PlayerPrefs;

void ControlsPrefs::EnsureLoaded() {
    if (_loaded) return;
    // Marked first: the setters that load the choices are themselves uses of the class.
    _loaded = true;
    Load();
}

const ControlsPrefs::Switch ControlsPrefs::kSwitches[4] = {
    {PREF_KEY_ROLL_ENABLED, true, &ControlsPrefs::SetIsRollEnabled},
    {PREF_KEY_MOUSE_ENABLED, false, &ControlsPrefs::SetIsMouseEnabled},
    {PREF_KEY_TILT_ENABLED, false, &ControlsPrefs::SetIsTiltEnabled},
    {PREF_KEY_INVERSE_PITCH, false, &ControlsPrefs::SetIsInversePitch},
};

void ControlsPrefs::Load() {
    // Read without writing back: a level nobody picked stays unstored.
    const int sensitivity = PlayerPrefs::GetInt(PREF_KEY_TILT_SENSITIVITY, kDefaultTiltSensitivity);
    if (sensitivity >= kMinTiltSensitivity && sensitivity <= kMaxTiltSensitivity) {
        _tiltSensitivity = sensitivity;
    } else {
        engine::Log::Warning(PREF_KEY_TILT_SENSITIVITY + ": stored value " + std::to_string(sensitivity) +
                             " is not a sensitivity, using the default " +
                             std::to_string(kDefaultTiltSensitivity));
        _tiltSensitivity = kDefaultTiltSensitivity;
    }
    // The roll key stands for all four: without it the store has never held the steering.
    const bool stored = PlayerPrefs::HasKey(PREF_KEY_ROLL_ENABLED);
    bool values[std::size(kSwitches)];
    for (size_t i = 0; i < std::size(kSwitches); ++i) {
        const Switch& row = kSwitches[i];
        if (!stored) {
            values[i] = row.defaultValue;
            continue;
        }
        // Only exactly 1 means on, so a damaged value falls back to off and is rewritten as 0.
        const int value = PlayerPrefs::GetInt(row.key, 0);
        if (value != 0 && value != 1)
            engine::Log::Warning(row.key + ": stored value " + std::to_string(value) +
                                 " is neither 0 nor 1, read as off");
        values[i] = value == 1;
    }
    // All read before any is written back, as a setter's write could change what is read next.
    for (size_t i = 0; i < std::size(kSwitches); ++i) kSwitches[i].set(values[i]);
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

ControlsPrefs::Side ControlsPrefs::StickSide() {
    return SettingsPrefs::Get(prefkeys::kStickSide) == 1 ? Side::Right : Side::Left;
}

void ControlsPrefs::SetStickSide(Side side) {
    SettingsPrefs::Set(prefkeys::kStickSide, static_cast<int>(side));
}

}  // namespace Vantor
