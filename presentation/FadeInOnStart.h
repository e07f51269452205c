#pragma once

#include "platform/core/Component.h"

namespace Vantor {

// Fades its object's image in when the player presses play.
class FadeInOnStart : public engine::Component {
public:
    bool listenToPlayEvent = true;
    float duration = 1.0f;

    virtual void FadeIn();

    void Start() override;
    void OnDestroy() override;
};

}  // namespace Vantor
