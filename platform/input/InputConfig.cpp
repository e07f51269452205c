/*
 * Turns the JSON text of the input bindings into an InputConfig and back, and supplies the
 * built-in bindings. Load reads the file and passes its text to Parse, which walks the "axes" list
 * through ReadEntry and the small field readers. They share one Checker, which gathers problems
 * instead of stopping at the first, and a single problem rejects the whole file. Load then logs
 * the problems and falls back to Defaults, so a caller gets a usable configuration either way.
 * ToJson writes the field names and type words that ReadEntry accepts, so the two must change
 * together.
 */
#include "platform/input/InputConfig.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/DataFile.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

using nlohmann::json;

// These words are the ones ReadEntry compares with, so a new type needs its word in both places.
// The return after the switch covers a value outside the enumerators.
const char* TypeName(InputAxisType type) {
    switch (type) {
        case InputAxisType::KeyOrButton:
            return "key";
        case InputAxisType::PointerMovement:
            return "pointer";
        case InputAxisType::JoystickAxis:
            return "joystick";
    }
    return "key";
}

// The shortest decimal that reads back as the same float, so a written file says 0.001, not
// 0.0010000000474974513.
double ShortDecimal(float value) {
    // Room enough for the longest text either branch produces: nine significant digits with sign,
    // point and exponent.
    char text[32];
#if defined(__EMSCRIPTEN__)
    // Emscripten's libc++ has no floating-point to_chars or from_chars: the fewest digits that
    // read back as the same float.
    for (int digits = 1; digits <= 9; ++digits) {
        // Nine significant digits always tell two floats apart, so the loop needs no more. For
        // 0.001f one digit gives "0.001", which reads back as the same float, and the loop stops
        // there.
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return std::strtod(text, nullptr);
#else
    // Without a precision to_chars gives the shortest text that reads back as this float. It
    // writes no terminating zero, so the end pointer has to be passed on.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double shortest = value;
    // Read as a double, not a float: the JSON library keeps doubles, and the double nearest to
    // 0.001 is printed as 0.001, while the widened float would show its extra digits.
    std::from_chars(text, end, shortest);
    return shortest;
#endif
}

// Collects the problems of one file with the path of the offending field.
class Checker {
public:
    // Both arguments are kept by reference and must outlive the checker.
    Checker(const std::string& source, std::vector<std::string>& errors) : _source(source), _errors(errors) {}

    // A problem in gravity of the third entry reads "<source>: axes[2].gravity: expected a
    // number"; one that concerns the whole document has no field part.
    void Fail(const std::string& field, const std::string& problem) {
        _errors.push_back(_source + ": " + (field.empty() ? "" : field + ": ") + problem);
        _failed = true;
    }
    // Tells of this checker's own problems, whereas count() also includes messages the caller's
    // list held beforehand. Success is therefore judged by failed(), and count() serves for
    // comparing before and after.
    bool failed() const { return _failed; }
    size_t count() const { return _errors.size(); }

private:
    const std::string& _source;
    std::vector<std::string>& _errors;
    bool _failed = false;
};

// A missing field leaves out as it was, and so does a bad one after it is reported. An empty
// string is the way to write "no key".
void ReadKey(const json& entry, const char* key, const std::string& at, KeyCode& out, Checker& check) {
    const auto it = entry.find(key);
    if (it == entry.end()) return;
    const std::string field = at + "." + key;
    if (!it->is_string()) return check.Fail(field, "expected a key name (a string)");
    const std::string name = it->get<std::string>();
    if (name.empty()) {
        out = KeyCode::None;
        return;
    }
    const auto parsed = ParseKeyCode(name);
    // The name of KeyCode::None is refused like an unknown one, since an empty string already
    // stands for it.
    if (!parsed || *parsed == KeyCode::None) return check.Fail(field, "unknown key \"" + name + "\"");
    out = *parsed;
}

// The open flags say whether the bound itself is refused: deadZone takes 0 but not 1. A missing or
// refused number leaves out at the setting it came with.
void ReadNumber(const json& entry, const char* key, const std::string& at, float& out, float low,
                bool lowOpen, float high, bool highOpen, Checker& check) {
    const auto it = entry.find(key);
    if (it == entry.end()) return;
    const std::string field = at + "." + key;
    if (!it->is_number()) return check.Fail(field, "expected a number");
    // Compared as a double, before narrowing: 1e39 is more than a float can hold, so it is refused
    // here and never reaches the cast below.
    const double value = it->get<double>();
    const bool belowLow = lowOpen ? value <= low : value < low;
    const bool aboveHigh = highOpen ? value >= high : value > high;
    if (!std::isfinite(value) || belowLow || aboveHigh) {
        std::ostringstream range;
        range << "must be " << (lowOpen ? "greater than " : "at least ") << low;
        // An upper bound of the largest float means no limit in practice, so the message leaves it
        // out.
        if (high < std::numeric_limits<float>::max())
            range << " and " << (highOpen ? "less than " : "at most ") << high;
        return check.Fail(field, range.str());
    }
    out = static_cast<float>(value);
}

void ReadBool(const json& entry, const char* key, const std::string& at, bool& out, Checker& check) {
    const auto it = entry.find(key);
    if (it == entry.end()) return;
    if (!it->is_boolean()) return check.Fail(at + "." + key, "expected true or false");
    out = it->get<bool>();
}

// Gives nullopt only when the entry is no object or its type is unusable, as the remaining fields
// cannot be judged without a type. Otherwise a binding comes back even if some fields failed;
// Parse looks at the checker before it lets the result out.
std::optional<InputAxisBinding> ReadEntry(const json& entry, const std::string& at, Checker& check) {
    if (!entry.is_object()) {
        check.Fail(at, "expected an object");
        return std::nullopt;
    }
    // Remembered so that the check for a key axis without keys can tell whether this entry already
    // has a problem.
    const size_t problemsBefore = check.count();
    static const char* const kFields[] = {"name",        "type",        "positive", "negative",
                                          "altPositive", "altNegative", "axis",     "gravity",
                                          "sensitivity", "deadZone",    "snap",     "invert"};
    // Catches misspelt fields, which would otherwise leave a default in force without a word. A
    // new field has to be added to kFields as well as read below.
    for (const auto& [key, value] : entry.items()) {
        bool known = false;
        for (const char* field : kFields) known = known || key == field;
        if (!known) check.Fail(std::string(at).append(".").append(key), "unknown field");
    }

    const auto name = entry.find("name");
    std::string axisName;
    if (name == entry.end()) {
        // Reading goes on with an empty name, so the entry's other mistakes are reported in the
        // same run.
        check.Fail(at + ".name", "missing");
    } else if (!name->is_string() || name->get<std::string>().empty()) {
        check.Fail(at + ".name", "expected a non-empty string");
    } else {
        axisName = name->get<std::string>();
    }

    const auto type = entry.find("type");
    if (type == entry.end()) {
        check.Fail(at + ".type", "missing");
        return std::nullopt;
    }
    // A type that is not a string becomes an empty text here, matches none of the three words and
    // gets the same message as an unknown word.
    const std::string typeText = type->is_string() ? type->get<std::string>() : std::string();
    InputAxisBinding binding;
    if (typeText == "key") {
        // The binding starts with the usual settings of its type, and the readers below overwrite
        // just the fields present. The type must therefore be known before any setting is read.
        binding = InputAxisBinding::Keys(axisName, KeyCode::None, KeyCode::None);
    } else if (typeText == "pointer") {
        // X is a placeholder here, as LeftStickX is for a joystick: the axis field is required for
        // both types and is read last.
        binding = InputAxisBinding::Pointer(axisName, PointerAxis::X);
    } else if (typeText == "joystick") {
        binding = InputAxisBinding::Joystick(axisName, GamepadAxis::LeftStickX);
    } else {
        check.Fail(at + ".type", "expected \"key\", \"pointer\" or \"joystick\"");
        return std::nullopt;
    }

    // A setting the entry's type has no use for would be silently dropped: say so instead.
    if (binding.type == InputAxisType::KeyOrButton) {
        if (entry.contains("axis"))
            check.Fail(at + ".axis", "only joystick and pointer entries have an axis");
    } else {
        for (const char* key : {"positive", "negative", "altPositive", "altNegative"}) {
            if (entry.contains(key)) check.Fail(at + "." + key, "only key entries have keys");
        }
    }
    ReadKey(entry, "positive", at, binding.positive, check);
    ReadKey(entry, "negative", at, binding.negative, check);
    ReadKey(entry, "altPositive", at, binding.altPositive, check);
    ReadKey(entry, "altNegative", at, binding.altNegative, check);
    constexpr float kNoLimit = std::numeric_limits<float>::max();
    ReadNumber(entry, "gravity", at, binding.gravity, 0.0f, false, kNoLimit, false, check);
    ReadNumber(entry, "sensitivity", at, binding.sensitivity, 0.0f, false, kNoLimit, false, check);
    ReadNumber(entry, "deadZone", at, binding.deadZone, 0.0f, false, 1.0f, true, check);
    ReadBool(entry, "snap", at, binding.snap, check);
    ReadBool(entry, "invert", at, binding.invert, check);

    const auto axis = entry.find("axis");
    if (binding.type == InputAxisType::KeyOrButton) {
        // Reported only for an entry with no other problem. A misspelt key also leaves its field
        // at None, and one mistake would otherwise bring a second, misleading message.
        if (binding.positive == KeyCode::None && binding.negative == KeyCode::None &&
            binding.altPositive == KeyCode::None && binding.altNegative == KeyCode::None &&
            check.count() == problemsBefore)
            check.Fail(at, "a key axis needs at least one of positive, negative, altPositive, altNegative");
    } else if (axis == entry.end()) {
        check.Fail(at + ".axis", "missing");
    } else if (!axis->is_string()) {
        check.Fail(at + ".axis", "expected an axis name (a string)");
    } else if (binding.type == InputAxisType::JoystickAxis) {
        const auto parsed = ParseGamepadAxis(axis->get<std::string>());
        if (!parsed) {
            check.Fail(at + ".axis", "unknown gamepad axis \"" + axis->get<std::string>() +
                                         "\" (expected LeftStickX, LeftStickY, RightStickX, RightStickY, "
                                         "LeftTrigger or RightTrigger)");
        } else {
            binding.gamepadAxis = *parsed;
        }
    } else {
        // get_ref throws on a value of another type; the string check above has to come first.
        const std::string& which = axis->get_ref<const std::string&>();
        if (which == "X" || which == "x") {
            binding.pointerAxis = PointerAxis::X;
        } else if (which == "Y" || which == "y") {
            binding.pointerAxis = PointerAxis::Y;
        } else {
            check.Fail(at + ".axis", "expected \"X\" or \"Y\" for pointer movement");
        }
    }
    return binding;
}

}  // namespace

