/*
 * Supplies the small steps from which larger objects are put together: make a child node, size it,
 * then give it a renderer or a particle system. Child is the base that Part and Burst build on,
 * and Glow starts from the primitive form of Paint. The returned pointers let a caller adjust the
 * result further.
 */
#include "content/BuildParts.h"

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace content::parts {

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Vector3;

GameObject* Child(const std::string& name, GameObject& parent, Vector3 localPosition) {
    GameObject* child = GameObject::Create(name, &parent.transform());
    child->transform().SetLocalPosition(localPosition);
    return child;
}

// The size is set as local scale, so anything later parented to this part is scaled by it too.
GameObject* Part(const std::string& name, GameObject& parent, Vector3 localPosition, Vector3 size) {
    GameObject* part = Child(name, parent, localPosition);
    part->transform().SetLocalScale(size);
    return part;
}

// Adds a new renderer on each call, so a part should be painted once.
engine::MeshRenderer* Paint(GameObject& part, engine::PrimitiveType shape, Color color) {
    auto* renderer = part.AddComponent<engine::MeshRenderer>();
    renderer->primitive = shape;
    renderer->material.color = color;
    return renderer;
}

engine::MeshRenderer* Paint(GameObject& part, std::shared_ptr<const Mesh> mesh, Color color) {
    auto* renderer = part.AddComponent<engine::MeshRenderer>();
    renderer->sharedMesh = std::move(mesh);
    renderer->material.color = color;
    return renderer;
}

// Stays silent until something plays it. The steady rate is zero, so all particles come from one
// burst at time 0, and the cap equals that burst: a count of 20 emits 20 and allows 20 alive.
engine::ParticleSystem* Burst(GameObject& parent, const std::string& name, int count, Color color,
                              float speed, float size, float lifetime, float gravity) {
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

// Takes the mesh by value, so a caller's own copy keeps its colours unless it was moved in.
Mesh Coloured(Mesh mesh, Color color) {
    mesh.SetColor(color);
    return mesh;
}

engine::MeshRenderer* Glow(GameObject& part, engine::PrimitiveType shape, Color color) {
    engine::MeshRenderer* glow = Paint(part, shape, color);
    glow->material.unlit = true;
    glow->castShadows = false;
    glow->receiveShadows = false;
    return glow;
}

}  // namespace content::parts
