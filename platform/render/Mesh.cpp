/*
 * Generates triangle meshes from formulas and reworks existing ones, held as parallel arrays of
 * positions, normals and optional colours plus an index list read three at a time. The round
 * shapes describe a profile and hand it to Lathe; the box, plane, height field and star place
 * their own vertices. The generators pass their triangles through one helper that settles the
 * winding from an outward direction, and Flattened later derives facet normals from that winding.
 * An id stays with its object for life, while the revision moves on when the object is assigned
 * new content.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

#include "platform/math/Mathf.h"

namespace engine {
namespace {

// Ids start at 1, since the increment happens before the value is returned. The counter is atomic,
// so meshes built on different threads still get different ids.
uint64_t NextMeshId() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

// Appends a triangle wound so that it faces `outward`, whatever order the corners came in;
// the generators below then never have to reason about handedness.
void AddOrientedTriangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, Vector3 outward) {
    // The corners must already be in the mesh. Only the sign of the dot product counts, so
    // `outward` may be rough and need not have unit length.
    const Vector3 pa = mesh.vertices[a], pb = mesh.vertices[b], pc = mesh.vertices[c];
    if (Vector3::Dot(Vector3::Cross(pb - pa, pc - pa), outward) < 0.0f) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// Adds to both arrays at once so they stay the same length, and returns the index for use in
// triangles.
uint32_t AddVertex(Mesh& mesh, Vector3 position, Vector3 normal) {
    mesh.vertices.push_back(position);
    mesh.normals.push_back(normal);
    return static_cast<uint32_t>(mesh.vertices.size() - 1);
}

// Normal on the right-hand side of the step from a to b. A side running up from (0.5, -0.5) to
// (0.5, 0.5) gives (1, 0), away from the axis, so profiles have to run from bottom to top for
// their surface to face outwards.
Vector2 SegmentNormal(Vector2 a, Vector2 b) {
    const Vector2 n{b.y - a.y, -(b.x - a.x)};
    return n.normalized();
}

}  // namespace

Mesh::Mesh() : _id(NextMeshId()) {}

// A copy is a separate mesh with an id of its own; neither the source's id nor its revision is
// carried over.
Mesh::Mesh(const Mesh& other)
    : vertices(other.vertices),
      normals(other.normals),
      colors(other.colors),
      indices(other.indices),
      _id(NextMeshId()) {}

// The target keeps its id and raises its revision instead, which tells a holder of the old content
// that it is out of date. Self-assignment changes nothing, so it leaves the revision alone.
Mesh& Mesh::operator=(const Mesh& other) {
    if (this != &other) {
        vertices = other.vertices;
        normals = other.normals;
        colors = other.colors;
        indices = other.indices;
        ++_revision;
    }
    return *this;
}

// Starts from the first vertex, not from zero, so a mesh away from the origin is not stretched to
// it: x values 2 and 5 give 2. An empty mesh gives zero. The vertices are scanned anew on each
// call.
Vector3 Mesh::boundsMin() const {
    if (vertices.empty()) return Vector3::zero();
    Vector3 lo = vertices.front();
    for (const Vector3& v : vertices) lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    return lo;
}

Vector3 Mesh::boundsMax() const {
    if (vertices.empty()) return Vector3::zero();
    Vector3 hi = vertices.front();
    for (const Vector3& v : vertices) hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    return hi;
}

// Vertices shared between triangles get a blend of their faces' normals, which smooths the edge;
// vertices duplicated along an edge keep it hard. The previous normals are discarded.
void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3::zero());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // The unnormalised cross product weights each face by its area.
        const Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& n : normals) n = n.normalized();
    MarkChanged();
}

// Gives each triangle three vertices of its own, so no normal is shared across an edge: a box of
// 24 vertices and 36 indices becomes 36 vertices. The winding is kept, and the facet normal
// follows from it.
Mesh Mesh::Flattened() const {
    Mesh flat;
    flat.vertices.reserve(indices.size());
    flat.normals.reserve(indices.size());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vector3 a = vertices[indices[i]], b = vertices[indices[i + 1]], c = vertices[indices[i + 2]];
        const Vector3 n = Vector3::Cross(b - a, c - a).normalized();
        for (int k = 0; k < 3; ++k) {
            flat.vertices.push_back(vertices[indices[i + k]]);
            flat.normals.push_back(n);
            // Needs one colour per source vertex when there are any; a mesh without colours stays
            // without them.
            if (!colors.empty()) flat.colors.push_back(colors[indices[i + k]]);
            flat.indices.push_back(static_cast<uint32_t>(flat.indices.size()));
        }
    }
    return flat;
}

void Mesh::Append(const Mesh& other, const Matrix4x4& transform, Color fill) {
    // Taken before any vertex is added: with 24 vertices already here, the other mesh's index 0
    // becomes 24.
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    // Normals need the inverse transpose to stay perpendicular under uneven scaling: a scale of 2
    // along x halves a normal's x before it is normalised. The transform therefore has to be
    // invertible.
    const Matrix4x4 normalMatrix = transform.inverse().transpose();
    const bool mirrored = transform.determinant() < 0.0f;
    // Colours are either absent or one per vertex. When the first coloured mesh arrives, the
    // vertices already here get the fill colour; this must happen before the loop below adds more
    // vertices. In the opposite case the loop gives the fill to the uncoloured newcomers.
    if (!other.colors.empty() && colors.empty()) colors.assign(vertices.size(), fill);
    for (size_t i = 0; i < other.vertices.size(); ++i) {
        vertices.push_back(transform.MultiplyPoint3x4(other.vertices[i]));
        // A source vertex without a normal counts as facing up in its own space, before the
        // transform turns it.
        const Vector3 n = i < other.normals.size() ? other.normals[i] : Vector3::up();
        normals.push_back(normalMatrix.MultiplyVector(n).normalized());
        if (!other.colors.empty()) {
            colors.push_back(other.colors[i]);
        } else if (!colors.empty()) {
            colors.push_back(fill);
        }
    }
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        const uint32_t a = base + other.indices[i], b = base + other.indices[i + 1],
                       c = base + other.indices[i + 2];
        // A mirror turns the winding inside out; swapping two corners turns it back.
        if (mirrored) {
            indices.insert(indices.end(), {a, c, b});
        } else {
            indices.insert(indices.end(), {a, b, c});
        }
    }
    MarkChanged();
}

void Mesh::SetColor(Color color) {
    colors.assign(vertices.size(), color);
    MarkChanged();
}

// A unit cube centred on the origin. Each face has four vertices of its own, 24 in total, because
// corners shared between faces could not hold three different normals.
Mesh Mesh::Box() {
    Mesh mesh;
    const std::array<Vector3, 6> faceNormals = {Vector3::right(), Vector3::left(),    Vector3::up(),
                                                Vector3::down(),  Vector3::forward(), Vector3::back()};
    for (const Vector3& n : faceNormals) {
        // Two axes spanning the face, so its corners are n/2 ± u/2 ± v/2.
        const Vector3 u = std::fabs(n.y) > 0.5f ? Vector3::right() : Vector3::up();
        // The axis u is chosen not to be parallel to n, otherwise this product would be zero and
        // the face would collapse to a line. Its sign does not matter, as the winding is corrected
        // afterwards.
        const Vector3 v = Vector3::Cross(n, u);
        const Vector3 c = n * 0.5f;
        const uint32_t i0 = AddVertex(mesh, c - u * 0.5f - v * 0.5f, n);
        const uint32_t i1 = AddVertex(mesh, c + u * 0.5f - v * 0.5f, n);
        const uint32_t i2 = AddVertex(mesh, c + u * 0.5f + v * 0.5f, n);
        const uint32_t i3 = AddVertex(mesh, c - u * 0.5f + v * 0.5f, n);
        AddOrientedTriangle(mesh, i0, i1, i2, n);
        AddOrientedTriangle(mesh, i0, i2, i3, n);
    }
    return mesh;
}

// Turns a profile of (radius, height) points around the y axis. Neighbouring segments are shaded
// smoothly into each other; repeating a point makes a zero-length segment that is skipped and cuts
// the blending, which leaves a hard edge there. Fewer than two points give an empty mesh.
Mesh Mesh::Lathe(const std::vector<Vector2>& profile, int segments) {
    Mesh mesh;
    segments = std::max(3, segments);
    const size_t n = profile.size();
    auto degenerate = [&](size_t i) { return (profile[i + 1] - profile[i]).sqrMagnitude() < 1e-12f; };
    for (size_t s = 0; s + 1 < n; ++s) {
        if (degenerate(s)) continue;
        const Vector2 a = profile[s], b = profile[s + 1];
        const Vector2 ns = SegmentNormal(a, b);
        auto endNormal = [&](bool atStart) {
            const Vector2 point = atStart ? a : b;
            Vector2 normal = ns;
            // The range tests come first because degenerate(i) reads point i + 1 as well. A
            // zero-length neighbour counts as none.
            const bool hasNeighbour =
                atStart ? (s > 0 && !degenerate(s - 1)) : (s + 2 < n && !degenerate(s + 1));
            if (hasNeighbour) {
                // The segment on the other side of the point computes the same average, so the two
                // strips meet with equal normals although they share no vertices.
                const Vector2 other = atStart ? SegmentNormal(profile[s - 1], profile[s])
                                              : SegmentNormal(profile[s + 1], profile[s + 2]);
                normal = (normal + other).normalized();
            }
            // On the axis of a rounded shape the true normal is the axis itself; a pointed tip
            // (a cone's) keeps the slope of its side.
            if (point.x <= 1e-6f && std::fabs(ns.y) > 0.7f) normal = {0.0f, ns.y > 0.0f ? 1.0f : -1.0f};
            return normal;
        };
        const Vector2 na = endNormal(true), nb = endNormal(false);
        const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
        // One column more than there are segments: the last repeats the first column's position,
        // so the quads below need no wrap-around in their indices.
        for (int j = 0; j <= segments; ++j) {
            const float angle = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
            const float c = std::cos(angle), sn = std::sin(angle);
            AddVertex(mesh, {a.x * c, a.y, a.x * sn}, Vector3(na.x * c, na.y, na.x * sn).normalized());
            AddVertex(mesh, {b.x * c, b.y, b.x * sn}, Vector3(nb.x * c, nb.y, nb.x * sn).normalized());
        }
        for (int j = 0; j < segments; ++j) {
            // Columns store the a vertex and then the b vertex, so with base 0 quad 3 uses 6 and 7
            // on one side, 8 and 9 on the other.
            const uint32_t a0 = base + 2 * j, b0 = a0 + 1, a1 = a0 + 2, b1 = a0 + 3;
            const float mid =
                2.0f * Mathf::PI * (static_cast<float>(j) + 0.5f) / static_cast<float>(segments);
            // Uses the segment's own normal at the middle of the quad, not the blended ones, as
            // this decides which side the flat quad faces.
            const Vector3 outward(ns.x * std::cos(mid), ns.y, ns.x * std::sin(mid));
            // Quads touching the axis collapse to one triangle; the zero-area half is dropped.
            if (a.x > 1e-6f) AddOrientedTriangle(mesh, a0, b0, a1, outward);
            if (b.x > 1e-6f) AddOrientedTriangle(mesh, a1, b0, b1, outward);
        }
    }
    return mesh;
}

Mesh Mesh::Sphere(int segments, int rings, bool smooth) {
    rings = std::max(2, rings);
    std::vector<Vector2> profile;
    for (int k = 0; k <= rings; ++k) {
        const float phi = -0.5f * Mathf::PI + Mathf::PI * static_cast<float>(k) / static_cast<float>(rings);
        profile.push_back({0.5f * std::cos(phi), 0.5f * std::sin(phi)});
    }
    // In floats the cosine of a quarter turn is not exactly zero; setting it puts a pole's
    // vertices on one single point.
    profile.front().x = 0.0f;
    profile.back().x = 0.0f;
    Mesh mesh = Lathe(profile, segments);
    return smooth ? mesh : mesh.Flattened();
}

// The rim points are listed twice to keep the edges between the side and the flat ends hard.
Mesh Mesh::Cylinder(int segments) {
    return Lathe({{0.0f, -0.5f}, {0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.5f}},
                 segments);
}

// The doubled point keeps the base rim hard. The side's normal has a y of about 0.45, below
// Lathe's 0.7 limit, so the tip keeps the slope's normal.
Mesh Mesh::Cone(int segments) {
    return Lathe({{0.0f, -0.5f}, {0.5f, -0.5f}, {0.5f, -0.5f}, {0.0f, 0.5f}}, segments);
}

Mesh Mesh::Capsule(int segments, int capRings) {
    return Capsule(0.5f, 2.0f, segments, capRings);
}

// The height includes both caps. When it is below twice the radius the straight part shrinks to
// nothing and the caps keep their size: radius 0.5 with height 0.6 gives a ball 1 high.
Mesh Mesh::Capsule(float radius, float height, int segments, int capRings) {
    capRings = std::max(1, capRings);
    const float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<Vector2> profile;
    for (int k = 0; k <= capRings; ++k) {
        const float phi = -0.5f * Mathf::PI * (1.0f - static_cast<float>(k) / static_cast<float>(capRings));
        profile.push_back({radius * std::cos(phi), -half + radius * std::sin(phi)});
    }
    // Starts at the equator again, so the step from the lower cap's last point to this first one
    // forms the straight side: from y -0.5 to 0.5 for radius 0.5 and height 2.
    for (int k = 0; k <= capRings; ++k) {
        const float phi = 0.5f * Mathf::PI * static_cast<float>(k) / static_cast<float>(capRings);
        profile.push_back({radius * std::cos(phi), half + radius * std::sin(phi)});
    }
    profile.front().x = 0.0f;
    profile.back().x = 0.0f;
    return Lathe(profile, segments);
}

// A flat unit square around the origin, facing up. With 4 cells it has 5 x 5 vertices and 32
// triangles.
Mesh Mesh::Plane(int cells) {
    cells = std::max(1, cells);
    Mesh mesh;
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            AddVertex(mesh,
                      {static_cast<float>(x) / static_cast<float>(cells) - 0.5f, 0.0f,
                       static_cast<float>(z) / static_cast<float>(cells) - 0.5f},
                      Vector3::up());
        }
    }
    const uint32_t row = static_cast<uint32_t>(cells + 1);
    for (uint32_t z = 0; z < static_cast<uint32_t>(cells); ++z) {
        for (uint32_t x = 0; x < static_cast<uint32_t>(cells); ++x) {
            // Vertices lie row by row along x. With 4 cells, x 1 and z 2 give 11, whose quad is
            // completed by 12, 17 and 16.
            const uint32_t i = z * row + x;
            AddOrientedTriangle(mesh, i, i + 1, i + row + 1, Vector3::up());
            AddOrientedTriangle(mesh, i, i + row + 1, i + row, Vector3::up());
        }
    }
    return mesh;
}

// Heights are stored row by row along x and scaled by size.y. The surface starts at the origin and
// extends to size.x and size.z, so unlike Plane it is not centred.
Mesh Mesh::HeightField(const std::vector<float>& heights, int resolution, Vector3 size) {
    Mesh mesh;
    // Too few samples give an empty mesh; a resolution of 1 would also divide by zero below.
    // Surplus heights are ignored.
    if (resolution < 2 || heights.size() < static_cast<size_t>(resolution) * resolution) return mesh;
    const float dx = size.x / static_cast<float>(resolution - 1);
    const float dz = size.z / static_cast<float>(resolution - 1);
    // A neighbour beyond the rim reads the rim sample itself, so the slopes below divide by the
    // steps really spanned: 2 inside, 1 at the rim. Heights 0, 1, 4 at spacing 1 give slope 2 in
    // the middle and 1 at the start.
    auto h = [&](int x, int z) {
        x = std::clamp(x, 0, resolution - 1);
        z = std::clamp(z, 0, resolution - 1);
        return heights[static_cast<size_t>(z) * resolution + x] * size.y;
    };
    for (int z = 0; z < resolution; ++z) {
        for (int x = 0; x < resolution; ++x) {
            // Central differences (one-sided at the rim) give the slope in each direction.
            const float sx = (h(x + 1, z) - h(x - 1, z)) /
                             (dx * static_cast<float>(std::min(x + 1, resolution - 1) - std::max(x - 1, 0)));
            const float sz = (h(x, z + 1) - h(x, z - 1)) /
                             (dz * static_cast<float>(std::min(z + 1, resolution - 1) - std::max(z - 1, 0)));
            AddVertex(mesh, {static_cast<float>(x) * dx, h(x, z), static_cast<float>(z) * dz},
                      Vector3(-sx, 1.0f, -sz).normalized());
        }
    }
    const uint32_t row = static_cast<uint32_t>(resolution);
    for (uint32_t z = 0; z + 1 < row; ++z) {
        for (uint32_t x = 0; x + 1 < row; ++x) {
            const uint32_t i = z * row + x;
            // The test against up depends on x and z alone, so even the steepest heights cannot
            // flip a triangle.
            AddOrientedTriangle(mesh, i, i + 1, i + row + 1, Vector3::up());
            AddOrientedTriangle(mesh, i, i + row + 1, i + row, Vector3::up());
        }
    }
    return mesh;
}

// The rim lies flat at z 0 and alternates between outer and inner corners, starting with a point
// straight up. Five points make 10 corners 36 degrees apart; depth is the thickness at the centre.
Mesh Mesh::Star(int points, float innerRatio, float depth) {
    points = std::max(3, points);
    Mesh mesh;
    const int rim = points * 2;
    std::vector<Vector3> ring;
    for (int i = 0; i < rim; ++i) {
        const float angle = 0.5f * Mathf::PI + Mathf::PI * static_cast<float>(i) / static_cast<float>(points);
        const float r = (i % 2 == 0) ? 0.5f : 0.5f * innerRatio;
        ring.push_back({r * std::cos(angle), r * std::sin(angle), 0.0f});
    }
    // Each face rises to a point at its centre, so the star catches the light on its bevels.
    for (float side : {-1.0f, 1.0f}) {
        const Vector3 apex{0.0f, 0.0f, side * depth * 0.5f};
        const Vector3 outward{0.0f, 0.0f, side};
        for (int i = 0; i < rim; ++i) {
            const uint32_t c = AddVertex(mesh, apex, outward);
            const uint32_t a = AddVertex(mesh, ring[static_cast<size_t>(i)], outward);
            // The remainder closes the ring: after corner 9 of 10 comes corner 0.
            const uint32_t b = AddVertex(mesh, ring[static_cast<size_t>((i + 1) % rim)], outward);
            AddOrientedTriangle(mesh, c, a, b, outward);
        }
    }
    // The straight front and back normals given above only stand in until here, where each bevel
    // gets its real one.
    return mesh.Flattened();
}

// The six shapes are built together on the first call, then shared; being const, they cannot be
// altered by one user for the others. The array is indexed by the enum's value, so its order has
// to follow the enum's.
std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type) {
    static const std::array<std::shared_ptr<const Mesh>, 6> meshes = {
        std::make_shared<const Mesh>(Box()),      std::make_shared<const Mesh>(Sphere()),
        std::make_shared<const Mesh>(Cylinder()), std::make_shared<const Mesh>(Cone()),
        std::make_shared<const Mesh>(Capsule()),  std::make_shared<const Mesh>(Plane()),
    };
    return meshes[static_cast<size_t>(type)];
}

}  // namespace engine
