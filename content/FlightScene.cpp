#include "content/FlightScene.h"

#include <memory>
#include <string>

#include "flight/AeroplaneController.h"
#include "flight/AirplaneTrails.h"
#include "flight/AirplaneUserControl.h"
#include "flight/SimplePropellerAnimator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace content {

namespace {

// Dimensions of the aeroplane in metres: a two-seater with a 3.2 m span.
constexpr float kFuselageLength = 2.4f;
constexpr float kFuselageWidth = 0.6f;
constexpr float kWingSpan = 3.2f;
constexpr float kWingChord = 0.6f;
constexpr float kWingThickness = 0.1f;
constexpr float kWheelRadius = 0.15f;
constexpr float kSuspensionTravel = 0.1f;
// How far the wheel centres sit below the body's origin at full compression.
constexpr float kWheelDrop = 0.45f;
// Depth below the body's origin of the landing-gear fairing, a little below where the wheels
// alone would hold the aeroplane (0.65 m) so that the fairing rests on the ground.
constexpr float kGearBottom = 0.67f;
// One round contact under the centre of mass, so sliding on it never turns the aeroplane.
constexpr float kGearSkidRadius = 0.1f;

// A part that only a renderer cares about: its scale is its size.
GameObject* Part(const std::string& name, GameObject* parent, Vector3 localPosition, Vector3 size,
                 Quaternion localRotation = Quaternion::identity()) {
    GameObject* part = GameObject::Create(name, &parent->transform());
    part->transform().SetLocalPosition(localPosition);
    part->transform().SetLocalRotation(localRotation);
    part->transform().SetLocalScale(size);
    return part;
}

// The aeroplane's livery: white with red flying surfaces.
const engine::Color kWhite{0.95f, 0.95f, 0.97f};
const engine::Color kRed{0.88f, 0.14f, 0.12f};
const engine::Color kGlass{0.3f, 0.55f, 0.85f};
const engine::Color kDark{0.16f, 0.16f, 0.19f};

engine::MeshRenderer* Paint(GameObject* part, engine::PrimitiveType shape, engine::Color color) {
    auto* renderer = part->AddComponent<engine::MeshRenderer>();
    renderer->primitive = shape;
    renderer->material.color = color;
    return renderer;
}

// A fuselage that tapers to the tail, in the Body part's unit space (its scale is its size).
std::shared_ptr<const engine::Mesh> FuselageMesh() {
    static const std::shared_ptr<const engine::Mesh> mesh = [] {
        const float half = kFuselageLength * 0.5f;
        const engine::Mesh lathe = engine::Mesh::Lathe({{0.0f, -half},
                                                        {0.08f, -half + 0.02f},
                                                        {0.16f, -half + 0.5f},
                                                        {0.27f, -0.2f},
                                                        {0.3f, 0.3f},
                                                        {0.29f, half - 0.35f},
                                                        {0.24f, half - 0.1f},
                                                        {0.14f, half},
                                                        {0.0f, half}},
                                                       20);
        engine::Mesh body;
        // The lathe runs along y; lay it along the nose and bring metres into unit space.
        body.Append(lathe, engine::Matrix4x4::Scale(
                               {1.0f / kFuselageWidth, 1.0f / kFuselageWidth, 1.0f / kFuselageLength}) *
                               engine::Matrix4x4::Rotate(Quaternion::Euler(90.0f, 0.0f, 0.0f)));
        return std::make_shared<const engine::Mesh>(std::move(body));
    }();
    return mesh;
}

GameObject* Child(const std::string& name, GameObject* parent, Vector3 localPosition = Vector3::zero()) {
    GameObject* child = GameObject::Create(name, &parent->transform());
    child->transform().SetLocalPosition(localPosition);
    return child;
}

void AddWheel(const std::string& name, GameObject* wheels, Vector3 localPosition) {
    auto* wheel = Child(name, wheels, localPosition)->AddComponent<engine::WheelCollider>();
    wheel->radius = kWheelRadius;
    wheel->suspensionDistance = kSuspensionTravel;
    // Sized for a one-kilogram aeroplane: each wheel carries about a third of ten newtons.
    wheel->mass = 0.2f;
    wheel->spring = 150.0f;
    wheel->damper = 8.0f;
    wheel->targetPosition = 0.5f;
}

void AddTrail(const std::string& name, GameObject* trails, Vector3 localPosition) {
    auto* trail = Child(name, trails, localPosition)->AddComponent<engine::TrailRenderer>();
    trail->time = 1.5f;
    trail->minVertexDistance = 0.2f;
    trail->startWidth = 0.08f;
    trail->endWidth = 0.0f;
    trail->startColor = engine::Color(1.0f, 1.0f, 1.0f, 0.6f);
    trail->endColor = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
}

}  // namespace

