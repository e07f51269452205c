#include "content/GhostPrefab.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace content {
namespace {

const engine::Color kGhostColour(0.7f, 0.85f, 1.0f, 0.35f);

// Position and size are local to the ghost, since the part is created as a child of its transform.
void Part(const char* name, engine::GameObject& ghost, engine::PrimitiveType shape, engine::Vector3 position,
          engine::Vector3 size) {
    engine::GameObject* part = engine::GameObject::Create(name, &ghost.transform());
    part->transform().SetLocalPosition(position);
    part->transform().SetLocalScale(size);
    auto* renderer = part->AddComponent<engine::MeshRenderer>();
    renderer->primitive = shape;
    renderer->material.color = kGhostColour;
    renderer->material.emission = engine::Color(0.15f, 0.2f, 0.3f);
    renderer->castShadows = false;
}

}  // namespace

engine::GameObject* BuildGhostAeroplane(engine::Transform* parent) {
    engine::GameObject* ghost = engine::GameObject::Create("Ghost", parent);
    // The aeroplane's proportions (content/FlightScene.cpp), in its frame: x right wing, y up, z nose.
    Part("Body", *ghost, engine::PrimitiveType::Capsule, {0.0f, 0.0f, 0.0f}, {0.6f, 1.1f, 0.6f});
    // Child 0 is the body only because it is the first part made, so keep it first. The quarter
    // turn about x lays the capsule's stretched y axis (1.1) along z, the nose direction.
    ghost->transform().GetChild(0)->SetLocalRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    Part("Wings", *ghost, engine::PrimitiveType::Box, {0.0f, 0.05f, 0.2f}, {3.0f, 0.06f, 0.6f});
    Part("Stabiliser", *ghost, engine::PrimitiveType::Box, {0.0f, 0.1f, -1.05f}, {1.2f, 0.05f, 0.35f});
    // Shares the stabiliser's z of -1.05 and depth of 0.35, so the two stay lined up at the tail;
    // move them together.
    Part("Fin", *ghost, engine::PrimitiveType::Box, {0.0f, 0.35f, -1.05f}, {0.05f, 0.5f, 0.35f});
    return ghost;
}

}  // namespace content
