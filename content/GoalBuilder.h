#pragma once

#include <memory>

#include "platform/math/Vector3.h"

namespace engine {
class GameObject;
class Mesh;
}  // namespace engine
namespace Vantor {
class GameProgressTracker;
class WaypointArrow;
}  // namespace Vantor

// What a pilot flies to: the delivery destinations (a house under a glowing drop zone), the
// shop, the parcel's fall into a zone, and the marks on the ground below the aeroplane and
// the current goal.
namespace content {

// A first-time pilot arrives up to about 10 m beside the goal's centre, and a missed pass cannot
// be tightened: the aeroplane's tightest level turn is about 40 m across (its turn test), so a
// miss costs a whole circle. The trigger takes in that error plus the aeroplane's own sensor,
// and the aim help pulls a nearly aimed pass a few metres more. The drawn zones are the
// triggers' size.
inline constexpr float kTargetRadius = 10.0f;
inline constexpr float kShopRadius = 10.0f;

// A destination at `position` (its drop zone's centre) over ground at height `ground`, its
// trigger reporting to `tracker`.
engine::GameObject* BuildTarget(engine::GameObject& level, int index, engine::Vector3 position, float ground,
                                Vantor::GameProgressTracker* tracker);
// The shop, hidden until the first delivery.
engine::GameObject* BuildShop(engine::GameObject& level, engine::Vector3 position, float ground,
                              Vantor::GameProgressTracker* tracker);
// What a delivery looks like: the parcel falls from the aeroplane into the heart of the zone
// and bursts into confetti in the zone's colours, with its sound. It lands a little below the
// zone's centre, quickly, while the aeroplane is still close enough for the chase camera to
// show it ahead.
void BuildDeliveryDrop(engine::GameObject& level, engine::GameObject& destination,
                       engine::GameObject& aeroplane);
// Flat marks on the ground below the aeroplane (its shadow) and below the current goal, so the
// player can tell from their gap how high each is.
void BuildGroundRings(engine::GameObject& level, engine::GameObject& aeroplane, Vantor::WaypointArrow& arrow);

// The shop building in the Building part's unit space, for the menus' backdrop too.
std::shared_ptr<const engine::Mesh> ShopMesh();

}  // namespace content
