#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Vantor {

// Switches the aeroplane's trail effects on and off and wipes what they have drawn, so a
// reset aeroplane does not drag a ribbon across the level from where it was.
class AirplaneTrails : public engine::Component {
public:
    // Holds the trail renderers among its descendants; may be left empty.
    engine::Ref<engine::GameObject> trailsContainer;

    virtual void ActivateTrails();
    virtual void DeactivateTrails();
    // Only trail renderers on active objects are wiped; inactive ones keep their points.
    virtual void ClearTrails();
};

}  // namespace Vantor
