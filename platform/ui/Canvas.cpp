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
    // Blending the logarithms keeps a half-way match symmetric: a screen twice as wide and as
    // high as the reference scales by 2 whatever the match.
    const float logWidth = Mathf::Log2(screen.x / referenceResolution.x);
    const float logHeight = Mathf::Log2(screen.y / referenceResolution.y);
    return Mathf::Exp2(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
}

Vector2 Canvas::canvasSize() const {
    return UISystem::Current().safeArea().size() / scaleFactor();
}

RectTransform& Canvas::rectTransform() {
    return RectTransform::GetOrAdd(gameObject());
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
