#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace Vantor {

// Puts the touch stick on the side of the screen the player chose (ControlsPrefs::StickSide),
// mirroring the listed rectangles across the screen's middle: laid out for a stick on the left,
// they change sides when it belongs on the right, and the brake button listed with them moves
// to the left. Done once, as the flight interface is built and before the stick learns where
// its knob rests, so a choice made during a flight takes effect with the next one.
class StickSidePlacement : public engine::Component {
public:
    std::vector<engine::Ref<engine::RectTransform>> mirrored;

    bool onRight() const { return _onRight; }

protected:
    void Awake() override;

private:
    bool _onRight = false;
};

}  // namespace Vantor
