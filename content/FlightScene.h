#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace content {

// The player's aeroplane, tagged "Player": a light rigid body flown by AeroplaneController and
// AirplaneUserControl, its hull collider on the child "Collider", its trigger volume under
// "FixRotation", three wheels, a spinning propeller and wing-tip trails. The child objects
// stand for the parts a renderer draws (body, wings, tail, propeller), sized by their scale.
// Call it inside an activation batch (scene builders already run in one) so that the
// components start with these settings.
engine::GameObject* BuildAeroplane(engine::Transform* parent, engine::Vector3 position,
                                   engine::Quaternion rotation = engine::Quaternion::identity());

// A flat ground, a raised take-off platform tagged "TakeOffPlatform" and the aeroplane
// standing at the back end of the platform, nose along +z.
void BuildFlightScene(engine::Scene& scene);

// Where BuildFlightScene puts things, for tests and for levels that reuse the layout.
struct FlightSceneLayout {
    static constexpr float kPlatformHeight = 5.0f;   // top surface above the ground
    static constexpr float kPlatformLength = 40.0f;  // along z, centred on the origin
    static constexpr float kPlatformWidth = 10.0f;
};

}  // namespace content
