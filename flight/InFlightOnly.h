#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Vantor {

// What belongs to the flight itself and to nothing around it. The player is flying from the
// press of play on, except while time stands still (paused, a panel over the game) and once
// the level's end popup is up. Meanwhile it shows `content` (the touch screen's brake) and,
// with capturePointer, asks for the mouse pointer to be captured while mouse steering is
// chosen and no screen of the interface is up, so a turn never stops at the window's edge;
// otherwise the pointer is the menus'.
class InFlightOnly : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> content;
    bool capturePointer = false;

    bool flying() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void HandlePlay();
    void Apply();

    bool _playing = false;
    bool _capturing = false;
};

}  // namespace Vantor
