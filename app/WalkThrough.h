#pragma once

namespace engine {
class Engine;
}

namespace app {

// A scripted play-through without a window: splash, main menu, level select, the first
// level flown by the autopilot to its end popup, and back to the menu. It logs each step
// and returns whether every step happened within its time.
bool RunWalkThrough(engine::Engine& game, float frameSeconds);

}  // namespace app