GameObject* BuildAeroplane(Transform* parent, Vector3 position, Quaternion rotation) {
    GameObject* aeroplane = GameObject::Create("Aeroplane", parent);
    aeroplane->tag = "Player";
    aeroplane->transform().SetPositionAndRotation(position, rotation);

    auto* body = aeroplane->AddComponent<engine::Rigidbody>();
    body->mass = 1.0f;
    body->drag = 0.1f;
    // The flight model scales this by the forward speed, so at the 10 m/s cap the damping is
    // about 20 per second: a full stick then rolls about 80 degrees per second, and the
    // aeroplane stops turning as soon as the stick is let go.
    body->angularDrag = 2.0f;

    // What a renderer draws. Children are in the aeroplane's frame: x right wing, y up, z nose.
    GameObject* fuselage =
        Part("Body", aeroplane, Vector3::zero(), {kFuselageWidth, kFuselageWidth, kFuselageLength});
    Paint(fuselage, engine::PrimitiveType::Box, kWhite)->sharedMesh = FuselageMesh();
    Paint(Part("Cockpit", fuselage, {0.0f, 0.55f, 0.1f}, {0.8f, 0.5f, 0.3f}), engine::PrimitiveType::Sphere,
          kGlass)
        ->material.emission = engine::Color(0.05f, 0.1f, 0.18f);
    Paint(Part("Wings", aeroplane, {0.0f, 0.05f, 0.2f}, {kWingSpan, kWingThickness * 0.8f, kWingChord}),
          engine::PrimitiveType::Box, kRed);
    GameObject* tail = Child("Tail", aeroplane, {0.0f, 0.1f, -1.05f});
    Paint(Part("Stabiliser", tail, Vector3::zero(), {1.2f, 0.05f, 0.35f}), engine::PrimitiveType::Box, kRed);
    Paint(Part("Fin", tail, {0.0f, 0.25f, 0.0f}, {0.05f, 0.5f, 0.35f}), engine::PrimitiveType::Box, kRed);
    Paint(Part("LandingGear", aeroplane, {0.0f, -(kGearBottom + kFuselageWidth * 0.5f) * 0.5f, 0.3f},
               {0.2f, kGearBottom - kFuselageWidth * 0.5f, 1.0f}),
          engine::PrimitiveType::Box, kDark);

    // The propeller spins about its own y axis, which this rotation lays along the nose.
    GameObject* propeller = Child("Propeller", aeroplane, {0.0f, 0.0f, kFuselageLength * 0.5f + 0.05f});
    propeller->transform().SetLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    Paint(Part("Blades", propeller, Vector3::zero(), {1.4f, 0.04f, 0.12f}), engine::PrimitiveType::Box,
          kDark);
    Paint(Part("Spinner", propeller, {0.0f, 0.05f, 0.0f}, {0.18f, 0.18f, 0.18f}), engine::PrimitiveType::Cone,
          kRed);

    // The hull that crash detection knows by name: fuselage and wings.
    GameObject* hull = Child("Collider", aeroplane);
    auto* fuselageBox = hull->AddComponent<engine::BoxCollider>();
    fuselageBox->size = {kFuselageWidth, kFuselageWidth, kFuselageLength};
    auto* wingBox = hull->AddComponent<engine::BoxCollider>();
    wingBox->center = {0.0f, 0.05f, 0.2f};
    wingBox->size = {kWingSpan, kWingThickness, kWingChord};
    // The landing-gear fairing reaches down to where the wheels settle, so the aeroplane resting on
    // its wheels also touches what it stands on (the take-off detection listens for that contact).
    // It slides freely: the wheels do the rolling.
    auto* gearSkid = hull->AddComponent<engine::SphereCollider>();
    gearSkid->radius = kGearSkidRadius;
    gearSkid->center = {0.0f, -kGearBottom + kGearSkidRadius, 0.0f};
    gearSkid->friction = 0.0f;

    // The volume that pickups, targets and bounds sensors recognise by its parent's name.
    GameObject* sensors = Child("FixRotation", aeroplane);
    auto* sensor = Child("Trigger", sensors)->AddComponent<engine::SphereCollider>();
    sensor->isTrigger = true;
    sensor->radius = 1.0f;

    GameObject* wheels = Child("Wheels", aeroplane);
    AddWheel("NoseWheel", wheels, {0.0f, -kWheelDrop, 0.8f});
    AddWheel("LeftWheel", wheels, {-0.6f, -kWheelDrop, -0.2f});
    AddWheel("RightWheel", wheels, {0.6f, -kWheelDrop, -0.2f});

    GameObject* trails = Child("Trails", aeroplane);
    AddTrail("LeftWingTip", trails, {-kWingSpan * 0.5f, 0.05f, 0.1f});
    AddTrail("RightWingTip", trails, {kWingSpan * 0.5f, 0.05f, 0.1f});

    auto* flightModel = aeroplane->AddComponent<AeroplaneController>();
    // The stock lift coefficient is made for fast aeroplanes: at this one's 10 m/s cap it lifts a
    // fiftieth of the weight. 0.1 carries the weight from about 10 m/s on, so the aeroplane lifts
    // off as it reaches full speed and climbs gently with the stick centred.
    flightModel->m_Lift = 0.1f;
    flightModel->m_RollEffect = 0.6f;
    flightModel->m_AutoRollLevel = 0.5f;
    flightModel->m_PitchEffect = 0.7f;
    flightModel->m_YawEffect = 1.2f;
    flightModel->m_BankedTurnEffect = 0.8f;
    flightModel->m_AutoTurnPitch = 1.0f;
    aeroplane->AddComponent<Vantor::AirplaneUserControl>();
    // The animator finds the flight model on its own object, so it sits here and spins the child.
    auto* animator = aeroplane->AddComponent<Vantor::SimplePropellerAnimator>();
    animator->propellerModel = &propeller->transform();
    aeroplane->AddComponent<Vantor::AirplaneTrails>()->trailsContainer = trails;
    return aeroplane;
}

void BuildFlightScene(engine::Scene& /*scene*/) {
    using Layout = FlightSceneLayout;

    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>()->size = {4000.0f, 1.0f, 4000.0f};

    GameObject* platform = GameObject::Create("TakeOffPlatform");
    platform->tag = "TakeOffPlatform";
    platform->transform().SetPosition({0.0f, Layout::kPlatformHeight * 0.5f, 0.0f});
    platform->AddComponent<engine::BoxCollider>()->size = {Layout::kPlatformWidth, Layout::kPlatformHeight,
                                                           Layout::kPlatformLength};

    // Wheels just touching the deck at full extension; the suspension settles from there.
    const float standHeight = kWheelDrop + kSuspensionTravel + kWheelRadius;
    BuildAeroplane(nullptr,
                   {0.0f, Layout::kPlatformHeight + standHeight, -Layout::kPlatformLength * 0.5f + 3.0f});
}

}  // namespace content
