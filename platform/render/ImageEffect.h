#pragma once

#include "platform/core/Component.h"

namespace engine {

// A post-processing pass on the camera it sits on. Game code finds effects by type and tunes
// their fields; the GL backend applies the enabled ones in component order, the null backend
// only keeps their state. The enabled flag is the on/off switch.
class ImageEffect : public Component {
public:
    virtual const char* effectName() const = 0;
};

}  // namespace engine
