#pragma once

#include "platform/core/Component.h"

namespace Vantor {

// Sits on the aeroplane and keeps it on its platform while the level's start menu waits for
// play: no thrust, no take-off, so no fuel burns and no crash, bounds exit or lost life can
// happen before the player has begun. Play lets it go and starts the take-off clock.
class HoldUntilPlay : public engine::Component {
public:
    bool holding() const { return _holding; }

    void HandlePlay();

    void Start() override;
    void OnDestroy() override;

private:
    void Release();

    bool _holding = false;
    bool _attached = false;
};

}  // namespace Vantor
