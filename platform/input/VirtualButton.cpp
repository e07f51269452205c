/*
 * Records the frame in which a button changes state and derives its down and up edges by comparing
 * frame numbers.
 */
#include "platform/input/VirtualButton.h"

#include "platform/core/Engine.h"
#include "platform/input/VirtualInputService.h"

namespace engine {
namespace {

long long CurrentFrame() {
    return Engine::HasCurrent() ? Engine::Current().Clock().frameCount : 0;
}

}  // namespace

void VirtualButton::Pressed() {
    // A repeated press must not move the stamp, or the down edge would recur.
    if (_pressed) return;
    _pressed = true;
    _pressedFrame = CurrentFrame();
}

void VirtualButton::Released() {
    if (!_pressed) return;
    _pressed = false;
    _releasedFrame = CurrentFrame();
}

bool VirtualButton::GetButtonDown() const {
    // A press in frame 10 reads down throughout frame 11, whatever order components update in.
    return _pressedFrame + 1 == CurrentFrame();
}
bool VirtualButton::GetButtonUp() const {
    return _releasedFrame + 1 == CurrentFrame();
}

void VirtualButton::Remove() {
    if (!Engine::HasCurrent()) return;
    auto* service = Engine::Current().FindSystem<VirtualInputService>();
    if (service && service->VirtualButtonReference(_name) == this) service->UnRegisterVirtualButton(_name);
}

}  // namespace engine
