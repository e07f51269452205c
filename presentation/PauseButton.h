#pragma once

#include "platform/core/Component.h"

namespace Vantor {

// The on-screen pause button.
class PauseButton : public engine::Component {
public:
    // Finds PauseController and calls Pause on click/touch.
    bool active = true;

    void OnClick();
};

}  // namespace Vantor
