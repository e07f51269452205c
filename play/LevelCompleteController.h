#pragma once

#include "platform/core/Component.h"

namespace Vantor {

// A plain completion for scene wiring: the next scene of the build, the same one again, or a
// pause at the last scene.
class LevelCompleteController : public engine::Component {
public:
    bool restartCurrentScene = false;

    virtual void HandleLevelComplete();
};

}  // namespace Vantor
