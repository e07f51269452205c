#pragma once

#include <string>

namespace engine {

// A button that game code presses and releases (an on-screen button). Its down and up edges are
// reported in the frame after the press or release, for exactly one frame, so a press arriving
// between two frames (as pointer events do) is seen by the whole of the next frame.
class VirtualButton {
public:
    explicit VirtualButton(std::string name) : _name(std::move(name)) {}

    const std::string& name() const { return _name; }
    void Pressed();
    void Released();
    bool GetButton() const { return _pressed; }
    bool GetButtonDown() const;
    bool GetButtonUp() const;
    // Unregisters it from the current engine's service, if this very button is registered there.
    void Remove();

private:
    std::string _name;
    bool _pressed = false;
    long long _pressedFrame = -5;
    long long _releasedFrame = -5;
};

}  // namespace engine
