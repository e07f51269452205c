/*
 * Turns pointer drags and directional steps into a value within a range and shows it through the
 * anchors of a fill and a handle. Set clamps the value, redraws and notifies only on a change. A
 * press fixes the grab offset that UpdateDrag then subtracts on every drag event until the next
 * press.
 */
#include "platform/ui/Slider.h"

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {
float& Along(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Along(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

int Slider::axis() const {
    return (_direction == Direction::LeftToRight || _direction == Direction::RightToLeft) ? 0 : 1;
}

bool Slider::reverseValue() const {
    return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
}

float Slider::ClampValue(float value) const {
    float v = Mathf::Clamp(value, _minValue, _maxValue);
    if (_wholeNumbers) v = Mathf::Round(v);
    return v;
}

void Slider::Set(float value, bool sendCallback) {
    const float clamped = ClampValue(value);
    // An unchanged value skips the redraw too, so callers that alter the range or the look call
    // UpdateVisuals themselves.
    if (clamped == _value) return;
    _value = clamped;
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(_value);
}

bool Slider::StepAlong(Vector2 direction) {
    const float along = Along(direction, axis());
    if (along == 0.0f) return false;
    // True means the direction was along this slider's axis, even if it is blocked and the value
    // stays put; false leaves a crosswise direction to the caller.
    if (!IsActive() || !IsInteractable()) return true;
    const float step = _wholeNumbers ? 1.0f : (_maxValue - _minValue) * 0.1f;
    // The comparison flips the sign for reversed sliders: with RightToLeft, a step to the right
    // gives true != true, so the value falls.
    const float sign = (along > 0.0f) != reverseValue() ? 1.0f : -1.0f;
    SetValue(_value + sign * step);
    return true;
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(_minValue, _maxValue)) return 0.0f;
    return Mathf::InverseLerp(_minValue, _maxValue, _value);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(Mathf::Lerp(_minValue, _maxValue, value));
}

void Slider::SetMinValue(float value) {
    if (_minValue == value) return;
    _minValue = value;
    // Listeners hear of it when the new limit pushes the value: 2 with a minimum of 3 becomes 3.
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    if (_maxValue == value) return;
    _maxValue = value;
    Set(_value, true);
    // The value may stay while its place moves: 5 in 0..10 sits at 0.5, but at 0.25 once the
    // maximum is 20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    if (_wholeNumbers == value) return;
    _wholeNumbers = value;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction value) {
    _direction = value;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    _fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handleRect = rect;
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings the stored value into range without telling listeners, since enabling is not a change
    // by the player.
    Set(_value, false);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = _fillRect.get()) {
        Vector2 anchorMin = Vector2::zero();
        Vector2 anchorMax = Vector2::one();
        Image* image = fill->GetComponent<Image>();
        // A filled image keeps its full stretch and is cut by its fill amount instead of by its
        // anchors.
        if (image && image->type == Image::Type::Filled) {
            image->SetFillAmount(n);
        } else if (reverseValue()) {
            // At n = 0.3 a reversed fill spans 0.7 to 1, growing from the far edge.
            Along(anchorMin, a) = 1.0f - n;
        } else {
            Along(anchorMax, a) = n;
        }
        fill->SetAnchorMin(anchorMin);
        fill->SetAnchorMax(anchorMax);
    }
    if (RectTransform* handle = _handleRect.get()) {
        Vector2 anchorMin = Vector2::zero();
        Vector2 anchorMax = Vector2::one();
        // Equal anchors make the handle a point on the axis, so its length there comes from its
        // sizeDelta alone; across the axis it stretches.
        Along(anchorMin, a) = Along(anchorMax, a) = reverseValue() ? 1.0f - n : n;
        handle->SetAnchorMin(anchorMin);
        handle->SetAnchorMax(anchorMax);
    }
}

RectTransform* Slider::ClickRect() {
    // The area the handle or the fill moves in; the slider's own rectangle without either.
    for (RectTransform* part : {_handleRect.get(), _fillRect.get()}) {
        if (!part) continue;
        if (RectTransform* container = part->parentRectTransform()) return container;
    }
    return GetComponent<RectTransform>();
}

bool Slider::MayDrag(const PointerEventData& eventData) const {
    return IsActive() && IsInteractable() && eventData.button == PointerButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* area = ClickRect();
    if (!area) return;
    const Rect r = area->rect();
    const int a = axis();
    const float length = Along(r.size(), a);
    // Guards the division below.
    if (length <= 0.0f) return;
    Vector2 local;
    if (!area->ScreenPointToLocalPoint(eventData.position, local)) return;
    // Local points count from the pivot; subtracting the minimum corner counts them from the edge.
    // In a 200 wide area with a centred pivot, 50 becomes 150, or 0.75; a grab offset of 10 makes
    // it 0.7.
    local = local - r.position() - _grabOffset;
    const float fraction = Mathf::Clamp01(Along(local, a) / length);
    SetNormalizedValue(reverseValue() ? 1.0f - fraction : fraction);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    Selectable::OnPointerDown(eventData);
    // The value follows the pointer from its first movement, not after the drag threshold.
    eventData.useDragThreshold = false;
    _grabOffset = Vector2::zero();
    RectTransform* handle = _handleRect.get();
    Vector2 inHandle;
    if (handle && handle->ContainsScreenPoint(eventData.position) &&
        handle->ScreenPointToLocalPoint(eventData.position, inHandle)) {
        // Holding the handle off its pivot keeps that distance, so the press itself does not move
        // the value; a press elsewhere jumps there at once.
        _grabOffset = inHandle;
    } else {
        UpdateDrag(eventData);
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    // Checked on each event, so a slider blocked in mid-drag stops following.
    if (!MayDrag(eventData)) return;
    UpdateDrag(eventData);
}

}  // namespace engine
