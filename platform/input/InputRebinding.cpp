/*
 * Reads, changes and stores the keys a player can rebind. KeyAt and Bind both find the axis's
 * first key entry and then pick one of its four slots. Bind edits the configuration in place, and
 * nothing reaches disk until Save is called separately.
 */
#include "platform/input/InputRebinding.h"

#include "platform/prefs/SaveFile.h"

namespace engine {
namespace {

// The axis's first key entry (const or not, as the configuration is).
template <class Config>
auto* KeyEntry(Config& config, const std::string& axis) {
    for (auto& binding : config.axes) {
        if (binding.name == axis && binding.type == InputAxisType::KeyOrButton) return &binding;
    }
    // The deduced return type must match the first return, so the null is cast to it; decltype
    // never evaluates front(), so an empty list is fine.
    return static_cast<decltype(&config.axes.front())>(nullptr);
}

template <class Binding>
auto& Slot(Binding& binding, const BindingPlace& place) {
    if (place.positive) return place.alternative ? binding.altPositive : binding.positive;
    return place.alternative ? binding.altNegative : binding.negative;
}

}  // namespace

KeyCode InputRebinding::KeyAt(const InputConfig& config, const BindingPlace& place) {
    const InputAxisBinding* entry = KeyEntry(config, place.axis);
    return entry ? Slot(*entry, place) : KeyCode::None;
}

bool InputRebinding::Bind(InputConfig& config, const std::vector<BindingPlace>& places, size_t index,
                          KeyCode key, std::optional<Clash>& clash) {
    clash.reset();
    if (index >= places.size()) return false;
    InputAxisBinding* entry = KeyEntry(config, places[index].axis);
    if (!entry) return false;
    KeyCode& target = Slot(*entry, places[index]);
    const KeyCode old = target;
    if (old == key) return true;
    // None is exempt from the swap, since several slots may be empty at once.
    if (key != KeyCode::None) {
        for (size_t other = 0; other < places.size(); ++other) {
            if (other == index) continue;
            InputAxisBinding* otherEntry = KeyEntry(config, places[other].axis);
            if (!otherEntry) continue;
            KeyCode& held = Slot(*otherEntry, places[other]);
            if (held != key) continue;
            // With A at place 0 and D at place 1, binding D to place 0 leaves A at place 1 and
            // reports clash {1, A}.
            held = old;
            clash = Clash{other, old};
            break;
        }
    }
    target = key;
    return true;
}

bool InputRebinding::Save(const InputConfig& config, const std::string& path, std::string& problem) {
    SaveFile file(path);
    if (!file.writable()) {
        problem = "another running game holds " + path;
        return false;
    }
    return file.Write(config.ToJson(), problem);
}

}  // namespace engine
