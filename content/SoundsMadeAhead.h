#pragma once

#include "platform/core/Component.h"

namespace content {

// On the splash screen, whose frames have little to do: the game's sounds are made there, one a
// frame, so the first load of the game scene does not stall for its music.
class SoundsMadeAhead : public engine::Component {
public:
    void Update() override;
};

}  // namespace content
