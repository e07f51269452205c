// The aeroplane meeting the ground. A phone player's steep bank into the grass, through the touch
// stick, never ends on its back with every input ignored: it is put back on its platform within
// a few seconds. A gentle landing on the deck or the grass costs nothing, and a wing's shallow
// scrape of the grass is felt and seen the same way each time, without a crash. A revive never
// leaves the aeroplane on its back where the tank ran dry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "flight/AeroplaneController.h"
#include "flight/ControlsPrefs.h"
#include "fuel/FuelController.h"
#include "hub/GameplayEvents.h"
#include "platform/ads/HouseAdOverlay.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/InputDevice.h"
#include "platform/input/VirtualInput.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TouchScreen.h"
#include "platform/ui/UISystem.h"
#include "play/GameProgressTracker.h"
#include "play/StartLevelController.h"
#include "presentation/CameraShake.h"
#include "tests/e2e/TestLevelRoute.h"
#include "tests/play/PlayTestKit.h"
#include "tests/support/LevelRunFixture.h"
#include "tests/support/NovicePilot.h"

namespace {

using testsupport::StickCommand;

// Runs once for each level number given to the suite below. The control choices are forgotten both
// before and after a test, so neither an earlier test's choices nor this one's can change how the
// aeroplane answers the stick. The tests steer through the hands, step frames, and read the
// outcome from the log, the life count and the aeroplane's transform.
class GroundImpactTest : public testsupport::LevelRunTest, public ::testing::WithParamInterface<int> {
protected:
    GroundImpactTest() { Vantor::ControlsPrefs::ForgetForNewRun(); }
    ~GroundImpactTest() override { Vantor::ControlsPrefs::ForgetForNewRun(); }

