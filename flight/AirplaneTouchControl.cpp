#include "flight/AirplaneTouchControl.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Vantor {

using engine::Vector3;

namespace {
Vector3 ScreenPoint(engine::Vector2 p) {
    return Vector3(p.x, p.y, 0.0f);
}

// The layout's own record of where an element sits, which survives the element being moved by
// hand (a rectangle takes a moved Transform as its new anchored position).
Vector3 LaidOutPosition(engine::Component& element) {
    if (auto* rect = element.GetComponent<engine::RectTransform>()) {
        const engine::Vector2 p = rect->anchoredPosition();
        return Vector3(p.x, p.y, 0.0f);
    }
    return element.transform().localPosition();
}

// Moves an element so the middle of its rectangle, not its pivot, lands on the screen point.
void CentreAt(engine::Component& element, Vector3 point) {
    Vector3 pivotToCentre = Vector3::zero();
    if (auto* rect = element.GetComponent<engine::RectTransform>()) {
        const auto corners = rect->GetWorldCorners();
        pivotToCentre = (corners[0] + corners[2]) * 0.5f - element.transform().position();
        pivotToCentre.z = 0.0f;
    }
    element.transform().SetPosition(point - pivotToCentre);
}

void PutBack(engine::Component& element, Vector3 rest) {
    if (auto* rect = element.GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition({rest.x, rest.y});
    } else {
        element.transform().SetLocalPosition(rest);
    }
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
    RememberRest();
}

void AirplaneTouchControl::OnDisable() {
    // A finger still down when the stick goes away (tilt chosen, the level left) must not leave
    // the aeroplane banking, nor the knob stranded where it was.
    if (m_Dragging) Release();
    if (engine::VirtualInput::AxisExists(horizontalAxisName)) {
        engine::VirtualInput::UnRegisterVirtualAxis(horizontalAxisName);
    }
    if (engine::VirtualInput::AxisExists(verticalAxisName)) {
        engine::VirtualInput::UnRegisterVirtualAxis(verticalAxisName);
    }
}

void AirplaneTouchControl::RememberRest() {
    if (m_RestKnown) return;
    m_RestKnown = true;
    if (baseImage) m_BaseRest = LaidOutPosition(*baseImage);
    if (handleImage) m_HandleRest = LaidOutPosition(*handleImage);
}

void AirplaneTouchControl::ReturnToRest() {
    if (!m_RestKnown) return;
    if (baseImage) PutBack(*baseImage, m_BaseRest);
    if (handleImage) PutBack(*handleImage, m_HandleRest);
}

void AirplaneTouchControl::OnPointerDown(engine::PointerEventData& eventData) {
    // The stick belongs to the finger holding it until that finger lifts: a thumb resting on
    // the area must not lose the stick to another finger brushing it.
    if (m_Dragging && eventData.pointerId != m_Id) return;
    RememberRest();
    m_Dragging = true;
    m_Id = eventData.pointerId;
    m_Center = ScreenPoint(eventData.position);
    if (baseImage) {
        baseImage->SetEnabled(true);
        CentreAt(*baseImage, m_Center);
    }
    if (handleImage) {
        handleImage->SetEnabled(true);
        CentreAt(*handleImage, m_Center);
    }
}

bool AirplaneTouchControl::FingerPosition(Vector3& position) const {
    // Mouse buttons have negative ids and no entry in the touch list; they hold the stick at
    // the pointer.
    if (m_Id < 0) {
        position = engine::Input::mousePosition();
        return true;
    }
    // Fingers are found by id: the list's order changes as other fingers land and lift.
    for (const engine::Touch& touch : engine::Input::touches()) {
        if (touch.fingerId != m_Id) continue;
        position = ScreenPoint(touch.position);
        return true;
    }
    return false;
}

float AirplaneTouchControl::HandleDistance() const {
    const auto* canvas = GetComponentInParent<engine::Canvas>();
    return maxHandleDistance * (canvas ? canvas->scaleFactor() : 1.0f);
}

void AirplaneTouchControl::Update() {
    if (!m_Dragging) return;
    Vector3 touch;
    if (!FingerPosition(touch)) return;
    const float maxDistance = HandleDistance();

    Vector3 offset = touch - m_Center;
    // The 0.01 keeps full deflection just out of reach at exactly the handle distance.
    const float scale = std::min(offset.magnitude() / (maxDistance + 0.01f), 1.0f);
    Vector3 output = offset.normalized() * scale;
    output.x = output.x * Xsensitivity;
    // Screen y grows upwards while the stick's vertical axis reads a finger moving up as negative.
    output.y = -(output.y * Ysensitivity);
    UpdateVirtualAxes(output);

    if (offset.magnitude() > maxDistance) offset = offset.normalized() * maxDistance;
    if (handleImage) CentreAt(*handleImage, m_Center + offset);
}

void AirplaneTouchControl::OnPointerUp(engine::PointerEventData& eventData) {
    if (!m_Dragging || eventData.pointerId != m_Id) return;
    Release();
}

void AirplaneTouchControl::Release() {
    m_Dragging = false;
    m_Id = -1;
    UpdateVirtualAxes(Vector3::zero());
    ReturnToRest();
}

void AirplaneTouchControl::UpdateVirtualAxes(Vector3 value) {
    if (m_UseX && m_HorizontalVirtualAxis) m_HorizontalVirtualAxis->Update(value.x);
    if (m_UseY && m_VerticalVirtualAxis) m_VerticalVirtualAxis->Update(value.y);
}

}  // namespace Vantor
