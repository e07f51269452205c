#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/physics/TriangleMesh.h"
#include "platform/render/Mesh.h"

namespace content {

// Meshes a scene build makes from its data (a level's clouds, its merged scenery, the solid
// triangles of its landmarks), kept for the game's life under a key made from everything that
// shaped them, so a reload reuses them.
class MeshCache : public engine::EngineSystem {
public:
    // A key from the bytes of whatever made the mesh.
    class Key {
    public:
        template <class T>
        Key& Add(const T& value) {
            unsigned char bytes[sizeof(T)];
            std::memcpy(bytes, &value, sizeof(T));
            for (unsigned char b : bytes) _hash = (_hash ^ b) * 0x100000001b3ull;
            return *this;
        }
        uint64_t value() const { return _hash; }

    private:
        uint64_t _hash = 0xcbf29ce484222325ull;
    };

    std::shared_ptr<const engine::Mesh> Get(const Key& key, const std::function<engine::Mesh()>& make) {
        auto& slot = _made[key.value()];
        if (!slot) slot = std::make_shared<const engine::Mesh>(make());
        return slot;
    }

    std::shared_ptr<const engine::TriangleMesh> Triangles(
        const Key& key, const std::function<std::shared_ptr<const engine::TriangleMesh>()>& make) {
        auto& slot = _triangles[key.value()];
        if (!slot) slot = make();
        return slot;
    }

    static MeshCache& Current() { return engine::Engine::Current().System<MeshCache>(); }

private:
    std::unordered_map<uint64_t, std::shared_ptr<const engine::Mesh>> _made;
    std::unordered_map<uint64_t, std::shared_ptr<const engine::TriangleMesh>> _triangles;
};

}  // namespace content
