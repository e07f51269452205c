// A phone player's steep bank into the grass, through the touch stick: the aeroplane never ends
// on its back with every input ignored; it is put back on its platform within a few seconds.
#include <gtest/gtest.h>

#include <algorithm>

#include "flight/AeroplaneController.h"
#include "flight/ControlsPrefs.h"
#include "hub/GameplayEvents.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/InputDevice.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TouchScreen.h"
#include "platform/ui/UISystem.h"
#include "play/GameProgressTracker.h"
#include "play/StartLevelController.h"
#include "tests/play/PlayTestKit.h"
#include "tests/support/LevelRunFixture.h"
#include "tests/support/NovicePilot.h"

namespace {

using testsupport::StickCommand;

class GroundImpactTest : public testsupport::LevelRunTest, public ::testing::WithParamInterface<int> {
protected:
    GroundImpactTest() { Vantor::ControlsPrefs::ForgetForNewRun(); }
    ~GroundImpactTest() override { Vantor::ControlsPrefs::ForgetForNewRun(); }

    // Steps frames with the hands on the stick, at most the given seconds, until `done`.
    template <class F>
    bool Fly(testsupport::TouchHands& hands, float seconds, F&& done) {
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
    auto* takeOffs = NewObject("TakeOffs")->AddComponent<playtest::EventProbe>();
    takeOffs->Listen(Vantor::TakeOffEvents::OnTakeOffEvent);
    auto* start = engine::FindObjectOfType<Vantor::StartLevelController>();
    ASSERT_TRUE(StepUntil(
        [&] {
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
    log().Clear();
    hands.Apply(StickCommand{1.0f, 0.0f, 0.0f});  // full roll
    StepFrames(1);
    Fly(hands, 2.4f, [] { return false; });
    hands.Apply(StickCommand{0.0f, 1.0f, 0.0f});  // the nose down

    float onItsBack = 0.0f, longestOnItsBack = 0.0f;
    const bool touched =
        Fly(hands, 10.0f, [&] { return log().Contains("CrashController OnCollisionEnter: Terrain"); });
    ASSERT_TRUE(touched) << "the aeroplane reached the grass";
    const bool reset = Fly(hands, 4.0f, [&] {
        const bool down = aeroplane->transform().up().y < 0.0f && plane.Altitude() < 2.0f;
        onItsBack = down ? onItsBack + kFrame : 0.0f;
        longestOnItsBack = std::max(longestOnItsBack, onItsBack);
        return log().Contains("RESET");
    });
    EXPECT_TRUE(reset) << "put back within a few seconds of touching the grass";
    EXPECT_LT(longestOnItsBack, 2.0f) << "lay on its back";
    StepFrames(2);
    EXPECT_EQ(tracker->life, 2) << "as a crash";
    EXPECT_GT(aeroplane->transform().up().y, 0.99f) << "upright on its platform again";
}

// Levels whose platform stands on open grass.
INSTANTIATE_TEST_SUITE_P(Levels, GroundImpactTest, ::testing::Values(2, 9));

}  // namespace
