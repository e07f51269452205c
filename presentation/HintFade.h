#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class CanvasGroup;
}

namespace Vantor {

// A hint that says its piece and then gets out of the way: switched on, it shows at full
// strength for holdSeconds of play, fades out over fadeSeconds and stays out of sight until it
// is switched on again, or until play is pressed (a hint already up on the start menu is meant
// for the flight that follows). It runs on scaled time, so a pause holds it where it is.
class HintFade : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> group;
    float holdSeconds = 6.0f;
    float fadeSeconds = 1.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowAfresh();

    float _shown = 0.0f;  // seconds since it was switched on
};

}  // namespace Vantor
