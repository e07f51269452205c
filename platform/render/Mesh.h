#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {

// The unit shapes every mesh renderer can draw without a mesh of its own. Each fits a unit cube
// centred on the origin (the capsule is twice as tall as it is wide), so an object's scale is
// the size of what it shows.
enum class PrimitiveType { Box, Sphere, Cylinder, Cone, Capsule, Plane };

// Triangles in object space: positions, normals, optional per-vertex colours and indices.
// Triangles wind clockwise seen from the side their normal points to, as left-handed engines
// do; the GL backend sets its front-face rule to match. A renderer notices edits through
// revision(), and tells meshes apart by id(), which a copy never shares.
class Mesh {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    // Either empty or one per vertex; they multiply the material's colour.
    std::vector<Color> colors;
    std::vector<uint32_t> indices;

    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    Mesh(Mesh&&) noexcept = default;
    Mesh& operator=(Mesh&&) noexcept = default;

    uint64_t id() const { return _id; }
    uint32_t revision() const { return _revision; }
    // Call after editing the arrays of a mesh a renderer has already drawn.
    void MarkChanged() { ++_revision; }

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    // Object-space bounds of the vertices (zero for an empty mesh).
    Vector3 boundsMin() const;
    Vector3 boundsMax() const;

    // Smooth normals: each vertex takes the area-weighted mean of the faces that use it.
    void RecalculateNormals();
    // A copy in which every triangle has vertices of its own with the face's normal, for the
    // faceted look.
    Mesh Flattened() const;
    // Adds another mesh's triangles, moved by the matrix (normals by its inverse transpose).
    // A mirroring matrix keeps the triangles facing outwards. Colours are kept when either
    // side has them; the other side's vertices get `fill`.
    void Append(const Mesh& other, const Matrix4x4& transform = Matrix4x4::identity(),
                Color fill = Color::white());
    // Every vertex gets the colour.
    void SetColor(Color color);

    // A unit box with sharp edges.
    static Mesh Box();
    // Unit diameter. Smooth unless told otherwise.
    static Mesh Sphere(int segments = 24, int rings = 12, bool smooth = true);
    // Along y, unit diameter and height, flat caps.
    static Mesh Cylinder(int segments = 24);
    // Along y, base of unit diameter at y = -0.5, tip at +0.5.
    static Mesh Cone(int segments = 24);
    // Along y, unit diameter, total height 2 (hemispheres included).
    static Mesh Capsule(int segments = 24, int capRings = 6);
    static Mesh Capsule(float radius, float height, int segments, int capRings);
    // The unit square in the xz plane, facing up, split into cells × cells quads.
    static Mesh Plane(int cells = 1);
    // A surface of revolution about y. Profile points are (radius, y), from the bottom of the
    // axis to the top; a point given twice is a sharp crease, elsewhere normals are smooth.
    static Mesh Lathe(const std::vector<Vector2>& profile, int segments);
    // A grid of resolution × resolution samples over size.x by size.z from the origin (its
    // corner), heights[z * resolution + x] in 0..1 scaled by size.y; smooth normals.
    static Mesh HeightField(const std::vector<float>& heights, int resolution, Vector3 size);
    // A flat star in the xy plane, unit outer diameter, facing -z and +z, `depth` thick.
    static Mesh Star(int points = 5, float innerRatio = 0.45f, float depth = 0.25f);

    // The shared unit mesh of a primitive, built once.
    static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);

private:
    uint64_t _id;
    uint32_t _revision = 0;
};

}  // namespace engine
