#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"

namespace engine {

// The local store-review prompt: "Enjoying the game?", one to five stars ("Review Star 1" to
// "Review Star 5"), or "Not now" ("Review Not Now"); it sends the player to a store only where
// the game came from one. Like a store's own prompt it waits a moment (real time, so a paused
// game does not hold it) before it comes in over whatever the game shows: the screen that asked
// for it is seen first, then dims, then the card is there.
class ReviewPromptOverlay : public Component {
public:
    // When the card is there; the screen beneath dims over the kFadeSeconds before.
    static constexpr float kShowAfterSeconds = 2.5f;
    static constexpr float kFadeSeconds = 0.25f;

    // onClosed gets the stars given, 0 for "Not now".
    static ReviewPromptOverlay* Open(std::function<void(int stars)> onClosed);

    // Stars outside 1 to 5 are clamped into it.
    void Rate(int stars);
    void NotNow();

    void Update() override;

private:
    void ComeIn();
    void Finish(int stars);
    class CanvasGroup* _group = nullptr;  // wakes it up; let go once it is in
    class CanvasGroup* _backdrop = nullptr;
    GameObject* _content = nullptr;     // the card and all on it
    std::vector<class Button*> _stars;  // on the card, one to five
    float _openedAt = 0.0f;
    std::function<void(int)> _onClosed;
    bool _closed = false;
};

}  // namespace engine
