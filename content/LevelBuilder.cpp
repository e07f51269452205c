#include "content/LevelBuilder.h"

#include <cmath>
#include <string>

#include "content/FlightScene.h"
#include "content/FlockPrefab.h"
#include "content/SoundSynth.h"
#include "fuel/Collectible.h"
#include "fuel/FuelController.h"
#include "fuel/ParticleScaler.h"
#include "fuel/PickupSphere.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Noise.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HeightFieldCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "play/CrashController.h"
#include "play/EnterShop.h"
#include "play/EnterTarget.h"
#include "play/GameProgressTracker.h"
#include "play/LevelBroundsTracker.h"
#include "play/ObjectResetter.h"
#include "play/TakeOffPublisher.h"
#include "play/WaypointArrow.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

constexpr float kPlatformHeight = FlightSceneLayout::kPlatformHeight;
constexpr float kPlatformLength = FlightSceneLayout::kPlatformLength;
constexpr float kPlatformWidth = FlightSceneLayout::kPlatformWidth;
// Wheels just touching the deck at full extension (see the aeroplane's gear).
constexpr float kStandHeight = 0.7f;
constexpr float kTargetRadius = 6.0f;
constexpr float kShopRadius = 7.0f;
constexpr float kPickupRadius = 2.0f;

GameObject* Child(const std::string& name, GameObject& parent, Vector3 localPosition = Vector3::zero()) {
    GameObject* child = GameObject::Create(name, &parent.transform());
    child->transform().SetLocalPosition(localPosition);
    return child;
}

// A part only a renderer cares about: its scale is its size.
GameObject* Part(const std::string& name, GameObject& parent, Vector3 localPosition, Vector3 size) {
    GameObject* part = Child(name, parent, localPosition);
    part->transform().SetLocalScale(size);
    return part;
}

// Rolling hills that flatten out around the platform, so take-off is always clear; 0 to 1.
float HillShape(const LevelLayout::Terrain& t, float dx, float dz) {
    const float hills = engine::Noise::Perlin(dx * 0.012f + static_cast<float>(t.seed) * 3.1f,
                                              dz * 0.012f + static_cast<float>(t.seed) * 1.7f);
    const float distance = std::sqrt(dx * dx + dz * dz);
    const float flat = engine::Mathf::SmoothStep(0.0f, 1.0f, (distance - t.flatRadius) / (t.flatRadius + 1.0f));
    return hills * flat;
}

// Keeps a placed object clear of the hills beneath it, whatever the layout file says.
Vector3 AboveGround(const LevelLayout& layout, Vector3 position, float clearance) {
    const float ground = HillShape(layout.terrain, position.x - layout.platform.x, position.z - layout.platform.z) *
                         layout.terrain.height;
    position.y = std::max(position.y, ground + clearance);
    return position;
}

void BuildTerrain(GameObject& level, const LevelLayout& layout) {
    const LevelLayout::Terrain& t = layout.terrain;
    GameObject* terrain = Child("Terrain", level, {layout.platform.x - t.size * 0.5f, -0.01f, layout.platform.z - t.size * 0.5f});
    auto* field = terrain->AddComponent<engine::HeightFieldCollider>();
    field->resolution = t.resolution;
    field->size = {t.size, std::max(t.height, 0.01f), t.size};
    std::vector<float> heights(static_cast<size_t>(t.resolution * t.resolution));
    const float step = t.size / static_cast<float>(t.resolution - 1);
    for (int z = 0; z < t.resolution; ++z) {
        for (int x = 0; x < t.resolution; ++x) {
            const float dx = static_cast<float>(x) * step - t.size * 0.5f;
            const float dz = static_cast<float>(z) * step - t.size * 0.5f;
            heights[static_cast<size_t>(z * t.resolution + x)] = HillShape(t, dx, dz);
        }
    }
    field->SetHeights(std::move(heights));
}

void BuildPlatform(GameObject& level, const LevelLayout& layout) {
    GameObject* platform = Child("TakeOffPlatform", level, layout.platform + Vector3(0.0f, kPlatformHeight * 0.5f, 0.0f));
    platform->tag = "TakeOffPlatform";
    platform->transform().SetRotation(Quaternion::Euler(0.0f, layout.startYaw, 0.0f));
    platform->AddComponent<engine::BoxCollider>()->size = {kPlatformWidth, kPlatformHeight, kPlatformLength};
}

