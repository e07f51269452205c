#include "platform/gameservices/ReviewPromptOverlay.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/ads/OverlayUi.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

constexpr float kStarSize = 64.0f;
// Wide enough that stars grown to a fingertip on a phone still leave a gap between them.
constexpr float kStarGap = 22.0f;
const Color kStarLit(1.0f, 0.78f, 0.2f, 1.0f);
const Color kStarUnlit(1.0f, 1.0f, 1.0f, 0.35f);

// Only where the game came from a store can a rating reach it; elsewhere the stars are the
// player's word to us.
std::string Message() {
    if (Application::hasAppStore()) return "Tap a star to rate it in the store.";
    return Application::isMobilePlatform() ? "Tap a star to rate the game."
                                           : "Click a star to rate the game.";
}

}  // namespace

ReviewPromptOverlay* ReviewPromptOverlay::Open(std::function<void(int stars)> onClosed) {
    GameObject* object = GameObject::Create("Review Prompt");
    DontDestroyOnLoad(*object);
    auto* overlay = object->AddComponent<ReviewPromptOverlay>();
    overlay->_onClosed = std::move(onClosed);
    OverlayUi::MakeScreen(*object, 0.6f);
    GameObject* backdrop = &object->transform().GetChild(0)->gameObject();
    overlay->_backdrop = backdrop->AddComponent<CanvasGroup>();
    overlay->_backdrop->SetAlpha(0.0f);

    GameObject* content = GameObject::Create("Review Prompt Content", &object->transform());
    RectTransform& fill = RectTransform::GetOrAdd(*content);
    fill.SetAnchorMin(Vector2(0.0f, 0.0f));
    fill.SetAnchorMax(Vector2(1.0f, 1.0f));
    fill.SetSizeDelta(Vector2(0.0f, 0.0f));
    OverlayUi::AddCard(*content, "Review Prompt Card", Vector2(0.24f, 0.18f), Vector2(0.76f, 0.8f));
    OverlayUi::AddLabel(*content, "Review Prompt Title", "Enjoying the game?", 36, Vector2(0.25f, 0.64f),
                        Vector2(0.75f, 0.76f));
    OverlayUi::AddLabel(*content, "Review Prompt Message", Message(), 28, Vector2(0.25f, 0.55f),
                        Vector2(0.75f, 0.64f));
    for (int stars = 1; stars <= 5; ++stars) {
        Button& star = OverlayUi::AddButton(*content, "Review Star " + std::to_string(stars), "",
                                            Vector2(0.5f, 0.44f), Vector2(0.5f, 0.44f));
        RectTransform& rect = RectTransform::GetOrAdd(star.gameObject());
        rect.SetSizeDelta(Vector2(kStarSize, kStarSize));
        rect.SetAnchoredPosition(Vector2(static_cast<float>(stars - 3) * (kStarSize + kStarGap), 0.0f));
        Image* picture = star.gameObject().GetComponent<Image>();
        picture->sprite = Sprite::Star;
        picture->color = kStarUnlit;
        overlay->_stars.push_back(&star);
        star.onClick.AddListener(overlay, [overlay, stars] { overlay->Rate(stars); });
    }
    Button& notNow = OverlayUi::AddButton(*content, "Review Not Now", "Not now", Vector2(0.4f, 0.22f),
                                          Vector2(0.6f, 0.3f));
    notNow.onClick.AddListener(overlay, [overlay] { overlay->NotNow(); });
    OverlayUi::SetFocus(*object, notNow, &notNow);
    content->SetActive(false);
    overlay->_content = content;
    // Untouchable until it comes in: presses reach the screen beneath meanwhile.
    overlay->_group = object->AddComponent<CanvasGroup>();
    overlay->_group->interactable = false;
    overlay->_group->blocksRaycasts = false;
    overlay->_openedAt = Time::realtimeSinceStartup();
    return overlay;
}

void ReviewPromptOverlay::Update() {
    if (_group) {
        ComeIn();
        return;
    }
    // The star under the pointer (or finger) lights up with the ones before it: the rating it
    // gives.
    size_t rating = 0;
    for (size_t i = 0; i < _stars.size(); ++i) {
        const auto state = _stars[i]->currentSelectionState();
        if (state == Selectable::SelectionState::Highlighted || state == Selectable::SelectionState::Pressed)
            rating = i + 1;
    }
    for (size_t i = 0; i < _stars.size(); ++i)
        _stars[i]->gameObject().GetComponent<Image>()->color = i < rating ? kStarLit : kStarUnlit;
}

void ReviewPromptOverlay::ComeIn() {
    const float dimmed =
        (Time::realtimeSinceStartup() - _openedAt - (kShowAfterSeconds - kFadeSeconds)) / kFadeSeconds;
    if (dimmed < 0.0f) return;
    _group->interactable = true;
    _group->blocksRaycasts = true;
    if (_backdrop) _backdrop->SetAlpha(dimmed);
    if (dimmed < 1.0f) return;
    // The card comes whole once the screen beneath is dim: fading in, its words would run
    // through the words of that screen.
    if (_content) _content->SetActive(true);
    _group = nullptr;  // in: nothing more to do each frame
}

void ReviewPromptOverlay::Rate(int stars) {
    // Clamping keeps 0 reserved for "Not now": Rate(0) reports 1 star.
    Finish(std::clamp(stars, 1, 5));
}
void ReviewPromptOverlay::NotNow() {
    Finish(0);
}

void ReviewPromptOverlay::Finish(int stars) {
    if (_closed) return;
    // Set before the callback, so an answer given from inside it is dropped.
    _closed = true;
    if (_onClosed) _onClosed(stars);
    Destroy(&gameObject());
}

}  // namespace engine
