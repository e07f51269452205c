#pragma once

#include "hub/GameplayEvents.h"
#include "platform/core/Component.h"

namespace Vantor {

// Owns the revive events: a request asks the hub for a rewarded video (or, when ads are
// bypassed, grants at the end of the frame); an earned reward is announced as granted.
class RevivePermissionProvider : public engine::Component, public ReviveEvents {
public:
    bool bypassAdsProvider = false;

    virtual void RequestRevive();
    virtual void GrantRevive();
    virtual void HandleReviveRequested();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Routine GrantAtEndOfFrame();
};

}  // namespace Vantor
