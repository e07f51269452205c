#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on; with allowSwitchOff cleared, also at least one once a
// member has been switched on (and from the group's start, when it has members).
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    // Switches every other member off, telling their listeners unless sendCallback is false.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    // Switches every member off, even when switching off is not allowed.
    void SetAllTogglesOff(bool sendCallback = true);

    // Membership is kept by the toggles themselves: an enabled toggle with this group is a member.
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    std::vector<Toggle*> Toggles() const;

    // With switching off disallowed, switches the first member on when none is, and leaves only
    // the first of several on.
    void EnsureValidState();

protected:
    void OnEnable() override { EnsureValidState(); }
    void Start() override { EnsureValidState(); }

private:
    std::vector<Ref<Toggle>> _toggles;
};

}  // namespace engine
