#include "flight/InFlightOnly.h"

#include "flight/ControlsPrefs.h"
#include "hub/GameplayEvents.h"
#include "hub/MainManager.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/InputDevice.h"
#include "platform/ui/UISystem.h"

namespace Vantor {
namespace {

// The backend carries the capture out: the pointer hidden, held in the window, movement only.
void RequestPointerCapture(bool capture) {
    if (auto* device = engine::Engine::Current().FindSystem<engine::InputDevice>())
        device->RequestPointerCapture(capture);
}

}  // namespace

void InFlightOnly::OnEnable() {
    UIEvents::OnPlayEvent.Attach(this, &InFlightOnly::HandlePlay);
    Apply();
}

void InFlightOnly::OnDisable() {
    UIEvents::OnPlayEvent.Detach(this, &InFlightOnly::HandlePlay);
    // Leaving the level gives the pointer back to the menus.
    if (_capturing) RequestPointerCapture(false);
    _capturing = false;
}

void InFlightOnly::HandlePlay() {
    _playing = true;
    Apply();
}

void InFlightOnly::Update() {
    Apply();
}

bool InFlightOnly::flying() const {
    return _playing && engine::Time::timeScale() > 0.0f && !MainManager::Instance()->bPaused;
}

void InFlightOnly::Apply() {
    const bool show = flying();
    for (const auto& object : content) engine::SetActive(object, show);
    if (!capturePointer) return;
    // A screen that takes the focus (a menu, a card) wants the pointer too, time running or not.
    const engine::UISystem* ui = engine::UISystem::Find();
    const bool screenUp = ui && ui->focus().screen();
    const bool capture =
        show && !screenUp && ControlsPrefs::IsMouseEnabled() && !engine::Application::isMobilePlatform();
    if (capture == _capturing) return;
    _capturing = capture;
    RequestPointerCapture(capture);
}

}  // namespace Vantor
