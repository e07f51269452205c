#pragma once

#include "platform/core/Component.h"

namespace content {

// On the splash screen, whose frames have little to do: the game's sounds are made there, one a
// frame, so the first load of the game scene does not stall for its music. Not before the logo
// has opened, so the first frame comes at once and the opening plays smoothly.
class SoundsMadeAhead : public engine::Component {
public:
    float startAfterSeconds = 0.7f;

    void Update() override;

private:
    float _shownFor = 0.0f;
};

}  // namespace content
