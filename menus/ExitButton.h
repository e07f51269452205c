#pragma once

#include "platform/core/Component.h"

namespace Vantor {

// Quits the game.
class ExitButton : public engine::Component {
public:
    virtual void Activate();
};

}  // namespace Vantor
