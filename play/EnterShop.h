#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Vantor {
class GameProgressTracker;
}

// The shop's trigger: the empty aeroplane flying in reloads, and the shop hides until the
// next delivery brings it back.
class EnterShop : public engine::Component {
public:
    engine::Ref<Vantor::GameProgressTracker> gameProgressTracker;

    void OnTriggerEnter(engine::Collider& other) override;
};
