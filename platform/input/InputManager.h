#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/input/InputConfig.h"

namespace engine {

class InputDevice;

// The named axes and buttons of one engine, evaluated once per frame from the device state.
// A name bound by several entries reads the entry with the largest magnitude; as a button it is
// held while any entry's positive or alternative positive key is held. Names the configuration
// does not define read 0 / false and are reported once each as an error.
class InputManager {
public:
    explicit InputManager(InputConfig config = InputConfig::Defaults());

    // Replaces the bindings; every axis restarts from 0.
    void SetConfig(InputConfig config);
    const InputConfig& config() const { return _config; }

    // Advances the key axes by dt seconds and samples the others from the device's current frame.
    void Update(const InputDevice& device, float dt);

    bool HasAxis(const std::string& name) const { return _byName.count(name) > 0; }
    float GetAxis(const std::string& name);
    float GetAxisRaw(const std::string& name);
    bool GetButton(const std::string& name);
    bool GetButtonDown(const std::string& name);
    bool GetButtonUp(const std::string& name);
    // Takes this frame's press of a named button: its down edge reads false until the next
    // update, so a back key the menus answered does not also reach the game. Unknown names are
    // ignored.
    void UseButtonDown(const std::string& name);

private:
    struct AxisState {
        float value = 0.0f;  // before invert
        float raw = 0.0f;    // before invert
        bool held = false;
        bool down = false;
        bool up = false;
    };

    const std::vector<size_t>* Find(const std::string& name, const char* kind);
    float Combined(const std::string& name, bool raw);
    template <class F>
    bool AnyEntry(const std::string& name, F&& test);

    InputConfig _config;
    std::vector<AxisState> _states;
    std::unordered_map<std::string, std::vector<size_t>> _byName;
    std::unordered_set<std::string> _reported;
};

}  // namespace engine
