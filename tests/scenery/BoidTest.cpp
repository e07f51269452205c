#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include "content/FlockPrefab.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/SphereCollider.h"
#include "scenery/BoidMaster.h"
#include "scenery/BoidUnit.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using Vantor::BoidMaster;
using Vantor::BoidUnit;

constexpr int kOtherLayer = 3;

class BoidTest : public testsupport::EngineTest {
protected:
    // A master that spawns nothing by itself, so a test places exactly the birds it needs.
    BoidMaster* NewMaster(Vector3 position, Quaternion rotation = Quaternion::identity()) {
        engine::ActivationBatch batch;
        GameObject* object = NewObject("Flock");
        object->transform().SetPositionAndRotation(position, rotation);
        auto* master = object->AddComponent<BoidMaster>();
        master->spawnCount = 0;
        master->searchLayer = engine::LayerMask(1 << content::kBirdLayer);
        master->boidTemplate = [](const Vector3& at, const Quaternion& facing) {
            return content::BuildBird(at, facing, content::kBirdLayer, 0.5f);
        };
        return master;
    }

    GameObject* NewBird(BoidMaster* master, Vector3 position, Quaternion rotation = Quaternion::identity()) {
        GameObject* bird = content::BuildBird(position, rotation, content::kBirdLayer, 0.5f);
        bird->GetComponent<BoidUnit>()->master = master;
        return bird;
    }

    // Something a bird may find in its neighbourhood that is not a bird.
    GameObject* NewObstacle(Vector3 position, Quaternion rotation, int layer) {
        engine::ActivationBatch batch;
        GameObject* object = NewObject("Obstacle");
        object->layer = layer;
        object->transform().SetPositionAndRotation(position, rotation);
        auto* collider = object->AddComponent<engine::SphereCollider>();
        collider->radius = 0.5f;
        collider->isTrigger = true;
        return object;
    }
};

float Angle(Vector3 a, Vector3 b) {
    return Vector3::Angle(a, b);
}

// With a turning rate this high a bird takes its desired heading within one frame, so its
// forward direction after the frame shows what the rules asked for.
constexpr float kSnapTurn = 1.0e4f;

struct HeadingCase {
    const char* name;
    Vector3 neighbour;
    Quaternion neighbourRotation;
    int neighbourLayer;
    Vector3 master;
    Vector3 expected;  // desired direction before normalising
};

void PrintTo(const HeadingCase& c, std::ostream* out) {
    *out << c.name;
}

class BoidHeadingTest : public BoidTest, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(BoidHeadingTest, HeadsWhereTheRulesPoint) {
    const HeadingCase& c = GetParam();
    BoidMaster* master = NewMaster(c.master);
    master->neighborDistance = 10.0f;
    master->rotationCoefficient = kSnapTurn;
    master->speedVariation = 0.0f;
    GameObject* bird = NewBird(master, Vector3::zero(), Quaternion::AngleAxis(180.0f, Vector3::up()));
    NewObstacle(c.neighbour, c.neighbourRotation, c.neighbourLayer);

    StepFrames(1);

    const Vector3 heading = bird->transform().forward();
    EXPECT_LT(Angle(heading, c.expected), 0.05f)
        << "heading " << heading.x << ", " << heading.y << ", " << heading.z;
    // The bird flies along its new heading at the flock's speed.
    const Vector3 moved = bird->transform().position();
    EXPECT_NEAR(moved.magnitude(), master->speed * kFrame, 1e-4f);
    EXPECT_LT(Angle(moved, c.expected), 0.05f);
}

const Quaternion kFacingRight = Quaternion::AngleAxis(90.0f, Vector3::up());

INSTANTIATE_TEST_SUITE_P(
    Neighbourhoods, BoidHeadingTest,
    ::testing::Values(
        // Alone: half the master's forward, half the way to the master.
        HeadingCase{
            "Alone", {0, 50, 0}, Quaternion::identity(), content::kBirdLayer, {-10, 0, 0}, {-1, 0, 1}},
        // At half the neighbourhood a neighbour pushes with 0.5; master and neighbour average to
        // the bird's own spot, so cohesion adds nothing.
        HeadingCase{"HalfwayNeighbourPushesByHalf",
                    {5, 0, 0},
                    Quaternion::identity(),
                    content::kBirdLayer,
                    {-5, 0, 0},
                    {-0.5f, 0, 1}},
        // At the edge it is found (its facing joins the average) but pushes with nothing.
        HeadingCase{"EdgeNeighbourOnlyAligns",
                    {10, 0, 0},
                    kFacingRight,
                    content::kBirdLayer,
                    {-10, 0, 0},
                    {0.5f, 0, 0.5f}},
        // Beyond the neighbourhood it is not seen at all.
        HeadingCase{
            "FarNeighbourIgnored", {12, 0, 0}, kFacingRight, content::kBirdLayer, {-10, 0, 0}, {-1, 0, 1}},
        // Near, but on a layer the flock does not search.
        HeadingCase{"UnsearchedLayerIgnored",
                    {5, 0, 0},
                    Quaternion::identity(),
                    kOtherLayer,
                    {-5, 0, 0},
                    {-1, 0, 1}}),
    [](const ::testing::TestParamInfo<HeadingCase>& info) { return std::string(info.param.name); });

