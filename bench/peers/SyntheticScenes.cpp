#include "bench/peers/SyntheticScenes.h"

#include <cmath>
#include <random>

namespace peers {

using namespace engine;

namespace {

PeerShape Box(Vector3 halfExtents, Pose local = {}) {
    PeerShape s;
    s.type = ShapeType::Box;
    s.halfExtents = halfExtents;
    s.local = local;
    return s;
}

// Fuselage, wings and tail on one body.
PeerBody Aeroplane(Pose pose) {
    PeerBody plane;
    plane.type = BodyType::Dynamic;
    plane.pose = pose;
    plane.useGravity = false;
    plane.shapes = {Box({0.5f, 0.5f, 2.0f}), Box({3.0f, 0.1f, 0.6f}),
                    Box({1.0f, 0.1f, 0.3f}, {{0, 0.3f, -1.8f}, Quaternion::identity()})};
    return plane;
}

}  // namespace

PeerScene StaticsScene(int count) {
    PeerScene scene;
    scene.name = std::to_string(count) + " statics";
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    PeerBody ground;
    ground.pose.position = {0, -1, 0};
    ground.shapes = {Box({600, 1, 600})};
    scene.bodies.push_back(ground);
    for (int i = 0; i < count; ++i) {
        PeerBody b;
        b.pose = {{u(rng) * 1000 - 500, 2 + u(rng) * 20, u(rng) * 1000 - 500},
                  Quaternion::AngleAxis(u(rng) * 90, Vector3::up())};
        b.shapes = {Box({1 + u(rng) * 3, 1 + u(rng) * 5, 1 + u(rng) * 3})};
        scene.bodies.push_back(b);
    }
    // Above the tallest box: what is measured is the cost of the statics themselves.
    const Pose start{{0, 40, -100}, Quaternion::identity()};
    scene.bodies.push_back(Aeroplane(start));
    PeerTrack t;
    t.body = static_cast<int>(scene.bodies.size()) - 1;
    t.start = start;
    scene.trackSteps = 500;
    for (int i = 0; i < scene.trackSteps; ++i) {
        // A circle of 100 m at 50 m/s, nose along the path.
        float a = i * scene.dt * 0.5f;
        t.velocities.push_back({std::cos(a) * 50.0f, 0.0f, std::sin(a) * 50.0f});
        t.angular.push_back({0, -0.5f, 0});
    }
    scene.tracks.push_back(t);
    return scene;
}

PeerScene PileScene(int count, bool allowSleep) {
    PeerScene scene;
    scene.name = std::string(allowSleep ? "" : "awake ") + "pile of " + std::to_string(count) + " boxes";
    scene.allowSleep = allowSleep;
    PeerBody floor;
    floor.pose.position = {0, kPileFloorTop - 1, 0};
    floor.shapes = {Box({100, 1, 100})};
    scene.bodies.push_back(floor);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> jitter(-0.01f, 0.01f);
    // Five high: taller columns of sequential-impulse solvers (ours and Bullet's alike) creep sideways
    // under their top box and never come to rest.
    const int columnsX = 20, columnsZ = 10, layers = 5;
    for (int i = 0; i < count; ++i) {
        int x = i % columnsX, z = (i / columnsX) % columnsZ, y = i / (columnsX * columnsZ) % layers;
        // Past 1000 boxes, more piles of 1000 beside the first, four to a row, all on the floor.
        int tier = i / (columnsX * columnsZ * layers);
        int tierX = tier % 4, tierZ = tier / 4;
        PeerBody b;
        b.type = BodyType::Dynamic;
        b.mass = 1.0f;
        b.pose = {{(x - columnsX / 2 + tierX * (columnsX + 2)) * 1.1f + jitter(rng),
                   kPileFloorTop + 0.5f + y * 1.01f,
                   (z - columnsZ / 2 + tierZ * (columnsZ + 2)) * 1.1f + jitter(rng)},
                  Quaternion::AngleAxis(jitter(rng) * 100, Vector3::up())};
        b.shapes = {Box({0.5f, 0.5f, 0.5f})};
        scene.bodies.push_back(b);
    }
    return scene;
}

PeerScene AtRest(PeerScene scene) {
    scene.name += " at rest";
    scene.tracks.clear();
    scene.trackSteps = 0;
    for (PeerBody& b : scene.bodies)
        if (b.type == BodyType::Dynamic) b.useGravity = false;
    return scene;
}

}  // namespace peers
