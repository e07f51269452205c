/*
 * Stays attached to the static take-off event only while enabled. Each event schedules
 * OnTakeOffCore through Invoke, and that step activates the listed objects, passing over empty or
 * destroyed references.
 */
#include "play/ActivateOnTakeOff.h"

#include "platform/core/GameObject.h"
#include "play/TakeOffPublisher.h"

namespace Vantor {

void ActivateOnTakeOff::OnEnable() {
    TakeOffPublisher::OnTakeOffEvent.Attach(this, &ActivateOnTakeOff::OnTakeOff);
}
void ActivateOnTakeOff::OnDisable() {
    TakeOffPublisher::OnTakeOffEvent.Detach(this, &ActivateOnTakeOff::OnTakeOff);
}

void ActivateOnTakeOff::OnTakeOff() {
    Invoke(&ActivateOnTakeOff::OnTakeOffCore, delay, "OnTakeOffCore");
}

void ActivateOnTakeOff::OnTakeOffCore() {
    for (auto& object : objectsToActivate) {
        if (object) object->SetActive(true);
    }
}

}  // namespace Vantor
