#pragma once

#include "platform/core/Engine.h"

namespace engine {

// What the game and the window it runs in tell each other beyond input. The window reports
// each time the player looks away from the game (its focus lost, minimised, the browser's tab
// hidden, the page left for a call or another app); the game asks for full screen, vertical
// sync and a fixed rung of the quality ladder, which the backends carry out as their platform
// allows (headless, the requests are simply kept).
class WindowState : public EngineSystem {
public:
    explicit WindowState(Engine&) {}

    void ReportLookedAway() { ++_lookAways; }
    // How often the player has looked away since the engine started: a reader that remembers
    // the count misses none, whenever in the frame they came.
    int lookAwayCount() const { return _lookAways; }

    bool fullScreen = false;
    bool vSync = true;
    // -1: the backend's own choice (the quality governor where there is one).
    int qualityRung = -1;
    // Set by a backend whose window can switch between full screen and a window.
    bool hasWindowModes = false;

private:
    int _lookAways = 0;
};

}  // namespace engine
