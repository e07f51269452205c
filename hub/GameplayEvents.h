#pragma once

#include "hub/GameActions.h"

namespace Vantor {

// The channels of the game's process-wide events. They live here, below every subsystem, so
// that a subscriber needs this header only and never its publisher's. Each publishing class
// inherits its channels, so `TakeOffPublisher::OnTakeOffEvent` and
// `TakeOffEvents::OnTakeOffEvent` name one and the same handler list.

struct TakeOffEvents {
    static inline GameActions::SimpleEvent OnTakeOffEvent;
};

// The kinds a pickup sphere can be; the payload of OnCollectEvent and the level files' "type".
enum PickupKind : int {
    kPickupStar = 0,
    kPickupDiamond = 1,
};

struct PickupEvents {
    using OnCollectAction = GameActions::SimpleAction;
    static inline GameActions::SimpleEvent OnCollectEvent;
    // The kind of the pickup being collected (a PickupKind): written just before the raise,
    // keeps its last value afterwards.
    static inline int target_pickup_type = kPickupStar;
};

struct FuelEvents {
    static inline GameActions::SimpleEvent OnFuelLowEvent;
    // The general level-failed signal; MainManager::iGameOverType tells its cause.
    static inline GameActions::SimpleEvent OnFuelEmptyEvent;
    // The low-fuel threshold as a fraction of a full tank.
    static constexpr float LOW_FUEL_PERCENT = 0.25f;
};

struct PauseEvents {
    using OnPauseAction = void();
    using OnUnPauseAction = void();
    static inline engine::Event<> OnPauseEvent;
    static inline engine::Event<> OnUnPauseEvent;
};

struct UIEvents {
    static inline GameActions::SimpleEvent OnPlayEvent;
};

struct ReviveEvents {
    static inline GameActions::SimpleEvent OnReviveRequested;
    static inline GameActions::SimpleEvent OnReviveGranted;
};

}  // namespace Vantor
