#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace content {

// Gives the camera a place's sky whenever the place is switched on: a level as it starts, the
// menus' backdrop on the way back. Whatever shows next brings its own, so nothing is undone
// on the way out. The place's sun is a light under it, on and off with it.
class LevelAtmosphere : public engine::Component {
public:
    engine::Color sky;

protected:
    void OnEnable() override;
};

}  // namespace content
