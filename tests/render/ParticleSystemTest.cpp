/*
 * Steps the engine through the life of particle systems: bursts, loops, children, stopping,
 * deactivation and the particle cap. Most tests start from a one-off burst that waits for Play(),
 * then step time and read the particle count and IsAlive(). The times stepped fall clearly before
 * or after a lifetime's end, so the results don't hang on the exact frame in which a particle
 * dies.
 */
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::ParticleSystem;

class ParticleSystemTest : public testsupport::EngineTest {
protected:
    // A one-off puff: a single burst at the start, nothing continuous.
    ParticleSystem* NewBurst(float lifetime, int count = 10, engine::GameObject* parent = nullptr) {
        // Held open until the return, so the system wakes with these settings in place; otherwise
        // playOnAwake could be read before it is set to false.
        engine::ActivationBatch batch;
        auto* system = NewObject("Puff", parent)->AddComponent<ParticleSystem>();
        system->playOnAwake = false;
        system->loop = false;
        system->duration = 0.1f;
        system->emissionRate = 0.0f;
        system->startLifetime = lifetime;
        system->bursts = {{0.0f, count}};
        return system;
    }
};

TEST_F(ParticleSystemTest, BurstLivesForItsLifetimeOnScaledTime) {
    ParticleSystem* puff = NewBurst(1.0f);
    puff->Play();
    StepFrames(2);
    EXPECT_EQ(puff->particleCount(), 10);
    EXPECT_TRUE(puff->IsAlive());

    engine::Time::SetTimeScale(0.0f);
    // Five times the lifetime passes with the scale at zero, and no particle may age.
    StepSeconds(5.0f);
    EXPECT_TRUE(puff->IsAlive());
    EXPECT_EQ(puff->particleCount(), 10);

    engine::Time::SetTimeScale(1.0f);
    // About 0.8 of the 1.0 second lifetime is used here; the next 0.3 takes it to 1.1, past the
    // end.
    StepSeconds(0.8f);
    EXPECT_TRUE(puff->IsAlive());
    StepSeconds(0.3f);
    EXPECT_FALSE(puff->IsAlive());
    EXPECT_FALSE(puff->isPlaying());
    EXPECT_EQ(puff->particleCount(), 0);
}

TEST_F(ParticleSystemTest, IsAliveWithChildrenWaitsForTheLongestChild) {
    ParticleSystem* root = NewBurst(0.2f);
    ParticleSystem* child = NewBurst(1.0f, 5, &root->gameObject());
    root->Play();
    EXPECT_TRUE(child->isPlaying());
    // At 0.5 seconds the root's 0.2 second particles are gone and the child's 1.0 second ones are
    // not, so IsAlive() and IsAlive(false) must differ. By 1.1 seconds both are done.
    StepSeconds(0.5f);
    EXPECT_FALSE(root->IsAlive(false));
    EXPECT_TRUE(root->IsAlive());
    StepSeconds(0.6f);
    EXPECT_FALSE(root->IsAlive());

    // Play() took the child along; passing false starts the root alone.
    root->Play(false);
    EXPECT_FALSE(child->isPlaying());
}

TEST_F(ParticleSystemTest, StartSizeAndSpeedShapeNewParticles) {
    ParticleSystem* puff = NewBurst(2.0f, 4);
    puff->startSize = 3.0f;
    puff->startSpeed = 2.0f;
    puff->Play();
    StepFrames(1);
    ASSERT_EQ(puff->particleCount(), 4);
    for (const auto& p : puff->particles()) {
        EXPECT_FLOAT_EQ(p.size, 3.0f);
        EXPECT_NEAR(p.velocity.magnitude(), 2.0f, 1e-4f);
    }
}

TEST_F(ParticleSystemTest, LoopingSystemEmitsUntilStoppedThenDiesOut) {
    ParticleSystem* fountain = nullptr;
    {
        engine::ActivationBatch batch;  // playOnAwake starts it when the batch closes
        fountain = NewObject("Fountain")->AddComponent<ParticleSystem>();
        fountain->duration = 0.5f;
        fountain->loop = true;
        fountain->emissionRate = 20.0f;
        fountain->startLifetime = 0.5f;
        fountain->bursts = {{0.0f, 3}};
    }

    StepSeconds(2.0f);
    EXPECT_TRUE(fountain->IsAlive());
    // Half a second of lifetime holds about ten continuous particles and one cycle's burst.
    EXPECT_NEAR(fountain->particleCount(), 13, 2);

    // Stopping ends emission but leaves living particles to run out their 0.5 seconds, hence still
    // alive now and gone after 0.6.
    fountain->Stop();
    EXPECT_TRUE(fountain->IsAlive());
    StepSeconds(0.6f);
    EXPECT_FALSE(fountain->IsAlive());
}

TEST_F(ParticleSystemTest, DeactivatingClearsAndInactiveSystemsIgnorePlay) {
    // A lifetime of 5 seconds rules out natural death, so only the deactivation can have emptied
    // the system after two frames.
    ParticleSystem* puff = NewBurst(5.0f);
    puff->Play();
    StepFrames(2);
    puff->gameObject().SetActive(false);
    EXPECT_FALSE(puff->IsAlive());
    puff->Play();
    EXPECT_FALSE(puff->IsAlive());
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
    ParticleSystem* puff = NewBurst(1.0f, 50);
    puff->maxParticles = 8;
    puff->Play();
    StepFrames(2);
    EXPECT_EQ(puff->particleCount(), 8);
}

}  // namespace
