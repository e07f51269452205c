#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/physics/Aabb.h"
#include "platform/physics/PhysicsTypes.h"

namespace engine {
class Collider;
class PhysicsWorld;
}  // namespace engine

namespace Vantor {

// The colliders around a whole flock, gathered by one sphere query per frame, from which each
// bird picks its own neighbourhood. A pick holds exactly what the bird's own sphere query would
// return and in the same order: the query reports shapes by their index, which a smaller query's
// shapes keep within a larger one's, and the pick repeats the query's own tests on them.
// Shapes are read as the physics world held them at the gathering; between physics steps only
// colliders added, moved by a rigidbody or removed during the frame's updates could differ.
class FlockNeighbourhood {
public:
    // Gathers every collider on `layers` that a sphere of radius `reach` around any of the
    // points may meet.
    void Gather(engine::PhysicsWorld& world, const std::vector<engine::Vector3>& points, float reach,
                uint32_t layers);
    // Whether a sphere of radius `reach` around p lies well inside what was gathered.
    bool Covers(engine::Vector3 p, float reach) const;
    // The colliders a sphere of radius `reach` around a covered point p meets, in the order the
    // physics query reports them; out is cleared first.
    void Find(engine::Vector3 p, float reach, std::vector<engine::Collider*>& out) const;

private:
    struct Candidate {
        engine::ShapeId shape;
        engine::Aabb bounds;
        // Spheres, nearly every candidate, are tested here; other shapes by the physics code.
        bool sphere = false;
        engine::Vector3 centre;
        float radius = 0.0f;
        // Whose shape it is; a shape id is never handed to another collider, so while the
        // shape is still there this is still its collider.
        engine::Collider* collider = nullptr;
    };

    // The collider of the candidate with this index as a query would report it now: nullptr if
    // its shape has gone since the gathering.
    engine::Collider* Picked(uint32_t candidate) const;
    // Whether a sphere of radius `reach` around p, whose box is `box`, meets the candidate.
    bool Meets(const Candidate& c, engine::Vector3 p, float reach, const engine::Aabb& box) const;

    engine::PhysicsWorld* _world = nullptr;
    engine::Vector3 _centre;
    float _radius = -1.0f;  // of the gathered sphere; negative when nothing was gathered
    std::vector<Candidate> _candidates;
    std::vector<engine::ShapeId> _shapes;
};

}  // namespace Vantor
