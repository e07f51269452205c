/*
 * Reaches the input service of whichever engine is current at the call.
 */
#include "platform/input/VirtualInput.h"

#include "platform/core/Engine.h"

namespace engine {

VirtualInputService& VirtualInput::Service() {
    return Engine::Current().System<VirtualInputService>();
}

}  // namespace engine
