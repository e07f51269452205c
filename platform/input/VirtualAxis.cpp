/*
 * Unregisters an axis from the current engine's service, leaving the name alone if a different
 * axis now holds it.
 */
#include "platform/input/VirtualAxis.h"

#include "platform/core/Engine.h"
#include "platform/input/VirtualInputService.h"

namespace engine {

void VirtualAxis::Remove() {
    if (!Engine::HasCurrent()) return;
    auto* service = Engine::Current().FindSystem<VirtualInputService>();
    if (service && service->VirtualAxisReference(_name) == this) service->UnRegisterVirtualAxis(_name);
}

}  // namespace engine
