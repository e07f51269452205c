#pragma once

#include "platform/core/Event.h"

namespace Vantor {

// Holder of the general callback type of the game's process-wide events.
class GameActions {
public:
    // Handlers take nothing and return nothing; an event that needs a payload carries it in
    // a static field of its owner, written just before the raise.
    using SimpleAction = void();
    // The channel every owner declares its parameterless events with.
    using SimpleEvent = engine::Event<>;
};

}  // namespace Vantor
