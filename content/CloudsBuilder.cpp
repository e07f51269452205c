#include "content/CloudsBuilder.h"

#include <algorithm>

#include "content/BuildParts.h"
#include "content/MeshCache.h"
#include "content/Scatter.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"

namespace content {
namespace {

using engine::Mesh;
using engine::Quaternion;
using engine::Vector3;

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
            sky.Append(blob, engine::Matrix4x4::TRS(centre + offset, Quaternion::identity(),
                                                    {r * 1.6f, r * 0.7f, r * 1.2f}));
        }
    }
    // Sunlit tops, soft grey bellies; drawn unlit so the colours are the clouds' own.
    sky.colors.resize(sky.vertices.size());
    for (size_t i = 0; i < sky.vertices.size(); ++i) {
        const float up = i < sky.normals.size() ? sky.normals[i].y : 1.0f;
        const float shade = 0.8f + 0.2f * engine::Mathf::Clamp01(up * 0.5f + 0.5f);
        sky.colors[i] = engine::Color(shade, shade, std::min(1.0f, shade + 0.04f));
    }
    return sky;
}

}  // namespace

void BuildClouds(engine::GameObject& level, const LevelLayout& layout, uint32_t seed) {
    const float spread = layout.terrain.size * 0.5f + 400.0f;
    MeshCache::Key key;
    key.Add(seed).Add(spread);
    engine::MeshRenderer* clouds =
        parts::Paint(*parts::Child("Clouds", level, {layout.platform.x, 0.0f, layout.platform.z}),
                     MeshCache::Current().Get(key, [&] { return CloudsMesh(seed, spread); }));
    clouds->castShadows = false;
    clouds->receiveShadows = false;
    clouds->material.unlit = true;
}

}  // namespace content
