#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace engine {

// A sprite drawn in its rectangle; Sprite::None draws a plain rectangle.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin values per method: the edge or point the fill grows from.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    Sprite sprite = Sprite::None;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    // Radial fills only.
    bool fillClockwise = true;
    bool preserveAspect = false;

    // The drawn part of a filled image, within 0..1.
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float value);

    Kind kind() const override { return Kind::Image; }

private:
    float _fillAmount = 1.0f;
};

}  // namespace engine
