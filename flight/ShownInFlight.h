#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Vantor {

// Content that belongs to the flight itself, such as the touch screen's brake: hidden until
// play is pressed, and again while time stands still (paused, a panel over the game) or the
// level's end popup is up.
class ShownInFlight : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> content;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void HandlePlay();
    void Apply();

    bool _playing = false;
};

}  // namespace Vantor
