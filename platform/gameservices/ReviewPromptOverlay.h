#pragma once

#include <functional>

#include "platform/core/Component.h"

namespace engine {

// The local store-review prompt: "Enjoying the game?", one to five stars ("Review Star 1" to
// "Review Star 5"), or "Not now" ("Review Not Now").
class ReviewPromptOverlay : public Component {
public:
    // onClosed gets the stars given, 0 for "Not now".
    static ReviewPromptOverlay* Open(std::function<void(int stars)> onClosed);

    // Stars outside 1 to 5 are clamped into it.
    void Rate(int stars);
    void NotNow();

private:
    void Finish(int stars);
    std::function<void(int)> _onClosed;
    bool _closed = false;
};

}  // namespace engine
