/*
 * Builds the goals and their marks from plain shapes and two coloured meshes, and joins their
 * triggers to the run tracker. A target or shop has its origin at the centre of its flying zone,
 * so its parts are offset from there and heights over the ground are converted first.
 * BuildDeliveryDrop reads the place and name of a finished target, and BuildGroundRings takes the
 * aeroplane and the arrow, so those must exist beforehand. The level builder finds "Trigger",
 * "GreenZone" and "Beacon" by name, so a renamed part would no longer be held back by the first
 * flight's course.
 */
#include "content/GoalBuilder.h"

#include <string>

#include "content/BuildParts.h"
#include "content/GuidanceUi.h"
#include "content/SoundSynth.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "play/EnterShop.h"
#include "play/EnterTarget.h"
#include "play/GameProgressTracker.h"
#include "play/GroundRing.h"
#include "play/WaypointArrow.h"
#include "presentation/DeliveryDrop.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Matrix4x4;
using engine::Mesh;
using engine::Quaternion;
using engine::Vector3;
using parts::Burst;
using parts::Child;
using parts::Coloured;
using parts::Glow;
using parts::Paint;
using parts::Part;

namespace {

// A roof of two slopes over the unit cube's top, ridge along x.
Mesh Roof(float rise) {
    // With a rise of 0.45 the eaves lie at 0.5, the cube's top, and the ridge at 0.95. The base
    // reaches 0.05 past the walls in x and 0.1 in z, which gives the overhang.
    Mesh roof;
    const float h = rise;
    const Vector3 a{-0.55f, 0.5f, -0.6f}, b{0.55f, 0.5f, -0.6f}, c{0.55f, 0.5f, 0.6f}, d{-0.55f, 0.5f, 0.6f};
    const Vector3 ridgeL{-0.55f, 0.5f + h, 0.0f}, ridgeR{0.55f, 0.5f + h, 0.0f};
    // Each face adds its own corners, and its indices count from the size before they went in, so
    // base is read ahead of the insert: after one quad the next face starts at 4.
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
    // Built on the first call and shared by every later one, hence const: a change would show in
    // all the houses.
    static const std::shared_ptr<const Mesh> mesh = [] {
        Mesh house = Coloured(Mesh::Box(), Color(1.0f, 0.6f, 0.2f));
        house.Append(Coloured(Roof(0.45f), Color(0.85f, 0.22f, 0.16f)));
        const Color window(0.55f, 0.85f, 1.0f);
        // The door is 0.56 high about -0.22, so it runs from the floor at -0.5 up to 0.06. Its
        // middle lies on the wall's face, so half its thickness stands out and the two surfaces do
        // not flicker in one plane.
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

}  // namespace

// A blue-and-white store with a striped awning.
std::shared_ptr<const Mesh> ShopMesh() {
    static const std::shared_ptr<const Mesh> mesh = [] {
        Mesh shop = Coloured(Mesh::Box(), Color(0.3f, 0.55f, 0.95f));
        shop.Append(Coloured(Mesh::Box(), Color(0.97f, 0.97f, 0.97f)),
                    Matrix4x4::TRS({0.0f, 0.53f, 0.0f}, Quaternion::identity(), {1.06f, 0.08f, 1.06f}));
        // Five strips 0.2 wide, centred from -0.4 to 0.4, fill the front from -0.5 to 0.5 without
        // a gap. The even ones are red, so both ends are.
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

GameObject* BuildTarget(GameObject& level, int index, Vector3 position, float ground,
                        Vantor::GameProgressTracker* tracker) {
    GameObject* destination = Child("Target " + std::to_string(index + 1), level, position);
    destination->tag = "Target";
    // The house stands on the ground; a beacon of light rises from its roof to the drop zone.
    constexpr float kHouseHeight = 3.0f;
    // Heights here count from the zone's centre. With the centre at 14 and the ground at 0, the
    // wall top is 3 - 14 = -11 and the house's middle -12.5. The mesh's ridge stands 0.45 * 3 =
    // 1.35 m above that wall top.
    const float roof = ground + kHouseHeight - position.y;
    Paint(*Part("House", *destination, {0.0f, ground + kHouseHeight * 0.5f - position.y, 0.0f},
                {4.0f, kHouseHeight, 4.0f}),
          HouseMesh());
    // The gap from the wall top to the zone's lowest point: -10 + 11 = 1 m in that case. Over
    // higher ground it can shrink to nothing or turn negative, so at 0.5 m or less there is no
    // Beacon, and a lookup by that name must allow for null.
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
    // In the zone's units of 20 m the middle is (10 + 30) / 20 = 2 and the height 60 / 20 = 3. The
    // zone's scale turns them back into 40 m and 60 m, so the column stands from 10 m to 70 m
    // above the centre.
    GameObject* column =
        Part("TallBeacon", *zone, {0.0f, (kTargetRadius + kColumnHeight * 0.5f) / zoneSize, 0.0f},
             {kColumnWidth / zoneSize, kColumnHeight / zoneSize, kColumnWidth / zoneSize});
    engine::MeshRenderer* shine =
        Paint(*column, engine::PrimitiveType::Cylinder, Color(1.0f, 0.85f, 0.25f, 0.55f));
    shine->material.unlit = true;
    shine->castShadows = false;
    // The trigger hangs from the destination, not from the scaled zone, so its radius is in plain
    // metres and hiding the zone does not switch it off.
    GameObject* trigger = Child("Trigger", *destination);
    auto* volume = trigger->AddComponent<engine::SphereCollider>();
    volume->isTrigger = true;
    volume->radius = kTargetRadius;
    auto* enter = trigger->AddComponent<EnterTarget>();
    enter->gameProgressTracker = tracker;
    enter->green_zone = zone;
    return destination;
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
    // The parent is the unscaled shop rather than its zone, so these are metres as they stand,
    // with the middle at 10 + 30 = 40; BuildTarget has to divide.
    Glow(*Part("TallBeacon", *shop, {0.0f, kShopRadius + kColumnHeight * 0.5f, 0.0f},
               {1.6f, kColumnHeight, 1.6f}),
         engine::PrimitiveType::Cylinder, column);
    // The gap under the zone: a centre at 14 over ground at 0 leaves 14 - 10 - 0 = 4, a line from
    // -10 down to -14. No house height comes off, so it reaches the ground itself.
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

// The marks hang from the level and not from the aeroplane, so they do not bank and climb with it.
// A GroundRing holds one ring, so each mark has an object of its own: one is given a transform to
// follow, the other the arrow.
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

void BuildDeliveryDrop(GameObject& level, GameObject& destination, GameObject& aeroplane) {
    // Worked out once, so the destination must already be in its final place: a centre at height
    // 14 gives 12.5. The show is the level's child, so it is not switched off with the
    // destination.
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
    // Green and White are children of the gold burst, and only the gold one is handed to the drop,
    // so they must stay under it to be reached.
    auto* confetti = Burst(*show, "Burst", 40, Color(1.0f, 0.8f, 0.2f, 1.0f), 7.0f, 0.8f, 1.3f, 0.5f);
    Burst(confetti->gameObject(), "Green", 30, Color(0.35f, 1.0f, 0.45f, 1.0f), 5.5f, 0.7f, 1.2f, 0.5f);
    Burst(confetti->gameObject(), "White", 20, Color(1.0f, 1.0f, 1.0f, 1.0f), 9.0f, 0.35f, 0.9f, 0.4f);
    drop->burst = confetti;
    auto* sound = show->AddComponent<engine::AudioSource>();
    sound->playOnAwake = false;
    drop->audioSource = sound;
    drop->landSound = SoundSynth::Get("delivery");
}

}  // namespace content
