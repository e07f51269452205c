/*
 * Maps each accessibility option to a preference key and reads or writes it as 0 or 1. Read takes
 * a snapshot by asking IsOn for one option after another. Set writes, saves and only then raises
 * Changed, so a handler that reads back through IsOn gets the new value.
 */
#include "presentation/AccessibilityOptions.h"

#include <string>

#include "hub/PreferenceKeys.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace Vantor {

std::string_view AccessibilityOptions::KeyOf(Option option) {
    switch (option) {
        case Option::ColorBlindScheme:
            return prefkeys::kColorBlindScheme;
        case Option::ReducedMotion:
            return prefkeys::kReducedMotion;
        case Option::Captions:
            return prefkeys::kCaptions;
        case Option::LargeText:
            return prefkeys::kLargeText;
    }
    // Reached only by a value outside the enum, since the switch returns for each named one.
    return prefkeys::kColorBlindScheme;
}

bool AccessibilityOptions::IsOn(Option option) {
    const std::string key(KeyOf(option));
    const int stored = engine::PlayerPrefs::GetInt(key, 0);
    // A missing key reads as 0 and is off without a warning; a stored 2 goes on to the log and is
    // off too.
    if (stored == 0 || stored == 1) return stored == 1;
    engine::Log::Warning("Preference " + key + " holds " + std::to_string(stored) +
                         ", not 0 or 1: using 0 (off)");
    return false;
}

AccessibilityOptions AccessibilityOptions::Read() {
    AccessibilityOptions options;
    options.colorBlindScheme = IsOn(Option::ColorBlindScheme);
    options.reducedMotion = IsOn(Option::ReducedMotion);
    options.captions = IsOn(Option::Captions);
    options.largeText = IsOn(Option::LargeText);
    return options;
}

void AccessibilityOptions::Set(Option option, bool on) {
    engine::PlayerPrefs::SetInt(std::string(KeyOf(option)), on ? 1 : 0);
    engine::PlayerPrefs::Save();
    if (Changed.HasHandlers()) Changed.Raise();
}

}  // namespace Vantor
