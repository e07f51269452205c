#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class CanvasGroup;
}

namespace Vantor {

// Swaps one panel for another: the old one fades out and goes inactive, the new one fades in.
class CrossFadeCanvasGroups : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> fromGroup;
    engine::Ref<engine::CanvasGroup> toGroup;
    float speed = 1.0f;

    virtual void Activate();
};

}  // namespace Vantor
