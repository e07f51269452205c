/*
 * Acts on the trails through their shared container, switching it as a whole or clearing the
 * renderers found beneath it; without a container, nothing happens.
 */
#include "flight/AirplaneTrails.h"

#include "platform/render/TrailRenderer.h"

namespace Vantor {

void AirplaneTrails::ActivateTrails() {
    if (trailsContainer) trailsContainer->SetActive(true);
}

void AirplaneTrails::DeactivateTrails() {
    if (trailsContainer) trailsContainer->SetActive(false);
}

void AirplaneTrails::ClearTrails() {
    if (!trailsContainer) return;
    for (engine::TrailRenderer* trail : trailsContainer->GetComponentsInChildren<engine::TrailRenderer>()) {
        trail->Clear();
    }
}

}  // namespace Vantor
