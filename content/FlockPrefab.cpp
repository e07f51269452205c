#include "content/FlockPrefab.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/SphereCollider.h"
#include "scenery/BoidMaster.h"
#include "scenery/BoidUnit.h"

namespace content {

engine::GameObject* BuildBird(const engine::Vector3& position, const engine::Quaternion& rotation, int layer,
                              float radius) {
    // The collider must know its layer and size before it joins the physics world.
    engine::ActivationBatch batch;
    engine::GameObject* bird = engine::GameObject::Create("Bird");
    bird->layer = layer;
    bird->transform().SetPositionAndRotation(position, rotation);
    auto* collider = bird->AddComponent<engine::SphereCollider>();
    collider->radius = radius;
    collider->isTrigger = true;
    bird->AddComponent<Vantor::BoidUnit>();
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
