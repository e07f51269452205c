/*
 * Lays a plain and a ring of 28 half-sunk spheres around the platform's x and z. The hills'
 * places, sizes and tints come from one seeded sequence, so the order of the next() calls matters:
 * one more or one fewer changes every hill after it.
 */
#include "content/HorizonBuilder.h"

#include <string>

#include "content/BuildParts.h"
#include "content/LevelGround.h"
#include "content/Scatter.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using parts::Paint;
using parts::Part;

void BuildHorizon(GameObject& level, const LevelLayout& layout) {
    constexpr float kPlainSide = 6000.0f;
    const Palette& palette = PaletteOf(layout);
    const Color lowland = palette.lowland;
    GameObject* surroundings =
        parts::Child("Surroundings", level, {layout.platform.x, 0.0f, layout.platform.z});
    engine::MeshRenderer* plain =
        Paint(*Part("Plain", *surroundings, {0.0f, -0.05f, 0.0f}, {kPlainSide, 1.0f, kPlainSide}),
              engine::PrimitiveType::Plane, lowland);
    plain->castShadows = false;
    plain->receiveShadows = false;

    // Placed by the level's own seed, so every level has its own skyline.
    Scatter next(0x9E3779B9u ^ static_cast<uint32_t>(layout.terrain.seed * 7919));
    // For a terrain 1000 across this is 750, and with next() between 0 and 1 the hills' centres
    // lie 850 to 1250 out. The widest reaches 250 back towards the middle.
    const float nearest = layout.terrain.size * 0.5f + 250.0f;
    constexpr int kFarHills = 28;
    for (int i = 0; i < kFarHills; ++i) {
        // Each hill keeps to its own slot of 360 / 28, about 12.9 degrees, and strays over at most
        // 0.6 of it.
        const float angle = (static_cast<float>(i) + next() * 0.6f) * 2.0f * engine::Mathf::PI / kFarHills;
        const float distance = nearest + 100.0f + next() * 400.0f;
        const float width = 220.0f + next() * 280.0f;
        const float height = 18.0f + next() * 45.0f;
        const Vector3 at{engine::Mathf::Sin(angle) * distance, 0.0f, engine::Mathf::Cos(angle) * distance};
        // The sphere is centred at height 0, so doubling the height leaves exactly that much
        // showing.
        engine::MeshRenderer* hill = Paint(*Part("Far Hill " + std::to_string(i + 1), *surroundings, at,
                                                 {width, height * 2.0f, width * 0.8f}),
                                           engine::PrimitiveType::Sphere,
                                           Color::Lerp(lowland, palette.farHills, 0.4f + 0.6f * next()));
        hill->castShadows = false;
        hill->receiveShadows = false;
    }
}

}  // namespace content
