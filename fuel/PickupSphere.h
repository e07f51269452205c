#pragma once

#include "hub/GameplayEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Vantor {

class Collectible;

// A star or diamond sphere that the aeroplane collects by flying through it, once.
class PickupSphere : public engine::Component, public PickupEvents {
public:
    int pickup_type = kPickupStar;
    engine::Ref<Collectible> collectible;

    bool activated() const { return _activated; }

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool _activated = false;
};

}  // namespace Vantor
