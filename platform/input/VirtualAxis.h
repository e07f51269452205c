#pragma once

#include <string>

namespace engine {

// An axis whose value game code sets (a touch stick, the tilt source). It takes part in input
// once registered with the virtual input service; the registering code keeps its own handle.
class VirtualAxis {
public:
    explicit VirtualAxis(std::string name) : _name(std::move(name)) {}

    const std::string& name() const { return _name; }
    void Update(float value) { _value = value; }
    float GetValue() const { return _value; }
    // Virtual axes are not smoothed, so the raw value is the value.
    float GetValueRaw() const { return _value; }
    // Unregisters it from the current engine's service, if this very axis is registered there.
    void Remove();

private:
    std::string _name;
    float _value = 0.0f;
};

}  // namespace engine
