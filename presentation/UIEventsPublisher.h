#pragma once

#include "hub/GameplayEvents.h"
#include "platform/core/Component.h"

namespace Vantor {

// Tells the game that the player pressed play on a level's start menu. Written ahead of the
// pause/menu work, which owns the class from here on.
class UIEventsPublisher : public engine::Component, public UIEvents {
public:
    virtual void PublishPlay() {
        if (OnPlayEvent.HasHandlers()) OnPlayEvent.Raise();
    }
};

}  // namespace Vantor
