#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/input/VirtualAxis.h"
#include "platform/math/Vector3.h"

namespace engine {

// Turns the device's acceleration vector into the value of a virtual axis each frame: tilting
// by fullTiltAngle degrees either way reads -1 or +1, and the attitude whose angle equals
// -centreAngleOffset reads 0 (the tilt calibration sets that offset). The axis is registered
// with the virtual input service while the component is enabled.
//
// A dead zone (degrees either side of that neutral attitude) reads 0, so a hand that is not
// quite still does not steer; beyond it the value rises from 0 to reach ±1 at fullTiltAngle as
// before. invert flips the sign of the value.
class TiltInput : public Component {
public:
    enum class AxisOptions {
        ForwardAxis,   // rolling the device about its forward axis: atan2(a.x, -a.y)
        SidewaysAxis,  // pitching it about its sideways axis: atan2(a.z, -a.y)
    };

    // Settings.
    std::string axisName = "Horizontal";
    AxisOptions tiltAroundAxis = AxisOptions::ForwardAxis;
    float fullTiltAngle = 25.0f;
    float centreAngleOffset = 0.0f;
    float deadZone = 0.0f;
    bool invert = false;

    // The device's tilt in degrees about the chosen axis, without any offset; 0 for the zero vector.
    static float TiltAngle(Vector3 acceleration, AxisOptions aroundAxis);
    // The axis value this source gives for an acceleration reading, in [-1, 1].
    float AxisValue(Vector3 acceleration) const;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    std::shared_ptr<VirtualAxis> _axis;
};

}  // namespace engine
