/*
 * Keeps two name-to-item maps, one for axes and one for buttons, and routes each query by the
 * active method. Hardware queries go to the device's named inputs and leave the maps alone. Touch
 * queries, and writes in either method, find the named item or create a placeholder for it.
 * Explicit registration later replaces such a placeholder, so controls and the code that reads
 * them may start in any order.
 */
#include "platform/input/VirtualInputService.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/input/InputDevice.h"

namespace engine {
namespace {

// Shared by both maps; kind only fills in the log text. The key is the item's own name, so callers
// cannot register it under a different one.
template <class Map, class Item>
bool Register(Map& map, std::shared_ptr<Item> item, const char* kind) {
    if (!item) {
        Log::Error(std::string("VirtualInput: cannot register a null virtual ") + kind);
        return false;
    }
    auto it = map.find(item->name());
    // Only an explicit entry blocks registration. A placeholder falls through and is overwritten,
    // and any state written to it is dropped with it.
    if (it != map.end() && !it->second.placeholder) {
        Log::Error(std::string("VirtualInput: there is already a virtual ") + kind + " named \"" +
                   item->name() + "\" registered; keeping the first");
        return false;
    }
    // Copied before the move below, because name() returns a reference into the item whose pointer
    // is being handed over.
    const std::string name = item->name();
    map[name] = {std::move(item), false};
    return true;
}

}  // namespace

bool VirtualInputService::RegisterVirtualAxis(std::shared_ptr<VirtualAxis> axis) {
    return Register(_axes, std::move(axis), "axis");
}

bool VirtualInputService::RegisterVirtualButton(std::shared_ptr<VirtualButton> button) {
    return Register(_buttons, std::move(button), "button");
}

// An unknown name is ignored. Later use of the name can bring it back as a placeholder.
void VirtualInputService::UnRegisterVirtualAxis(const std::string& name) {
    _axes.erase(name);
}
void VirtualInputService::UnRegisterVirtualButton(const std::string& name) {
    _buttons.erase(name);
}

// Finds placeholders as well as explicit registrations. The map keeps its share of ownership, so
// use the pointer only while the entry stays registered or another owner holds the axis.
VirtualAxis* VirtualInputService::VirtualAxisReference(const std::string& name) const {
    const auto it = _axes.find(name);
    return it == _axes.end() ? nullptr : it->second.item.get();
}

VirtualButton* VirtualInputService::VirtualButtonReference(const std::string& name) const {
    const auto it = _buttons.find(name);
    return it == _buttons.end() ? nullptr : it->second.item.get();
}

VirtualAxis& VirtualInputService::AxisOrPlaceholder(const std::string& name) {
    auto it = _axes.find(name);
    if (it == _axes.end())
        it = _axes.emplace(name, Entry<VirtualAxis>{std::make_shared<VirtualAxis>(name), true}).first;
    return *it->second.item;
}

VirtualButton& VirtualInputService::ButtonOrPlaceholder(const std::string& name) {
    auto it = _buttons.find(name);
    if (it == _buttons.end()) {
        it = _buttons.emplace(name, Entry<VirtualButton>{std::make_shared<VirtualButton>(name), true}).first;
    }
    return *it->second.item;
}

// Not const, since a Touch query for an unknown name adds an entry to the map.
float VirtualInputService::GetAxis(const std::string& name, bool raw) {
    if (_method == ActiveInputMethod::Hardware) {
        auto& named = _engine->System<InputDevice>().namedInputs();
        return raw ? named.GetAxisRaw(name) : named.GetAxis(name);
    }
    VirtualAxis& axis = AxisOrPlaceholder(name);
    return raw ? axis.GetValueRaw() : axis.GetValue();
}

bool VirtualInputService::GetButton(const std::string& name) {
    if (_method == ActiveInputMethod::Hardware)
        return _engine->System<InputDevice>().namedInputs().GetButton(name);
    return ButtonOrPlaceholder(name).GetButton();
}

bool VirtualInputService::GetButtonDown(const std::string& name) {
    if (_method == ActiveInputMethod::Hardware) {
        return _engine->System<InputDevice>().namedInputs().GetButtonDown(name);
    }
    return ButtonOrPlaceholder(name).GetButtonDown();
}

bool VirtualInputService::GetButtonUp(const std::string& name) {
    if (_method == ActiveInputMethod::Hardware)
        return _engine->System<InputDevice>().namedInputs().GetButtonUp(name);
    return ButtonOrPlaceholder(name).GetButtonUp();
}

// With Hardware active the write still reaches the virtual axis, but GetAxis keeps answering from
// the device.
void VirtualInputService::SetAxis(const std::string& name, float value) {
    AxisOrPlaceholder(name).Update(value);
}
void VirtualInputService::SetButtonDown(const std::string& name) {
    ButtonOrPlaceholder(name).Pressed();
}
void VirtualInputService::SetButtonUp(const std::string& name) {
    ButtonOrPlaceholder(name).Released();
}

// The device pointer has no depth, so z is 0 there, while the virtual pointer returns whatever z
// was set.
Vector3 VirtualInputService::mousePosition() const {
    if (_method == ActiveInputMethod::Touch) return _virtualMouse;
    const Vector2 p = _engine->System<InputDevice>().pointerPosition();
    return {p.x, p.y, 0.0f};
}

}  // namespace engine
