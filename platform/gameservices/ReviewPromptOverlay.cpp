#include "platform/gameservices/ReviewPromptOverlay.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/ads/OverlayUi.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace engine {

ReviewPromptOverlay* ReviewPromptOverlay::Open(std::function<void(int stars)> onClosed) {
    GameObject* object = GameObject::Create("Review Prompt");
    DontDestroyOnLoad(*object);
    auto* overlay = object->AddComponent<ReviewPromptOverlay>();
    overlay->_onClosed = std::move(onClosed);
    OverlayUi::MakeScreen(*object, 0.6f);
    OverlayUi::AddCard(*object, "Review Prompt Card", Vector2(0.26f, 0.24f), Vector2(0.74f, 0.76f));
    OverlayUi::AddLabel(*object, "Review Prompt Title", "Enjoying the game?", 36, Vector2(0.25f, 0.6f),
                        Vector2(0.75f, 0.7f));
    OverlayUi::AddLabel(*object, "Review Prompt Message", "Tap a star to rate it in the store.", 26,
                        Vector2(0.25f, 0.52f), Vector2(0.75f, 0.6f));
    for (int stars = 1; stars <= 5; ++stars) {
        const float left = 0.3f + 0.08f * static_cast<float>(stars - 1);
        Button& star =
            OverlayUi::AddButton(*object, "Review Star " + std::to_string(stars), std::to_string(stars),
                                 Vector2(left, 0.42f), Vector2(left + 0.07f, 0.5f));
        star.onClick.AddListener(overlay, [overlay, stars] { overlay->Rate(stars); });
    }
    Button& notNow = OverlayUi::AddButton(*object, "Review Not Now", "Not now", Vector2(0.42f, 0.3f),
                                          Vector2(0.58f, 0.38f));
    notNow.onClick.AddListener(overlay, [overlay] { overlay->NotNow(); });
    OverlayUi::SetFocus(*object, notNow, &notNow);
    // Unseen and untouchable until it comes in: presses reach the screen beneath meanwhile.
    overlay->_group = object->AddComponent<CanvasGroup>();
    overlay->_group->SetAlpha(0.0f);
    overlay->_group->interactable = false;
    overlay->_group->blocksRaycasts = false;
    overlay->_openedAt = Time::realtimeSinceStartup();
    return overlay;
}

void ReviewPromptOverlay::Update() {
    if (!_group) return;
    const float shown = (Time::realtimeSinceStartup() - _openedAt - kShowAfterSeconds) / kFadeSeconds;
    if (shown < 0.0f) return;
    _group->SetAlpha(shown);
    _group->interactable = true;
    _group->blocksRaycasts = true;
    if (shown >= 1.0f) _group = nullptr;  // in: nothing more to do each frame
}

void ReviewPromptOverlay::Rate(int stars) {
    Finish(std::clamp(stars, 1, 5));
}
void ReviewPromptOverlay::NotNow() {
    Finish(0);
}

void ReviewPromptOverlay::Finish(int stars) {
    if (_closed) return;
    _closed = true;
    if (_onClosed) _onClosed(stars);
    Destroy(&gameObject());
}

}  // namespace engine
