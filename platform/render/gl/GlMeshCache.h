#pragma once

#include "platform/render/gl/GlApi.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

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
        // A large mesh (merged scenery, terrain, a sky of clouds) is stored as neighbourhoods of
        // triangles one after another in its index buffer, each with its own bounding sphere, so
        // that what lies outside the view (or the shadow's square) is neither drawn nor shaded
        // vertex by vertex. Empty for a mesh that is drawn whole.
        struct Part {
            GLsizei firstIndex = 0;
            GLsizei indexCount = 0;
            Vector3 center;
            float radius = 0.0f;
        };
        std::vector<Part> parts;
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
    // Meshes of at least this many triangles are stored in parts.
    static constexpr int kPartsFromTriangles = 2048;

private:
    static void Upload(const Mesh& mesh, GpuMesh& gpu);
    static void Release(GpuMesh& gpu);

    std::unordered_map<uint64_t, GpuMesh> _meshes;
};

}  // namespace engine