TEST_F(BoidTest, TurnsAFrameRateIndependentFractionOfTheWay) {
    // Master's heading and position both lie along +x, a quarter turn from the bird's +z.
    BoidMaster* master = NewMaster({100, 0, 0}, Quaternion::AngleAxis(90.0f, Vector3::up()));
    master->speedVariation = 0.0f;
    ASSERT_FLOAT_EQ(master->rotationCoefficient, 5.0f);
    GameObject* bird = NewBird(master, Vector3::zero());

    StepFrames(1, 0.02f);

    // 1 - e^(-5 * 0.02) of 90 degrees, about 9.5 %.
    const float turned = Angle(Vector3::forward(), bird->transform().forward());
    EXPECT_NEAR(turned, 90.0f * (1.0f - std::exp(-0.1f)), 0.05f);
    EXPECT_NEAR(Angle(bird->transform().forward(), Vector3::right()), 90.0f - turned, 0.05f);

    // Each later frame keeps e^(-k dt) of what is left, for that frame's step and turning rate.
    struct Frame {
        float rotationCoefficient;
        float dt;
    };
    const Frame frames[] = {{5.0f, 0.02f}, {5.0f, 0.05f}, {5.0f, 0.05f}, {2.0f, 0.05f}, {8.0f, 0.01f}};
    for (const Frame& f : frames) {
        master->rotationCoefficient = f.rotationCoefficient;
        const float left = Angle(bird->transform().forward(), Vector3::right());
        StepFrames(1, f.dt);
        // The bird drifts a little off the line to the master, so its desired heading moves by
        // a tenth of a degree or so.
        EXPECT_NEAR(Angle(bird->transform().forward(), Vector3::right()),
                    left * std::exp(-f.rotationCoefficient * f.dt), 0.15f)
            << "k " << f.rotationCoefficient << ", dt " << f.dt;
    }
}

TEST_F(BoidTest, WithoutNeighbourLayersTheBirdHoldsStill) {
    BoidMaster* master = NewMaster({-10, 0, 0});
    master->searchLayer = engine::LayerMask(0);
    GameObject* bird = NewBird(master, {1, 2, 3});

    StepFrames(3);

    EXPECT_EQ(bird->transform().position(), Vector3(1, 2, 3));
}

struct SpeedCase {
    float variation;
    float minFactor, maxFactor;  // of the flock's speed, the bounds the noise must respect
    bool constant;
};

void PrintTo(const SpeedCase& c, std::ostream* out) {
    *out << "variation " << c.variation;
}

class BoidSpeedTest : public BoidTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(BoidSpeedTest, SpeedStaysInTheNoiseBand) {
    const SpeedCase& c = GetParam();
    BoidMaster* master = NewMaster({0, 0, 1000});
    master->speedVariation = c.variation;
    GameObject* bird = NewBird(master, Vector3::zero());

    std::vector<float> speeds;
    for (int i = 0; i < 300; ++i) {
        const Vector3 before = bird->transform().position();
        StepFrames(1);
        speeds.push_back(Vector3::Distance(before, bird->transform().position()) / kFrame);
    }
    const auto [low, high] = std::minmax_element(speeds.begin(), speeds.end());
    EXPECT_GE(*low, master->speed * c.minFactor - 1e-3f);
    EXPECT_LE(*high, master->speed * c.maxFactor + 1e-3f);
    if (c.constant) {
        EXPECT_NEAR(*high - *low, 0.0f, 1e-3f);
    } else {
        // The noise must actually move the speed around, on both sides of the mean, over at
        // least half of the band the variation allows.
        EXPECT_LT(*low, master->speed);
        EXPECT_GT(*high, master->speed);
        EXPECT_GT(*high - *low, master->speed * c.variation);
    }
}

INSTANTIATE_TEST_SUITE_P(Variations, BoidSpeedTest,
                         ::testing::Values(SpeedCase{0.0f, 1.0f, 1.0f, true},
                                           SpeedCase{0.5f, 0.5f, 1.5f, false},
                                           SpeedCase{1.0f, 0.0f, 2.0f, false}));

