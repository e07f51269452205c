// A query for some layers must see exactly the leaves of those layers that a query for all layers
// sees, in the same order, however the tree was grown, shrunk, moved and relabelled.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "platform/physics/AabbTree.h"
#include "platform/physics/PhysicsScene.h"

namespace {

using engine::Aabb;
using engine::AabbTree;
using engine::Vector3;

// The centre lies within 50 of the origin on each axis and the extents run from 0.1 to 6, so boxes
// range from slivers to ones that overlap many others. Braced lists are evaluated left to right,
// which keeps the order of the draws fixed.
Aabb RandomBox(std::mt19937& rng) {
    std::uniform_real_distribution<float> at(-50.0f, 50.0f), size(0.1f, 6.0f);
    Vector3 c{at(rng), at(rng), at(rng)};
    return Aabb::FromCenterExtents(c, {size(rng), size(rng), size(rng)});
}

TEST(AabbTreeTest, LayerQueriesSeeTheSameLeavesAsFilteringEveryLeaf) {
    // The fixed seed replays the same sequence on a given standard library, so the round printed
    // on failure can be reached again.
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> layer(0, 7), pick(0, 99);
    AabbTree tree;
    std::map<uint32_t, int> proxies;  // userData -> proxy
    std::map<uint32_t, uint32_t> layers;
    uint32_t next = 0;
    for (int round = 0; round < 400; ++round) {
        const int action = pick(rng);
        // Growing below ten proxies keeps the map from being empty when the modulo further down
        // divides by its size. Insert rounds skip the queries, so a check follows a removal, a
        // move or a relabelling.
        if (action < 50 || proxies.size() < 10) {
            const uint32_t bits = 1u << layer(rng);
            proxies[next] = tree.Insert(RandomBox(rng), next, bits);
            layers[next++] = bits;
            continue;
        }
        auto it = std::next(proxies.begin(), pick(rng) % static_cast<int>(proxies.size()));
        if (action < 65) {
            // The iterator supplies both the proxy and the key, so it is erased last.
            tree.Remove(it->second);
            layers.erase(it->first);
            proxies.erase(it);
        } else if (action < 85) {
            tree.Move(it->second, RandomBox(rng), 0.1f);
        } else {
            layers[it->first] = 1u << layer(rng);
            tree.SetLayers(it->second, layers[it->first]);
        }

        const Aabb box = RandomBox(rng).Expanded(10.0f);
        // The mask is between 0 and 99, so it can be empty, and then both lists must be empty too.
        // Bit 7 stays clear, so leaves on layer 7 must not appear.
        const uint32_t mask = static_cast<uint32_t>(pick(rng)) & 0xffu;
        std::vector<uint32_t> all, masked;
        tree.Query(box, [&](uint32_t id) {
            // at() throws for an id that was removed, so a stale leaf fails the test instead of
            // being skipped.
            if (layers.at(id) & mask) all.push_back(id);
            return true;
        });
        tree.Query(box, mask, [&](uint32_t id) {
            masked.push_back(id);
            return true;
        });
        ASSERT_EQ(masked, all) << "round " << round << " mask " << mask;
    }
}

TEST(AabbTreeTest, AShapeMovedToAnotherLayerIsFoundOnlyThere) {
    engine::PhysicsScene scene;
    engine::BodyId body =
        scene.CreateBody(engine::BodyType::Static, {{0, 0, 0}, engine::Quaternion::identity()});
    engine::ShapeDesc d;
    d.geometry = engine::ShapeGeometry::Sphere(1.0f);
    d.layer = 2;
    engine::ShapeId shape = scene.AddShape(body, d);
    std::vector<engine::ShapeId> found;
    scene.OverlapSphere({0, 0, 0}, 0.5f, 1u << 2, true, found);
    EXPECT_EQ(found.size(), 1u);
    scene.SetShapeLayer(shape, 9);
    // The vector still holds the shape from the first query, so this check also needs
    // OverlapSphere to drop old contents. No step runs in between: the new layer must count at
    // once.
    scene.OverlapSphere({0, 0, 0}, 0.5f, 1u << 2, true, found);
    EXPECT_TRUE(found.empty());
    scene.OverlapSphere({0, 0, 0}, 0.5f, 1u << 9, true, found);
    EXPECT_EQ(found.size(), 1u);
    engine::RayHit hit;
    EXPECT_TRUE(scene.Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, 1u << 9, true, hit));
    EXPECT_FALSE(scene.Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, 1u << 2, true, hit));
}

}  // namespace