// Entries that share a name work side by side, the one with the largest magnitude being read, so
// keys and stick can both drive "Roll" without knowing of each other.
InputConfig InputConfig::Defaults() {
    InputConfig config;
    auto& a = config.axes;
    auto keys = [](std::string name, KeyCode negative, KeyCode positive) {
        return InputAxisBinding::Keys(std::move(name), negative, positive);
    };
    // Roll and pitch keys build up over half a second and let go quickly, so a held key banks
    // or climbs steadily and a released one stops at once instead of carrying on into a loop.
    auto flightKeys = [&keys](std::string name, KeyCode negative, KeyCode positive) {
        InputAxisBinding binding = keys(std::move(name), negative, positive);
        // Units per second: a held key goes from 0 to 1 in 1 / 2 = 0.5 s, and a released one falls
        // back in 1 / 4 = 0.25 s.
        binding.sensitivity = 2.0f;
        binding.gravity = 4.0f;
        return binding;
    };
    // The arrows fly beside W/A/S/D (Up dives like W), and move the focus when a menu is up.
    InputAxisBinding roll = flightKeys("Roll", KeyCode::A, KeyCode::D);
    roll.altNegative = KeyCode::LeftArrow;
    roll.altPositive = KeyCode::RightArrow;
    // The list takes a copy, so the alternates must be set before this line.
    a.push_back(roll);
    a.push_back(InputAxisBinding::Joystick("Roll", GamepadAxis::LeftStickX));
    // W is the positive key because a stick pushed away from the player also reads positive;
    // swapping the two would set keys and stick against each other.
    InputAxisBinding pitch = flightKeys("Pitch", KeyCode::S, KeyCode::W);
    pitch.altNegative = KeyCode::DownArrow;
    pitch.altPositive = KeyCode::UpArrow;
    a.push_back(pitch);
    a.push_back(InputAxisBinding::Joystick("Pitch", GamepadAxis::LeftStickY));
    a.push_back(keys("Yaw", KeyCode::Q, KeyCode::E));
    // The shoulder buttons are a second entry with the same name instead of alternates of Q and E;
    // both forms work.
    a.push_back(keys("Yaw", KeyCode::GamepadLeftShoulder, KeyCode::GamepadRightShoulder));
    InputAxisBinding brakes = keys("Brakes", KeyCode::None, KeyCode::Space);
    brakes.altPositive = KeyCode::GamepadX;
    brakes.gravity = 1000.0f;  // a button: no ramp worth speaking of
    brakes.sensitivity = 1000.0f;
    brakes.snap = false;
    a.push_back(brakes);
    // Copied for its button-like rates of 1000 units per second, which cover the way from 0 to 1
    // in a millisecond. Cancel and Submit thus follow later changes to the brakes' rates, and each
    // copy must replace both positive keys or it keeps those of its source.
    InputAxisBinding cancel = brakes;
    cancel.name = "Cancel";
    cancel.positive = KeyCode::Escape;
    cancel.altPositive = KeyCode::GamepadBack;
    a.push_back(cancel);
    // The gamepad's B backs out of a menu as Escape does.
    InputAxisBinding cancelPad = cancel;
    cancelPad.positive = KeyCode::GamepadB;
    // Cleared because the copied entry already binds GamepadBack.
    cancelPad.altPositive = KeyCode::None;
    a.push_back(cancelPad);
    InputAxisBinding submit = brakes;
    submit.name = "Submit";
    submit.positive = KeyCode::Return;
    submit.altPositive = KeyCode::GamepadA;
    a.push_back(submit);
    InputAxisBinding submitSpace = submit;
    // Space also works the brakes: one key may serve several names, as each name reads its own
    // entries.
    submitSpace.positive = KeyCode::Space;
    submitSpace.altPositive = KeyCode::None;
    a.push_back(submitSpace);
    a.push_back(InputAxisBinding::Pointer("Mouse X", PointerAxis::X));
    a.push_back(InputAxisBinding::Pointer("Mouse Y", PointerAxis::Y));
    // Menu focus: arrows, the gamepad's pad and its left stick.
    InputAxisBinding horizontal = keys("Horizontal", KeyCode::LeftArrow, KeyCode::RightArrow);
    horizontal.altNegative = KeyCode::GamepadDPadLeft;
    horizontal.altPositive = KeyCode::GamepadDPadRight;
    a.push_back(horizontal);
    a.push_back(InputAxisBinding::Joystick("Horizontal", GamepadAxis::LeftStickX));
    InputAxisBinding vertical = keys("Vertical", KeyCode::DownArrow, KeyCode::UpArrow);
    vertical.altNegative = KeyCode::GamepadDPadDown;
    vertical.altPositive = KeyCode::GamepadDPadUp;
    a.push_back(vertical);
    a.push_back(InputAxisBinding::Joystick("Vertical", GamepadAxis::LeftStickY));
    return config;
}