TEST_F(BoidTest, TwoBirdsSpreadToTheEdgeOfTheirNeighbourhood) {
    for (float neighbourhood : {5.0f, 10.0f}) {
        engine::Engine fresh(7u);
        BoidMaster* master = NewMaster({0, 0, 100000});
        master->neighborDistance = neighbourhood;
        master->speedVariation = 0.0f;
        GameObject* left = NewBird(master, {-0.5f, 0, 0});
        GameObject* right = NewBird(master, {0.5f, 0, 0});

        fresh.StepSeconds(10.0f);

        const float apart = Vector3::Distance(left->transform().position(), right->transform().position());
        EXPECT_GT(apart, neighbourhood * 0.8f) << "neighbourhood " << neighbourhood;
        EXPECT_LT(apart, neighbourhood + 2.0f) << "neighbourhood " << neighbourhood;
        // Parting never costs them the heading toward the master.
        EXPECT_LT(Angle(left->transform().forward(), Vector3::forward()), 10.0f);
        EXPECT_LT(Angle(right->transform().forward(), Vector3::forward()), 10.0f);
    }
}

TEST_F(BoidTest, StartSpawnsTheFlockAroundTheMaster) {
    for (bool underParent : {false, true}) {
        engine::Engine fresh(11u);
        GameObject* level = underParent ? NewObject("Level") : nullptr;
        BoidMaster* master = nullptr;
        const Quaternion heading = Quaternion::Euler(0.0f, 40.0f, 0.0f);
        {
            engine::ActivationBatch batch;
            GameObject* flock = NewObject("Flock", level);
            flock->transform().SetPositionAndRotation({20, 30, 40}, heading);
            master = flock->AddComponent<BoidMaster>();
            master->spawnRadius = 15.0f;
            master->boidTemplate = [](const Vector3& at, const Quaternion& facing) {
                return content::BuildBird(at, facing, content::kBirdLayer, 0.5f);
            };
        }
        ASSERT_EQ(master->spawnCount, 10);

        fresh.StepFrames(1);

        const auto units = engine::FindObjectsOfType<BoidUnit>();
        ASSERT_EQ(units.size(), 10u);
        for (BoidUnit* unit : units) {
            EXPECT_EQ(unit->master.get(), master);
            EXPECT_EQ(unit->transform().parent(), underParent ? &level->transform() : nullptr);
            // Spawned inside the sphere; one frame of flight adds at most twice speed * dt.
            EXPECT_LE(Vector3::Distance(unit->transform().position(), master->transform().position()),
                      15.0f + 2.0f * master->speed * kFrame + 1e-3f);
        }
    }
}

TEST_F(BoidTest, SpawnedBirdsStartNearTheMastersHeading) {
    const Quaternion heading = Quaternion::Euler(10.0f, 70.0f, 0.0f);
    BoidMaster* master = NewMaster({0, 0, 0}, heading);
    for (int i = 0; i < 50; ++i) {
        GameObject* bird = master->Spawn({1, 2, 3});
        ASSERT_NE(bird, nullptr);
        EXPECT_EQ(bird->transform().position(), Vector3(1, 2, 3));
        // A quarter of the way toward a random rotation is at most a quarter of a half turn.
        EXPECT_LE(Quaternion::Angle(heading, bird->transform().rotation()), 45.0f + 0.01f);
        EXPECT_EQ(bird->GetComponent<BoidUnit>()->master.get(), master);
    }
}

TEST_F(BoidTest, SpawnWithoutTemplateMakesNothing) {
    BoidMaster* master = NewMaster({0, 0, 0});
    master->boidTemplate = nullptr;
    EXPECT_EQ(master->Spawn(), nullptr);
    EXPECT_EQ(master->Spawn({1, 0, 0}), nullptr);
    EXPECT_TRUE(engine::FindObjectsOfType<BoidUnit>().empty());
}

// The flock as levels place it: the birds wheel about the master and do not clump.
TEST_F(BoidTest, BuiltFlockStaysAroundItsMasterAndApart) {
    content::FlockSettings settings;
    settings.birdCount = 20;
    settings.spawnRadius = 20.0f;
    GameObject* level = NewObject("Level");
    GameObject* flock =
        content::BuildFlock("Flock", {0, 50, 0}, Quaternion::identity(), settings, &level->transform());
    auto* master = flock->GetComponent<BoidMaster>();
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->spawnCount, 20);

    StepFrames(1);
    ASSERT_EQ(engine::FindObjectsOfType<BoidUnit>().size(), 20u);

    float farthest = 0.0f;
    float closestSum = 0.0f;
    int samples = 0;
    for (int second = 0; second < 30; ++second) {
        StepSeconds(1.0f);
        const auto units = engine::FindObjectsOfType<BoidUnit>();
        for (BoidUnit* unit : units) {
            const Vector3 p = unit->transform().position();
            farthest = std::max(farthest, Vector3::Distance(p, master->transform().position()));
            float closest = 1e9f;
            for (BoidUnit* other : units) {
                if (other != unit)
                    closest = std::min(closest, Vector3::Distance(p, other->transform().position()));
            }
            if (second >= 10) {
                closestSum += closest;
                ++samples;
            }
        }
    }
    EXPECT_LT(farthest, 45.0f);
    EXPECT_GT(closestSum / static_cast<float>(samples), 2.0f);
}

}  // namespace
