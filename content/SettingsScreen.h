#pragma once

#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace content {

// The settings screen, hidden, over everything else on `canvas`: its pages (sound, controls,
// keys and gamepad, graphics, accessibility) behind tabs on the left, DONE beneath them. It
// keeps time stopped while it is up, as the controls panel does, and works by pointer, touch,
// keys and gamepad alike. The main menu and the pause card each open their own.
engine::Ref<engine::GameObject> BuildSettingsScreen(engine::GameObject& canvas);

}  // namespace content
