/*
 * Keeps one vertex array with its vertex and index buffer for each mesh id, and fills them lazily.
 * Get is the way in: it finds or creates the entry and runs Upload when the entry is new or the
 * mesh's revision has moved on. Upload interleaves the vertices, has SplitIntoParts reorder the
 * indices of a large mesh by neighbourhood, and measures the bounding spheres. CollectGarbage
 * later frees entries whose mesh has died. Uploading and freeing both need the GL context current.
 */
#include "platform/render/gl/GlMeshCache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace engine {

void GlMeshCache::Release() {
    for (auto& [id, gpu] : _meshes) Release(gpu);
    _meshes.clear();
}

// The pointer leads into the map, whose entries stay put when others are added; it holds until
// CollectGarbage or Release drops the entry.
const GlMeshCache::GpuMesh* GlMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
    if (!mesh || mesh->indices.empty()) return nullptr;
    auto [it, created] = _meshes.try_emplace(mesh->id());
    GpuMesh& gpu = it->second;
    // A new entry starts at revision 0, which could equal the mesh's own, so being new has to
    // count as a reason to upload by itself.
    if (created || gpu.revision != mesh->revision()) {
        Upload(*mesh, gpu);
        gpu.revision = mesh->revision();
        // Held weakly, so the cache doesn't keep a mesh alive and CollectGarbage can see that it
        // has gone.
        gpu.source = mesh;
    }
    return &gpu;
}

