// The meshes as the GL backend consumes them: its front-face rule relies on every generator
// winding triangles the same way, and its cache on ids and revisions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/Mesh.h"

namespace {

using engine::Matrix4x4;
using engine::Mesh;
using engine::Vector3;

// Every triangle with an area must wind clockwise seen from outside: in the engine's
// left-handed space its cross product points the same way as the normals at its corners, and
// away from the shape's centre for these convex shapes.
void ExpectOutwardClockwise(const Mesh& mesh, const std::string& name) {
    ASSERT_FALSE(mesh.indices.empty()) << name;
    ASSERT_EQ(mesh.normals.size(), mesh.vertices.size()) << name;
    const Vector3 centre = (mesh.boundsMin() + mesh.boundsMax()) * 0.5f;
    int checked = 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vector3 a = mesh.vertices[mesh.indices[i]], b = mesh.vertices[mesh.indices[i + 1]],
                      c = mesh.vertices[mesh.indices[i + 2]];
        const Vector3 face = Vector3::Cross(b - a, c - a);
        if (face.magnitude() < 1e-7f) continue;
        const Vector3 normals = mesh.normals[mesh.indices[i]] + mesh.normals[mesh.indices[i + 1]] +
                                mesh.normals[mesh.indices[i + 2]];
        EXPECT_GT(Vector3::Dot(face, normals), 0.0f) << name << " triangle " << i / 3;
        EXPECT_GT(Vector3::Dot(face, (a + b + c) / 3.0f - centre), -1e-6f) << name << " triangle " << i / 3;
        ++checked;
    }
    EXPECT_GT(checked, 0) << name;
}

TEST(GlMeshTest, EveryGeneratorWindsClockwiseFromOutside) {
    const std::vector<std::pair<std::string, Mesh>> meshes = {
        {"box", Mesh::Box()},
        {"sphere", Mesh::Sphere()},
        {"faceted sphere", Mesh::Sphere(8, 6, false)},
        {"cylinder", Mesh::Cylinder()},
        {"cone", Mesh::Cone()},
        {"capsule", Mesh::Capsule()},
        {"star", Mesh::Star()},
    };
    for (const auto& [name, mesh] : meshes) ExpectOutwardClockwise(mesh, name);
}

TEST(GlMeshTest, OpenSurfacesFaceUp) {
    const std::vector<float> hills = {0, 0.5f, 0, 0.5f, 1, 0.5f, 0, 0.5f, 0};
    for (const Mesh& mesh : {Mesh::Plane(3), Mesh::HeightField(hills, 3, {10.0f, 4.0f, 10.0f})}) {
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const Vector3 a = mesh.vertices[mesh.indices[i]], b = mesh.vertices[mesh.indices[i + 1]],
                          c = mesh.vertices[mesh.indices[i + 2]];
            EXPECT_GT(Vector3::Cross(b - a, c - a).y, 0.0f);
        }
    }
}

TEST(GlMeshTest, HeightFieldSpansItsSizeFromTheCorner) {
    const std::vector<float> heights = {0, 0, 0, 0, 1, 0, 0, 0, 0};
    const Mesh mesh = Mesh::HeightField(heights, 3, {10.0f, 4.0f, 20.0f});
    ASSERT_EQ(mesh.vertexCount(), 9);
    EXPECT_EQ(mesh.triangleCount(), 8);
    EXPECT_EQ(mesh.boundsMin(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(mesh.boundsMax(), Vector3(10.0f, 4.0f, 20.0f));
    EXPECT_EQ(mesh.vertices[4], Vector3(5.0f, 4.0f, 10.0f));
    // On the rising slope at x = 0 the normal leans away from the peak.
    EXPECT_LT(mesh.normals[3].x, 0.0f);
    EXPECT_NEAR(mesh.normals[4].y, 1.0f, 1e-5f);
}

TEST(GlMeshTest, AppendingThroughAMirrorKeepsTrianglesFacingOut) {
    Mesh model;
    model.Append(Mesh::Box(),
                 Matrix4x4::TRS({2.0f, 0.0f, 0.0f}, engine::Quaternion::identity(), {-1.0f, 1.0f, 1.0f}));
    ExpectOutwardClockwise(model, "mirrored box");
    EXPECT_EQ(model.boundsMin(), Vector3(1.5f, -0.5f, -0.5f));
}

TEST(GlMeshTest, CopiesAreNewMeshesAndEditsBumpTheRevision) {
    Mesh a = Mesh::Box();
    const Mesh b = a;
    EXPECT_NE(a.id(), b.id());
    const uint32_t before = a.revision();
    a.SetColor(engine::Color::red());
    EXPECT_NE(a.revision(), before);
    EXPECT_EQ(a.colors.size(), a.vertices.size());
}

}  // namespace