// All or nothing: the result is a configuration without a single problem or nullopt with the
// messages appended to errors. An empty "axes" list is valid and gives a configuration with no
// bindings.
std::optional<InputConfig> InputConfig::Parse(std::string_view text, const std::string& source,
                                              std::vector<std::string>& errors) {
    Checker check(source, errors);
    std::string problem;
    auto parsed = ParseJson(text, problem);
    if (!parsed) {
        check.Fail("", problem);
        return std::nullopt;
    }
    const json& document = *parsed;
    if (!document.is_object()) {
        check.Fail("", "expected an object with an \"axes\" list at the top level");
        return std::nullopt;
    }
    for (const auto& [key, value] : document.items()) {
        // Reported without stopping, so the entries below are still checked in the same run.
        if (key != "axes") check.Fail(key, "unknown field");
    }
    const auto axes = document.find("axes");
    if (axes == document.end()) {
        check.Fail("axes", "missing");
        return std::nullopt;
    }
    if (!axes->is_array()) {
        check.Fail("axes", "expected a list");
        return std::nullopt;
    }
    // Checked before any entry is read, so an oversized list yields one message instead of
    // possibly one or more for each entry.
    if (axes->size() > kMaxAxes) {
        check.Fail("axes",
                   "at most " + std::to_string(kMaxAxes) + " entries, got " + std::to_string(axes->size()));
        return std::nullopt;
    }
    InputConfig config;
    for (size_t i = 0; i < axes->size(); ++i) {
        auto binding = ReadEntry((*axes)[i], "axes[" + std::to_string(i) + "]", check);
        // An entry with faulty fields may be added here too; the check after the loop keeps it
        // from reaching the caller.
        if (binding) config.axes.push_back(std::move(*binding));
    }
    if (check.failed()) return std::nullopt;
    return config;
}

