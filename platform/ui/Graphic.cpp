/*
 * Cross-fades animate _rendererColor, while color stays as set; renderedColor combines the two
 * with the canvas groups when asked. Alpha and RGB fade in separate coroutines, each with its own
 * handle, so one can be replaced while the other runs on.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {
// Frame deltas summed over a duration fall a hair short of it; the last frame must finish.
constexpr double kFinishTolerance = 1e-5;

// Adds this frame's time to elapsed and returns the progress, exactly 1 at the end. With a
// duration of 0.1 and frames of 0.025 it gives about 0.25, 0.5, 0.75, then 1. The callers start
// fades only for positive durations, so the division is defined.
float FadeStep(double& elapsed, float duration, bool ignoreTimeScale) {
    elapsed += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (elapsed + kFinishTolerance >= duration) return 1.0f;
    return static_cast<float>(elapsed / duration);
}
}  // namespace

RectTransform& Graphic::rectTransform() {
    return RectTransform::GetOrAdd(gameObject());
}

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

void Graphic::Awake() {
    rectTransform();
}

Color Graphic::renderedColor() const {
    Color c = color * _rendererColor;
    c.a *= CanvasGroup::AlphaAt(gameObject());
    return c;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // Stopping comes before the early return, so a fade to the value already shown still cancels
    // the running one.
    StopCoroutine(_alphaFade);
    _alphaFade = Coroutine();
    if (duration <= 0.0f || !gameObject().activeInHierarchy() || _rendererColor.a == alpha) {
        _rendererColor.a = alpha;
        return;
    }
    _alphaFade = StartCoroutine(FadeAlphaRoutine(_rendererColor.a, alpha, duration, ignoreTimeScale));
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    if (useAlpha) CrossFadeAlpha(target.a, duration, ignoreTimeScale);
    StopCoroutine(_rgbFade);
    _rgbFade = Coroutine();
    const Color from = _rendererColor;
    const bool same = from.r == target.r && from.g == target.g && from.b == target.b;
    if (duration <= 0.0f || !gameObject().activeInHierarchy() || same) {
        // Keeps the current alpha, which belongs to the alpha fade even when useAlpha has just
        // started one.
        _rendererColor = {target.r, target.g, target.b, _rendererColor.a};
        return;
    }
    _rgbFade = StartCoroutine(FadeRgbRoutine(from, target, duration, ignoreTimeScale));
}

Routine Graphic::FadeAlphaRoutine(float from, float to, float duration, bool ignoreTimeScale) {
    double elapsed = 0.0;
    for (;;) {
        co_await NextFrame();
        const float t = FadeStep(elapsed, duration, ignoreTimeScale);
        // The last step assigns the target itself, so no rounding is left and a later equality
        // check against it succeeds.
        _rendererColor.a = t >= 1.0f ? to : Mathf::LerpUnclamped(from, to, t);
        if (t >= 1.0f) co_return;
    }
}

Routine Graphic::FadeRgbRoutine(Color from, Color to, float duration, bool ignoreTimeScale) {
    double elapsed = 0.0;
    for (;;) {
        co_await NextFrame();
        const float t = FadeStep(elapsed, duration, ignoreTimeScale);
        const Color c = t >= 1.0f ? to : Color::LerpUnclamped(from, to, t);
        // Alpha is read afresh each step, because an alpha fade may be changing it between these
        // writes.
        _rendererColor = {c.r, c.g, c.b, _rendererColor.a};
        if (t >= 1.0f) co_return;
    }
}

}  // namespace engine
