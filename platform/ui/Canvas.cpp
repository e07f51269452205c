#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace engine {

bool Canvas::isRootCanvas() const {
    GameObject* parent = gameObject().parentObject();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (GameObject* o = gameObject().parentObject(); o; o = o->parentObject()) {
        if (Canvas* c = o->GetComponent<Canvas>()) root = c;
    }
    return root;
}

float Canvas::scaleFactor() const {
    for (GameObject* o = gameObject().parentObject(); o; o = o->parentObject()) {
        if (Canvas* outer = o->GetComponent<Canvas>(); outer && outer->isRootCanvas())
            return outer->scaleFactor();
    }
    if (scaleMode == ScaleMode::ConstantPixelSize)
        return constantScaleFactor > 0.0f ? constantScaleFactor : 1.0f;
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    const Vector2 screen = UISystem::Current().safeArea().size();
    if (screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
    // Every rectangle laid out under the canvas asks; the logarithms are worked out again only
    // when what they come from changed.
    if (_scaleKnown && screen == _scaleScreen && referenceResolution == _scaleReference &&
        matchWidthOrHeight == _scaleMatch)
        return _scale;
    // Blending the logarithms keeps a half-way match symmetric: a screen twice as wide and as
    // high as the reference scales by 2 whatever the match.
    const float logWidth = Mathf::Log2(screen.x / referenceResolution.x);
    const float logHeight = Mathf::Log2(screen.y / referenceResolution.y);
    _scale = Mathf::Exp2(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
    _scaleScreen = screen;
    _scaleReference = referenceResolution;
    _scaleMatch = matchWidthOrHeight;
    _scaleKnown = true;
    return _scale;
}

Vector2 Canvas::canvasSize() const {
    return UISystem::Current().safeArea().size() / scaleFactor();
}

RectTransform& Canvas::rectTransform() {
    return RectTransform::GetOrAdd(gameObject());
}

// A canvas that comes or goes decides which canvases are roots and what drives their rectangles.
Canvas::Canvas() {
    if (UISystem* system = UISystem::Find()) system->MarkLayoutDirty();
}

Canvas::~Canvas() {
    if (UISystem* system = UISystem::Find()) system->MarkLayoutDirty();
}

void Canvas::Awake() {
    rectTransform();
}

void Canvas::OnEnable() {
    UISystem::Current().RegisterCanvas(*this);
}

void Canvas::OnDisable() {
    if (UISystem* system = UISystem::Find()) system->UnregisterCanvas(*this);
}

}  // namespace engine
