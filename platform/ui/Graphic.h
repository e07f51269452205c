#pragma once

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/math/Color.h"

namespace engine {

class Canvas;
class RectTransform;

// Something a canvas draws and the pointer can hit. `color` is the graphic's own colour; the
// canvas renderer keeps a second colour that multiplies it, which cross-fades and selectable
// tints animate so that `color` keeps what the game set. The renderer draws renderedColor().
class Graphic : public Component {
public:
    Color color = Color::white();
    // When false the pointer passes through to whatever lies beneath.
    bool raycastTarget = true;

    RectTransform& rectTransform();
    // The nearest canvas at or above this object, if any.
    Canvas* canvas() const;

    float canvasRenderedAlpha() const { return _rendererColor.a; }
    float GetCanvasRendererAlpha() const { return _rendererColor.a; }
    // Sets the rendered alpha at once; a running cross-fade overrides it at its next step.
    void SetCanvasRendererAlpha(float alpha) { _rendererColor.a = alpha; }
    Color GetCanvasRendererColor() const { return _rendererColor; }
    void SetCanvasRendererColor(Color value) { _rendererColor = value; }

    // Animates the rendered alpha from its current value to `alpha` over `duration` seconds of
    // scaled time (real time with ignoreTimeScale), one step per frame after the per-frame steps.
    // The first step comes in the next frame. A new cross-fade replaces a running one; a zero
    // duration, or an inactive object, sets the alpha at once.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    // The same for the renderer's red, green and blue, and its alpha too when useAlpha.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    bool IsCrossFadingAlpha() const { return _alphaFade.IsRunning(); }

    // color × renderer colour, its alpha further multiplied by the canvas groups above.
    Color renderedColor() const;

    // Which of the two graphics this is, for a renderer that draws each its own way.
    enum class Kind { Image, Text };
    virtual Kind kind() const = 0;

protected:
    void Awake() override;

private:
    Routine FadeAlphaRoutine(float from, float to, float duration, bool ignoreTimeScale);
    Routine FadeRgbRoutine(Color from, Color to, float duration, bool ignoreTimeScale);

    Color _rendererColor = Color::white();
    Coroutine _alphaFade;
    Coroutine _rgbFade;
};

}  // namespace engine