// Each status but Ok returns the built-in bindings from inside the switch, so the parsing below
// has text to work on. reportMissing silences just the note about an absent file; other failures
// are logged regardless.
InputConfig InputConfig::Load(const std::string& path, bool reportMissing) {
    const FileText file = ReadRegularFile(path);
    switch (file.status) {
        case FileStatus::Ok:
            break;
        case FileStatus::Missing:
            if (reportMissing) Log::Info(path + ": not found, using the built-in input bindings");
            return Defaults();
        case FileStatus::NotRegular:
            Log::Error(path + ": not a file, using the built-in input bindings");
            return Defaults();
        case FileStatus::Failed:
        case FileStatus::TooLarge:
            Log::Error(path + ": " + file.problem + ", using the built-in input bindings");
            return Defaults();
    }
    std::vector<std::string> errors;
    auto config = Parse(file.text, path, errors);
    if (config) return std::move(*config);
    // The messages already begin with the path, which Parse received as its source.
    for (const std::string& message : errors) Log::Error(message);
    Log::Warning(path + ": using the built-in input bindings");
    return Defaults();
}

// Fields come out in alphabetical order whatever the order of assignment here, because the JSON
// library's standard object sorts its keys.
std::string InputConfig::ToJson() const {
    json list = json::array();
    for (const InputAxisBinding& b : axes) {
        json entry;
        entry["name"] = b.name;
        entry["type"] = TypeName(b.type);
        // Keys and axis are written by type, since ReadEntry refuses an axis on a key entry and
        // keys on the other two.
        if (b.type == InputAxisType::KeyOrButton) {
            const std::pair<const char*, KeyCode> keys[] = {{"positive", b.positive},
                                                            {"negative", b.negative},
                                                            {"altPositive", b.altPositive},
                                                            {"altNegative", b.altNegative}};
            for (const auto& [field, key] : keys) {
                // Unbound keys are left out, which keeps the file short.
                if (key != KeyCode::None) entry[field] = std::string(KeyCodeName(key));
            }
        } else if (b.type == InputAxisType::JoystickAxis) {
            entry["axis"] = std::string(GamepadAxisName(b.gamepadAxis));
        } else {
            entry["axis"] = b.pointerAxis == PointerAxis::X ? "X" : "Y";
        }
        // Given the plain float, the library would widen it and write 0.0010000000474974513 for a
        // dead zone of 0.001.
        entry["gravity"] = ShortDecimal(b.gravity);
        entry["sensitivity"] = ShortDecimal(b.sensitivity);
        entry["deadZone"] = ShortDecimal(b.deadZone);
        entry["snap"] = b.snap;
        entry["invert"] = b.invert;
        list.push_back(std::move(entry));
    }
    json document;
    // Parse accepts no other field at the top level, so anything added here must be allowed there
    // too.
    document["axes"] = std::move(list);
    return document.dump(2) + "\n";
}

}  // namespace engine