GameObject* BuildTarget(GameObject& level, int index, Vector3 position, Vantor::GameProgressTracker* tracker) {
    GameObject* destination = Child("Target " + std::to_string(index + 1), level, position);
    destination->tag = "Target";
    Part("House", *destination, {0.0f, -3.0f, 0.0f}, {4.0f, 3.0f, 4.0f});
    GameObject* zone = Part("GreenZone", *destination, Vector3::zero(), {kTargetRadius * 2, kTargetRadius * 2, kTargetRadius * 2});
    GameObject* trigger = Child("Trigger", *destination);
    auto* volume = trigger->AddComponent<engine::SphereCollider>();
    volume->isTrigger = true;
    volume->radius = kTargetRadius;
    auto* enter = trigger->AddComponent<EnterTarget>();
    enter->gameProgressTracker = tracker;
    enter->green_zone = zone;
    return destination;
}

GameObject* BuildShop(GameObject& level, Vector3 position, Vantor::GameProgressTracker* tracker) {
    GameObject* shop = Child("Shop", level, position);
    Part("Building", *shop, {0.0f, -4.0f, 0.0f}, {6.0f, 4.0f, 6.0f});
    Part("Sign", *shop, {0.0f, 1.0f, 0.0f}, {3.0f, 1.5f, 0.2f});
    GameObject* trigger = Child("Trigger", *shop);
    auto* volume = trigger->AddComponent<engine::SphereCollider>();
    volume->isTrigger = true;
    volume->radius = kShopRadius;
    trigger->AddComponent<EnterShop>()->gameProgressTracker = tracker;
    // It appears after the first delivery, when the aeroplane needs a new parcel.
    shop->SetActive(false);
    return shop;
}

void BuildPickup(GameObject& level, int index, const LevelLayout::Pickup& pickup) {
    GameObject* sphere = Child((pickup.type == 1 ? "Diamond " : "Star ") + std::to_string(index + 1), level, pickup.position);
    auto* volume = sphere->AddComponent<engine::SphereCollider>();
    volume->isTrigger = true;
    volume->radius = kPickupRadius;
    GameObject* mesh = Part("Mesh", *sphere, Vector3::zero(), {1.5f, 1.5f, 1.5f});
    GameObject* shadow = Part("Shadow", *sphere, {0.0f, -pickup.position.y + 0.05f, 0.0f}, {1.5f, 0.01f, 1.5f});
    GameObject* effectObject = Child("Effect", *sphere);
    auto* effect = effectObject->AddComponent<engine::ParticleSystem>();
    effect->playOnAwake = false;
    effect->loop = false;
    effect->duration = 0.5f;
    effect->startLifetime = 0.8f;
    effect->startSpeed = 4.0f;
    effect->startSize = 0.3f;
    effect->emissionRate = 0.0f;
    effect->bursts = {{0.0f, 24}};
    auto* scaler = effectObject->AddComponent<Vantor::ParticleScaler>();
    scaler->initialWorldScale = Vector3::one();
    scaler->initialStartSize = effect->startSize;
    scaler->initialStartSpeed = effect->startSpeed;
    auto* sound = Child("Sound", *sphere)->AddComponent<engine::AudioSource>();
    sound->clip = SoundSynth::Get(pickup.type == 1 ? "pickup_diamond" : "pickup_star");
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

void BuildBounds(GameObject& level, int index, const LevelLayout::Bounds& bounds) {
    GameObject* sensor = Child("Bounds " + std::to_string(index + 1), level, bounds.center);
    sensor->tag = kLevelBoundsTag;
    auto* box = sensor->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = bounds.size;
}

GameObject* BuildPlayer(GameObject& level, const LevelLayout& layout) {
    GameObject* aeroplane = BuildAeroplane(&level.transform(), AeroplaneStart(layout), Quaternion::Euler(0.0f, layout.startYaw, 0.0f));
    auto* source = aeroplane->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    aeroplane->AddComponent<Vantor::TakeOffPublisher>();
    auto* crash = aeroplane->AddComponent<Vantor::CrashController>();
    crash->crash = SoundSynth::Get("crash");
    crash->hit = SoundSynth::Get("hit");
    aeroplane->AddComponent<Vantor::ObjectResetter>();
    auto* bounds = aeroplane->AddComponent<Vantor::LevelBroundsTracker>();
    bounds->levelBoundsTag = kLevelBoundsTag;
    bounds->resetSound = SoundSynth::Get("reset");
    return aeroplane;
}

}  // namespace

Vector3 AeroplaneStart(const LevelLayout& layout) {
    const Quaternion yaw = Quaternion::Euler(0.0f, layout.startYaw, 0.0f);
    return layout.platform + Vector3(0.0f, kPlatformHeight + kStandHeight, 0.0f) +
           yaw * Vector3(0.0f, 0.0f, -kPlatformLength * 0.5f + 3.0f);
}

