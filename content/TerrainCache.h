#pragma once

#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "content/LevelLayout.h"
#include "content/Palettes.h"
#include "platform/core/Engine.h"
#include "platform/render/Mesh.h"

namespace content {

// The ground of each level, made once per game: a reload (the next level, a retry) reuses the
// heights and the mesh instead of sampling the noise again for every level.
class TerrainCache : public engine::EngineSystem {
public:
    struct Ground {
        std::vector<float> heights;
        std::shared_ptr<const engine::Mesh> mesh;
    };

    const Ground& For(const LevelLayout::Terrain& t, const Palette& palette);

    static engine::Vector3 FieldSize(const LevelLayout::Terrain& t) {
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

}  // namespace content
