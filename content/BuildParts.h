#pragma once

#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

// The small steps every builder of a level's things is made of: children, parts sized by their
// scale, painted surfaces and one-shot particle bursts.
namespace content::parts {

engine::GameObject* Child(const std::string& name, engine::GameObject& parent,
                          engine::Vector3 localPosition = engine::Vector3::zero());
// A part only a renderer cares about: its scale is its size.
engine::GameObject* Part(const std::string& name, engine::GameObject& parent, engine::Vector3 localPosition,
                         engine::Vector3 size);

// What the renderer draws: bright, friendly colours for every visual part.
engine::MeshRenderer* Paint(engine::GameObject& part, engine::PrimitiveType shape, engine::Color color);
engine::MeshRenderer* Paint(engine::GameObject& part, std::shared_ptr<const engine::Mesh> mesh,
                            engine::Color color = engine::Color::white());
// A translucent, unlit part for guidance: zones, beacons and ground marks.
engine::MeshRenderer* Glow(engine::GameObject& part, engine::PrimitiveType shape, engine::Color color);

// A one-shot spray of bright points, for the moments of play: nothing until played, then a
// single burst that lives out on its own. Each system has one colour; a second, third colour
// is another burst under the first, played with it.
engine::ParticleSystem* Burst(engine::GameObject& parent, const std::string& name, int count,
                              engine::Color color, float speed, float size, float lifetime,
                              float gravity = 0.0f);

engine::Mesh Coloured(engine::Mesh mesh, engine::Color color);

}  // namespace content::parts
