/*
 * Makes a level's height grid and coloured mesh on first request and hands back the stored pair
 * when the same terrain and palette are asked for again. For searches the entries made so far, and
 * on a miss fills the grid from HillShape, then has TerrainMesh build and tint the mesh.
 */
#include "content/TerrainCache.h"

#include <algorithm>

#include "content/LevelGround.h"
#include "platform/core/Noise.h"

namespace content {
namespace {

using engine::Color;
using engine::Mesh;
using engine::Vector3;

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

}  // namespace

const TerrainCache::Ground& TerrainCache::For(const LevelLayout::Terrain& t, const Palette& palette) {
    // The key holds only a view of the palette's name, so those characters must outlive the cache.
    const Key key{t.size, t.height, t.flatRadius, t.resolution, t.seed, palette.name};
    for (const auto& [known, ground] : _made)
        if (known == key) return ground;
    Ground ground;
    ground.heights.resize(static_cast<size_t>(t.resolution) * t.resolution);
    // The points include both edges, hence one step fewer than points; the resolution must be at
    // least 2. Size 100 with 101 points steps by 1, from -50 to 50.
    const float step = t.size / static_cast<float>(t.resolution - 1);
    for (int z = 0; z < t.resolution; ++z) {
        for (int x = 0; x < t.resolution; ++x) {
            const float dx = static_cast<float>(x) * step - t.size * 0.5f;
            const float dz = static_cast<float>(z) * step - t.size * 0.5f;
            ground.heights[static_cast<size_t>(z) * t.resolution + x] = HillShape(t, dx, dz);
        }
    }
    ground.mesh = TerrainMesh(ground.heights, t.resolution, FieldSize(t), t.seed, palette);
    _made.emplace_back(key, std::move(ground));
    // The reference holds only until a later call adds an entry, which may move the stored ones.
    return _made.back().second;
}

}  // namespace content
