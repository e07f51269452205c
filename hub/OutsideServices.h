#pragma once

#include <functional>

#include "platform/core/Engine.h"

// The hub's way to the outside services (advertising, game services), which sit above it.
// The boot lays both routes before the hub's first frame; without them a revive request is
// refused and nothing is started.
class OutsideServices : public engine::EngineSystem {
public:
    // Starts the primary ads manager, the video ads manager and the game services, in that order.
    std::function<void()> start;
    // Asks the advertising broker for a rewarded video.
    std::function<void()> showRewardedAd;
};
