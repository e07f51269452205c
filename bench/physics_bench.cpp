// One fixed step of a level-sized physics world: the aeroplane flying among 500 static boxes over a
// 128 x 128 terrain with 100 trigger volumes, and 60 birds each asking who is within 5 units.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/physics/PhysicsScene.h"

using namespace engine;

namespace {

constexpr float kDt = 0.02f;
constexpr int kBirdLayer = 9;

// Both benchmarks build this world afresh. The constructor's placements draw on one random stream,
// so adding or removing a draw shifts the random positions and sizes that follow it.
struct Level {
    PhysicsScene scene;
    BodyId plane;
    std::vector<BodyId> birds;
    // Runs parallel to birds: entry i is the fixed point that bird i circles, so the two lists
    // must grow together.
    std::vector<Vector3> birdCentres;
    std::vector<ShapeId> found;
    float time = 0.0f;

    Level() {
        // The fixed seed repeats the same layout from run to run with a given standard library,
        // which keeps timings comparable.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> u(0.0f, 1.0f);
        std::vector<float> heights(128 * 128);
        // Stored row by row with x running fastest: x = 3, z = 2 lands at index 2 * 128 + 3 = 259.
        for (int z = 0; z < 128; ++z)
            for (int x = 0; x < 128; ++x)
                heights[z * 128 + x] = 8.0f * std::sin(x * 0.11f) * std::cos(z * 0.07f);
        auto field = std::make_shared<HeightField>(128, 128, 8.0f, 8.0f, heights);
        BodyId terrain = scene.CreateBody(BodyType::Static, {{-512, 0, -512}, Quaternion::identity()});
        ShapeDesc t;
        t.geometry = ShapeGeometry::HeightFieldShape(field);
        scene.AddShape(terrain, t);
        for (int i = 0; i < 500; ++i) {
            // Braces evaluate left to right, so the draws for x, y and z keep their order whatever
            // the compiler.
            Vector3 p{u(rng) * 1000 - 500, 10 + u(rng) * 20, u(rng) * 1000 - 500};
            BodyId b =
                scene.CreateBody(BodyType::Static, {p, Quaternion::AngleAxis(u(rng) * 90, Vector3::up())});
            ShapeDesc d;
            d.geometry = ShapeGeometry::Box({2 + u(rng) * 6, 2 + u(rng) * 10, 2 + u(rng) * 6});
            scene.AddShape(b, d);
        }
        for (int i = 0; i < 100; ++i) {
            // Pickups and targets, plus a few huge bounds sensors around the whole level.
            bool bounds = i < 3;
            // The three bounds boxes take nothing from the random stream; the other 97 volumes
            // take three draws each.
            Vector3 p = bounds ? Vector3{0, 50, 0}
                               : Vector3{u(rng) * 900 - 450, 20 + u(rng) * 40, u(rng) * 900 - 450};
            BodyId b = scene.CreateBody(BodyType::Static, {p, Quaternion::identity()});
            ShapeDesc d;
            d.geometry = bounds ? ShapeGeometry::Box({600.0f - i * 10, 200, 600}) : ShapeGeometry::Sphere(3);
            d.isTrigger = true;
            scene.AddShape(b, d);
        }
        for (int i = 0; i < 60; ++i) {
            Vector3 c{u(rng) * 600 - 300, 40 + u(rng) * 20, u(rng) * 600 - 300};
            birdCentres.push_back(c);
            BodyId b = scene.CreateBody(BodyType::Static, {c, Quaternion::identity()});
            ShapeDesc d;
            d.geometry = ShapeGeometry::Sphere(0.5f);
            d.isTrigger = true;
            d.layer = kBirdLayer;
            scene.AddShape(b, d);
            birds.push_back(b);
        }
        // The aeroplane: fuselage, wings and tail on one body, with its wheels.
        plane = scene.CreateBody(BodyType::Dynamic, {{0, 60, 0}, Quaternion::identity()});
        ShapeDesc f;
        f.geometry = ShapeGeometry::Box({0.5f, 0.5f, 2.0f});
        scene.AddShape(plane, f);
        f.geometry = ShapeGeometry::Box({3.0f, 0.1f, 0.6f});
        scene.AddShape(plane, f);
        f.geometry = ShapeGeometry::Box({1.0f, 0.1f, 0.3f});
        // The description is reused, so this offset would carry over to a shape added later; the
        // fuselage and wings go first and keep the default pose.
        f.localPose.position = {0, 0.3f, -1.8f};
        scene.AddShape(plane, f);
        scene.SetMass(plane, 1.0f);
        for (int i = 0; i < 3; ++i) {
            WheelDesc w;
            // One wheel on the centre line at z = 1.5, then a pair at x = -1 and x = 1, both at z
            // = -0.3.
            w.localPosition = {i == 0 ? 0.0f : (i == 1 ? -1.0f : 1.0f), -0.5f, i == 0 ? 1.5f : -0.3f};
            w.radius = 0.2f;
            scene.CreateWheel(plane, w);
        }
    }

    void Step() {
        time += kDt;
        // The flight model writes the velocity directly: a wide circle at 50 m/s.
        float a = time * 0.1f;
        // Speed 50 over a turn rate of 0.1 rad/s makes a circle of radius 500, one lap in about 63
        // s or 3142 steps.
        Vector3 v{std::cos(a) * 50.0f, 0.0f, -std::sin(a) * 50.0f};
        scene.SetVelocity(plane, v);
        scene.AddForce(plane, {0, 9.81f, 0});
        for (size_t i = 0; i < birds.size(); ++i) {
            float phase = time + static_cast<float>(i);
            // Each bird moves about 0.2 units a step on a circle of radius 10, one radian ahead of
            // the bird before it.
            Vector3 p = birdCentres[i] + Vector3{std::cos(phase) * 10, 0, std::sin(phase) * 10};
            scene.SetPose(birds[i], {p, Quaternion::identity()});
            // Runs inside the loop, so a bird's query follows its own move and those of earlier
            // birds, while later birds still stand where the last step put them.
            scene.OverlapSphere(p, 5.0f, 1u << kBirdLayer, true, found);
        }
        RayHit hit;
        // Uses the pose from before this step's simulation. The mask ~4u clears bit 2 and leaves
        // the other layer bits set.
        scene.Raycast(scene.GetPose(plane).position + Vector3{0, -10, 0}, Vector3::down(), Mathf::Infinity,
                      ~4u, false, hit);
        scene.Step(kDt);
    }
};

void BM_LevelFixedStep(benchmark::State& state) {
    Level level;
    // Fifty steps simulate one second before timing starts, leaving first-step costs out of the
    // result.
    for (int i = 0; i < 50; ++i) level.Step();
    for (auto _ : state) {
        level.Step();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LevelFixedStep)->Unit(benchmark::kMicrosecond);

// The same world with nothing but the statics: what a level costs while nothing moves.
void BM_StaticLevelStep(benchmark::State& state) {
    Level level;
    // The plane's id is stale from here on, so the loop steps the scene directly: Level::Step
    // would use that id and move the birds.
    level.scene.DestroyBody(level.plane);
    for (auto _ : state) {
        level.scene.Step(kDt);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StaticLevelStep)->Unit(benchmark::kMicrosecond);

}  // namespace
