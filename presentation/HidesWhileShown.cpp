/*
 * Enabling records just the listed objects that were active at that moment, so disabling does not
 * switch on one that was already off.
 */
#include "presentation/HidesWhileShown.h"

#include "platform/core/GameObject.h"

namespace Vantor {

void HidesWhileShown::OnEnable() {
    _switchedOff.clear();
    for (const auto& object : hidden) {
        if (!object || !object->activeSelf()) continue;
        object->SetActive(false);
        _switchedOff.push_back(object);
    }
}

void HidesWhileShown::OnDisable() {
    for (const auto& object : _switchedOff)
        if (object) object->SetActive(true);
    _switchedOff.clear();
}

}  // namespace Vantor
