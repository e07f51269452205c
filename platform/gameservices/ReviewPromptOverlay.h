#pragma once

#include <functional>

#include "platform/core/Component.h"

namespace engine {

// The local store-review prompt: "Enjoying the game?", one to five stars ("Review Star 1" to
// "Review Star 5"), or "Not now" ("Review Not Now"). Like a store's own prompt it waits a moment
// (real time, so a paused game does not hold it) before it comes in over whatever the game shows:
// the screen that asked for it is seen first.
class ReviewPromptOverlay : public Component {
public:
    static constexpr float kShowAfterSeconds = 2.5f;
    static constexpr float kFadeSeconds = 0.25f;

    // onClosed gets the stars given, 0 for "Not now".
    static ReviewPromptOverlay* Open(std::function<void(int stars)> onClosed);

    // Stars outside 1 to 5 are clamped into it.
    void Rate(int stars);
    void NotNow();

    void Update() override;

private:
    void Finish(int stars);
    class CanvasGroup* _group = nullptr;  // fades it in; let go once it is in
    float _openedAt = 0.0f;
    std::function<void(int)> _onClosed;
    bool _closed = false;
};

}  // namespace engine
