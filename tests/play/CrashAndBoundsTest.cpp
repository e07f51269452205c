/*
 * Drives a crashable aeroplane into collisions, dead ends and level edges, and checks the way from
 * there to a reset, a lost life and a failed level. AeroplaneTest builds the shared level, and the
 * derived fixtures add the component under test and its surroundings while an activation batch is
 * open. A test steps the engine first, then hits, moves or lays down the aeroplane, steps on past
 * a delay and reads the outcome from the log, the hub's flags, the sound and the tracker's lives.
 * Reset and life are checked apart, because the tracker takes the life in a later step than the
 * reset.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "flight/AirplaneTrails.h"
#include "fuel/FuelController.h"
#include "hub/GameplayEvents.h"
#include "hub/MainManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ContactPoint.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Bloom.h"
#include "platform/render/NoiseAndScratches.h"
#include "play/CrashController.h"
#include "play/GameProgressTracker.h"
#include "play/LevelBroundsTracker.h"
#include "play/ObjectResetter.h"
#include "play/StrandedWatch.h"
#include "tests/play/PlayTestKit.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// An aeroplane that can crash and be reset, on a level with a run tracker and a fuel model,
// so a reset shows up as a lost life and the last one as a failed level.
class AeroplaneTest : public testsupport::EngineTest {
protected:
    playtest::Aeroplane plane;
    engine::AudioSource* sound = nullptr;
    Vantor::ObjectResetter* resetter = nullptr;
    Vantor::GameProgressTracker* tracker = nullptr;
    playtest::EventProbe* failures = nullptr;
    const Vector3 start{0, 0, 0};
    // Turned by 30 degrees, so a reset that merely cleared the rotation would fail
    // ExpectAtStartAtRest.
    const Quaternion startRotation = Quaternion::Euler(0, 30, 0);

    // Built inside the caller's activation batch.
    void BuildLevel() {
        engine::PlayerPrefs::SetInt("TUTORIAL", 1);
        tracker = NewObject("LevelScripts")->AddComponent<Vantor::GameProgressTracker>();
        NewObject("Fuel")->AddComponent<Vantor::FuelController>();
        failures = NewObject("Probe")->AddComponent<playtest::EventProbe>();
        // The event also announces a level failed by lives: LeavingTheLevelThreeTimesFailsIt
        // expects one count here without the fuel having a part in it.
        failures->Listen(Vantor::FuelController::OnFuelEmptyEvent);
        plane = playtest::Aeroplane::Build(start);
        // The turned pose is in place before the resetter is added, so the resetter can't find the
        // unturned one.
        plane.root->transform().SetRotation(startRotation);
        sound = plane.root->AddComponent<engine::AudioSource>();
        resetter = plane.root->AddComponent<Vantor::ObjectResetter>();
    }

    MainManager* hub() { return MainManager::Instance(); }

    // Position and angle have small tolerances, but the velocities are compared with ==. With
    // gravity on, call it before another step adds speed, as the revive test does.
    void ExpectAtStartAtRest() {
        EXPECT_LT(Vector3::Distance(plane.root->transform().position(), start), 1e-4f);
        EXPECT_LT(Quaternion::Angle(plane.root->transform().rotation(), startRotation), 1e-2f);
        EXPECT_EQ(plane.body->velocity(), Vector3::zero());
        EXPECT_EQ(plane.body->angularVelocity(), Vector3::zero());
    }
};

// --- Crashes -------------------------------------------------------------------------------

class CrashTest : public AeroplaneTest {
protected:
    Vantor::CrashController* crash = nullptr;
    engine::NoiseAndScratches* noise = nullptr;
    engine::BoxCollider* rock = nullptr;

    // The batch stays open to the end of the constructor, so clips, tags and positions are set
    // before it closes.
    CrashTest() {
        engine::ActivationBatch batch;
        BuildLevel();
        crash = plane.root->AddComponent<Vantor::CrashController>();
        // The lengths tell the two sounds apart: 0.3 s after a hit the 0.1 s clip is over, while
        // the 3 s clip is still playing.
        crash->crash = playtest::Clip("crash", 0.1f);  // the hit's sound
        crash->hit = playtest::Clip("hit", 3.0f);      // the crash's sound
        noise = NewObject("Camera")->AddComponent<engine::NoiseAndScratches>();
        noise->SetEnabled(false);
        // A free body: scenery has a stricter rule of its own, below.
        rock = NewObject("Rock")->AddComponent<engine::BoxCollider>();
        rock->transform().SetPosition({0, -50, 0});
        rock->gameObject().AddComponent<engine::Rigidbody>()->useGravity = false;
        // Ground and deck get no Rigidbody, unlike the rock, which makes them scenery. The deck's
        // tag then takes it out of the scenery rule. They lie far below the aeroplane, since Hit
        // makes up its contacts by hand.
        ground = NewObject("Ground")->AddComponent<engine::BoxCollider>();
        ground->transform().SetPosition({0, -80, 0});
        deck = NewObject("TakeOffPlatform")->AddComponent<engine::BoxCollider>();
        deck->gameObject().tag = "TakeOffPlatform";
        deck->transform().SetPosition({0, -110, 0});
    }

    // The null initialisers run before the constructor's body although they stand below it, so
    // they don't wipe out the colliders assigned there.
    engine::BoxCollider* ground = nullptr;
    engine::BoxCollider* deck = nullptr;

    // A collision's first step against `other`, met with the aeroplane's velocity `coming`
    // relative to it, on a surface whose normal is up.
    void Hit(float impulse, engine::Collider* ours, engine::Collider* other = nullptr,
             Vector3 coming = Vector3::zero()) {
        // Without `other` the hit is on the rock, which is graded by impulse alone. A null `ours`
        // gives a collision with no contact points.
        if (!other) other = rock;
        std::vector<engine::ContactPoint> contacts;
        if (ours) contacts.push_back({Vector3::zero(), Vector3::up(), ours, other, 0.0f});
        // The handler is called directly, so the impulse is exact and no physics step is involved.
        // The collision carries the velocity of the other body as seen from the aeroplane, hence
        // the minus: Descending(10, 5), about (0, -0.87, 9.96), goes in as (0, 0.87, -9.96).
        crash->OnCollisionEnter(
            engine::Collision(other, other->attachedRigidbody(), contacts, {0, impulse, 0}, -coming));
    }
    // Matches whole log lines and keeps their order, so a crash must read RegisterHit, then
    // RegisterCrash. The log gathers over time, so clear it before the hit to be judged.
    std::vector<std::string> Reactions() {
        std::vector<std::string> reactions;
        for (const std::string& line : log().Texts()) {
            if (line == "RegisterHit" || line == "RegisterCrash" || line == "Scrape")
                reactions.push_back(line);
        }
        return reactions;
    }
};

// A velocity of the given speed going down at the given angle below the horizon.
Vector3 Descending(float speed, float degrees) {
    // Speed 10 at 30 degrees gives about (0, -5, 8.66). 90 degrees is a straight drop, and a
    // negative angle climbs.
    const float r = degrees * engine::Mathf::Deg2Rad;
    return Vector3(0, -std::sin(r), std::cos(r)) * speed;
}

TEST_F(CrashTest, ImpulsesGradeIntoHitsAndCrashes) {
    // Two reactions stand for a crash in the checks below, since a crash registers the hit as
    // well. The crashing row comes last, so its long sound can't run into another row.
    struct Case {
        float impulse;
        std::vector<std::string> reactions;
        bool soundAfterAWhile;  // the crash's long sound
    } cases[] = {
        {5.0f, {}, false},
        {7.0f, {"RegisterHit"}, false},
        {12.0f, {"RegisterHit", "RegisterCrash"}, true},
    };
    StepFrames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.impulse);
        log().Clear();
        Hit(c.impulse, plane.main);
        EXPECT_EQ(Reactions(), c.reactions);
        EXPECT_EQ(noise->enabled(), !c.reactions.empty()) << "the screen noise marks a hit";
        EXPECT_EQ(hub()->bCrashed, c.reactions.size() == 2);
        StepSeconds(0.3f);
        EXPECT_EQ(sound->isPlaying(), c.soundAfterAWhile);
        // This makes 1.1 s since the hit, past both the noise's second and the delay between a
        // crash and its reset.
        StepSeconds(0.8f);
        EXPECT_FALSE(noise->enabled()) << "for one second";
        EXPECT_EQ(log().Count("RESET"), c.reactions.size() == 2 ? 1 : 0);
    }
}

TEST_F(CrashTest, SceneryIsMetByTheWayTheAeroplaneComesIn) {
    using Contact = Vantor::CrashController::Contact;
    // What counts is the speed into the surface, speed times the sine of the angle: 10 at 15
    // degrees is 2.6 m/s. At 0.9 m/s even a vertical approach is a touch. Above that a steep angle
    // crashes however slow the approach: 2 m/s crashes at 35 degrees, while 4.7 m/s at 28 degrees
    // only scrapes.
    const struct {
        const char* what;
        Vector3 coming;
        Contact graded;
    } cases[] = {
        {"5 degrees at cruise, sinking 0.9 m/s", Descending(10, 5), Contact::Touch},
        {"15 degrees, 2.6 m/s", Descending(10, 15), Contact::Scrape},
        {"28 degrees, 4.7 m/s", Descending(10, 28), Contact::Scrape},
        {"32 degrees, 5.3 m/s", Descending(10, 32), Contact::Crash},
        {"only 2 m/s, but at 35 degrees", Descending(3.5f, 35), Contact::Crash},
        {"dropping flat at 2 m/s", Descending(2, 90), Contact::Crash},
        {"settling at 0.9 m/s", Descending(0.9f, 90), Contact::Touch},
        {"climbing away", Descending(10, -30), Contact::Touch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(crash->Grade(c.coming, Vector3::up()), c.graded);
    }
}

TEST_F(CrashTest, SceneryScrapesOrCrashesWhereThePlatformOnlyGradesImpulses) {
    const std::vector<std::string> crashed{"RegisterHit", "RegisterCrash"};
    // On the ground either measure is enough to crash: impulse 7 does so at a mere 5 degrees, and
    // 40 degrees does so at impulse 2. The deck ignores the approach, so the same 40 degrees
    // leaves no reaction there.
    const struct {
        const char* what;
        bool onDeck;
        float impulse;
        Vector3 coming;
        std::vector<std::string> reactions;
    } cases[] = {
        {"a scrape on the ground", false, 2.0f, Descending(10, 12), {"Scrape"}},
        {"a steep touch of the ground", false, 2.0f, Descending(10, 40), crashed},
        {"a hit on the ground", false, 7.0f, Descending(10, 5), crashed},
        {"a wheel's settling on the ground", false, 0.2f, Descending(0.5f, 90), {}},
        {"a steep touch of the deck", true, 2.0f, Descending(10, 40), {}},
        {"a hit on the deck", true, 7.0f, Descending(10, 5), {"RegisterHit"}},
        {"a hard landing on the deck", true, 12.0f, Descending(10, 60), crashed},
    };
    StepFrames(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log().Clear();
        hub()->bCrashed = false;
        // A crash's 3 s clip would still be playing, as only 1.7 s pass between the hits of two
        // rows, and would spoil the isPlaying check of a silent row.
        sound->Stop();
        StepSeconds(0.5f);  // past the scrapes' repeat guard
        Hit(c.impulse, plane.main, c.onDeck ? deck : ground, c.coming);
        EXPECT_EQ(Reactions(), c.reactions);
        EXPECT_EQ(hub()->bCrashed, c.reactions == crashed);
        const bool scraped = c.reactions == std::vector<std::string>{"Scrape"};
        EXPECT_EQ(sound->isPlaying(), !c.reactions.empty()) << "every reaction is heard";
        EXPECT_EQ(noise->enabled(), !c.reactions.empty() && !scraped) << "the screen noise marks a hit";
        // Lets the noise's second run out and a crash's reset happen before the next row.
        StepSeconds(1.2f);
    }
}

TEST_F(CrashTest, OnlyTheMainColliderCounts) {
    StepFrames(1);
    log().Clear();
    // Impulse 50 is far above the 12 that crashes on the main collider, so only the choice of
    // collider can hold the reaction back. The log line is still written, which means it comes
    // before that choice.
    Hit(50.0f, plane.wing);
    Hit(50.0f, nullptr);
    EXPECT_EQ(log().Count("CrashController OnCollisionEnter: Rock"), 2) << "every collision is logged";
    Hit(50.0f, plane.wing, ground, Descending(10, 60));
    EXPECT_FALSE(log().Contains("RegisterHit"));
    EXPECT_FALSE(hub()->bCrashed);
    EXPECT_FALSE(noise->enabled());
}

TEST_F(CrashTest, FlyingIntoAWallPutsTheAeroplaneBackAndCostsALife) {
    GameObject* wall = NewObject("Wall");
    wall->transform().SetPosition({6, 0, 0});
    wall->AddComponent<engine::BoxCollider>()->size = {0.2f, 10, 10};
    // If the wall stops it, mass 2 at speed 8 means an impulse of about 16, above the 12 known to
    // crash. The spin set below gives the reset something to clear.
    plane.body->mass = 2.0f;
    StepFrames(1);
    plane.body->SetVelocity({8, 0, 0});
    plane.body->SetAngularVelocity({0, 1, 0});
    // An assertion, because the times below are counted from the moment of the crash.
    ASSERT_TRUE(StepUntil([&] { return hub()->bCrashed; }, 2.0f));
    EXPECT_TRUE(log().Contains("RegisterHit"));
    StepSeconds(0.2f);
    Hit(20.0f, plane.main);  // a second crash 0.2 s later
    EXPECT_EQ(log().Count("RESET"), 0);
    // Now 0.5 s after the first crash but only 0.3 s after the second. The extra second further
    // down would show a reset of the second crash's own.
    StepSeconds(0.3f);
    EXPECT_EQ(log().Count("RESET"), 1);
    ExpectAtStartAtRest();
    EXPECT_FALSE(hub()->bCrashed);
    StepSeconds(1.0f);
    EXPECT_EQ(log().Count("RESET"), 1) << "one reset for both crashes";
    EXPECT_EQ(tracker->life, 2) << "and one life";
}

TEST_F(CrashTest, TheResetWaitsWhileTimeStands) {
    StepFrames(1);
    Hit(20.0f, plane.main);
    engine::Time::SetTimeScale(0.0f);
    // Far longer than the 0.45 s that is enough at normal speed, so the delay must run on scaled
    // time.
    StepSeconds(2.0f);
    EXPECT_EQ(log().Count("RESET"), 0);
    EXPECT_TRUE(hub()->bCrashed);
    engine::Time::SetTimeScale(1.0f);
    StepSeconds(0.45f);
    EXPECT_EQ(log().Count("RESET"), 1);
}

TEST_F(CrashTest, TheResetLeavesBothFlagsForTheTracker) {
    StepFrames(1);
    // With the tracker gone nothing takes up bLostLife, so the flag can still be read after the
    // reset. The frame that follows lets the destruction take effect.
    engine::Destroy(&tracker->gameObject());
    StepFrames(1);
    plane.MoveTo({3, 4, 5});
    plane.body->SetVelocity({1, 2, 3});
    Hit(20.0f, plane.main);
    StepSeconds(0.45f);
    ExpectAtStartAtRest();
    EXPECT_TRUE(hub()->bLostLife);
    EXPECT_FALSE(hub()->bCrashed);
}

// --- Dead ends -----------------------------------------------------------------------------

// The aeroplane under gravity, with a crash controller and the watch, beside a patch of scenery
// and a take-off deck, both far from its start so a reset takes it off them.
class StrandedTest : public AeroplaneTest {
protected:
    Vantor::StrandedWatch* watch = nullptr;

    StrandedTest() {
        engine::ActivationBatch batch;
        BuildLevel();
        plane.body->useGravity = true;
        auto* crash = plane.root->AddComponent<Vantor::CrashController>();
        crash->hit = playtest::Clip("hit", 3.0f);  // the crash's sound
        watch = plane.root->AddComponent<Vantor::StrandedWatch>();
        // Each slab's top is at y -0.5, and they span x 15 to 25 and -25 to -15. The start at x 0
        // is over neither, so a reset aeroplane falls free instead of stranding again.
        for (float x : {20.0f, -20.0f}) {
            GameObject* slab = NewObject(x > 0 ? "Rock" : "TakeOffPlatform");
            if (x < 0) slab->tag = "TakeOffPlatform";
            slab->transform().SetPosition({x, -1.0f, 0});
            slab->AddComponent<engine::BoxCollider>()->size = {10, 1, 10};
        }
    }

    // At rest, just above the slab at x, turned by the given roll.
    void LayDown(float x, float roll) {
        plane.MoveTo({x, 0.05f, 0});
        // Body and transform both get the rotation, so they agree before the next physics step.
        plane.body->SetRotation(Quaternion::Euler(0, 0, roll));
        plane.root->transform().SetRotation(Quaternion::Euler(0, 0, roll));
    }
};

TEST_F(StrandedTest, StoppedOnSceneryOrUpsetOnAnythingCrashesAfterTheGrace) {
    // Only upright on the deck is a lasting rest. Scenery crashes it in any of the tried poses,
    // and lying on its back does so even on the deck.
    const struct {
        const char* what;
        float x, roll;
        bool crashes;
    } cases[] = {
        {"upright on the deck", -20, 0, false},
        {"upright on scenery", 20, 0, true},
        {"on its back on the deck", -20, 180, true},
        {"on its side on scenery", 20, 90, true},
    };
    StepFrames(1);
    int lives = tracker->life;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log().Clear();
        LayDown(c.x, c.roll);
        // The grace ends somewhere between 1.35 s and 2.85 s: no crash may come in this step, and
        // one must come in the 1.5 s after it.
        StepSeconds(1.35f);
        EXPECT_FALSE(log().Contains("RegisterCrash")) << "within the grace";
        const bool crashed = StepUntil([&] { return log().Contains("RegisterCrash"); }, 1.5f);
        EXPECT_EQ(crashed, c.crashes);
        if (!crashed) continue;
        EXPECT_TRUE(sound->isPlaying()) << "the crash's sound";
        StepSeconds(0.45f);
        EXPECT_EQ(log().Count("RESET"), 1);
        StepFrames(2);
        // Lives drop only in rows that crash, as the `continue` skips the rest, and the macro
        // evaluates `--lives` once. The two frames before give the tracker time to take the life.
        EXPECT_EQ(tracker->life, --lives);
    }
}

TEST_F(StrandedTest, AMomentOnItsBackIsForgiven) {
    StepFrames(1);
    LayDown(-20, 180);
    StepSeconds(1.0f);
    plane.MoveTo({-20, 10, 0});  // tumbled off and flying again
    StepSeconds(0.5f);
    LayDown(-20, 180);
    StepSeconds(1.0f);
    EXPECT_FALSE(log().Contains("RegisterCrash")) << "the grace starts again";
    // Two spells of 1 s would add up to about 2 s if the time in the air didn't clear the count.
    EXPECT_LT(watch->upsetFor(), 1.1f);
}

TEST_F(StrandedTest, AFailedAttemptWaitsAndItsReviveFliesOnFromTheStart) {
    StepFrames(1);
    LayDown(20, 180);
    hub()->bFailed = true;  // the tank ran dry as it came to rest
    // Longer than the 2.85 s within which the other test's aeroplane must crash, so it is bFailed
    // that holds the watch back.
    StepSeconds(3.0f);
    EXPECT_FALSE(log().Contains("RegisterCrash"));
    hub()->bFailed = false;  // the reward is given...
    Vantor::ReviveEvents::OnReviveGranted.Raise();
    ExpectAtStartAtRest();  // ... and the aeroplane is not left on its back
    StepSeconds(2.0f);
    // The pose is restored without a RESET line, so the revive doesn't take the path that costs a
    // life.
    EXPECT_FALSE(log().Contains("RESET"));
    EXPECT_EQ(tracker->life, 3) << "the revive costs no life";
}

// --- Level bounds --------------------------------------------------------------------------

// Records what the bounds tracker asks of the trails.
class TrailsSpy : public Vantor::AirplaneTrails {
public:
    // Both calls go into one list, so a test can check their order as well as their number.
    std::vector<std::string> calls;
    void DeactivateTrails() override { calls.push_back("deactivate"); }
    void ClearTrails() override { calls.push_back("clear"); }
};

// Two overlapping sensors around the start: A spans x -5..5, B spans x 1..11.
class BoundsTest : public AeroplaneTest {
protected:
    Vantor::LevelBroundsTracker* bounds = nullptr;
    TrailsSpy* trails = nullptr;
    engine::Bloom* bloom = nullptr;

    // A function and not a constructor, because each test chooses whether there is a bloom. Call
    // it first: until then the fixture's pointers are null, and `bloom` stays null without one.
    void Build(bool withBloom) {
        engine::ActivationBatch batch;
        BuildLevel();
        for (float x : {0.0f, 6.0f}) {
            GameObject* sensor = NewObject("Sensor");
            sensor->tag = "LevelBounds";
            sensor->transform().SetPosition({x, 0, 0});
            auto* box = sensor->AddComponent<engine::BoxCollider>();
            box->isTrigger = true;
            box->size = {10, 10, 10};
        }
        // Stands where Leave puts the aeroplane and has no bounds tag, so it is touched while the
        // aeroplane is out of the level.
        GameObject* other = NewObject("OtherTrigger");
        other->transform().SetPosition({30, 0, 0});
        other->AddComponent<engine::BoxCollider>()->isTrigger = true;
        bounds = plane.root->AddComponent<Vantor::LevelBroundsTracker>();
        bounds->levelBoundsTag = "LevelBounds";
        bounds->resetSound = playtest::Clip("reset", 1.0f);
        trails = plane.root->AddComponent<TrailsSpy>();
        if (withBloom) {
            bloom = NewObject("Camera")->AddComponent<engine::Bloom>();
            bloom->intensity = 0.7f;
            bloom->threshold = 0.9f;
        }
    }

    void Leave() {
        // The stop at x 9 leaves A while B still holds the aeroplane, so the second move is the
        // one that leaves the last sensor.
        plane.MoveTo({9, 0, 0});  // B only
        StepFrames(2);
        plane.MoveTo({30, 0, 0});  // outside both
        StepFrames(1);
    }
};

TEST_F(BoundsTest, LeavingTheLastSensorResetsAtOnceWithoutBloom) {
    Build(false);
    StepFrames(2);
    // Read and not assumed to be 1, since the aeroplane's colliders may overlap more than one
    // sensor. What matters is that the same number returns after the reset.
    const int inside = bounds->currentSensorsCount();
    ASSERT_GT(inside, 0);
    plane.MoveTo({9, 0, 0});
    StepFrames(3);
    EXPECT_GT(bounds->currentSensorsCount(), 0) << "still inside B";
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_TRUE(trails->calls.empty());

    plane.MoveTo({30, 0, 0});
    StepFrames(1);
    EXPECT_TRUE(sound->isPlaying()) << "the reset sound";
    EXPECT_EQ(trails->calls, (std::vector<std::string>{"deactivate", "clear"}));
    StepFrames(2);
    EXPECT_EQ(log().Count("RESET"), 1);
    ExpectAtStartAtRest();
    StepFrames(2);
    EXPECT_EQ(tracker->life, 2);
    EXPECT_EQ(bounds->currentSensorsCount(), inside) << "counted back in at the start";
}

TEST_F(BoundsTest, LeavingTheLevelThreeTimesFailsIt) {
    Build(false);
    StepFrames(2);
    for (int lives = 2; lives >= 0; --lives) {
        Leave();
        // Time for the reset, the lost life and the re-entry into the sensors. The next Leave
        // needs the aeroplane counted in again.
        StepFrames(4);
        EXPECT_EQ(tracker->life, lives);
    }
    EXPECT_EQ(failures->count, 1);
    EXPECT_EQ(hub()->iGameOverType, 1) << "failed by lives";
}

TEST_F(BoundsTest, TheGlowPeaksBeforeTheResetAndSettlesOnTheRecordedValues) {
    Build(true);
    StepFrames(2);
    bloom->intensity = 0.2f;  // changed after the start: the recorded values still win
    bloom->threshold = 0.4f;
    Leave();
    // The glow is near its peak here, and the reset must follow within the next 0.5 s.
    StepSeconds(1.2f);
    EXPECT_EQ(log().Count("RESET"), 0) << "the aeroplane flies on while the screen glows";
    EXPECT_GT(bloom->intensity, 1.5f);
    EXPECT_LT(bloom->threshold, 0.2f);
    StepSeconds(0.5f);
    EXPECT_EQ(log().Count("RESET"), 1);
    StepSeconds(1.0f);
    // EXPECT_FLOAT_EQ allows only a few rounding steps, so the fade has to end on the recorded
    // value and not just come near it.
    EXPECT_FLOAT_EQ(bloom->intensity, 0.7f);
    EXPECT_FLOAT_EQ(bloom->threshold, 0.9f);
    EXPECT_EQ(tracker->life, 2);
}

TEST_F(BoundsTest, OtherTriggersAreNotBounds) {
    Build(false);
    StepFrames(2);
    const int inside = bounds->currentSensorsCount();
    plane.MoveTo({30, 0, 0});
    StepFrames(3);
    // If the trigger at x 30 counted, the sensor count would not reach zero here and no reset
    // would come.
    EXPECT_EQ(log().Count("RESET"), 1) << "left both sensors";
    StepFrames(3);
    EXPECT_EQ(bounds->currentSensorsCount(), inside) << "the other trigger never counted";
}

}  // namespace
