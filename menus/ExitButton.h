#pragma once

#include "platform/core/Component.h"

namespace Vantor {

// Quits the game.
class ExitButton : public engine::Component {
public:
    // Whether the game may offer a way out: not in a browser, where quitting would leave an
    // inert page and the player leaves by the tab.
    static bool Offered();
    virtual void Activate();
};

}  // namespace Vantor
