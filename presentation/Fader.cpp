/*
 * Fades a canvas group's alpha up or down by a coroutine that steps once a frame, then calls an
 * optional completion callback. One overload returns the routine for the caller to start; the
 * other starts it on a given component.
 */
#include "presentation/Fader.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"

namespace Vantor {
namespace {

// A free coroutine (not a lambda) so its parameters live in the frame for the whole fade.
engine::Routine FadeRoutine(engine::Ref<engine::CanvasGroup> group, bool fadeIn, float speed,
                            std::function<void()> onComplete) {
    // Measured in real time, so a slowed or stopped game does not hold the fade. Speed is alpha
    // per second: at 2, a full fade takes half a second.
    float t = engine::Time::realtimeSinceStartup();
    // A group destroyed during the fade ends the loop, and onComplete still runs.
    while (group && ((fadeIn && group->alpha() < 1.0f) || (!fadeIn && group->alpha() > 0.0f))) {
        const float now = engine::Time::realtimeSinceStartup();
        group->SetAlpha(group->alpha() + (now - t) * (fadeIn ? speed : -speed));
        t = now;
        co_await engine::NextFrame();
    }
    if (onComplete) onComplete();
}

}  // namespace

engine::Routine Fader::FadeAlpha(engine::CanvasGroup& group, bool fadeIn, float speed,
                                 std::function<void()> onComplete) {
    return FadeRoutine(engine::Ref<engine::CanvasGroup>(&group), fadeIn, speed, std::move(onComplete));
}

void Fader::FadeAlpha(engine::Component& container, engine::CanvasGroup& group, bool fadeIn, float speed,
                      std::function<void()> onComplete) {
    // An inactive group is left as it is, and onComplete is not called.
    if (!group.gameObject().activeSelf()) return;
    container.StartCoroutine(FadeAlpha(group, fadeIn, speed, std::move(onComplete)));
}

}  // namespace Vantor
