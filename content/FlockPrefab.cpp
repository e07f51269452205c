#include "content/FlockPrefab.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "scenery/BoidMaster.h"
#include "scenery/BoidUnit.h"

namespace content {
namespace {

// A small dark bird along +z: a plump body and two wings raised in a shallow V.
std::shared_ptr<const engine::Mesh> BirdMesh() {
    static const std::shared_ptr<const engine::Mesh> mesh = [] {
        using engine::Matrix4x4;
        using engine::Quaternion;
        engine::Mesh bird;
        bird.Append(engine::Mesh::Sphere(10, 6), Matrix4x4::Scale({0.22f, 0.2f, 0.6f}));
        for (float side : {-1.0f, 1.0f}) {
            bird.Append(engine::Mesh::Box(),
                        Matrix4x4::TRS({side * 0.35f, 0.06f, 0.02f},
                                       Quaternion::Euler(0.0f, 0.0f, -side * 18.0f), {0.62f, 0.03f, 0.26f}));
        }
        bird.Append(
            engine::Mesh::Cone(8),
            Matrix4x4::TRS({0.0f, 0.0f, 0.34f}, Quaternion::Euler(90.0f, 0.0f, 0.0f), {0.07f, 0.1f, 0.07f}),
            engine::Color::white());
        return std::make_shared<const engine::Mesh>(std::move(bird));
    }();
    return mesh;
}

}  // namespace

engine::GameObject* BuildBird(const engine::Vector3& position, const engine::Quaternion& rotation, int layer,
                              float radius) {
    // The collider must know its layer and size before it joins the physics world, so the bird
    // is put together switched off and switched on whole. (A batch would do as well, but a
    // flock spawns its birds one by one as it starts, and the end of each batch walks the whole
    // scene for what it has to wake.)
    engine::GameObject* bird = engine::GameObject::Create("Bird");
    bird->SetActive(false);
    bird->layer = layer;
    bird->transform().SetPositionAndRotation(position, rotation);
    auto* collider = bird->AddComponent<engine::SphereCollider>();
    collider->radius = radius;
    collider->isTrigger = true;
    bird->AddComponent<Vantor::BoidUnit>();
    auto* look = bird->AddComponent<engine::MeshRenderer>();
    look->sharedMesh = BirdMesh();
    look->material.color = engine::Color(0.22f, 0.22f, 0.28f);
    bird->SetActive(true);
    return bird;
}

engine::GameObject* BuildFlock(const std::string& name, const engine::Vector3& position,
                               const engine::Quaternion& rotation, const FlockSettings& settings,
                               engine::Transform* parent) {
    engine::ActivationBatch batch;
    engine::GameObject* flock = engine::GameObject::Create(name, parent);
    flock->transform().SetPositionAndRotation(position, rotation);
    auto* master = flock->AddComponent<Vantor::BoidMaster>();
    master->spawnCount = settings.birdCount;
    master->spawnRadius = settings.spawnRadius;
    master->neighborDistance = settings.neighborDistance;
    master->speed = settings.speed;
    master->speedVariation = settings.speedVariation;
    master->rotationCoefficient = settings.rotationCoefficient;
    master->searchLayer = engine::LayerMask(1 << settings.birdLayer);
    const int layer = settings.birdLayer;
    const float radius = settings.birdRadius;
    master->boidTemplate = [layer, radius](const engine::Vector3& at, const engine::Quaternion& facing) {
        return BuildBird(at, facing, layer, radius);
    };
    return flock;
}

}  // namespace content
