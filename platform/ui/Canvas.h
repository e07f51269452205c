#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace engine {

class RectTransform;

// The root of a tree of UI drawn over the screen. A root canvas covers the screen's safe area
// (UISystem::safeArea); its size in canvas units is that area's size divided by scaleFactor(), so a layout
// made for the reference resolution keeps its proportions on other screens. Canvases draw in ascending
// sortingOrder (the last drawn is on top and takes pointer events first); within a canvas later siblings draw
// over earlier ones. A canvas under another canvas lays out as an ordinary rectangle and draws
// with its root canvas; disabling it hides its subtree.
class Canvas : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1280.0f, 720.0f};
    // 0 scales with the width, 1 with the height, in between blends the two logarithmically.
    float matchWidthOrHeight = 0.0f;
    // The scale of ConstantPixelSize.
    float constantScaleFactor = 1.0f;
    int sortingOrder = 0;

    // Pixels per canvas unit; a nested canvas reports its root's.
    float scaleFactor() const;
    // The safe area of the screen in canvas units.
    Vector2 canvasSize() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    RectTransform& rectTransform();

    Canvas();
    ~Canvas() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UISystem;
    // What the last layout made of this canvas as a root, to notice a change that needs another.
    float _laidOutScale = 0.0f;
    uint64_t _laidOutParentVersion = 0;
    // The scale a screen-size canvas last worked out and what it was worked out from.
    mutable bool _scaleKnown = false;
    mutable float _scale = 1.0f, _scaleMatch = 0.0f;
    mutable Vector2 _scaleScreen, _scaleReference;
};

}  // namespace engine
