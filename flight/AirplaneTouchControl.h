#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/VirtualAxis.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandlers.h"

namespace Vantor {

// An on-screen stick: the finger that goes down on its area becomes its centre, and the
// finger's offset from there, scaled to full deflection at maxHandleDistance, feeds two
// virtual axes until that same finger lifts. The base jumps to the finger and the knob stays
// under it within the base's rim; between touches both rest where the layout put them, so the
// player always sees where to press. The stick keeps to its own finger, found by its id in the
// touch list: other fingers pressing or lifting elsewhere, or on its area, change nothing.
class AirplaneTouchControl : public engine::Component,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler {
public:
    enum class AxisOption { Both = 0, OnlyHorizontal = 1, OnlyVertical = 2 };

    AxisOption axesToUse = AxisOption::Both;
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";
    float Xsensitivity = 1.0f;
    float Ysensitivity = 1.0f;
    engine::Ref<engine::Image> baseImage;  // optional: without it the stick works unseen
    engine::Ref<engine::Image> handleImage;
    // Screen pixels on a screen of the canvas's reference size; under a canvas it grows with the
    // canvas's scale, so the knob meets the drawn rim on every screen.
    float maxHandleDistance = 100.0f;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void UpdateVirtualAxes(engine::Vector3 value);
    bool FingerPosition(engine::Vector3& position) const;
    float HandleDistance() const;
    void Release();
    void RememberRest();
    void ReturnToRest();

    bool m_UseX = false;
    bool m_UseY = false;
    std::shared_ptr<engine::VirtualAxis> m_HorizontalVirtualAxis;
    std::shared_ptr<engine::VirtualAxis> m_VerticalVirtualAxis;
    bool m_Dragging = false;
    int m_Id = -1;
    engine::Vector3 m_Center;
    // Where the layout puts the base and the knob between touches.
    bool m_RestKnown = false;
    engine::Vector3 m_BaseRest, m_HandleRest;
};

}  // namespace Vantor
