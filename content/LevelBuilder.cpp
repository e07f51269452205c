#include "content/LevelBuilder.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/ColorBlindLevelLook.h"
#include "content/FlightLessonPrefab.h"
#include "content/FlightScene.h"
#include "content/FlockPrefab.h"
#include "content/GuidanceUi.h"
#include "content/LevelAtmosphere.h"
#include "content/MeshCache.h"
#include "content/Palettes.h"
#include "content/SceneryKit.h"
#include "content/SoundSynth.h"
#include "content/UiBuilder.h"
#include "flight/AeroplaneController.h"
#include "flight/EngineNote.h"
#include "fuel/Collectible.h"
#include "fuel/FuelController.h"
#include "fuel/ParticleScaler.h"
#include "fuel/PickupSphere.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Noise.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HeightFieldCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "play/AimHelp.h"
#include "play/CrashController.h"
#include "play/EnterShop.h"
#include "play/EnterTarget.h"
#include "play/GameProgressTracker.h"
#include "play/GroundRing.h"
#include "play/HoldUntilPlay.h"
#include "play/LevelBroundsTracker.h"
#include "play/ObjectResetter.h"
#include "play/StrandedWatch.h"
#include "play/TakeOffPublisher.h"
#include "play/WaypointArrow.h"
#include "presentation/DeliveryDrop.h"
#include "presentation/FlightFeedback.h"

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
// A first-time pilot arrives up to about 10 m beside the goal's centre, and a missed pass cannot
// be tightened: the aeroplane's tightest level turn is about 40 m across (its turn test), so a
// miss costs a whole circle. The trigger takes in that error plus the aeroplane's own sensor,
// and the aim help pulls a nearly aimed pass a few metres more. The drawn zones are the
// triggers' size.
constexpr float kTargetRadius = 10.0f;
constexpr float kShopRadius = 10.0f;
constexpr float kPickupRadius = 2.0f;
// A course ring's centre over the ground beneath it: its 16 m hoop clears the treetops.
constexpr float kRingClearance = 18.0f;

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

// --- What the renderer draws: bright, friendly colours for every visual part. ---------------

using engine::Color;
using engine::Matrix4x4;
using engine::Mesh;

engine::MeshRenderer* Paint(GameObject& part, engine::PrimitiveType shape, Color color) {
    auto* renderer = part.AddComponent<engine::MeshRenderer>();
    renderer->primitive = shape;
    renderer->material.color = color;
    return renderer;
}

engine::MeshRenderer* Paint(GameObject& part, std::shared_ptr<const Mesh> mesh,
                            Color color = Color::white()) {
    auto* renderer = part.AddComponent<engine::MeshRenderer>();
    renderer->sharedMesh = std::move(mesh);
    renderer->material.color = color;
    return renderer;
}

// A one-shot spray of bright points, for the moments of play: nothing until played, then a
// single burst that lives out on its own. Each system has one colour; a second, third colour
// is another burst under the first, played with it.
engine::ParticleSystem* Burst(GameObject& parent, const std::string& name, int count, Color color,
                              float speed, float size, float lifetime, float gravity = 0.0f) {
    auto* burst = Child(name, parent)->AddComponent<engine::ParticleSystem>();
    burst->playOnAwake = false;
    burst->loop = false;
    burst->duration = 0.1f;
    burst->emissionRate = 0.0f;
    burst->bursts = {{0.0f, count}};
    burst->startColor = color;
    burst->startSpeed = speed;
    burst->startSize = size;
    burst->startLifetime = lifetime;
    burst->gravityModifier = gravity;
    burst->maxParticles = count;
    return burst;
}

Mesh Coloured(Mesh mesh, Color color) {
    mesh.SetColor(color);
    return mesh;
}

