#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/render/Mesh.h"

namespace content {

// Meshes a scene build makes from its data (a level's clouds, its merged scenery), kept for the
// game's life under a key made from everything that shaped them, so a reload reuses them.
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

    static MeshCache& Current() { return engine::Engine::Current().System<MeshCache>(); }

private:
    std::unordered_map<uint64_t, std::shared_ptr<const engine::Mesh>> _made;
};

}  // namespace content
