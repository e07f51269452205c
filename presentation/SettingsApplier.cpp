/*
 * Copies the stored preferences to the audio listener and the application. Each call reads them
 * afresh and no state is held here, so applying twice does no more than applying once. The static
 * methods need no instance; only the F11 check in Update does.
 */
#include "presentation/SettingsApplier.h"

#include "hub/PreferenceKeys.h"
#include "hub/SettingsPrefs.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Application.h"
#include "platform/input/Input.h"

namespace Vantor {

void SettingsApplier::ApplyAll() {
    ApplySound();
    ApplyDisplay();
}

void SettingsApplier::ApplySound() {
    engine::AudioListener::SetBusVolume(engine::AudioBus::Music,
                                        SettingsPrefs::Volume(prefkeys::kMusicVolume));
    engine::AudioListener::SetBusVolume(engine::AudioBus::Effects,
                                        SettingsPrefs::Volume(prefkeys::kEffectsVolume));
}

void SettingsApplier::ApplyDisplay() {
    engine::Application::SetQualityRung(SettingsPrefs::Get(prefkeys::kGraphicsQuality));
    engine::Application::SetFullScreen(SettingsPrefs::IsOn(prefkeys::kFullscreen));
    engine::Application::SetVSync(SettingsPrefs::IsOn(prefkeys::kVSync));
}

void SettingsApplier::ToggleFullScreen() {
    if (!engine::Application::hasWindowModes()) return;
    // Stored first because ApplyDisplay reads the preference back: full screen on becomes 0, and
    // SetFullScreen then receives false.
    SettingsPrefs::Set(prefkeys::kFullscreen, SettingsPrefs::IsOn(prefkeys::kFullscreen) ? 0 : 1);
    ApplyDisplay();
}

void SettingsApplier::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::F11)) ToggleFullScreen();
}

}  // namespace Vantor
