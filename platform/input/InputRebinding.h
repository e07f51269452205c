#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputConfig.h"
#include "platform/input/KeyCode.h"

namespace engine {

// One place a key can be bound: a side of a named key axis (its first key entry), in the
// entry's main or its alternative slot. A player rebinds actions by these places.
struct BindingPlace {
    std::string axis;
    bool positive = true;
    bool alternative = false;

    bool operator==(const BindingPlace&) const = default;
};

// Changes the key of one place of a configuration, keeping every key to one place among the
// places the player can change: a key taken from another place hands that place the key this
// one had (a swap), so no action is ever left doing two things or, by accident, nothing.
class InputRebinding {
public:
    // What a rebinding did to another place.
    struct Clash {
        size_t place = 0;             // index into the places given
        KeyCode now = KeyCode::None;  // the key it has now (this place's old key)
    };

    // The key bound at the place; None when the axis has no key entry or the slot is empty.
    static KeyCode KeyAt(const InputConfig& config, const BindingPlace& place);
    // Binds `key` at places[index]. When another of `places` held the key, that one gets the
    // key places[index] had, and the clash says which. False (nothing changed) when the axis
    // has no key entry.
    static bool Bind(InputConfig& config, const std::vector<BindingPlace>& places, size_t index, KeyCode key,
                     std::optional<Clash>& clash);

    // Writes the configuration as the player's own bindings file, crash-safe (SaveFile): the
    // old file or the new one, never a torn one. False with the reason when it failed.
    static bool Save(const InputConfig& config, const std::string& path, std::string& problem);
};

}  // namespace engine
