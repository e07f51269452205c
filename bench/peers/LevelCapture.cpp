/*
 * Plays a level in the real engine and records its physics as a PeerScene that another engine can
 * replay. CaptureLevel starts the game, presses PLAY, lets three seconds pass and hands the
 * colliders to Capture. That class lists bodies and shapes once, notes poses or velocities after
 * each step, and at the end drops the tracks of unmoved statics and evens out the lengths.
 * AddColliders, RecordStep and Finish must run in this order, and colliders that appear after the
 * first are not recorded.
 */
#include "bench/peers/LevelCapture.h"

#include <map>
#include <memory>
#include <stdexcept>

#include "content/Boot.h"
#include "hub/MainManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UISystem.h"

namespace peers {

using namespace engine;

namespace {

// The centre goes through the whole transform, scale included, but a Pose has no scale of its own;
// AddColliders therefore hands the scale to BuildGeometry.
Pose WorldShapePose(const Collider& c) {
    const Transform& t = c.transform();
    return {t.TransformPoint(c.ShapeCenter()), t.rotation()};
}

// Compares exactly, without a tolerance, so even the smallest change counts as movement.
bool SamePose(const Pose& a, const Pose& b) {
    return a.position == b.position && a.rotation.x == b.rotation.x && a.rotation.y == b.rotation.y &&
           a.rotation.z == b.rotation.z && a.rotation.w == b.rotation.w;
}

// Ties live engine objects to body indices in the scene while the game runs on. Colliders and
// rigidbodies are held through Ref, since the game may destroy them during the recording.
class Capture {
public:
    explicit Capture(PeerScene& scene) : _scene(scene) {}

    // One body per collider without a rigidbody (as the game's physics keeps them), one per rigidbody.
    void AddColliders(const std::vector<Collider*>& colliders) {
        for (Collider* c : colliders) {
            ShapeGeometry g;
            // A collider that yields no geometry is left out, and a rigidbody with only such
            // colliders gets no body.
            if (!c->BuildGeometry(c->transform().lossyScale(), g)) continue;
            Rigidbody* rb = c->attachedRigidbody();
            Pose world = WorldShapePose(*c);
            int body;
            Pose local;
            if (rb) {
                // The next free index is offered but used only for a rigidbody not seen before:
                // with 12 bodies present, its first collider creates body 12 and its second finds
                // 12 again.
                auto [it, added] = _bodyOf.try_emplace(rb, static_cast<int>(_scene.bodies.size()));
                if (added) {
                    PeerBody b;
                    b.type = rb->isKinematic() ? BodyType::Kinematic : BodyType::Dynamic;
                    b.pose = {rb->position(), rb->rotation()};
                    b.mass = rb->mass;
                    b.useGravity = rb->useGravity;
                    b.linearDrag = rb->drag;
                    b.angularDrag = rb->angularDrag;
                    _scene.bodies.push_back(b);
                    _rigidbodies.emplace_back(rb);
                }
                body = it->second;
                // Expresses the shape in the frame of the rigidbody, whose pose was read when its
                // first collider came up.
                local = _scene.bodies[body].pose.Inverse() * world;
            } else {
                body = static_cast<int>(_scene.bodies.size());
                PeerBody b;
                // The body sits at the shape's own pose, so local stays the default.
                b.pose = world;
                _scene.bodies.push_back(b);
                _statics.push_back({Ref<Collider>(c), body, world, {}});
            }
            _scene.bodies[body].shapes.push_back(Describe(*c, g, local));
        }
    }

    void RecordStep() {
        for (StaticSource& s : _statics) {
            // A destroyed collider repeats its last known pose, which keeps one entry per step.
            if (s.collider) s.last = WorldShapePose(*s.collider);
            s.poses.push_back(s.last);
        }
        for (size_t i = 0; i < _rigidbodies.size(); ++i) {
            Rigidbody* rb = _rigidbodies[i].get();
            // A destroyed rigidbody adds nothing more; Finish fills up its lists.
            if (!rb) continue;
            PeerTrack& t = TrackOf(_bodyOf.at(rb));
            // Kinematic bodies are replayed by pose and dynamic ones by velocity, so each track
            // fills only the lists its kind needs.
            if (rb->isKinematic()) {
                t.poses.push_back({rb->position(), rb->rotation()});
            } else {
                t.velocities.push_back(rb->velocity());
                t.angular.push_back(rb->angularVelocity());
            }
        }
        ++_scene.trackSteps;
    }