GameObject* BuildLevel(GameObject& parent, const LevelLayout& layout, const GameplayUi& ui) {
    GameObject* level = GameObject::Create(layout.name, &parent.transform());

    GameObject* scripts = Child("LevelScripts", *level);
    scripts->AddComponent<engine::AudioSource>()->playOnAwake = false;
    auto* tracker = scripts->AddComponent<Vantor::GameProgressTracker>();

    BuildTerrain(*level, layout);
    BuildPlatform(*level, layout);
    GameObject* aeroplane = BuildPlayer(*level, layout);
    GameObject* shop = BuildShop(*level, AboveGround(layout, layout.shop, kShopRadius + 4.0f), tracker);
    for (size_t i = 0; i < layout.targets.size(); ++i) BuildTarget(*level, static_cast<int>(i), AboveGround(layout, layout.targets[i].position, kTargetRadius + 4.0f), tracker);
    for (size_t i = 0; i < layout.pickups.size(); ++i) {
        LevelLayout::Pickup pickup = layout.pickups[i];
        pickup.position = AboveGround(layout, pickup.position, kPickupRadius + 4.0f);
        BuildPickup(*level, static_cast<int>(i), pickup);
    }
    for (size_t i = 0; i < layout.bounds.size(); ++i) BuildBounds(*level, static_cast<int>(i), layout.bounds[i]);
    for (size_t i = 0; i < layout.flocks.size(); ++i) {
        FlockSettings flock;
        flock.birdCount = layout.flocks[i].birds;
        flock.spawnRadius = 15.0f;
        flock.speed = 6.0f;
        BuildFlock("Flock " + std::to_string(i + 1), AboveGround(layout, layout.flocks[i].position, 25.0f), Quaternion::identity(), flock, &level->transform());
    }

    GameObject* fuelObject = Child("Fuel", *level);
    auto* fuel = fuelObject->AddComponent<Vantor::FuelController>();
    fuel->consumptionRate = layout.consumptionRate;
    fuel->pickupFuelAmount = layout.pickupFuelAmount;
    fuel->reviveFuelAmount = layout.reviveFuelAmount;

    // The arrow floats ahead of the aeroplane, so distances to targets are the aeroplane's.
    GameObject* arrowObject = Child("WaypointArrow", *aeroplane, {0.0f, 1.6f, 2.5f});
    GameObject* arrowModel = Part("Arrow", *arrowObject, Vector3::zero(), {0.3f, 0.3f, 1.0f});
    auto* arrow = arrowObject->AddComponent<Vantor::WaypointArrow>();
    arrow->waypointArrow = &arrowModel->transform();

    tracker->waypointArrow = arrow;
    tracker->fuelController = fuel;
    tracker->pizza_target = shop;
    tracker->pizza_box = Part("Parcel", *aeroplane, {0.0f, 0.45f, -0.5f}, {0.5f, 0.3f, 0.5f});
    tracker->sndEnterTarget = SoundSynth::Get("target");
    tracker->sndCompleted = SoundSynth::Get("completed");
    tracker->pickupsCurrentText = ui.pickupsCurrent;
    tracker->pickupsTotalText = ui.pickupsTotal;
    tracker->pickupIconImage = ui.pickupIcon;
    tracker->starsText = ui.starsText;
    tracker->diamondsText = ui.diamondsText;
    tracker->scoreText = ui.scoreText;
    tracker->life1 = ui.life1;
    tracker->life2 = ui.life2;
    tracker->life3 = ui.life3;
    tracker->controls = ui.controls;
    tracker->controls_back = ui.controlsBack;
    tracker->controls_done = ui.controlsDone;
    tracker->info_popup = ui.infoPopup;
    tracker->empty_info = ui.emptyInfo;
    tracker->endScoreText = ui.endScoreText;
    tracker->endTotalScoreText = ui.endTotalScoreText;
    tracker->completed = ui.completed;
    tracker->completedButtons = ui.completedButtons;
    tracker->failed = ui.failed;
    tracker->failedButtons = ui.failedButtons;
    tracker->highscore = ui.highscore;
    tracker->starImage1 = ui.starImage1;
    tracker->starImage2 = ui.starImage2;
    tracker->starImage3 = ui.starImage3;
    tracker->starEmptyImage1 = ui.starEmptyImage1;
    tracker->starEmptyImage2 = ui.starEmptyImage2;
    tracker->starEmptyImage3 = ui.starEmptyImage3;
    tracker->winPopup = ui.winPopup;
    tracker->lives = ui.lives;
    tracker->fuel = ui.fuel;
    tracker->item = ui.item;
    tracker->pause = ui.pause;
    tracker->mobile_controls = ui.mobileControls;
    return level;
}

}  // namespace content
