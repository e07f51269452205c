#pragma once

#include "platform/core/Component.h"

namespace Vantor {

// Runs a level's start sequence: marks the level started, enables pausing and removes the
// start menu, at once or when the player presses play.
class StartLevelController : public engine::Component {
public:
    bool playOnStart = false;

    bool levelStarted() const { return _levelStarted; }

    virtual void StartLevel();

    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine StartSequence();

    bool _levelStarted = false;
};

}  // namespace Vantor