    // Only the statics that moved get a track; a rigidbody destroyed on the way keeps its last input.
    void Finish() {
        for (StaticSource& s : _statics) {
            bool moved = false;
            // Compared with the pose at capture, so a static that moved and came back still counts
            // as moved.
            for (const Pose& p : s.poses) moved = moved || !SamePose(p, _scene.bodies[s.body].pose);
            if (!moved) continue;
            PeerTrack& t = TrackOf(s.body);
            t.poses = std::move(s.poses);
        }
        for (PeerTrack& t : _scene.tracks) {
            auto pad = [&](auto& list) {
                // A body that vanished after 100 of 250 steps gets its last entry 150 more times,
                // so replay can index each step. Empty lists stay empty, as there is nothing to
                // repeat.
                while (!list.empty() && static_cast<int>(list.size()) < _scene.trackSteps)
                    list.push_back(list.back());
            };
            pad(t.poses);
            pad(t.velocities);
            pad(t.angular);
        }
    }

private:
    struct StaticSource {
        Ref<Collider> collider;
        int body = 0;
        Pose last;
        std::vector<Pose> poses;
    };

    PeerShape Describe(const Collider& c, const ShapeGeometry& g, const Pose& local) {
        PeerShape s;
        s.type = g.type;
        s.halfExtents = g.halfExtents;
        s.radius = g.radius;
        s.halfSegment = g.halfSegment;
        s.axis = g.axis;
        s.local = local;
        s.trigger = c.isTrigger;
        s.layer = c.gameObject().layer;
        s.friction = c.friction;
        s.bounciness = c.bounciness;
        if (g.type == ShapeType::HeightField) s.field = FieldIndex(g.heightField);
        if (g.type == ShapeType::Mesh) s.mesh = MeshIndex(g.mesh);
        return s;
    }

    int FieldIndex(const std::shared_ptr<const HeightField>& f) {
        // Keyed by address, so colliders that share one height field also share one copy in the
        // scene.
        auto [it, added] = _fieldOf.try_emplace(f.get(), static_cast<int>(_scene.fields.size()));
        if (added) {
            PeerField field{f->countX(), f->countZ(), f->spacingX(), f->spacingZ(), {}};
            for (int z = 0; z < f->countZ(); ++z)
                for (int x = 0; x < f->countX(); ++x) field.heights.push_back(f->Height(x, z));
            _scene.fields.push_back(std::move(field));
        }
        return it->second;
    }

    int MeshIndex(const std::shared_ptr<const TriangleMesh>& m) {
        auto [it, added] = _meshOf.try_emplace(m.get(), static_cast<int>(_scene.meshes.size()));
        if (added) {
            PeerMesh mesh;
            for (int i = 0; i < m->TriangleCount(); ++i) {
                Triangle t = m->GetTriangle(i);
                // Corners are written out per triangle without an index list, so 10 triangles make
                // 30 vertices.
                mesh.vertices.insert(mesh.vertices.end(), {t.a, t.b, t.c});
            }
            _scene.meshes.push_back(std::move(mesh));
        }
        return it->second;
    }

    // Finds the body's track or adds one that starts from the pose stored in the scene. Adding a
    // track may move the others in memory, so the returned reference holds only until the next one
    // is added.
    PeerTrack& TrackOf(int body) {
        for (PeerTrack& t : _scene.tracks)
            if (t.body == body) return t;
        PeerTrack t;
        t.body = body;
        t.start = _scene.bodies[body].pose;
        _scene.tracks.push_back(t);
        return _scene.tracks.back();
    }

    PeerScene& _scene;
    std::map<const Rigidbody*, int> _bodyOf;
    std::vector<Ref<Rigidbody>> _rigidbodies;
    std::vector<StaticSource> _statics;
    std::map<const void*, int> _fieldOf, _meshOf;
};

}  // namespace

PeerScene CaptureLevel(int level, int steps) {
    LogCapture quiet;
    std::string error;
    auto root = content::ContentRoot::Resolve({}, error);
    if (!root) throw std::runtime_error(error);
    const content::GameData data = content::GameData::Load(*root);
    auto game = content::CreateEngine(1, data);
    content::StartGame(*game, data);
    MainManager::Instance()->iTargetLevel = level - 1;
    game->LoadScene("Game");
    bool played = false;
    // Clicks before each wait and gives up after 40 tries, which is 40 * 0.25 = 10 seconds of game
    // time.
    for (int tries = 0; tries < 40 && !(played = UISystem::Current().ClickObjectNamed("PlayButton")); ++tries)
        game->StepSeconds(0.25f);
    if (!played) throw std::runtime_error("level " + std::to_string(level) + " never offered PLAY");
    game->StepSeconds(3.0f);

    PeerScene scene;
    scene.name = "level " + std::to_string(level);
    const float dt = Time::fixedDeltaTime();
    scene.dt = dt;
    const PhysicsScene& physics = PhysicsWorld::Current().scene();
    // Starting b at a lists each pair of layers once and includes a layer paired with itself.
    for (int a = 0; a < 32; ++a)
        for (int b = a; b < 32; ++b)
            if (!physics.LayersCollide(a, b)) scene.ignoredLayers.emplace_back(a, b);
    Capture capture(scene);
    capture.AddColliders(FindObjectsOfType<Collider>());
    // One fixed step a frame, so every recorded input belongs to one step.
    for (int i = 0; i < steps; ++i) {
        game->Step(dt);
        capture.RecordStep();
    }
    capture.Finish();
    return scene;
}

}  // namespace peers
