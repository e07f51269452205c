#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace content {

// Keeps the camera it sits on behind and above the active object named targetName, looking a
// little ahead of it. The target is looked up again whenever it is gone or inactive (levels
// switch, the aeroplane is rebuilt), and a jump farther than snapDistance (a reset, a new
// level) is followed at once instead of swept across the map. It runs on scaled time, so the
// view holds still while the game is paused; with no target it leaves the camera where it is.
class FollowCamera : public engine::Component {
public:
    std::string targetName = "Aeroplane";
    float distance = 9.0f;   // behind the target, along its heading over the ground
    float height = 3.2f;     // above the target
    float lookAhead = 5.0f;  // how far ahead of the target the camera aims
    float smoothing = 4.0f;  // per second: how quickly the camera closes on its place
    float snapDistance = 60.0f;

    engine::GameObject* target() const { return _target.get(); }

    void LateUpdate() override;

private:
    bool FindTarget();

    engine::Ref<engine::GameObject> _target;
    engine::Vector3 _heading = engine::Vector3::forward();
};

}  // namespace content
