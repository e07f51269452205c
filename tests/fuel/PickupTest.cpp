/*
 * Follows a fuel pickup from the random draw that keeps or drops it, through the trigger that
 * collects it, to the Collectible that hides its mesh, plays a sound or effect and then disposes
 * of itself. PickupTest steers the draw by choosing a random seed and lets rigidbodies fly through
 * the trigger or calls it directly. CollectibleTest builds the presentation alone and records its
 * callbacks as strings. The collect event and the type it reports are static, so they are shared
 * between tests and need to be left clean.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "fuel/Collectible.h"
#include "fuel/ParticleScaler.h"
#include "fuel/PickupSphere.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "scenery/BoidMaster.h"
#include "tests/support/EngineFixture.h"

namespace {

using Vantor::Collectible;
using Vantor::PickupSphere;

// What the pickup's subscribers (fuel model, run tracker) would see at each raise.
std::vector<int> g_collectedTypes;

// The event carries no argument, so the handler reads the static type during the raise. What it
// records is the value the pickup had stored by then.
class CollectListener : public engine::Component {
public:
    void OnEnable() override { PickupSphere::OnCollectEvent.Attach(this, &CollectListener::Collected); }
    void OnDisable() override { PickupSphere::OnCollectEvent.Detach(this, &CollectListener::Collected); }
    void Collected() { g_collectedTypes.push_back(PickupSphere::target_pickup_type); }
};

std::shared_ptr<engine::AudioClip> Clip(float seconds) {
    const int rate = 8000;
    // The number of samples sets the length: 0.5 seconds at 8000 per second makes 4000 samples.
    return engine::AudioClip::Create("pickup", std::vector<float>(static_cast<size_t>(seconds * rate), 0.1f),
                                     1, rate);
}

class PickupTest : public testsupport::EngineTest {
protected:
    // The list is global, so entries of an earlier test have to go first.
    PickupTest() { g_collectedTypes.clear(); }

    // Seeds the engine so that its next whole draw from 0 to 99 is `draw`.
    void SeedNextDraw(int draw) {
        for (unsigned seed = 0; seed < 100000; ++seed) {
            engine().SeedRandom(seed);
            // Looking at the draw uses it up, so a matching seed is set a second time. The first
            // code to draw afterwards gets this number, so no other random draw may come between
            // this call and the frame in which the pickup decides.
            if (engine::Random::Range(0, 100) == draw) {
                engine().SeedRandom(seed);
                return;
            }
        }
        // FAIL returns from this helper only; the calling test goes on.
        FAIL() << "no seed gives " << draw;
    }

    PickupSphere* Pickup(int type, engine::GameObject* parent = nullptr) {
        engine::GameObject* o = NewObject("Pickup", parent);
        o->AddComponent<engine::SphereCollider>()->isTrigger = true;
        auto* p = o->AddComponent<PickupSphere>();
        // The type is assigned before the first frame is stepped. Callers that need the pickup
        // kept or dropped also seed the draw before that frame.
        p->pickup_type = type;
        return p;
    }

    // A presentation without effect or sounds, under the pickup.
    Collectible* PlainCollectible(engine::GameObject* parent) {
        engine::GameObject* visual = NewObject("Visual", parent);
        auto* c = visual->AddComponent<Collectible>();
        c->MeshObject = NewObject("Mesh", visual);
        c->ShadowObject = NewObject("Shadow", visual);
        return c;
    }

    // A body flying along x whose collider sits under a parent of the given name (none: the
    // collider is the root).
    engine::Rigidbody* Flyer(const std::string& parentName, float x, float vx) {
        // With a name, the chain is Body, then the named object, then Collider, so the collider's
        // direct parent bears the name. With an empty name the collider sits on the root and has
        // no parent. The rigidbody is on the root in both cases.
        engine::GameObject* root = NewObject(parentName.empty() ? "Projectile" : "Body");
        root->transform().SetPosition({x, 0, 0});
        engine::GameObject* holder = root;
        if (!parentName.empty()) {
            holder = NewObject(parentName, root);
            holder = NewObject("Collider", holder);
        }
        holder->AddComponent<engine::SphereCollider>()->radius = 0.5f;
        auto* rb = root->AddComponent<engine::Rigidbody>();
        // Without gravity the body keeps to the x axis and passes through the pickup at the
        // origin.
        rb->useGravity = false;
        rb->SetVelocity({vx, 0, 0});
        return rb;
    }
};

TEST_F(PickupTest, DrawOfFiftyOrMoreKeepsThePickup) {
    // The draws sit on both sides of the limit and at both ends of the range: 49 is the last that
    // drops the pickup, 50 the first that keeps it.
    const std::array<std::pair<int, bool>, 4> cases{{{0, false}, {49, false}, {50, true}, {99, true}}};
    for (auto [draw, kept] : cases) {
        SCOPED_TRACE(draw);
        PickupSphere* p = Pickup(0);
        SeedNextDraw(draw);
        StepFrames(1);
        EXPECT_EQ(p->gameObject().activeSelf(), kept);
    }
}

TEST_F(PickupTest, AboutHalfOfManyPickupsStay) {
    std::vector<PickupSphere*> pickups;
    for (int i = 0; i < 400; ++i) pickups.push_back(Pickup(0));
    StepFrames(1);
    int kept = 0;
    for (PickupSphere* p : pickups) kept += p->gameObject().activeSelf() ? 1 : 0;
    // Half of 400 is 200 with a standard deviation of 10, so the bounds lie five deviations away
    // and a fair draw practically never fails.
    EXPECT_GT(kept, 150);
    EXPECT_LT(kept, 250);
}

TEST_F(PickupTest, AeroplaneCollectsOnceThroughThePhysics) {
    NewObject("Listener")->AddComponent<CollectListener>();
    PickupSphere* pickup = Pickup(1);
    Collectible* visual = PlainCollectible(&pickup->gameObject());
    pickup->collectible = visual;
    engine::GameObject* mesh = visual->MeshObject.get();
    SeedNextDraw(50);
    // The collider's parent name marks the aeroplane. From -5 at speed 10 it crosses the pickup
    // after about half a second and is near 5 after one second, so reversing it makes a second
    // pass.
    engine::Rigidbody* plane = Flyer("FixRotation", -5.0f, 10.0f);
    StepSeconds(1.0f);
    ASSERT_TRUE(pickup->gameObject().activeSelf());
    EXPECT_EQ(g_collectedTypes, std::vector<int>{1}) << "the raise carries the diamond kind";
    EXPECT_FALSE(mesh->activeSelf());
    EXPECT_FALSE(visual->gameObject().activeSelf()) << "nothing to play, so it is disposed at once";
    EXPECT_TRUE(pickup->gameObject().activeSelf()) << "the pickup itself stays";

    plane->SetVelocity({-10, 0, 0});
    StepSeconds(1.0f);
    EXPECT_EQ(g_collectedTypes.size(), 1u) << "a second pass collects nothing";
}

TEST_F(PickupTest, OtherCollidersNeverCollect) {
    NewObject("Listener")->AddComponent<CollectListener>();
    PickupSphere* pickup = Pickup(0);
    SeedNextDraw(50);
    Flyer("Flock", -5.0f, 10.0f);  // a bird
    // Starts three units behind the bird at the same speed, so the two never touch. They cross the
    // pickup after about 0.5 and 0.8 seconds, both within the time stepped.
    Flyer("", -8.0f, 10.0f);       // a collider without parent
    StepSeconds(1.5f);
    ASSERT_TRUE(pickup->gameObject().activeSelf());
    EXPECT_TRUE(g_collectedTypes.empty());
    EXPECT_FALSE(pickup->activated());
}

TEST_F(PickupTest, WithoutSubscribersCollectionRunsButKeepsThePayload) {
    // The event is static, so a handler left attached by another test would defeat the purpose of
    // this one.
    ASSERT_FALSE(PickupSphere::OnCollectEvent.HasHandlers());
    engine::GameObject* flockObject = NewObject("Flock");
    auto* flock = flockObject->AddComponent<Vantor::BoidMaster>();
    flock->spawnCount = 0;
    // The ring puts the pickup two levels below the flock, so the flock has to be found by going
    // up the hierarchy and not just by asking the direct parent.
    PickupSphere* pickup = Pickup(1, NewObject("Ring", flockObject));
    Collectible* visual = PlainCollectible(&pickup->gameObject());
    pickup->collectible = visual;
    SeedNextDraw(70);
    StepFrames(1);
    ASSERT_TRUE(pickup->gameObject().activeSelf());

    // A value that differs from the pickup's type of 1, so that writing the type without
    // subscribers would be noticed.
    PickupSphere::target_pickup_type = 7;
    engine::GameObject* fix = NewObject("FixRotation", NewObject("Plane"));
    auto* collider = NewObject("Collider", fix)->AddComponent<engine::SphereCollider>();
    pickup->OnTriggerEnter(*collider);
    EXPECT_EQ(PickupSphere::target_pickup_type, 7);
    EXPECT_TRUE(visual->bCollected);
    EXPECT_FLOAT_EQ(flock->neighborDistance, 250.0f) << "the flock above the pickup spreads out";
    // The field is static; it is put back so that 7 does not leak into later tests.
    PickupSphere::target_pickup_type = 0;
}

class CollectibleTest : public testsupport::EngineTest {
protected:
    // Builds a Collectible with a mesh, a shadow and the given number of sounds, each on its own
    // child object. The callbacks append to calls through this fixture. Tests that add an effect
    // or alter the shadow open a batch of their own around the call.
    Collectible* Make(int sounds, float soundSeconds = 0.5f) {
        engine::ActivationBatch batch;
        engine::GameObject* o = NewObject("Star");
        c = o->AddComponent<Collectible>();
        c->MeshObject = NewObject("Mesh", o);
        c->ShadowObject = NewObject("Shadow", o);
        for (int i = 0; i < sounds; ++i) {
            auto* s = NewObject("Sound" + std::to_string(i), o)->AddComponent<engine::AudioSource>();
            s->clip = Clip(soundSeconds);
            // Keeps switching the sound object on from starting playback, so a playing sound is
            // one that Collect started.
            s->playOnAwake = false;
            c->PickupSounds.push_back(s);
        }
        c->OnCollected.push_back([this](engine::GameObject& g) { calls.push_back("collected " + g.name); });
        c->OnRestored.push_back([this](engine::GameObject& g) { calls.push_back("restored " + g.name); });
        return c;
    }

    Collectible* c = nullptr;
    std::vector<std::string> calls;
};

TEST_F(CollectibleTest, EachOfThreeSoundsIsChosenAboutAThird) {
    Make(3);
    StepFrames(1);
    for (auto& s : c->PickupSounds) ASSERT_FALSE(s->gameObject().activeSelf()) << "sounds wait switched off";
    std::array<int, 3> chosen{};
    const int rounds = 600;
    for (int round = 0; round < rounds; ++round) {
        c->Collect();
        int active = 0;
        for (int i = 0; i < 3; ++i) {
            engine::AudioSource& s = *c->PickupSounds[static_cast<size_t>(i)];
            if (!s.gameObject().activeSelf()) continue;
            ++active;
            ++chosen[static_cast<size_t>(i)];
            EXPECT_TRUE(s.isPlaying());
            // No frame runs inside this loop, so the chosen sound is switched off by hand.
            // Otherwise it could still be active in the next round and be counted again.
            s.gameObject().SetActive(false);
        }
        ASSERT_EQ(active, 1);
        c->Restore();
    }
    for (int n : chosen) {
        // The mean is 200 with a standard deviation of about 11.5, so a margin of 70 is roughly
        // six deviations.
        EXPECT_GT(n, rounds / 3 - 70);
        EXPECT_LT(n, rounds / 3 + 70);
    }
}

TEST_F(CollectibleTest, WithNothingToPlayItIsDisposedOnTheNextFrame) {
    Make(0);
    StepFrames(1);
    c->Collect();
    // The second call must not add another callback entry. The object itself stays active until
    // the next frame, even with nothing to wait for.
    c->Collect();
    EXPECT_FALSE(c->MeshObject->activeSelf());
    EXPECT_FALSE(c->ShadowObject->activeSelf());
    EXPECT_TRUE(c->gameObject().activeSelf());
    EXPECT_EQ(calls, std::vector<std::string>{"collected Star"}) << "collect is idempotent";
    StepFrames(1);
    EXPECT_FALSE(c->gameObject().activeSelf());
}

TEST_F(CollectibleTest, WaitsForEffectAndSoundAndScalesTheEffect) {
    engine::GameObject* effectObject = nullptr;
    {
        engine::ActivationBatch batch;
        Make(1, 0.5f);
        engine::GameObject* scaled = NewObject("Scaled", &c->gameObject());
        // The world scale is twice the scaler's initial one, so size goes from 0.5 to 1 and speed
        // from 3 to 6 when the effect is collected.
        scaled->transform().SetLocalScale({2, 2, 2});
        effectObject = NewObject("Sparkle", scaled);
        auto* effect = effectObject->AddComponent<engine::ParticleSystem>();
        effect->loop = false;
        effect->duration = 0.2f;
        // The single burst comes at time 0, so its particles live for about a second, longer than
        // the half-second sound. At 0.9 seconds only they hold the object active; at 1.5 seconds
        // both are over.
        effect->startLifetime = 1.0f;
        effect->emissionRate = 0.0f;
        effect->bursts = {{0.0f, 5}};
        auto* scaler = effectObject->AddComponent<Vantor::ParticleScaler>();
        scaler->initialWorldScale = {1, 1, 1};
        scaler->initialStartSize = 0.5f;
        scaler->initialStartSpeed = 3.0f;
        c->PickupEffect = effect;
    }
    StepFrames(1);
    EXPECT_FALSE(effectObject->activeSelf()) << "the effect waits switched off";
    c->Collect();
    EXPECT_TRUE(effectObject->activeSelf());
    EXPECT_FLOAT_EQ(c->PickupEffect->startSize, 1.0f);
    EXPECT_FLOAT_EQ(c->PickupEffect->startSpeed, 6.0f);
    StepSeconds(0.9f);
    EXPECT_TRUE(c->gameObject().activeSelf()) << "the sound ended but particles still live";
    StepSeconds(0.6f);
    EXPECT_FALSE(c->gameObject().activeSelf());
    EXPECT_FALSE(effectObject->activeSelf());
    EXPECT_FALSE(c->PickupSounds[0]->gameObject().activeSelf());
}

TEST_F(CollectibleTest, RestoreShowsTheShadowOnlyIfItWasShownAtFirst) {
    for (bool shadowShown : {true, false}) {
        SCOPED_TRACE(shadowShown);
        calls.clear();
        {
            engine::ActivationBatch batch;
            Make(0);
            // Set before the outer batch ends, so this is the state the component first finds and
            // later restores.
            c->ShadowObject->SetActive(shadowShown);
        }
        // Restore follows without a frame in between, so the object has not been disposed of yet.
        c->Collect();
        c->Restore();
        EXPECT_FALSE(c->bCollected);
        EXPECT_TRUE(c->MeshObject->activeSelf());
        EXPECT_EQ(c->ShadowObject->activeSelf(), shadowShown);
        EXPECT_EQ(calls, (std::vector<std::string>{"collected Star", "restored Star"}));
    }
}

TEST_F(CollectibleTest, DestroyedAfterTheSoundAndThenCannotBeRestored) {
    Make(1, 0.3f);
    c->DestroyOnCollected = true;
    bool destroyedCalled = false;
    // The component is deleted during the test, so its survival is checked through the reference;
    // c must not be used after the last step.
    engine::Ref<Collectible> ref(c);
    Collectible* raw = c;
    c->OnDestroyed.push_back([&destroyedCalled, raw](engine::GameObject& g) {
        destroyedCalled = g.name == "Star";
        raw->Restore();  // the last moment the component can still be reached
    });
    StepFrames(1);
    c->Collect();
    StepSeconds(0.2f);
    EXPECT_TRUE(ref) << "the sound still plays";
    // Brings the total to 0.5 seconds, past the end of the 0.3-second sound.
    StepSeconds(0.3f);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(destroyedCalled);
    bool errorLogged = false;
    // Restoring from within the destroy callback has to be refused with an error line, which may
    // stand anywhere in the log.
    for (const auto& line : log().Lines()) errorLogged |= line.level == engine::LogLevel::Error;
    EXPECT_TRUE(errorLogged);
}

}  // namespace
