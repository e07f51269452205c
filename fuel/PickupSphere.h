#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "play/GameActions.h"

namespace Vantor {

class Collectible;

// A star or diamond sphere that the aeroplane collects by flying through it, once.
class PickupSphere : public engine::Component {
public:
    using OnCollectAction = GameActions::SimpleAction;
    static inline GameActions::SimpleEvent OnCollectEvent;
    // Kind of the pickup being collected, written just before the raise: 0 star, 1 diamond.
    static inline int target_pickup_type = 0;

    int pickup_type = 0;
    engine::Ref<Collectible> collectible;

    bool activated() const { return _activated; }

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool _activated = false;
};

}  // namespace Vantor
