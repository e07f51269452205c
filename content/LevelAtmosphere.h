#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace content {

// Gives the camera a place's sky and colour whenever the place is switched on: a level as it
// starts, the menus' backdrop on the way back. Whatever shows next brings its own, so nothing is
// undone on the way out. The place's sun is a light under it, on and off with it.
class LevelAtmosphere : public engine::Component {
public:
    engine::Color sky;
    // The picture's colour saturation as the place opens: a level waits on its platform in muted
    // colour, so that the take-off's rise to full colour shows; the menus are in full colour.
    float saturation = 1.0f;

protected:
    void OnEnable() override;
};

}  // namespace content
