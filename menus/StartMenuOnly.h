#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Vantor {

// The start menu's share of the screen until PLAY: the flight's own controls and hints
// (`waitForPlay`: the stick, the tilt hint) stay off while it is up, so its bands and the first
// level's tip have the bottom of the screen to themselves, and come on at PLAY, when what
// belongs to the menu alone (`goAtPlay`: the tip) goes, with `onGone` (which ends the tip's
// tutorial, so its hold on the fuel and the HUD does not reach into the flight).
class StartMenuOnly : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> waitForPlay;
    std::vector<engine::Ref<engine::GameObject>> goAtPlay;
    std::function<void()> onGone;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // What belongs to the menu alone stays gone after PLAY, also when it asks to show late.
    void LateUpdate() override;

private:
    void HandlePlay();
    void Restore();

    std::vector<engine::Ref<engine::GameObject>> _switchedOff;
    bool _played = false;
};

}  // namespace Vantor
