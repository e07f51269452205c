#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace content {

// Keeps the camera it sits on behind and above the active object named targetName. It sits high
// enough that the aeroplane fills the lower part of the picture and whatever lies ahead at its
// height shows above it, keeps the horizon level (leaning only a little into a bank, so climb
// and dive stay easy to tell) and aims ahead into a turn. The target is looked up again whenever
// it is gone or inactive (levels switch, the aeroplane is rebuilt), and a jump farther than
// snapDistance (a reset, a new level) is followed at once instead of swept across the map. It
// runs on scaled time, so the view holds still while the game is paused; with no target it
// leaves the camera where it is. A CameraShake on the same object jolts the view on top.
class FollowCamera : public engine::Component {
public:
    std::string targetName = "Aeroplane";
    float distance = 10.0f;   // behind the target, along its heading over the ground
    float height = 4.5f;      // above the target
    float lookAhead = 20.0f;  // how far ahead of the target the camera aims
    float aimHeight = 1.5f;   // how far above the target's height the aim point lies
    float smoothing = 4.0f;   // per second: how quickly the camera closes on its place
    float snapDistance = 60.0f;
    float turnLead = 0.6f;     // seconds of the current turn the aim runs ahead
    float leanFactor = 0.25f;  // share of the target's bank the view leans with
    float maxLean = 10.0f;     // degrees

    engine::GameObject* target() const { return _target.get(); }
    // Degrees per second the target's heading turns, positive to the right, smoothed.
    float turnRate() const { return _turnRate; }

    void LateUpdate() override;

private:
    bool FindTarget();

    engine::Ref<engine::GameObject> _target;
    engine::Vector3 _heading = engine::Vector3::forward();
    float _turnRate = 0.0f;
    float _lean = 0.0f;
    engine::Vector3 _shakeApplied;  // world offset of the shake in the pose last set
};

}  // namespace content
