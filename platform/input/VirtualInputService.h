#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/input/VirtualAxis.h"
#include "platform/input/VirtualButton.h"
#include "platform/math/Vector3.h"

namespace engine {

// Where axis and button queries are answered from.
enum class ActiveInputMethod {
    Hardware,  // standalone: the device's named inputs (keys, pointer, gamepad)
    Touch,     // mobile: the registered virtual axes and buttons
};

// The virtual input service of one engine: it holds the virtual axes and buttons that on-screen
// controls and the tilt source register, and answers named queries from the active input method.
// Writes (SetAxis..., SetButton...) always go to the virtual ones, whichever method is active.
//
// Names used without registration (a query in the Touch method, or a write in either) register
// a placeholder on the spot, as the familiar engine does, so a control that is not on screen
// reads as idle instead of failing. A later explicit registration takes over a placeholder
// silently; registering a name that is already explicitly registered is an error and keeps the
// first.
class VirtualInputService : public EngineSystem {
public:
    explicit VirtualInputService(Engine& engine) : _engine(&engine) {}

    // The standalone configuration is what the game is built with.
    ActiveInputMethod activeInputMethod() const { return _method; }
    void SwitchActiveInputMethod(ActiveInputMethod method) { _method = method; }

    bool RegisterVirtualAxis(std::shared_ptr<VirtualAxis> axis);
    bool RegisterVirtualButton(std::shared_ptr<VirtualButton> button);
    void UnRegisterVirtualAxis(const std::string& name);
    void UnRegisterVirtualButton(const std::string& name);
    bool AxisExists(const std::string& name) const { return _axes.count(name) > 0; }
    bool ButtonExists(const std::string& name) const { return _buttons.count(name) > 0; }
    // The registered axis or button of that name, or nullptr.
    VirtualAxis* VirtualAxisReference(const std::string& name) const;
    VirtualButton* VirtualButtonReference(const std::string& name) const;

    float GetAxis(const std::string& name, bool raw = false);
    float GetAxisRaw(const std::string& name) { return GetAxis(name, true); }
    bool GetButton(const std::string& name);
    bool GetButtonDown(const std::string& name);
    bool GetButtonUp(const std::string& name);

    void SetAxis(const std::string& name, float value);
    void SetAxisPositive(const std::string& name) { SetAxis(name, 1.0f); }
    void SetAxisNegative(const std::string& name) { SetAxis(name, -1.0f); }
    void SetAxisZero(const std::string& name) { SetAxis(name, 0.0f); }
    void SetButtonDown(const std::string& name);
    void SetButtonUp(const std::string& name);

    // Hardware: the device pointer; Touch: the virtual pointer.
    Vector3 mousePosition() const;
    Vector3 virtualMousePosition() const { return _virtualMouse; }
    void SetVirtualMousePositionX(float x) { _virtualMouse.x = x; }
    void SetVirtualMousePositionY(float y) { _virtualMouse.y = y; }
    void SetVirtualMousePositionZ(float z) { _virtualMouse.z = z; }

private:
    template <class T>
    struct Entry {
        std::shared_ptr<T> item;
        bool placeholder = false;
    };

    VirtualAxis& AxisOrPlaceholder(const std::string& name);
    VirtualButton& ButtonOrPlaceholder(const std::string& name);

    Engine* _engine;
    ActiveInputMethod _method = ActiveInputMethod::Hardware;
    std::unordered_map<std::string, Entry<VirtualAxis>> _axes;
    std::unordered_map<std::string, Entry<VirtualButton>> _buttons;
    Vector3 _virtualMouse;
};

}  // namespace engine
