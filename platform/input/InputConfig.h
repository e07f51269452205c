#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputAxisBinding.h"

namespace engine {

// The named axes and buttons of the device, as kept in the player-editable JSON file
// (input/InputConfig.json in the content folder):
//
//   { "axes": [ { "name": "Roll", "type": "key", "negative": "A", "positive": "D",
//                 "gravity": 3, "sensitivity": 3, "snap": true },
//               { "name": "Roll", "type": "joystick", "axis": "LeftStickX", "deadZone": 0.19 } ] }
//
// Fields per entry: name (required), type ("key", "pointer" or "joystick"; required), positive,
// negative, altPositive, altNegative (key names), axis (a gamepad axis name, or "X"/"Y" for
// pointer movement), gravity, sensitivity, deadZone, snap, invert. Omitted settings take the
// usual values of the entry's type (InputAxisBinding::Keys/Joystick/Pointer). Unknown fields are
// rejected so that a misspelt setting is reported rather than silently ignored, and so are
// settings the entry's type does not use (keys on a joystick entry, an axis on a key entry).
class InputConfig {
public:
    std::vector<InputAxisBinding> axes;
    // Far more than any device has; a file with more entries is refused.
    static constexpr std::size_t kMaxAxes = 128;

    bool operator==(const InputConfig&) const = default;

    // The bindings the game ships with; also what a missing or broken file falls back to.
    static InputConfig Defaults();

    // Parses the text of a configuration file. On any problem returns nullopt and appends one
    // message per problem to `errors`, each "<source>: <field>: <problem>".
    static std::optional<InputConfig> Parse(std::string_view text, const std::string& source,
                                            std::vector<std::string>& errors);
    // Reads and parses the file; a missing file (logged as info when reportMissing is set) or a
    // broken one (each problem logged as an error) gives the defaults. Never throws.
    static InputConfig Load(const std::string& path, bool reportMissing = true);

    // The file format, so a player's file can be written from the bindings in use.
    std::string ToJson() const;
};

}  // namespace engine
