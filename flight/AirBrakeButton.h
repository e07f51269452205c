#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/VirtualButton.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"

namespace Vantor {

// The touch screen's air brakes: while a finger holds it, the named button (the brakes the
// pilot mapping reads) is held; lifting that finger, or the button going away, lets it go.
// Other fingers pressing or lifting elsewhere change nothing; a second finger on it takes it
// over, so the brakes stay on until the finger now holding it lifts.
class AirBrakeButton : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
public:
    std::string buttonName = "Brakes";
    // Darkened while held, so the thumb feels the press; optional.
    engine::Ref<engine::Graphic> targetGraphic;

    bool held() const { return _pointerId != kNone; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr int kNone = -1000000;
    void Show(bool pressed);

    std::shared_ptr<engine::VirtualButton> _button;
    int _pointerId = kNone;
};

}  // namespace Vantor
