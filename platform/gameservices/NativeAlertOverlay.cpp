/*
 * Puts a titled message and one button on a game object of its own that is kept across scene
 * loads. Open builds the screen and hands back the overlay; pressing the button leads to Press,
 * which gives the button's text to the caller's callback and then destroys the object.
 */
#include "platform/gameservices/NativeAlertOverlay.h"

#include <utility>

#include "platform/ads/OverlayUi.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"

namespace engine {

NativeAlertOverlay* NativeAlertOverlay::Open(const std::string& title, const std::string& message,
                                             const std::string& button,
                                             std::function<void(const std::string& pressed)> onClosed) {
    GameObject* object = GameObject::Create("Native Alert");
    DontDestroyOnLoad(*object);
    auto* overlay = object->AddComponent<NativeAlertOverlay>();
    overlay->_title = title;
    overlay->_message = message;
    overlay->_button = button;
    overlay->_onClosed = std::move(onClosed);
    OverlayUi::MakeScreen(*object, 0.6f);
    OverlayUi::AddLabel(*object, "Native Alert Title", title, 36, Vector2(0.25f, 0.55f),
                        Vector2(0.75f, 0.65f));
    OverlayUi::AddLabel(*object, "Native Alert Message", message, 28, Vector2(0.25f, 0.45f),
                        Vector2(0.75f, 0.55f));
    Button& press = OverlayUi::AddButton(*object, "Native Alert Button", button, Vector2(0.42f, 0.33f),
                                         Vector2(0.58f, 0.42f));
    press.onClick.AddListener(overlay, [overlay] { overlay->Press(); });
    OverlayUi::SetFocus(*object, press, &press);
    return overlay;
}

void NativeAlertOverlay::Press() {
    if (_closed) return;
    // Set before the callback runs, so a callback that calls Press again, or a second press before
    // the object is gone, does nothing.
    _closed = true;
    if (_onClosed) _onClosed(_button);
    Destroy(&gameObject());
}

}  // namespace engine
