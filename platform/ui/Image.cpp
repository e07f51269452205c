/*
 * Clamps the fill amount on entry, so the stored value stays within range.
 */
#include "platform/ui/Image.h"

#include "platform/math/Mathf.h"

namespace engine {

void Image::SetFillAmount(float value) {
    _fillAmount = Mathf::Clamp01(value);
}

}  // namespace engine
