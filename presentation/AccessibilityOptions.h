#pragma once

#include <string_view>

#include "platform/core/Event.h"

namespace Vantor {

// The player's accessibility choices as the preference store holds them. Each is off unless
// the store says 1; anything else stored under the key (a damaged file, a hand edit) counts as
// off and is logged. Whatever follows an option reads it when its scene starts and again on
// `Changed`, which the settings screen raises after it has stored a new choice.
struct AccessibilityOptions {
    enum class Option { ColorBlindScheme, ReducedMotion, Captions, LargeText };

    bool colorBlindScheme = false;  // targets, shop, pickups and warnings told apart by shape too
    bool reducedMotion = false;     // no camera shake, no screen noise, a steadier camera
    bool captions = false;          // a line of words for the sounds that carry meaning
    bool largeText = false;         // interface text drawn larger

    // The size interface text is drawn at with largeText on, as a share of its usual size.
    static constexpr float kLargeTextScale = 1.25f;

    static AccessibilityOptions Read();
    static bool IsOn(Option option);
    // Stores a choice and tells every follower at once.
    static void Set(Option option, bool on);
    static std::string_view KeyOf(Option option);

    static inline engine::Event<> Changed;
};

}  // namespace Vantor
