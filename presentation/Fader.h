#pragma once

#include <functional>

#include "platform/core/Coroutine.h"

namespace engine {
class CanvasGroup;
class Component;
}  // namespace engine

namespace Vantor {

// The canvas-group fade used by menus, panels and gauges: alpha moves at a speed in alpha
// units per second of real time, one step per frame, so it runs while time is stopped.
class Fader {
public:
    // Starts the fade on the container, but only when the group's own object is active.
    static void FadeAlpha(engine::Component& container, engine::CanvasGroup& group, bool fadeIn, float speed,
                          std::function<void()> onComplete = {});
    // The fade routine itself, for callers that start it on their own.
    static engine::Routine FadeAlpha(engine::CanvasGroup& group, bool fadeIn, float speed,
                                     std::function<void()> onComplete = {});
};

}  // namespace Vantor
