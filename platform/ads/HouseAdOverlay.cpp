/*
 * Runs a timed overlay and reports its outcome through two callbacks. Open fills in the state and
 * builds the widgets, Update counts down and marks the video watched, and Close hands that flag on
 * and destroys the object. Both flags only ever go from false to true, which limits each callback
 * to one call.
 */
#include "platform/ads/HouseAdOverlay.h"

#include <cmath>
#include <utility>

#include "platform/ads/OverlayUi.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace engine {

HouseAdOverlay* HouseAdOverlay::Open(const std::string& title, float seconds, std::function<void()> onWatched,
                                     std::function<void(bool watched)> onClosed) {
    GameObject* object = GameObject::Create("House Ad");
    DontDestroyOnLoad(*object);
    HouseAdOverlay* overlay = object->AddComponent<HouseAdOverlay>();
    overlay->_title = title;
    // A negative or NaN length becomes 0, and the first Update then ends the countdown.
    overlay->_secondsLeft = seconds > 0.0f ? seconds : 0.0f;
    overlay->_onWatched = std::move(onWatched);
    overlay->_onClosed = std::move(onClosed);
    OverlayUi::MakeScreen(*object, 1.0f);
    OverlayUi::AddLabel(*object, "House Ad Title", title, 48, Vector2(0.1f, 0.55f), Vector2(0.9f, 0.75f));
    overlay->_countdown = &OverlayUi::AddLabel(*object, "House Ad Countdown", overlay->CountdownText(), 32,
                                               Vector2(0.1f, 0.4f), Vector2(0.9f, 0.55f));
    Button& close = OverlayUi::AddButton(*object, "House Ad Close", "Close", Vector2(0.85f, 0.85f),
                                         Vector2(0.97f, 0.95f));
    close.onClick.AddListener(overlay, [overlay] { overlay->Close(); });
    overlay->_close = &close;
    OverlayUi::SetFocus(*object, close, nullptr);
    return overlay;
}

std::string HouseAdOverlay::CountdownText() const {
    if (_watched) return "Reward earned";
    // Rounded up, so 2.1 seconds left reads "Reward in 3".
    return "Reward in " + std::to_string(static_cast<int>(std::ceil(_secondsLeft)));
}

void HouseAdOverlay::Update() {
    if (_watched || _closed) return;
    _secondsLeft -= Time::unscaledDeltaTime();
    if (_secondsLeft > 0.0f) {
        if (_countdown) _countdown->text = CountdownText();
        return;
    }
    _secondsLeft = 0.0f;
    _watched = true;
    if (_countdown) _countdown->text = CountdownText();
    // Open gave the back key no control; from here it has the close button.
    if (_close) OverlayUi::SetFocus(gameObject(), *_close, _close);
    // Called last, with _watched already set, so a handler that calls Close reports a watched
    // video.
    if (_onWatched) _onWatched();
}

void HouseAdOverlay::Close() {
    if (_closed) return;
    // Set before the callback, so a handler that calls Close again returns at once.
    _closed = true;
    if (_onClosed) _onClosed(_watched);
    Destroy(&gameObject());
}

}  // namespace engine
