#pragma once

// A physics scene described independently of any engine: bodies with their shapes, the terrain
// grids and triangle meshes they use, which layers ignore each other, and the inputs of every step
// (poses of the bodies that are moved, velocities of the bodies that are driven). Our physics and
// each peer engine build their own world from the same description, so both sides hold the same
// bodies and receive the same inputs. It travels as JSON to the node benchmark.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace peers {

struct PeerShape {
    engine::ShapeType type = engine::ShapeType::Box;
    engine::Vector3 halfExtents{0.5f, 0.5f, 0.5f};
    float radius = 0.5f;
    float halfSegment = 0.5f;
    int axis = 1;
    int field = -1;  // index into PeerScene::fields for height fields
    int mesh = -1;   // index into PeerScene::meshes for triangle meshes
    engine::Pose local;
    bool trigger = false;
    int layer = 0;
    float friction = 0.6f;
    float bounciness = 0.0f;
};

struct PeerBody {
    engine::BodyType type = engine::BodyType::Static;
    engine::Pose pose;
    float mass = 1.0f;
    bool useGravity = true;
    float linearDrag = 0.0f;
    float angularDrag = 0.05f;
    std::vector<PeerShape> shapes;
};

struct PeerField {
    int countX = 0, countZ = 0;
    float spacingX = 1.0f, spacingZ = 1.0f;
    std::vector<float> heights;  // heights[iz * countX + ix]
};

// A triangle soup: three vertices per triangle, wound as the source mesh was.
struct PeerMesh {
    std::vector<engine::Vector3> vertices;
};

// The inputs of one body, one entry per recorded step, replayed in a loop. A static or kinematic
// body is placed at `poses`; a dynamic body gets `velocities` and `angular` (radians per second)
// written before each step, and jumps back to `start` when the loop begins again.
struct PeerTrack {
    int body = 0;
    engine::Pose start;
    std::vector<engine::Pose> poses;
    std::vector<engine::Vector3> velocities, angular;
};

struct PeerScene {
    std::string name;
    float dt = 0.02f;
    bool allowSleep = true;
    std::vector<PeerBody> bodies;
    std::vector<PeerField> fields;
    std::vector<PeerMesh> meshes;
    std::vector<std::pair<int, int>> ignoredLayers;
    int trackSteps = 0;  // length of every track; 0 when nothing is driven
    std::vector<PeerTrack> tracks;

    bool LayersCollide(int a, int b) const {
        for (auto [x, y] : ignoredLayers)
            if ((x == a && y == b) || (x == b && y == a)) return false;
        return true;
    }
};

std::string ToJson(const PeerScene& scene);
// Throws std::runtime_error on text that is no scene.
PeerScene FromJson(const std::string& text);

}  // namespace peers
