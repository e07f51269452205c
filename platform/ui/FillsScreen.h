#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace engine {

// A backdrop that reaches the screen's edges: its rectangle, stretched over a rectangle that
// fills its root canvas, is pushed out past the safe area by the insets, so a dimming or a veil
// behind a card covers the strips beside a notch and above a home bar as well, instead of
// leaving a lighter box inside them. Only what it draws goes there; the canvas's layout stays
// in the safe area.
class FillsScreen : public Component {
protected:
    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();

    Vector2 _low, _high;  // the offsets last set, in canvas units
    bool _set = false;
};

}  // namespace engine
