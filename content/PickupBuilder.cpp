/*
 * Assembles a pickup as a small tree: a trigger sphere at the root, with mesh, shadow, effect and
 * sound as children. The kind's row picks shape, colours and sound, while the sizes are the same
 * for every kind. The children come first because the Collectible on the root is given pointers to
 * them, and PickupSphere in turn points to the Collectible.
 */
#include "content/PickupBuilder.h"

#include <memory>
#include <string>

#include "content/BuildParts.h"
#include "content/SoundSynth.h"
#include "fuel/Collectible.h"
#include "fuel/ParticleScaler.h"
#include "fuel/PickupSphere.h"
#include "hub/PickupKinds.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Vector3;
using parts::Burst;
using parts::Child;
using parts::Paint;
using parts::Part;

void BuildPickup(GameObject& level, int index, const LevelLayout::Pickup& pickup) {
    // The level reader let through only kinds with a row.
    const Vantor::PickupKindRow& kind = *Vantor::PickupKindOf(pickup.type);
    GameObject* sphere =
        Child(std::string(kind.objectName) + " " + std::to_string(index + 1), level, pickup.position);
    auto* volume = sphere->AddComponent<engine::SphereCollider>();
    volume->isTrigger = true;
    volume->radius = kPickupRadius;
    GameObject* mesh = Part("Mesh", *sphere, Vector3::zero(), {1.5f, 1.5f, 1.5f});
    // The shadow hangs from the sphere, so the pickup's height is taken off again: at y = 12 its
    // local y is -11.95, just above the level's zero.
    GameObject* shadow =
        Part("Shadow", *sphere, {0.0f, -pickup.position.y + 0.05f, 0.0f}, {1.5f, 0.01f, 1.5f});
    // Made on the first call and shared by later pickups, whatever their level; what differs
    // between kinds of one shape is set on the renderer's material.
    static const auto starMesh = std::make_shared<const Mesh>(Mesh::Star(5, 0.45f, 0.35f));
    static const auto gemMesh = std::make_shared<const Mesh>(Mesh::Sphere(6, 2, false));
    engine::MeshRenderer* look =
        Paint(*mesh, kind.shape == Vantor::PickupKindRow::Shape::Gem ? gemMesh : starMesh, kind.body);
    look->material.emission = kind.glow;
    look->material.flatShading = true;
    engine::MeshRenderer* blot =
        Paint(*shadow, engine::PrimitiveType::Cylinder, Color(0.0f, 0.0f, 0.0f, 0.25f));
    blot->material.unlit = true;
    blot->castShadows = false;
    // A sparkle in the pickup's own colour with white glints flying further out.
    auto* effect = Burst(*sphere, "Effect", 24, kind.sparkle, 6.0f, 0.55f, 0.9f, 0.3f);
    GameObject* effectObject = &effect->gameObject();
    Burst(*effectObject, "Glints", 14, Color(1.0f, 1.0f, 0.95f, 1.0f), 9.0f, 0.25f, 0.6f);
    auto* scaler = effectObject->AddComponent<Vantor::ParticleScaler>();
    // The scaler's baseline is read back from the finished burst, so a change to the Burst numbers
    // above carries over without a second edit.
    scaler->initialWorldScale = Vector3::one();
    scaler->initialStartSize = effect->startSize;
    scaler->initialStartSpeed = effect->startSpeed;
    auto* sound = Child("Sound", *sphere)->AddComponent<engine::AudioSource>();
    sound->clip = SoundSynth::Get(std::string(kind.sound));
    sound->playOnAwake = false;

    auto* collectible = sphere->AddComponent<Vantor::Collectible>();
    collectible->MeshObject = mesh;
    collectible->ShadowObject = shadow;
    collectible->PickupEffect = effect;
    collectible->PickupSounds = {sound};
    auto* pickupSphere = sphere->AddComponent<Vantor::PickupSphere>();
    pickupSphere->pickup_type = pickup.type;
    pickupSphere->collectible = collectible;
}

}  // namespace content
