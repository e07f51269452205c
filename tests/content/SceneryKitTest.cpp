// The scenery a level designer places: landmarks are solid where they are drawn, decorations
// are one merged draw that an aeroplane flies through, windmills turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/SceneryKit.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/EngineFixture.h"

namespace {

using content::SceneryKind;
using engine::Vector3;

class SceneryKitTest : public testsupport::EngineTest {
protected:
    engine::GameObject* Build(const std::vector<content::SceneryPiece>& pieces, float ground = 5.0f) {
        engine::GameObject* level = NewObject("Level");
        {
            engine::ActivationBatch batch;
            content::BuildScenery(*level, pieces, [ground](float, float) { return ground; });
        }
        StepFrames(2);  // colliders join the physics world
        return level;
    }
    // What a ray along +x at the given height meets first, or nullptr.
    std::string Hit(float height, float z = 0.0f) {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast({-100, height, z}, Vector3::right(), hit, 200.0f)) return "";
        return hit.collider->gameObject().name;
    }
};

TEST_F(SceneryKitTest, EveryKindHasItsNameAndOnlyLandmarksAreSolid) {
    for (int i = 0; i <= static_cast<int>(SceneryKind::Peak); ++i) {
        const auto kind = static_cast<SceneryKind>(i);
        EXPECT_EQ(content::SceneryKindNamed(content::SceneryKindName(kind)), kind);
    }
    EXPECT_EQ(content::SceneryKindNamed("skyscraper"), std::nullopt);
    EXPECT_TRUE(content::IsSolid(SceneryKind::Tower));
    EXPECT_TRUE(content::IsSolid(SceneryKind::Bridge));
    EXPECT_FALSE(content::IsSolid(SceneryKind::Pine));
    EXPECT_FALSE(content::IsSolid(SceneryKind::Fence));
}

TEST_F(SceneryKitTest, LandmarksStopWhatFliesIntoThemAndDecorationsDoNot) {
    engine::GameObject* level = Build({{SceneryKind::Pine, {-40, 0, 0}},
                                       {SceneryKind::Rock, {-30, 0, 0}},
                                       {SceneryKind::Tower, {20, 0, 0}},
                                       {SceneryKind::Bridge, {0, 0, 60}, 90.0f}});
    EXPECT_EQ(Hit(5.0f + 10.0f), "Landmark 1 tower") << "the pine and the rock let the ray by";
    EXPECT_EQ(Hit(5.0f + 60.0f), "") << "over the tower";
    // The bridge turned a quarter runs along z; a ray across it meets a pier low down and
    // passes under the deck.
    EXPECT_EQ(Hit(5.0f + 5.0f, 60.0f + 18.0f), "Landmark 2 bridge");
    EXPECT_EQ(Hit(5.0f + 10.0f, 60.0f), "") << "under the deck, between the piers";

    int merged = 0;
    for (auto* renderer : engine().FindObjectsOfType<engine::MeshRenderer>())
        if (renderer->gameObject().name == "Scenery") ++merged;
    EXPECT_EQ(merged, 1) << "all decorations in one draw";
    EXPECT_NE(level->transform().Find("Scenery"), nullptr);
}

TEST_F(SceneryKitTest, AWindmillsSailsTurn) {
    engine::GameObject* level = Build({{SceneryKind::Windmill, {0, 0, 0}, 0.0f, 1.5f}});
    engine::Transform* sails = level->transform().Find("Landmark 1 windmill/Sails");
    ASSERT_NE(sails, nullptr);
    const engine::Quaternion before = sails->localRotation();
    StepSeconds(1.0f);
    EXPECT_LT(engine::Quaternion::Dot(before, sails->localRotation()), 0.99f);
    EXPECT_NEAR(sails->position().y, 5.0f + 14.5f * 1.5f, 1e-3f) << "scaled with the mill";
}

// A level's layout is checked against each landmark's extent, so the extent must hold all of
// what is drawn, and not by much more.
TEST_F(SceneryKitTest, EachLandmarksExtentHoldsItsShapeClosely) {
    constexpr float kSlack = 0.5f;
    for (int i = 0; i <= static_cast<int>(SceneryKind::Peak); ++i) {
        const auto kind = static_cast<SceneryKind>(i);
        const auto extent = content::SolidExtentOf(kind);
        if (!extent) continue;
        engine::GameObject* level = Build({{kind, {0, 0, 0}}}, 0.0f);
        Vector3 low(1e9f, 1e9f, 1e9f), high(-1e9f, -1e9f, -1e9f);
        float reach = 0.0f;
        for (auto* renderer : level->GetComponentsInChildren<engine::MeshRenderer>()) {
            for (const Vector3& v : renderer->sharedMesh->vertices) {
                const Vector3 p = renderer->transform().TransformPoint(v);
                low = Vector3::Min(low, p);
                high = Vector3::Max(high, p);
                reach = std::max(reach, std::sqrt(p.x * p.x + p.z * p.z));
            }
        }
        const std::string name(content::SceneryKindName(kind));
        // How far the shape reaches out on one side, against the extent's word for it.
        const auto fits = [&](float shape, float declared, const char* side) {
            EXPECT_LE(shape, declared + 1e-3f) << name << " reaches out of its extent " << side;
            EXPECT_GE(shape, declared - kSlack) << name << " is much smaller than its extent " << side;
        };
        fits(high.y, extent->height, "above");
        if (extent->round) {
            fits(reach, extent->halfX, "round about");
            continue;
        }
        fits(-low.x, extent->halfX, "to -x");
        fits(high.x, extent->halfX, "to +x");
        fits(-low.z, extent->halfZ, "to -z");
        fits(high.z, extent->halfZ, "to +z");
    }
}

TEST_F(SceneryKitTest, LandmarksOfOneKindAndSizeShareTheirSolidTrianglesAcrossBuilds) {
    const std::vector<content::SceneryPiece> pieces{{SceneryKind::Tower, {20, 0, 0}},
                                                    {SceneryKind::Tower, {20, 0, 40}, 90.0f},
                                                    {SceneryKind::Tower, {20, 0, 80}, 0.0f, 1.5f}};
    engine::GameObject* first = Build(pieces);
    engine::GameObject* again = Build(pieces);  // as the next load of the same level does
    const auto triangles = [](engine::GameObject* level, int landmark) {
        engine::Transform* t = level->transform().Find("Landmark " + std::to_string(landmark) + " tower");
        engine::ShapeGeometry g;
        EXPECT_TRUE(t->gameObject().GetComponent<engine::MeshCollider>()->BuildGeometry(t->lossyScale(), g));
        return g.mesh;
    };
    EXPECT_EQ(triangles(first, 1), triangles(first, 2)) << "turned, but the same size";
    EXPECT_NE(triangles(first, 1), triangles(first, 3));
    for (int landmark = 1; landmark <= 3; ++landmark)
        EXPECT_EQ(triangles(first, landmark), triangles(again, landmark)) << landmark;
    // Each still stops a ray at its own size: the small towers are 40 high, the big one 60.
    again->SetActive(false);
    EXPECT_EQ(Hit(5.0f + 35.0f, 40.0f), "Landmark 2 tower");
    EXPECT_EQ(Hit(5.0f + 55.0f, 40.0f), "");
    EXPECT_EQ(Hit(5.0f + 55.0f, 80.0f), "Landmark 3 tower");
}

}  // namespace
