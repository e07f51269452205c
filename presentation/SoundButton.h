#pragma once

#include "platform/core/Component.h"

namespace Vantor {

// Switches all game audio off and on through the listener volume; the choice is not saved.
class SoundButton : public engine::Component {
public:
    virtual void TurnOff();
    virtual void TurnOn();
};

}  // namespace Vantor