// A roof of two slopes over the unit cube's top, ridge along x.
Mesh Roof(float rise) {
    Mesh roof;
    const float h = rise;
    const Vector3 a{-0.55f, 0.5f, -0.6f}, b{0.55f, 0.5f, -0.6f}, c{0.55f, 0.5f, 0.6f}, d{-0.55f, 0.5f, 0.6f};
    const Vector3 ridgeL{-0.55f, 0.5f + h, 0.0f}, ridgeR{0.55f, 0.5f + h, 0.0f};
    auto quad = [&roof](Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
        const auto base = static_cast<uint32_t>(roof.vertices.size());
        roof.vertices.insert(roof.vertices.end(), {p0, p1, p2, p3});
        roof.indices.insert(roof.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    auto tri = [&roof](Vector3 p0, Vector3 p1, Vector3 p2) {
        const auto base = static_cast<uint32_t>(roof.vertices.size());
        roof.vertices.insert(roof.vertices.end(), {p0, p1, p2});
        roof.indices.insert(roof.indices.end(), {base, base + 1, base + 2});
    };
    // Wound clockwise seen from outside, like every generated mesh.
    quad(a, ridgeL, ridgeR, b);
    quad(c, ridgeR, ridgeL, d);
    tri(b, ridgeR, c);
    tri(d, ridgeL, a);
    roof.RecalculateNormals();
    return roof.Flattened();
}

// A house in the House part's unit space: orange walls, a red roof, a door and windows.
std::shared_ptr<const Mesh> HouseMesh() {
    static const std::shared_ptr<const Mesh> mesh = [] {
        Mesh house = Coloured(Mesh::Box(), Color(1.0f, 0.6f, 0.2f));
        house.Append(Coloured(Roof(0.45f), Color(0.85f, 0.22f, 0.16f)));
        const Color window(0.55f, 0.85f, 1.0f);
        house.Append(Coloured(Mesh::Box(), Color(0.45f, 0.25f, 0.12f)),
                     Matrix4x4::TRS({0.0f, -0.22f, -0.5f}, Quaternion::identity(), {0.22f, 0.56f, 0.04f}));
        for (float x : {-0.3f, 0.3f})
            house.Append(Coloured(Mesh::Box(), window),
                         Matrix4x4::TRS({x, 0.12f, -0.5f}, Quaternion::identity(), {0.18f, 0.2f, 0.04f}));
        for (float z : {-0.25f, 0.25f})
            for (float x : {-0.5f, 0.5f})
                house.Append(Coloured(Mesh::Box(), window),
                             Matrix4x4::TRS({x, 0.12f, z}, Quaternion::identity(), {0.04f, 0.2f, 0.18f}));
        return std::make_shared<const Mesh>(std::move(house));
    }();
    return mesh;
}

// The shop in the Building part's unit space: a blue-and-white store with a striped awning.
std::shared_ptr<const Mesh> ShopMesh() {
    static const std::shared_ptr<const Mesh> mesh = [] {
        Mesh shop = Coloured(Mesh::Box(), Color(0.3f, 0.55f, 0.95f));
        shop.Append(Coloured(Mesh::Box(), Color(0.97f, 0.97f, 0.97f)),
                    Matrix4x4::TRS({0.0f, 0.53f, 0.0f}, Quaternion::identity(), {1.06f, 0.08f, 1.06f}));
        for (int i = 0; i < 5; ++i) {
            const Color stripe = i % 2 == 0 ? Color(0.95f, 0.25f, 0.25f) : Color(0.98f, 0.98f, 0.98f);
            shop.Append(Coloured(Mesh::Box(), stripe),
                        Matrix4x4::TRS({-0.4f + 0.2f * static_cast<float>(i), 0.25f, -0.58f},
                                       Quaternion::Euler(-25.0f, 0.0f, 0.0f), {0.2f, 0.04f, 0.2f}));
        }
        shop.Append(Coloured(Mesh::Box(), Color(0.6f, 0.88f, 1.0f)),
                    Matrix4x4::TRS({0.0f, -0.15f, -0.5f}, Quaternion::identity(), {0.7f, 0.4f, 0.04f}));
        return std::make_shared<const Mesh>(std::move(shop));
    }();
    return mesh;
}

// An arrow along +z in unit space: a shaft and a pointed head.
std::shared_ptr<const Mesh> ArrowMesh() {
    static const std::shared_ptr<const Mesh> mesh = [] {
        Mesh arrow;
        const Quaternion alongZ = Quaternion::Euler(90.0f, 0.0f, 0.0f);
        arrow.Append(Mesh::Cone(16), Matrix4x4::TRS({0.0f, 0.0f, 0.25f}, alongZ, {1.0f, 0.5f, 1.0f}));
        arrow.Append(Mesh::Cylinder(12), Matrix4x4::TRS({0.0f, 0.0f, -0.25f}, alongZ, {0.45f, 0.5f, 0.45f}));
        return std::make_shared<const Mesh>(std::move(arrow));
    }();
    return mesh;
}

// The take-off deck in metres: a grey slab with a white centre line and edge markings. The same
// for every level, so it is made once.
std::shared_ptr<const Mesh> PlatformMesh() {
    static const auto mesh = [] {
        Mesh deck;
        deck.Append(Coloured(Mesh::Box(), Color(0.5f, 0.53f, 0.58f)),
                    Matrix4x4::Scale({kPlatformWidth, kPlatformHeight, kPlatformLength}));
        const Color white(0.97f, 0.97f, 0.95f);
        const float top = kPlatformHeight * 0.5f + 0.02f;
        for (float z = -kPlatformLength * 0.5f + 3.0f; z < kPlatformLength * 0.5f - 2.0f; z += 4.0f)
            deck.Append(Coloured(Mesh::Box(), white),
                        Matrix4x4::TRS({0.0f, top, z + 1.0f}, Quaternion::identity(), {0.3f, 0.04f, 2.0f}));
        for (float x : {-kPlatformWidth * 0.5f + 0.4f, kPlatformWidth * 0.5f - 0.4f})
            deck.Append(Coloured(Mesh::Box(), Color(1.0f, 0.75f, 0.15f)),
                        Matrix4x4::TRS({x, top, 0.0f}, Quaternion::identity(),
                                       {0.25f, 0.04f, kPlatformLength - 0.4f}));
        return std::make_shared<const Mesh>(std::move(deck));
    }();
    return mesh;
}

// Grass that turns a lighter, drier green on the hilltops, with a little noise so the facets read.
std::shared_ptr<const Mesh> TerrainMesh(const std::vector<float>& heights, int resolution, Vector3 size,
                                        int seed, const Palette& palette) {
    Mesh ground = Mesh::HeightField(heights, resolution, size);
    ground.colors.resize(ground.vertices.size());
    const Color low = palette.lowland, high = palette.highland;
    for (size_t i = 0; i < ground.vertices.size(); ++i) {
        const Vector3 v = ground.vertices[i];
        const float height = size.y > 0.0f ? v.y / size.y : 0.0f;
        const float speckle =
            engine::Noise::Perlin(v.x * 0.05f + static_cast<float>(seed), v.z * 0.05f) - 0.5f;
        ground.colors[i] = Color::Lerp(low, high, height + speckle * 0.35f);
    }
    return std::make_shared<const Mesh>(std::move(ground));
}

const Palette& PaletteOf(const LevelLayout& layout) {
    const Palette* named = PaletteNamed(layout.palette);
    return named ? *named : DefaultPalette();
}

// How much colour a level shows while the aeroplane waits on its platform; take-off brings it
// to full colour.
constexpr float kSaturationBeforeTakeOff = 0.45f;

// The level's sky and sun: on with the level, off with it.
void BuildAtmosphere(GameObject& level, const LevelLayout& layout) {
    const Palette& palette = PaletteOf(layout);
    auto* atmosphere = level.AddComponent<LevelAtmosphere>();
    atmosphere->sky = palette.sky;
    GameObject* sun = Child("Sun", level);
    sun->transform().SetRotation(Quaternion::Euler(palette.sunElevation, palette.sunBearing, 0.0f));
    auto* light = sun->AddComponent<engine::Light>();
    light->color = palette.sun;
    light->intensity = palette.sunIntensity;
}

// The outer part of the terrain, as a share of its side, over which the hills sink to the plain.
constexpr float kCoastShare = 0.12f;

// Rolling hills that flatten out around the platform, so take-off is always clear; 0 to 1.
float HillShape(const LevelLayout::Terrain& t, float dx, float dz) {
    const float hills = engine::Noise::Perlin(dx * 0.012f + static_cast<float>(t.seed) * 3.1f,
                                              dz * 0.012f + static_cast<float>(t.seed) * 1.7f);
    const float distance = std::sqrt(dx * dx + dz * dz);
    const float flat =
        engine::Mathf::SmoothStep(0.0f, 1.0f, (distance - t.flatRadius) / (t.flatRadius + 1.0f));
    // The hills settle into the plain that runs on to the horizon before the terrain ends,
    // so there is no cliff at its edge.
    const float toEdge = t.size * 0.5f - std::max(std::fabs(dx), std::fabs(dz));
    const float inland = engine::Mathf::SmoothStep(0.0f, 1.0f, toEdge / (t.size * kCoastShare));
    return hills * flat * inland;
}

float GroundHeight(const LevelLayout& layout, Vector3 position) {
    return HillShape(layout.terrain, position.x - layout.platform.x, position.z - layout.platform.z) *
           layout.terrain.height;
}

// Keeps a placed object clear of the hills beneath it, whatever the layout file says.
Vector3 AboveGround(const LevelLayout& layout, Vector3 position, float clearance) {
    position.y = std::max(position.y, GroundHeight(layout, position) + clearance);
    return position;
}

// The ground of each level, made once per game: a reload (the next level, a retry) reuses the
// heights and the mesh instead of sampling the noise again for every level.
class TerrainCache : public engine::EngineSystem {
public:
    struct Ground {
        std::vector<float> heights;
        std::shared_ptr<const Mesh> mesh;
    };

    const Ground& For(const LevelLayout::Terrain& t, const Palette& palette) {
        const Key key{t.size, t.height, t.flatRadius, t.resolution, t.seed, palette.name};
        for (const auto& [known, ground] : _made)
            if (known == key) return ground;
        Ground ground;
        ground.heights.resize(static_cast<size_t>(t.resolution * t.resolution));
        const float step = t.size / static_cast<float>(t.resolution - 1);
        for (int z = 0; z < t.resolution; ++z) {
            for (int x = 0; x < t.resolution; ++x) {
                const float dx = static_cast<float>(x) * step - t.size * 0.5f;
                const float dz = static_cast<float>(z) * step - t.size * 0.5f;
                ground.heights[static_cast<size_t>(z * t.resolution + x)] = HillShape(t, dx, dz);
            }
        }
        ground.mesh = TerrainMesh(ground.heights, t.resolution, FieldSize(t), t.seed, palette);
        _made.emplace_back(key, std::move(ground));
        return _made.back().second;
    }

    static Vector3 FieldSize(const LevelLayout::Terrain& t) {
        return {t.size, std::max(t.height, 0.01f), t.size};
    }

private:
    struct Key {
        float size, height, flatRadius;
        int resolution, seed;
        std::string_view palette;
        bool operator==(const Key&) const = default;
    };
    std::vector<std::pair<Key, Ground>> _made;
};

void BuildTerrain(GameObject& level, const LevelLayout& layout) {
    const LevelLayout::Terrain& t = layout.terrain;
    const TerrainCache::Ground& ground =
        engine::Engine::Current().System<TerrainCache>().For(t, PaletteOf(layout));
    GameObject* terrain = Child(
        "Terrain", level, {layout.platform.x - t.size * 0.5f, -0.01f, layout.platform.z - t.size * 0.5f});
    auto* field = terrain->AddComponent<engine::HeightFieldCollider>();
    field->resolution = t.resolution;
    field->size = TerrainCache::FieldSize(t);
    field->SetHeights(ground.heights);
    Paint(*terrain, ground.mesh)->material.flatShading = true;
}

// Numbers in [0, 1] from a seed of their own, for placing scenery the same way every time
// without touching the game's shared random numbers.
class Scatter {
public:
    explicit Scatter(uint32_t seed) : _state(seed) {}
    float operator()() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<float>(_state & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
    }

private:
    uint32_t _state;
};

// Beyond the level's terrain the land runs on to the horizon: a wide plain in the colour of
// the lowlands, and a ring of far hills that the haze turns blue, so no view ends in a void.
void BuildHorizon(GameObject& level, const LevelLayout& layout) {
    constexpr float kPlainSide = 6000.0f;
    const Palette& palette = PaletteOf(layout);
    const Color lowland = palette.lowland;
    GameObject* surroundings = Child("Surroundings", level, {layout.platform.x, 0.0f, layout.platform.z});
    engine::MeshRenderer* plain =
        Paint(*Part("Plain", *surroundings, {0.0f, -0.05f, 0.0f}, {kPlainSide, 1.0f, kPlainSide}),
              engine::PrimitiveType::Plane, lowland);
    plain->castShadows = false;
    plain->receiveShadows = false;

    // Placed by the level's own seed, so every level has its own skyline.
    Scatter next(0x9E3779B9u ^ static_cast<uint32_t>(layout.terrain.seed * 7919));
    const float nearest = layout.terrain.size * 0.5f + 250.0f;
    constexpr int kFarHills = 28;
    for (int i = 0; i < kFarHills; ++i) {
        const float angle = (static_cast<float>(i) + next() * 0.6f) * 2.0f * engine::Mathf::PI / kFarHills;
        const float distance = nearest + 100.0f + next() * 400.0f;
        const float width = 220.0f + next() * 280.0f;
        const float height = 18.0f + next() * 45.0f;
        const Vector3 at{engine::Mathf::Sin(angle) * distance, 0.0f, engine::Mathf::Cos(angle) * distance};
        engine::MeshRenderer* hill = Paint(*Part("Far Hill " + std::to_string(i + 1), *surroundings, at,
                                                 {width, height * 2.0f, width * 0.8f}),
                                           engine::PrimitiveType::Sphere,
                                           Color::Lerp(lowland, palette.farHills, 0.4f + 0.6f * next()));
        hill->castShadows = false;
        hill->receiveShadows = false;
    }
}

// Fair-weather clouds over the level: puffs of a few blobs each, merged into one mesh so the
// whole sky of clouds is a single draw. High enough that they never hide a target.
Mesh CloudsMesh(uint32_t seed, float spread) {
    Scatter next(seed);
    const Mesh blob = Mesh::Sphere(14, 7);
    Mesh sky;
    constexpr int kClouds = 26;
    for (int c = 0; c < kClouds; ++c) {
        const Vector3 centre{(next() * 2.0f - 1.0f) * spread, 110.0f + next() * 70.0f,
                             (next() * 2.0f - 1.0f) * spread};
        const float size = 30.0f + next() * 35.0f;
        const int puffs = 3 + static_cast<int>(next() * 4.0f);
        for (int p = 0; p < puffs; ++p) {
            const Vector3 offset{(next() * 2.0f - 1.0f) * size, next() * size * 0.25f,
                                 (next() * 2.0f - 1.0f) * size * 0.5f};
            const float r = size * (0.45f + next() * 0.4f);
            sky.Append(blob, Matrix4x4::TRS(centre + offset, Quaternion::identity(),
                                            {r * 1.6f, r * 0.7f, r * 1.2f}));
        }
    }
    // Sunlit tops, soft grey bellies; drawn unlit so the colours are the clouds' own.
    sky.colors.resize(sky.vertices.size());
    for (size_t i = 0; i < sky.vertices.size(); ++i) {
        const float up = i < sky.normals.size() ? sky.normals[i].y : 1.0f;
        const float shade = 0.8f + 0.2f * engine::Mathf::Clamp01(up * 0.5f + 0.5f);
        sky.colors[i] = Color(shade, shade, std::min(1.0f, shade + 0.04f));
    }
    return sky;
}

// Fair-weather clouds over the level: puffs of a few blobs each, merged into one mesh so the
// whole sky of clouds is a single draw, made once per game. High enough never to hide a target.
void BuildClouds(GameObject& level, const LevelLayout& layout, uint32_t seed) {
    const float spread = layout.terrain.size * 0.5f + 400.0f;
    MeshCache::Key key;
    key.Add(seed).Add(spread);
    engine::MeshRenderer* clouds =
        Paint(*Child("Clouds", level, {layout.platform.x, 0.0f, layout.platform.z}),
              MeshCache::Current().Get(key, [&] { return CloudsMesh(seed, spread); }));
    clouds->castShadows = false;
    clouds->receiveShadows = false;
    clouds->material.unlit = true;
}

void BuildPlatform(GameObject& level, const LevelLayout& layout) {
    GameObject* platform =
        Child("TakeOffPlatform", level, layout.platform + Vector3(0.0f, kPlatformHeight * 0.5f, 0.0f));
    platform->tag = "TakeOffPlatform";
    platform->transform().SetRotation(Quaternion::Euler(0.0f, layout.startYaw, 0.0f));
    platform->AddComponent<engine::BoxCollider>()->size = {kPlatformWidth, kPlatformHeight, kPlatformLength};
    Paint(*platform, PlatformMesh());
}

GameObject* BuildTarget(GameObject& level, int index, Vector3 position, float ground,
                        Vantor::GameProgressTracker* tracker) {
    GameObject* destination = Child("Target " + std::to_string(index + 1), level, position);
    destination->tag = "Target";
    // The house stands on the ground; a beacon of light rises from its roof to the drop zone.
    constexpr float kHouseHeight = 3.0f;
    const float roof = ground + kHouseHeight - position.y;
    Paint(*Part("House", *destination, {0.0f, ground + kHouseHeight * 0.5f - position.y, 0.0f},
                {4.0f, kHouseHeight, 4.0f}),
          HouseMesh());
    const float beam = -kTargetRadius - roof;
    if (beam > 0.5f) {
        engine::MeshRenderer* light =
            Paint(*Part("Beacon", *destination, {0.0f, roof + beam * 0.5f, 0.0f}, {0.6f, beam, 0.6f}),
                  engine::PrimitiveType::Cylinder, Color(0.4f, 1.0f, 0.5f, 0.35f));
        light->material.unlit = true;
        light->castShadows = false;
    }
    GameObject* zone = Part("GreenZone", *destination, Vector3::zero(),
                            {kTargetRadius * 2, kTargetRadius * 2, kTargetRadius * 2});
    engine::MeshRenderer* glow = Paint(*zone, engine::PrimitiveType::Sphere, Color(0.3f, 1.0f, 0.4f, 0.28f));
    glow->material.unlit = true;
    glow->castShadows = false;
    // A tall column of light over the drop zone, seen from across the level; it belongs to the
    // zone, so it shows while a parcel is on board and goes with the delivery. The zone's scale
    // is its size, so the column's metres are given in the zone's units.
    constexpr float kColumnHeight = 60.0f;
    constexpr float kColumnWidth = 1.6f;
    const float zoneSize = kTargetRadius * 2;
    GameObject* column =
        Part("TallBeacon", *zone, {0.0f, (kTargetRadius + kColumnHeight * 0.5f) / zoneSize, 0.0f},
             {kColumnWidth / zoneSize, kColumnHeight / zoneSize, kColumnWidth / zoneSize});
    engine::MeshRenderer* shine =
        Paint(*column, engine::PrimitiveType::Cylinder, Color(1.0f, 0.85f, 0.25f, 0.55f));
    shine->material.unlit = true;
    shine->castShadows = false;
    GameObject* trigger = Child("Trigger", *destination);
    auto* volume = trigger->AddComponent<engine::SphereCollider>();
    volume->isTrigger = true;
    volume->radius = kTargetRadius;
    auto* enter = trigger->AddComponent<EnterTarget>();
    enter->gameProgressTracker = tracker;
    enter->green_zone = zone;
    return destination;
}

// A translucent, unlit part for guidance: zones, beacons and ground marks.
engine::MeshRenderer* Glow(GameObject& part, engine::PrimitiveType shape, Color color) {
    engine::MeshRenderer* glow = Paint(part, shape, color);
    glow->material.unlit = true;
    glow->castShadows = false;
    glow->receiveShadows = false;
    return glow;
}

GameObject* BuildShop(GameObject& level, Vector3 position, float ground,
                      Vantor::GameProgressTracker* tracker) {
    GameObject* shop = Child("Shop", level, position);
    Paint(*Part("Building", *shop, {0.0f, -4.0f, 0.0f}, {6.0f, 4.0f, 6.0f}), ShopMesh());
    Paint(*Part("Sign", *shop, {0.0f, 1.0f, 0.0f}, {3.0f, 1.5f, 0.2f}), engine::PrimitiveType::Box,
          Color(1.0f, 0.82f, 0.2f))
        ->material.emission = Color(0.25f, 0.18f, 0.0f);
    // The entry: a glowing zone the size of the trigger, in the shop's own colour, with a column
    // of light over it seen from across the level, and a line of light down to the ground.
    Color zone = kShopGuideColor;
    zone.a = 0.28f;
    Glow(*Part("EntryZone", *shop, Vector3::zero(), {kShopRadius * 2, kShopRadius * 2, kShopRadius * 2}),
         engine::PrimitiveType::Sphere, zone);
    constexpr float kColumnHeight = 60.0f;
    Color column = kShopGuideColor;
    column.a = 0.55f;
    Glow(*Part("TallBeacon", *shop, {0.0f, kShopRadius + kColumnHeight * 0.5f, 0.0f},
               {1.6f, kColumnHeight, 1.6f}),
         engine::PrimitiveType::Cylinder, column);
    const float drop = position.y - kShopRadius - ground;
    if (drop > 0.5f) {
        Color line = kShopGuideColor;
        line.a = 0.35f;
        Glow(*Part("Beacon", *shop, {0.0f, -kShopRadius - drop * 0.5f, 0.0f}, {0.6f, drop, 0.6f}),
             engine::PrimitiveType::Cylinder, line);
    }
    GameObject* trigger = Child("Trigger", *shop);
    auto* volume = trigger->AddComponent<engine::SphereCollider>();
    volume->isTrigger = true;
    volume->radius = kShopRadius;
    trigger->AddComponent<EnterShop>()->gameProgressTracker = tracker;
    // It appears after the first delivery, when the aeroplane needs a new parcel.
    shop->SetActive(false);
    return shop;
}

// Flat marks on the ground below the aeroplane (its shadow) and below the current goal, so the
// player can tell from their gap how high each is.
void BuildGroundRings(GameObject& level, GameObject& aeroplane, Vantor::WaypointArrow& arrow) {
    GameObject* marks = Child("GroundRings", level);
    auto* shadow = marks->AddComponent<Vantor::GroundRing>();
    shadow->follow = &aeroplane.transform();
    shadow->ring = &Part("AeroplaneShadow", *marks, Vector3::zero(), {3.2f, 0.02f, 3.2f})->transform();
    Glow(shadow->ring->gameObject(), engine::PrimitiveType::Cylinder, Color(0.05f, 0.08f, 0.12f, 0.45f));

    GameObject* goalMarks = Child("GoalMarks", *marks);
    auto* under = goalMarks->AddComponent<Vantor::GroundRing>();
    under->arrow = &arrow;
    under->ring =
        &Part("GoalSpot", *goalMarks, Vector3::zero(), {kTargetRadius * 2, 0.02f, kTargetRadius * 2})
             ->transform();
    Glow(under->ring->gameObject(), engine::PrimitiveType::Cylinder, Color(1.0f, 1.0f, 1.0f, 0.3f));
}

void BuildPickup(GameObject& level, int index, const LevelLayout::Pickup& pickup) {
    GameObject* sphere =
        Child((pickup.type == Vantor::kPickupDiamond ? "Diamond " : "Star ") + std::to_string(index + 1),
              level, pickup.position);
    auto* volume = sphere->AddComponent<engine::SphereCollider>();
    volume->isTrigger = true;
    volume->radius = kPickupRadius;
    GameObject* mesh = Part("Mesh", *sphere, Vector3::zero(), {1.5f, 1.5f, 1.5f});
    GameObject* shadow =
        Part("Shadow", *sphere, {0.0f, -pickup.position.y + 0.05f, 0.0f}, {1.5f, 0.01f, 1.5f});
    static const auto starMesh = std::make_shared<const Mesh>(Mesh::Star(5, 0.45f, 0.35f));
    static const auto gemMesh = std::make_shared<const Mesh>(Mesh::Sphere(6, 2, false));
    engine::MeshRenderer* look = pickup.type == Vantor::kPickupDiamond
                                     ? Paint(*mesh, gemMesh, Color(0.35f, 0.85f, 1.0f))
                                     : Paint(*mesh, starMesh, Color(1.0f, 0.8f, 0.12f));
    look->material.emission =
        pickup.type == Vantor::kPickupDiamond ? Color(0.08f, 0.25f, 0.35f) : Color(0.35f, 0.25f, 0.0f);
    look->material.flatShading = true;
    engine::MeshRenderer* blot =
        Paint(*shadow, engine::PrimitiveType::Cylinder, Color(0.0f, 0.0f, 0.0f, 0.25f));
    blot->material.unlit = true;
    blot->castShadows = false;
    // A sparkle in the pickup's own colour with white glints flying further out.
    const bool diamond = pickup.type == Vantor::kPickupDiamond;
    auto* effect = Burst(*sphere, "Effect", 24,
                         diamond ? Color(0.45f, 0.9f, 1.0f, 0.95f) : Color(1.0f, 0.85f, 0.2f, 0.95f), 6.0f,
                         0.55f, 0.9f, 0.3f);
    GameObject* effectObject = &effect->gameObject();
    Burst(*effectObject, "Glints", 14, Color(1.0f, 1.0f, 0.95f, 1.0f), 9.0f, 0.25f, 0.6f);
    auto* scaler = effectObject->AddComponent<Vantor::ParticleScaler>();
    scaler->initialWorldScale = Vector3::one();
    scaler->initialStartSize = effect->startSize;
    scaler->initialStartSpeed = effect->startSpeed;
    auto* sound = Child("Sound", *sphere)->AddComponent<engine::AudioSource>();
    sound->clip = SoundSynth::Get(pickup.type == Vantor::kPickupDiamond ? "pickup_diamond" : "pickup_star");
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

// What a delivery looks like: the parcel falls from the aeroplane into the heart of the zone
// and bursts into confetti in the zone's colours, with its sound. It lands a little below the
// zone's centre, quickly, while the aeroplane is still close enough for the chase camera to
// show it ahead.
void BuildDeliveryDrop(GameObject& level, GameObject& destination, GameObject& aeroplane) {
    const Vector3 landing = destination.transform().position() + Vector3::down() * 1.5f;
    GameObject* show = Child(destination.name + " Drop", level, landing);
    auto* drop = show->AddComponent<Vantor::DeliveryDrop>();
    drop->destination = &destination;
    drop->dropFrom = &aeroplane.transform();
    drop->landingPoint = landing;
    drop->fallSeconds = 0.45f;
    GameObject* parcel = Part("FallingParcel", *show, Vector3::zero(), {0.6f, 0.36f, 0.6f});
    Paint(*parcel, engine::PrimitiveType::Box, Color(0.8f, 0.58f, 0.34f))->castShadows = false;
    drop->parcel = &parcel->transform();
    auto* confetti = Burst(*show, "Burst", 40, Color(1.0f, 0.8f, 0.2f, 1.0f), 7.0f, 0.8f, 1.3f, 0.5f);
    Burst(confetti->gameObject(), "Green", 30, Color(0.35f, 1.0f, 0.45f, 1.0f), 5.5f, 0.7f, 1.2f, 0.5f);
    Burst(confetti->gameObject(), "White", 20, Color(1.0f, 1.0f, 1.0f, 1.0f), 9.0f, 0.35f, 0.9f, 0.4f);
    drop->burst = confetti;
    auto* sound = show->AddComponent<engine::AudioSource>();
    sound->playOnAwake = false;
    drop->audioSource = sound;
    drop->landSound = SoundSynth::Get("delivery");
}

// Dust and a jolt of the camera on a crash, a sparkle and the tank filling on a reload.
void BuildFlightFeedback(GameObject& aeroplane) {
    GameObject* effects = Child("Effects", aeroplane);
    auto* dust =
        Burst(*effects, "CrashDust", 40, Color(0.62f, 0.56f, 0.46f, 0.75f), 4.0f, 1.8f, 1.5f, -0.05f);
    Burst(dust->gameObject(), "Debris", 14, Color(0.3f, 0.27f, 0.24f, 1.0f), 6.0f, 0.3f, 0.9f, 1.0f);
    auto* scrape =
        Burst(*effects, "ScrapeDust", 12, Color(0.62f, 0.56f, 0.46f, 0.6f), 2.5f, 0.9f, 0.8f, -0.05f);
    auto* sparkle =
        Burst(*effects, "RefuelSparkle", 22, Color(0.4f, 1.0f, 0.5f, 0.95f), 3.5f, 0.4f, 0.7f, -0.2f);
    Burst(sparkle->gameObject(), "Glints", 12, Color(1.0f, 0.9f, 0.35f, 1.0f), 6.0f, 0.2f, 0.5f);
    auto* feedback = aeroplane.AddComponent<Vantor::FlightFeedback>();
    feedback->crashDust = dust;
    feedback->scrapeDust = scrape;
    feedback->refuelSparkle = sparkle;
    feedback->audioSource = aeroplane.GetComponent<engine::AudioSource>();
    feedback->refuelSound = SoundSynth::Get("refuel");
}

void BuildBounds(GameObject& level, int index, const LevelLayout::Bounds& bounds) {
    GameObject* sensor = Child("Bounds " + std::to_string(index + 1), level, bounds.center);
    sensor->tag = kLevelBoundsTag;
    auto* box = sensor->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = bounds.size;
}

GameObject* BuildPlayer(GameObject& level, const LevelLayout& layout) {
    GameObject* aeroplane = BuildAeroplane(&level.transform(), AeroplaneStart(layout),
                                           Quaternion::Euler(0.0f, layout.startYaw, 0.0f));
    auto* source = aeroplane->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    aeroplane->AddComponent<Vantor::TakeOffPublisher>();
    // The hum has a source of its own: its pitch follows the engine, the crash sounds' must not.
    auto* hum = Child("EngineNote", *aeroplane)->AddComponent<engine::AudioSource>();
    hum->clip = SoundSynth::Get("engine");
    hum->playOnAwake = false;
    auto* note = aeroplane->AddComponent<Vantor::EngineNote>();
    note->source = hum;
    note->aeroplane = aeroplane->GetComponent<AeroplaneController>();
    aeroplane->AddComponent<Vantor::HoldUntilPlay>();
    auto* crash = aeroplane->AddComponent<Vantor::CrashController>();
    // The controller sounds its `crash` clip on a light hit and its `hit` clip on a crash, so
    // the heavy crash sound goes into `hit`.
    crash->crash = SoundSynth::Get("hit");
    crash->hit = SoundSynth::Get("crash");
    aeroplane->AddComponent<Vantor::ObjectResetter>();
    aeroplane->AddComponent<Vantor::StrandedWatch>();
    auto* bounds = aeroplane->AddComponent<Vantor::LevelBroundsTracker>();
    bounds->levelBoundsTag = kLevelBoundsTag;
    bounds->resetSound = SoundSynth::Get("reset");
    // The HUD calls "turn back" with a glow round its edge; the bloom only brightens the view.
    bounds->glowIntensity = 1.2f;
    bounds->glowThreshold = 0.5f;
    BuildFlightFeedback(*aeroplane);
    return aeroplane;
}

// The place itself, the same under a level and behind the menus: its sky and sun, the ground
// to the horizon, clouds, scenery and the take-off platform.
void BuildLand(GameObject& root, const LevelLayout& layout) {
    BuildAtmosphere(root, layout);
    BuildTerrain(root, layout);
    BuildHorizon(root, layout);
    BuildClouds(root, layout, 0x51ED270Bu ^ static_cast<uint32_t>(layout.terrain.seed * 104729));
    BuildScenery(root, layout.scenery, [&layout](float x, float z) {
        return GroundHeight(layout, {x, 0.0f, z});
    });
    BuildPlatform(root, layout);
}

}  // namespace

GameObject* BuildBackdrop(GameObject& parent, const LevelLayout& layout) {
    GameObject* backdrop = GameObject::Create("Backdrop", &parent.transform());
    BuildLand(*backdrop, layout);
    const Vector3 shop{layout.shop.x, GroundHeight(layout, layout.shop) + 2.0f, layout.shop.z};
    Paint(*Part("Shop", *backdrop, shop, {6.0f, 4.0f, 6.0f}), ShopMesh());
    return backdrop;
}

Vector3 AeroplaneStart(const LevelLayout& layout) {
    const Quaternion yaw = Quaternion::Euler(0.0f, layout.startYaw, 0.0f);
    return layout.platform + Vector3(0.0f, kPlatformHeight + kStandHeight, 0.0f) +
           yaw * Vector3(0.0f, 0.0f, -kPlatformLength * 0.5f + 3.0f);
}

GameObject* BuildLevel(GameObject& parent, const LevelLayout& layout, const GameplayUi& ui) {
    GameObject* level = GameObject::Create(layout.name, &parent.transform());
    FillLevel(*level, layout, ui);
    return level;
}

void FillLevel(GameObject& root, const LevelLayout& layout, const GameplayUi& ui) {
    GameObject* level = &root;
    GameObject* scripts = Child("LevelScripts", *level);
    scripts->AddComponent<engine::AudioSource>()->playOnAwake = false;
    auto* tracker = scripts->AddComponent<Vantor::GameProgressTracker>();

    BuildLand(*level, layout);
    level->GetComponent<LevelAtmosphere>()->saturation = kSaturationBeforeTakeOff;
    GameObject* aeroplane = BuildPlayer(*level, layout);
    const Vector3 shopAt = AboveGround(layout, layout.shop, kShopRadius + 4.0f);
    GameObject* shop = BuildShop(*level, shopAt, GroundHeight(layout, shopAt), tracker);
    std::vector<GameObject*> heldBackByCourse;
    for (size_t i = 0; i < layout.targets.size(); ++i) {
        const Vector3 drop = AboveGround(layout, layout.targets[i].position, kTargetRadius + 4.0f);
        GameObject* destination =
            BuildTarget(*level, static_cast<int>(i), drop, GroundHeight(layout, drop), tracker);
        BuildDeliveryDrop(*level, *destination, *aeroplane);
        for (const char* part : {"Trigger", "GreenZone", "Beacon"})
            if (engine::Transform* child = destination->transform().Find(part))
                heldBackByCourse.push_back(&child->gameObject());
    }
    for (size_t i = 0; i < layout.pickups.size(); ++i) {
        LevelLayout::Pickup pickup = layout.pickups[i];
        pickup.position = AboveGround(layout, pickup.position, kPickupRadius + 4.0f);
        BuildPickup(*level, static_cast<int>(i), pickup);
    }
    for (size_t i = 0; i < layout.bounds.size(); ++i)
        BuildBounds(*level, static_cast<int>(i), layout.bounds[i]);
    for (size_t i = 0; i < layout.flocks.size(); ++i) {
        FlockSettings flock;
        flock.birdCount = layout.flocks[i].birds;
        flock.spawnRadius = 15.0f;
        flock.speed = 6.0f;
        BuildFlock("Flock " + std::to_string(i + 1), AboveGround(layout, layout.flocks[i].position, 25.0f),
                   Quaternion::identity(), flock, &level->transform());
    }

    GameObject* fuelObject = Child("Fuel", *level);
    auto* fuel = fuelObject->AddComponent<Vantor::FuelController>();
    fuel->consumptionRate = layout.consumptionRate;
    fuel->pickupFuelAmount = layout.pickupFuelAmount;
    fuel->reviveFuelAmount = layout.reviveFuelAmount;

    // The arrow floats ahead of the aeroplane, so distances to targets are the aeroplane's.
    GameObject* arrowObject = Child("WaypointArrow", *aeroplane, {0.0f, 1.6f, 2.5f});
    GameObject* arrowModel = Part("Arrow", *arrowObject, Vector3::zero(), {0.3f, 0.3f, 1.0f});
    engine::MeshRenderer* pointer = Paint(*arrowModel, ArrowMesh(), Color(1.0f, 0.78f, 0.1f));
    pointer->material.emission = Color(0.3f, 0.2f, 0.0f);
    pointer->castShadows = false;
    auto* arrow = arrowObject->AddComponent<Vantor::WaypointArrow>();
    arrow->waypointArrow = &arrowModel->transform();
    arrow->turnAtOnce = true;
    aeroplane->AddComponent<AimHelp>();
    BuildGroundRings(*level, *aeroplane, *arrow);
    // Last, so it finds every zone and pickup built above.
    level->AddComponent<ColorBlindLevelLook>();

    if (!layout.course.empty()) {
        std::vector<LevelLayout::CourseRing> course = layout.course;
        for (auto& ring : course) ring.position = AboveGround(layout, ring.position, kRingClearance);
        BuildFlightLessonCourse(*level, course, layout.bounds, ui, *aeroplane, arrow, tracker,
                                heldBackByCourse);
    }

    tracker->waypointArrow = arrow;
    tracker->fuelController = fuel;
    tracker->pizza_target = shop;
    tracker->pizza_box = Part("Parcel", *aeroplane, {0.0f, 0.45f, -0.5f}, {0.5f, 0.3f, 0.5f});
    Paint(*tracker->pizza_box, engine::PrimitiveType::Box, Color(0.8f, 0.58f, 0.34f));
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
}

}  // namespace content
