#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace engine {

class RectTransform;

// A value between minValue and maxValue, shown by a fill rectangle and a handle and set by
// pressing or dragging along its direction. The value is always within the range (and whole
// with wholeNumbers). A filled image on the fill rectangle shows the value by its fill amount;
// any other fill is stretched by its anchors.
class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UIEvent<float> onValueChanged;

    float value() const { return _value; }
    // Tells the listeners when the clamped value differs from the current one.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float value);

    // Changing the range or wholeNumbers clamps the value again, telling the listeners if it moves.
    float minValue() const { return _minValue; }
    void SetMinValue(float value);
    float maxValue() const { return _maxValue; }
    void SetMaxValue(float value);
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool value);

    Direction direction() const { return _direction; }
    void SetDirection(Direction value);
    RectTransform* fillRect() const { return _fillRect.get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return _handleRect.get(); }
    void SetHandleRect(RectTransform* rect);

    // A key or pad press along the slider's own axis moves the value one step (a whole number,
    // or a tenth of the range) that way and is taken; a press across it is not. `direction` is
    // on the screen: +x right, +y up.
    bool StepAlong(Vector2 direction);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    void Set(float value, bool sendCallback);
    float ClampValue(float value) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    RectTransform* ClickRect();
    bool MayDrag(const PointerEventData& eventData) const;
    int axis() const;
    bool reverseValue() const;

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;
    Direction _direction = Direction::LeftToRight;
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
    // Where in the handle the press landed, so grabbing the handle does not make it jump.
    Vector2 _grabOffset;
};

}  // namespace engine
