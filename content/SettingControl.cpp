/*
 * Keeps a toggle, slider or stepper in step with one stored preference. A player's change comes
 * through the listeners or Step into Store, which writes it and puts the settings into effect;
 * Update compares the preference with _shown and redraws when something else has changed it. Set
 * toggle or slider before calling Bind, which attaches only to what is there.
 */
#include "content/SettingControl.h"

#include <cmath>

#include "hub/SettingsPrefs.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "presentation/AccessibilityOptions.h"
#include "presentation/SettingsApplier.h"

namespace content {

using Vantor::SettingsPrefs;

void SettingControl::Bind() {
    engine::Ref<SettingControl> self(this);
    if (toggle) {
        toggle->onValueChanged.AddListener([self](bool on) {
            if (self) self->Store(on ? 1 : 0);
        });
    }
    if (slider) {
        slider->onValueChanged.AddListener([self](float value) {
            if (self) self->Store(static_cast<int>(std::lround(value * SettingsPrefs::kFullVolume)));
        });
    }
}

void SettingControl::OnEnable() {
    Show();
}

void SettingControl::Update() {
    if (SettingsPrefs::Get(key) != _shown) Show();
}

void SettingControl::Show() {
    const int value = SettingsPrefs::Get(key);
    _shown = value;
    // The WithoutNotify setters keep a redraw from reaching Bind's listeners, which would store
    // the value again.
    if (toggle) toggle->SetIsOnWithoutNotify(value == 1);
    if (slider) slider->SetValueWithoutNotify(static_cast<float>(value) / SettingsPrefs::kFullVolume);
    if (valueText && valueName) valueText->text = valueName(value);
}

void SettingControl::Step(int direction) {
    const SettingsPrefs::Row* row = SettingsPrefs::Find(key);
    if (!row) return;
    const int span = row->high - row->low + 1;
    // Adding span keeps the remainder from going negative: with low -1 and high 2, span is 4, and
    // stepping down from -1 gives (-1 % 4 + 4) % 4 = 3, so next is 2.
    const int next = row->low + ((SettingsPrefs::Get(key) - row->low + direction) % span + span) % span;
    Store(next);
    Show();
}

void SettingControl::Store(int value) {
    SettingsPrefs::Set(key, value);
    // The control already shows the player's own change.
    _shown = SettingsPrefs::Get(key);
    Vantor::SettingsApplier::ApplyAll();
    // What follows an accessibility option (colours, camera, captions, text) restyles at once.
    using Option = Vantor::AccessibilityOptions::Option;
    for (Option option :
         {Option::ColorBlindScheme, Option::ReducedMotion, Option::Captions, Option::LargeText}) {
        if (Vantor::AccessibilityOptions::KeyOf(option) != key) continue;
        if (Vantor::AccessibilityOptions::Changed.HasHandlers())
            Vantor::AccessibilityOptions::Changed.Raise();
    }
}

}  // namespace content