void GlMeshCache::CollectGarbage() {
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        if (it->second.source.expired()) {
            Release(it->second);
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
}

namespace {

// About this many triangles a part: small enough that a view or a shadow's square takes few of
// them, large enough that a mesh is a handful of draws.
constexpr int kTrianglesPerPart = 256;
// Caps the grid at 144 squares; meshes from about 33,900 triangles up reach it, and their parts
// then grow instead of multiplying.
constexpr int kMostPartsAcross = 12;

// The triangles sorted into the squares of a grid over the mesh's ground plan (x and z), each
// square's triangles one run of `indices`; the runs become the mesh's parts.
std::vector<GlMeshCache::GpuMesh::Part> SplitIntoParts(const Mesh& mesh, std::vector<uint32_t>& indices) {
    // Reads vertices unchecked: Upload calls this only after finding every index in range.
    const size_t triangles = mesh.indices.size() / 3;
    std::vector<Vector3> centres(triangles);
    Vector3 lo = Vector3::one() * 1e30f, hi = Vector3::one() * -1e30f;
    for (size_t t = 0; t < triangles; ++t) {
        const Vector3 c = (mesh.vertices[mesh.indices[t * 3]] + mesh.vertices[mesh.indices[t * 3 + 1]] +
                           mesh.vertices[mesh.indices[t * 3 + 2]]) /
                          3.0f;
        centres[t] = c;
        lo = Vector3::Min(lo, c);
        hi = Vector3::Max(hi, c);
    }
    // The side of the grid is the square root of the number of parts wanted: 2048 triangles make 8
    // parts, the root 2.83 rounds to 3, so 9 squares of some 228 triangles on average.
    const int across = std::clamp(
        static_cast<int>(std::lround(std::sqrt(static_cast<double>(triangles) / kTrianglesPerPart))), 1,
        kMostPartsAcross);
    const auto cellOf = [&](Vector3 c) {
        // A centre on the upper edge gives t = 1 and so the square `across`, one too far; the
        // clamp puts it in the last. A mesh flat along an axis falls into square 0 there instead
        // of dividing by zero.
        const auto axis = [across](float v, float a, float b) {
            const float t = b > a ? (v - a) / (b - a) : 0.0f;
            return std::clamp(static_cast<int>(t * static_cast<float>(across)), 0, across - 1);
        };
        return axis(c.z, lo.z, hi.z) * across + axis(c.x, lo.x, hi.x);
    };
    // A counting sort by square keeps each square's triangles in their own order.
    std::vector<size_t> start(static_cast<size_t>(across * across) + 1, 0);
    std::vector<int> cells(triangles);
    for (size_t t = 0; t < triangles; ++t) {
        cells[t] = cellOf(centres[t]);
        // Counted one place further on, so that the running sum turns counts into first positions:
        // squares holding 2, 0 and 3 triangles give 0, 2, 2, 5, the last being the total.
        ++start[static_cast<size_t>(cells[t]) + 1];
    }
    for (size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
    // A copy to advance while placing triangles; `start` must stay whole, as the parts are cut
    // from it below.
    std::vector<size_t> next(start.begin(), start.end() - 1);
    indices.resize(triangles * 3);
    for (size_t t = 0; t < triangles; ++t) {
        const size_t at = next[static_cast<size_t>(cells[t])]++;
        std::copy_n(mesh.indices.begin() + static_cast<std::ptrdiff_t>(t * 3), 3,
                    indices.begin() + static_cast<std::ptrdiff_t>(at * 3));
    }

    std::vector<GlMeshCache::GpuMesh::Part> parts;
    for (size_t cell = 0; cell + 1 < start.size(); ++cell) {
        // Equal neighbours mean an empty square, which gets no part.
        if (start[cell] == start[cell + 1]) continue;
        GlMeshCache::GpuMesh::Part part;
        part.firstIndex = static_cast<GLsizei>(start[cell] * 3);
        part.indexCount = static_cast<GLsizei>((start[cell + 1] - start[cell]) * 3);
        Vector3 a = Vector3::one() * 1e30f, b = Vector3::one() * -1e30f;
        for (GLsizei i = 0; i < part.indexCount; ++i) {
            const Vector3 v = mesh.vertices[indices[static_cast<size_t>(part.firstIndex) + i]];
            a = Vector3::Min(a, v);
            b = Vector3::Max(b, v);
        }
        // Measured from the vertices, not the triangle centres that chose the square, so the
        // sphere also covers triangles reaching over its edge. Spheres of neighbouring parts may
        // overlap.
        part.center = (a + b) * 0.5f;
        for (GLsizei i = 0; i < part.indexCount; ++i) {
            const Vector3 v = mesh.vertices[indices[static_cast<size_t>(part.firstIndex) + i]];
            part.radius = std::max(part.radius, (v - part.center).magnitude());
        }
        parts.push_back(part);
    }
    return parts;
}

}  // namespace

void GlMeshCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
    // Interleaved position, normal, colour: ten floats a vertex.
    std::vector<float> data;
    data.reserve(mesh.vertices.size() * 10);
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vector3 p = mesh.vertices[i];
        // Normals and colours may be missing or shorter than the vertices; the rest point up and
        // are white.
        const Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3::up();
        const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::white();
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a});
    }
    // A changed mesh keeps its GL names and only has the contents of its buffers replaced.
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    std::vector<uint32_t> sorted;
    gpu.parts.clear();
    // (A mesh whose indices run past its vertices is drawn whole, as it comes.)
    const bool indicesInRange = std::all_of(mesh.indices.begin(), mesh.indices.end(),
                                            [count = mesh.vertices.size()](uint32_t i) { return i < count; });
    if (mesh.triangleCount() >= kPartsFromTriangles && indicesInRange)
        gpu.parts = SplitIntoParts(mesh, sorted);
    const std::vector<uint32_t>& indices = gpu.parts.empty() ? mesh.indices : sorted;
    // The vertex array records this binding, so it must be bound by now and stay bound until the
    // attributes are set.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 10 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());

    const Vector3 lo = mesh.boundsMin(), hi = mesh.boundsMax();
    gpu.center = (lo + hi) * 0.5f;
    gpu.radius = 0.0f;
    // The farthest vertex gives a tighter sphere than the box's corner: 1 instead of 1.41 for a
    // flat disc of radius 1.
    for (const Vector3& v : mesh.vertices) gpu.radius = std::max(gpu.radius, (v - gpu.center).magnitude());
}

void GlMeshCache::Release(GpuMesh& gpu) {
    if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
    if (gpu.vertexBuffer) glDeleteBuffers(1, &gpu.vertexBuffer);
    if (gpu.indexBuffer) glDeleteBuffers(1, &gpu.indexBuffer);
    // Zeroed names make a second release harmless and let Upload create new ones.
    gpu = GpuMesh{};
}

}  // namespace engine
