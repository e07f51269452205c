#pragma once

#include "platform/render/gl/GlApi.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"

namespace engine {

// GPU copies of the meshes the renderer draws, uploaded on first use and again when a mesh's
// revision changes; copies of meshes that no longer exist are freed by CollectGarbage.
class GlMeshCache {
public:
    struct GpuMesh {
        GLuint vao = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLsizei indexCount = 0;
        uint32_t revision = 0;
        // Object-space bounding sphere, for culling.
        Vector3 center;
        float radius = 0.0f;
        std::weak_ptr<const Mesh> source;
    };

    GlMeshCache() = default;
    // Release frees the GPU copies; the destructor leaves them to the context (see GlShader).
    ~GlMeshCache() = default;
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Null for an empty mesh.
    const GpuMesh* Get(const std::shared_ptr<const Mesh>& mesh);
    void CollectGarbage();
    void Release();
    size_t size() const { return _meshes.size(); }

private:
    static void Upload(const Mesh& mesh, GpuMesh& gpu);
    static void Release(GpuMesh& gpu);

    std::unordered_map<uint64_t, GpuMesh> _meshes;
};

}  // namespace engine
