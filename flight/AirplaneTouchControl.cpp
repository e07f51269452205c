#include "flight/AirplaneTouchControl.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"

namespace Vantor {

using engine::Vector3;

namespace {
Vector3 ScreenPoint(engine::Vector2 p) {
    return Vector3(p.x, p.y, 0.0f);
}
}  // namespace

void AirplaneTouchControl::OnEnable() {
    m_UseX = axesToUse == AxisOption::Both || axesToUse == AxisOption::OnlyHorizontal;
    m_UseY = axesToUse == AxisOption::Both || axesToUse == AxisOption::OnlyVertical;
    if (m_UseX) {
        m_HorizontalVirtualAxis = std::make_shared<engine::VirtualAxis>(horizontalAxisName);
        engine::VirtualInput::RegisterVirtualAxis(m_HorizontalVirtualAxis);
    }
    if (m_UseY) {
        m_VerticalVirtualAxis = std::make_shared<engine::VirtualAxis>(verticalAxisName);
        engine::VirtualInput::RegisterVirtualAxis(m_VerticalVirtualAxis);
    }
}

void AirplaneTouchControl::OnDisable() {
    if (engine::VirtualInput::AxisExists(horizontalAxisName)) {
        engine::VirtualInput::UnRegisterVirtualAxis(horizontalAxisName);
    }
    if (engine::VirtualInput::AxisExists(verticalAxisName)) {
        engine::VirtualInput::UnRegisterVirtualAxis(verticalAxisName);
    }
}

void AirplaneTouchControl::OnPointerDown(engine::PointerEventData& eventData) {
    // A second finger takes the stick over from the first.
    m_Dragging = true;
    m_Id = eventData.pointerId;
    if (baseImage) {
        baseImage->SetEnabled(true);
        baseImage->transform().SetPosition(ScreenPoint(eventData.position));
        if (handleImage) {
            handleImage->SetEnabled(true);
            handleImage->transform().SetPosition(baseImage->transform().position());
        }
    }
    m_Center = ScreenPoint(eventData.position);
}

void AirplaneTouchControl::Update() {
    if (!m_Dragging) return;
    if (m_Id < 0 || m_Id >= engine::Input::touchCount()) return;
    const Vector3 touch = ScreenPoint(engine::Input::GetTouch(m_Id).position);

    Vector3 offset = touch - m_Center;
    // The 0.01 keeps full deflection just out of reach at exactly maxHandleDistance.
    const float scale = std::min(offset.magnitude() / (maxHandleDistance + 0.01f), 1.0f);
    Vector3 output = offset.normalized() * scale;
    output.x = output.x * Xsensitivity;
    // Screen y grows upwards while the stick's vertical axis reads a finger moving up as negative.
    output.y = -(output.y * Ysensitivity);
    UpdateVirtualAxes(output);

    offset = touch - m_Center;
    if (offset.magnitude() > maxHandleDistance) offset = offset.normalized() * maxHandleDistance;
    if (handleImage) handleImage->transform().SetLocalPosition(offset);
}

void AirplaneTouchControl::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    m_Dragging = false;
    m_Id = -1;
    UpdateVirtualAxes(Vector3::zero());
    if (baseImage) {
        baseImage->SetEnabled(false);
        if (handleImage) handleImage->SetEnabled(false);
    }
}

void AirplaneTouchControl::UpdateVirtualAxes(Vector3 value) {
    if (m_UseX && m_HorizontalVirtualAxis) m_HorizontalVirtualAxis->Update(value.x);
    if (m_UseY && m_VerticalVirtualAxis) m_VerticalVirtualAxis->Update(value.y);
}

}  // namespace Vantor
