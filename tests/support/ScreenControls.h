#pragma once

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Rect.h"

namespace engine {
class GameObject;
class Selectable;
}  // namespace engine

namespace testsupport {

// A control a player can see and press right now: on the screen, drawn (not faded out),
// interactable, and the topmost thing under its own centre, so a tap there reaches it.
struct LiveControl {
    std::string name;
    engine::Ref<engine::Selectable> widget;
    engine::Rect area;      // of the graphic the press lands on, in screen pixels
    engine::Vector2 point;  // where a tap reaches it (its centre)
};

// What the screen offers the player, read from what the interface draws and where a press
// lands, never from the game's own flags.
class ScreenControls {
public:
    // Every live control, in draw order, each once.
    static std::vector<LiveControl> Live();
    // The live control of that name, if there is one.
    static bool FindLive(const std::string& name, LiveControl& found);
    // The names of the panels and controls drawn now, for a failure message.
    static std::string Describe();
};

}  // namespace testsupport
