/*
 * Builds a PhysicsScene from a PeerScene and replays the scene's recorded inputs into it. The
 * constructor applies settings and ignored layers, then makes height fields and meshes, and last
 * the bodies, whose shapes pick those up by index. Step writes the inputs of the current step to
 * the tracked bodies before advancing the physics. The scene is held by reference and read in
 * every Step, so it must outlive this object.
 */
#include "bench/peers/OurWorld.h"

#include <numeric>

namespace peers {

using namespace engine;

OurWorld::OurWorld(const PeerScene& scene) : _scene(scene) {
    _physics.settings().allowSleep = scene.allowSleep;
    for (auto [a, b] : scene.ignoredLayers) _physics.IgnoreLayerCollision(a, b);
    for (const PeerField& f : scene.fields)
        _fields.push_back(
            std::make_shared<HeightField>(f.countX, f.countZ, f.spacingX, f.spacingZ, f.heights));
    for (const PeerMesh& m : scene.meshes) {
        // The soup shares no vertices between triangles, so the indices just count up: two
        // triangles give 0 to 5.
        std::vector<uint32_t> indices(m.vertices.size());
        std::iota(indices.begin(), indices.end(), 0u);
        _meshes.push_back(std::make_shared<TriangleMesh>(m.vertices, std::move(indices)));
    }
    for (const PeerBody& b : scene.bodies) {
        BodyId id = _physics.CreateBody(b.type, b.pose);
        for (const PeerShape& s : b.shapes) {
            ShapeDesc d;
            switch (s.type) {
                case ShapeType::Sphere:
                    d.geometry = ShapeGeometry::Sphere(s.radius);
                    break;
                case ShapeType::Box:
                    d.geometry = ShapeGeometry::Box(s.halfExtents);
                    break;
                case ShapeType::Capsule:
                    d.geometry = ShapeGeometry::Capsule(s.radius, s.halfSegment, s.axis);
                    break;
                case ShapeType::HeightField:
                    d.geometry = ShapeGeometry::HeightFieldShape(_fields[s.field]);
                    break;
                case ShapeType::Mesh:
                    d.geometry = ShapeGeometry::MeshShape(_meshes[s.mesh]);
                    break;
            }
            d.localPose = s.local;
            d.isTrigger = s.trigger;
            d.layer = s.layer;
            d.friction = s.friction;
            d.bounciness = s.bounciness;
            _physics.AddShape(id, d);
        }
        if (b.type == BodyType::Dynamic) {
            _physics.SetMass(id, b.mass);
            _physics.SetUseGravity(id, b.useGravity);
            _physics.SetLinearDrag(id, b.linearDrag);
            _physics.SetAngularDrag(id, b.angularDrag);
        }
        // Ids are kept in scene order, so a body index from a track or a caller also indexes _ids.
        _ids.push_back(id);
    }
}

void OurWorld::Step() {
    // Also keeps the modulo below from dividing by zero.
    if (_scene.trackSteps > 0) {
        // With 500 track steps, step 499 uses entry 499 and step 500 starts again at entry 0.
        int k = static_cast<int>(_step % _scene.trackSteps);
        for (const PeerTrack& t : _scene.tracks) {
            BodyId id = _ids[t.body];
            switch (_scene.bodies[t.body].type) {
                case BodyType::Static:
                    _physics.SetPose(id, t.poses[k]);
                    break;
                case BodyType::Kinematic:
                    _physics.MoveKinematic(id, t.poses[k]);
                    break;
                case BodyType::Dynamic:
                    // Not on the very first step, when the body still has the pose it was created
                    // with. Without the jump each loop would begin where the last one ended and
                    // the path would drift.
                    if (k == 0 && _step > 0) _physics.SetPose(id, t.start);
                    _physics.SetVelocity(id, t.velocities[k]);
                    _physics.SetAngularVelocity(id, t.angular[k]);
                    break;
            }
        }
    }
    _physics.Step(_scene.dt);
    ++_step;
}

}  // namespace peers
