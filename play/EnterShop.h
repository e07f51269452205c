#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Vantor {
class GameProgressTracker;
}

// The shop's trigger: the empty aeroplane flying in reloads, and the shop hides until the
// next delivery brings it back. While the attempt has ended it serves nobody; an aeroplane
// still inside when a revive reopens the attempt is served then.
class EnterShop : public engine::Component {
public:
    engine::Ref<Vantor::GameProgressTracker> gameProgressTracker;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

private:
    void Visit(engine::Collider& other);
};
