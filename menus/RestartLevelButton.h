#pragma once

#include "platform/core/Component.h"

namespace Vantor {

// Reloads the active scene with time running again; the pending level is left alone.
class RestartLevelButton : public engine::Component {
public:
    virtual void Restart();
};

}  // namespace Vantor
