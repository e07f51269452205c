#pragma once

namespace engine {

// How AddForce and AddTorque read their argument: Force and Acceleration act continuously over the
// step (Acceleration ignores the mass); Impulse and VelocityChange act at once (VelocityChange ignores it).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

}  // namespace engine