    // Steps frames with the hands on the stick, at most the given seconds, until `done`.
    template <class F>
    bool Fly(testsupport::TouchHands& hands, float seconds, F&& done) {
        // The hands are moved on from inside the condition, one kFrame each time it is asked, so a
        // held stick stays held while frames pass. The result tells whether `done` came true in
        // time; a condition that always returns false simply flies for the given seconds.
        return StepUntil(
            [&] {
                hands.Frame(kFrame);
                return done();
            },
            seconds);
    }
};

TEST_P(GroundImpactTest, ASteepBankIntoTheGrassEndsInAResetNotOnItsBack) {
    OpenLevel(GetParam(), 1u, [] {
        engine::Application::SetMobilePlatform(true);
        engine::VirtualInput::SwitchActiveInputMethod(engine::ActiveInputMethod::Touch);
        engine::UISystem::Current().SetScreenSize(844, 390);
    });
    engine::TouchScreen screen(engine().System<engine::InputDevice>(), engine::UISystem::Current());
    testsupport::TouchHands hands(screen);
    // Listening starts before PLAY is pressed, so the take-off event cannot slip by unseen.
    auto* takeOffs = NewObject("TakeOffs")->AddComponent<playtest::EventProbe>();
    takeOffs->Listen(Vantor::TakeOffEvents::OnTakeOffEvent);
    auto* start = engine::FindObjectOfType<Vantor::StartLevelController>();
    ASSERT_TRUE(StepUntil(
        [&] {
            // The button is looked up afresh on each try, as it may not be there yet. A try
            // presses its centre, lets one frame pass and releases; pressing goes on until the
            // level reports that it has started.
            engine::GameObject* button = engine::GameObject::Find("PlayButton");
            if (!button || start->levelStarted()) return start->levelStarted();
            const engine::Rect area = button->GetComponent<engine::RectTransform>()->screenRect();
            const engine::Vector2 at{area.x + area.width * 0.5f, area.y + area.height * 0.5f};
            hands.PressButton(at);
            StepFrames(1);
            hands.ReleaseButton(at);
            return false;
        },
        12.0f))
        << "PLAY";
    ASSERT_TRUE(StepUntil([&] { return takeOffs->count > 0; }, 15.0f)) << "the take-off";

    engine::GameObject* aeroplane = engine::GameObject::Find("Aeroplane");
    const auto& plane = *aeroplane->GetComponent<AeroplaneController>();
    auto* tracker = engine::GameObject::Find("LevelScripts")->GetComponent<Vantor::GameProgressTracker>();
    // Anything logged during the start and take-off is dropped, so the contact and the reset
    // looked for below can only come from this dive.
    log().Clear();
    hands.Apply(StickCommand{1.0f, 0.0f, 0.0f});  // full roll
    StepFrames(1);
    Fly(hands, 2.4f, [] { return false; });
    hands.Apply(StickCommand{0.0f, 1.0f, 0.0f});  // the nose down

    // The first counts the current unbroken spell on its back, the second keeps the longest.
    // Spells of 1.5 s and 1.0 s with an upright frame between them give 1.5, not 2.5, and would
    // pass.
    float onItsBack = 0.0f, longestOnItsBack = 0.0f;
    const bool touched =
        Fly(hands, 10.0f, [&] { return log().Contains("CrashController OnCollisionEnter: Terrain"); });
    ASSERT_TRUE(touched) << "the aeroplane reached the grass";
    const bool reset = Fly(hands, 4.0f, [&] {
        // Being upside down counts only below 2 m, so rolling over in the air on the way down is
        // not taken for lying on the grass.
        const bool down = aeroplane->transform().up().y < 0.0f && plane.Altitude() < 2.0f;
        onItsBack = down ? onItsBack + kFrame : 0.0f;
        longestOnItsBack = std::max(longestOnItsBack, onItsBack);
        return log().Contains("RESET");
    });
    EXPECT_TRUE(reset) << "put back within a few seconds of touching the grass";
    EXPECT_LT(longestOnItsBack, 2.0f) << "lay on its back";
    StepFrames(2);
    // One life fewer than the 3 that the harmless contacts further down must leave.
    EXPECT_EQ(tracker->life, 2) << "as a crash";
    // An up vector above 0.99 allows a lean of about 8 degrees at most.
    EXPECT_GT(aeroplane->transform().up().y, 0.99f) << "upright on its platform again";
}

// Levels whose platform stands on open grass.
INSTANTIATE_TEST_SUITE_P(Levels, GroundImpactTest, ::testing::Values(2, 9));

// These tests set the aeroplane down in a chosen pose just short of the ground instead of flying
// it there, so the angle and speed of each contact are known.
class GroundContactTest : public e2e::TestLevelTest {
protected:
    // Puts the aeroplane at `at`, banked by `bank` degrees, flying `velocity`.
    void Fly(engine::Vector3 at, float bank, engine::Vector3 velocity) {
        // Only the bank is set and the heading stays at zero, so callers give the forward speed as
        // z. The rotation goes on after the placing, to body and transform alike so that the two
        // agree, and any spin left from before is stopped.
        const engine::Quaternion turn = engine::Quaternion::Euler(0.0f, 0.0f, -bank);
        e2e::PlaceAeroplane(*aeroplane, at, velocity);
        body->SetRotation(turn);
        aeroplane->transform().SetRotation(turn);
        body->SetAngularVelocity(engine::Vector3::zero());
    }
};

TEST_F(GroundContactTest, AGentleLandingOnTheDeckOrTheGrassCostsNothing) {
    LoadTestLevel();
    StepSeconds(3.5f);
    const engine::Vector3 deck = content::AeroplaneStartForTests();
    const struct {
        const char* where;
        engine::Vector3 at;
        float onItsWheels;  // the height the aeroplane stands at there
    } landings[] = {{"on the deck", deck + engine::Vector3(0.0f, 0.3f, 3.0f), deck.y},
                    {"on the grass", engine::Vector3(60.0f, 1.0f, 40.0f), 0.67f}};
    for (const auto& landing : landings) {
        SCOPED_TRACE(landing.where);
        log().Clear();
        Fly(landing.at, 0.0f, {0.0f, -0.8f, 6.0f});
        // Starts far above any real height, so the first frame's reading replaces it.
        float lowest = 1e9f;
        StepUntil(
            [&] {
                // Measured from the standing height: on the grass, y = 0.75 gives 0.08, which is
                // under the 0.1 allowed. Without this check an aeroplane still gliding above the
                // ground would pass the no-hit checks too. The condition never comes true, so the
                // full four seconds are watched.
                lowest = std::min(lowest, aeroplane->transform().position().y - landing.onItsWheels);
                return false;
            },
            4.0f);
        EXPECT_LT(lowest, 0.1f) << "it came down on its wheels";
        EXPECT_FALSE(log().Contains("RegisterHit"));
        EXPECT_FALSE(log().Contains("RegisterCrash"));
        // The level is not reloaded between landings, so a life lost on the first would show on
        // the second as well.
        EXPECT_EQ(tracker->life, 3);
    }
}

TEST_F(GroundContactTest, AShallowScrapeIsHeardSeenAndFeltButCostsNothing) {
    LoadTestLevel();
    StepSeconds(3.5f);
    auto* shake = engine::FindObjectOfType<Vantor::CameraShake>();
    auto* dust = aeroplane->transform()
                     .Find("Effects/ScrapeDust")
                     ->gameObject()
                     .GetComponent<engine::ParticleSystem>();
    auto* sound = aeroplane->GetComponent<engine::AudioSource>();
    // Banked 40 degrees, the low wing tip meets the grass at about 12 degrees.
    for (int pass = 0; pass < 2; ++pass) {
        // The second pass starts 30 m further along, at z = 70, and has to give the same effects
        // again. Clearing the log makes it wait for its own scrape.
        SCOPED_TRACE(pass);
        log().Clear();
        // Sinking 2 for every 9.5 forward gives the angle: atan(2 / 9.5) is about 11.9 degrees.
        Fly({60.0f, 1.3f, 40.0f + 30.0f * static_cast<float>(pass)}, 40.0f, {0.0f, -2.0f, 9.5f});
        ASSERT_TRUE(StepUntil([&] { return log().Contains("Scrape"); }, 1.0f));
        StepFrames(1);
        EXPECT_TRUE(sound->isPlaying()) << "the scrape's sound";
        EXPECT_TRUE(shake->shaking()) << "a jolt";
        EXPECT_LT(shake->Offset().magnitude(), 0.2f) << "a small one";
        // Has to stop the test when it fails, because the next check reads the first particle and
        // an empty list has none.
        ASSERT_GT(dust->particleCount(), 0) << "a puff of dust";
        EXPECT_LT(dust->particles().front().position.y, 1.5f) << "where the wing met the grass";
        EXPECT_FALSE(log().Contains("RegisterCrash"));
        StepSeconds(1.0f);
    }
    EXPECT_EQ(tracker->life, 3);
}

TEST_F(GroundContactTest, AReviveOnItsBackOnTheGrassFliesOnFromThePlatform) {
    engine::PlayerPrefs::SetInt("TUTORIAL", 1);
    LoadTestLevel();
    StepSeconds(3.5f);
    Fly({60.0f, 1.0f, 40.0f}, 180.0f, engine::Vector3::zero());
    StepSeconds(0.5f);
    // Confirms the starting pose, within about 26 degrees of fully upside down; otherwise being
    // upright after the revive would prove nothing.
    ASSERT_LT(aeroplane->transform().up().y, -0.9f) << "on its back on the grass";
    // The tank runs dry there, before the aeroplane would be put back.
    auto* fuel = engine::FindObjectOfType<Vantor::FuelController>();
    fuel->SetFuelAmount(0.001f);
    auto& ui = engine::UISystem::Current();
    // The failure screen is recognised by game time standing still.
    ASSERT_TRUE(StepUntil([] { return engine::Time::timeScale() == 0.0f; }, 5.0f)) << "the failure screen";
    ASSERT_TRUE(ui.ClickObjectNamed("FuelReviveButton"));
    ASSERT_TRUE(
        StepUntil([] { return engine::FindObjectOfType<engine::HouseAdOverlay>() != nullptr; }, 2.0f));
    // The steps depend on each other: the overlay must appear, be watched through and then be
    // closed before the revive is looked for.
    ASSERT_TRUE(
        StepUntil([] { return engine::FindObjectOfType<engine::HouseAdOverlay>()->watched(); }, 60.0f));
    ASSERT_TRUE(ui.ClickObjectNamed("House Ad Close"));
    ASSERT_TRUE(StepUntil([&] { return fuel->isConsuming(); }, 2.0f)) << "revived";
    EXPECT_GT(aeroplane->transform().up().y, 0.99f) << "upright";
    EXPECT_LT(engine::Vector3::Distance(aeroplane->transform().position(), content::AeroplaneStartForTests()),
              1.0f)
        << "on its platform";
    // Flying on for three seconds shows that the time spent upside down does not bring a late
    // reset. The log is not cleared in this test, so a reset before the revive would fail it too.
    StepSeconds(3.0f);
    EXPECT_FALSE(log().Contains("RESET"));
    EXPECT_EQ(tracker->life, 3) << "the revive costs no life";
}

}  // namespace
