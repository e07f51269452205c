/*
 * Gives game code static calls for named input without passing an engine around. Each call goes
 * through Service(), which looks up the current engine's service and forwards to it, so nothing is
 * stored here. Register controls first, then write to or query them by name.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/input/VirtualAxis.h"
#include "platform/input/VirtualButton.h"
#include "platform/input/VirtualInputService.h"
#include "platform/math/Vector3.h"

namespace engine {

// The static face of the current engine's virtual input service (see VirtualInputService), the
// one place game code reads named axes and buttons from.
class VirtualInput {
public:
    // Looked up on every call and not cached, so a change of current engine takes effect at once.
    static VirtualInputService& Service();

    static ActiveInputMethod activeInputMethod() { return Service().activeInputMethod(); }
    // Changes only where queries are answered from; registered axes, buttons and their values stay
    // in place.
    static void SwitchActiveInputMethod(ActiveInputMethod method) {
        Service().SwitchActiveInputMethod(method);
    }

    // Returns false for a null axis or a name already explicitly registered. The service shares
    // ownership of an accepted axis.
    static bool RegisterVirtualAxis(std::shared_ptr<VirtualAxis> axis) {
        return Service().RegisterVirtualAxis(std::move(axis));
    }
    static bool RegisterVirtualButton(std::shared_ptr<VirtualButton> button) {
        return Service().RegisterVirtualButton(std::move(button));
    }
    static void UnRegisterVirtualAxis(const std::string& name) { Service().UnRegisterVirtualAxis(name); }
    static void UnRegisterVirtualButton(const std::string& name) { Service().UnRegisterVirtualButton(name); }
    // Also true for a placeholder, so merely querying an axis in the Touch method makes it exist
    // from then on.
    static bool AxisExists(const std::string& name) { return Service().AxisExists(name); }
    static bool ButtonExists(const std::string& name) { return Service().ButtonExists(name); }
    // Does not create a placeholder, unlike GetAxis in the Touch method, so the result can be
    // null. The caller gets no ownership.
    static VirtualAxis* VirtualAxisReference(const std::string& name) {
        return Service().VirtualAxisReference(name);
    }

    static float GetAxis(const std::string& name, bool raw = false) { return Service().GetAxis(name, raw); }
    static float GetAxisRaw(const std::string& name) { return Service().GetAxis(name, true); }
    static bool GetButton(const std::string& name) { return Service().GetButton(name); }
    static bool GetButtonDown(const std::string& name) { return Service().GetButtonDown(name); }
    static bool GetButtonUp(const std::string& name) { return Service().GetButtonUp(name); }

    static void SetAxis(const std::string& name, float value) { Service().SetAxis(name, value); }
    static void SetAxisPositive(const std::string& name) { Service().SetAxisPositive(name); }
    static void SetAxisNegative(const std::string& name) { Service().SetAxisNegative(name); }
    static void SetAxisZero(const std::string& name) { Service().SetAxisZero(name); }
    static void SetButtonDown(const std::string& name) { Service().SetButtonDown(name); }
    static void SetButtonUp(const std::string& name) { Service().SetButtonUp(name); }

    static Vector3 mousePosition() { return Service().mousePosition(); }
    static Vector3 virtualMousePosition() { return Service().virtualMousePosition(); }
    // Replaces one component and keeps the other two; mousePosition() shows the change only in the
    // Touch method.
    static void SetVirtualMousePositionX(float x) { Service().SetVirtualMousePositionX(x); }
    static void SetVirtualMousePositionY(float y) { Service().SetVirtualMousePositionY(y); }
    static void SetVirtualMousePositionZ(float z) { Service().SetVirtualMousePositionZ(z); }
};

}  // namespace engine
