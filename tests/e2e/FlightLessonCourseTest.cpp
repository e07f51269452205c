// The first level teaches before it delivers: a course of rings asks for each control, and only
// then do the drop zones open. Flown through the real input, interface, physics and frames: a
// player who touches nothing never completes it, a pilot on the keys flies the rings in order
// and completes it, a ring missed comes round again at no cost, and the band at the top of the
// screen names the control of the scheme the player has chosen.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/FlightLessonPrefab.h"
#include "flight/ControlsPrefs.h"
#include "hub/PreferenceKeys.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputDevice.h"
#include "platform/input/VirtualInput.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "play/FlightLessonCourse.h"
#include "play/FlightLessonPrompt.h"
#include "play/GameProgressTracker.h"
#include "tests/support/LevelRunFixture.h"
#include "tests/support/NovicePilot.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using testsupport::LevelOutcome;
using Vantor::FlightLesson;
using Vantor::FlightLessonCourse;
using Vantor::FlightLessonPrompt;

constexpr int kFirstLevel = 0;

class FlightLessonCourseTest : public testsupport::LevelRunTest {
protected:
    FlightLessonCourseTest() { Vantor::ControlsPrefs::ForgetForNewRun(); }
    ~FlightLessonCourseTest() override { Vantor::ControlsPrefs::ForgetForNewRun(); }

    static FlightLessonCourse* Course() { return engine::FindObjectOfType<FlightLessonCourse>(); }
    static Vantor::GameProgressTracker* Tracker() {
        return engine::FindObjectOfType<Vantor::GameProgressTracker>();
    }
    // What the band at the top of the screen says, or "" while it is not shown.
    static std::string Band() {
        GameObject* band = GameObject::Find(content::kLessonBandName);
        auto* words = band ? band->GetComponentInChildren<engine::Text>() : nullptr;
        return words ? words->text : "";
    }
    bool PressPlay() {
        return StepUntil([] { return engine::UISystem::Current().ClickObjectNamed("PlayButton"); }, 12.0f);
    }
    std::unique_ptr<testsupport::NovicePilot> PilotOnKeys(unsigned seed) {
        return std::make_unique<testsupport::NovicePilot>(
            std::make_unique<testsupport::KeyboardHands>(engine().System<engine::InputDevice>(),
                                                         engine::UISystem::Current()),
            seed);
    }
    // The lessons' log lines of one kind ("Ring flown: ", "Lesson: "), in order.
    std::vector<std::string> Logged(const std::string& prefix) {
        std::vector<std::string> found;
        for (const auto& line : log().Lines())
            if (line.text.rfind(prefix, 0) == 0) found.push_back(line.text.substr(prefix.size()));
        return found;
    }
};

// Nobody at the controls, with and without PLAY pressed: the course waits for its first climb,
// the drop zones stay shut, and the level never completes.
class HandsOffTest : public FlightLessonCourseTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HandsOffTest, NeverCompletesTheFirstLevel) {
    const bool play = GetParam();
    OpenLevel(kFirstLevel, 5u);
    if (play) {
        ASSERT_TRUE(PressPlay());
    }
    // Flying on out of the level calls "turn back" in the middle of the view; the band gives way.
    int turnBackFrames = 0, bothShown = 0;
    const LevelOutcome outcome = FlyToTheEnd(
        [&] {
            const bool turnBack = GameObject::Find("TurnBack") != nullptr;
            turnBackFrames += turnBack ? 1 : 0;
            bothShown += turnBack && GameObject::Find(content::kLessonBandName) ? 1 : 0;
        },
        [] { return true; }, play ? 400.0f : 120.0f);
    std::printf("hands off, %s: %s, %d rings missed\n", play ? "play" : "no play", outcome.Describe().c_str(),
                Course()->misses());
    EXPECT_FALSE(outcome.completed) << outcome.Describe();
    EXPECT_EQ(outcome.delivered, 0);
    EXPECT_EQ(Course()->ringsFlown(), 0);
    EXPECT_FALSE(Course()->done());
    if (play) {
        EXPECT_GT(Course()->misses(), 0) << "the first ring was shown again";
        EXPECT_GT(turnBackFrames, 0);
        EXPECT_EQ(bothShown, 0) << "the band covered the call to turn back";
    } else {
        EXPECT_FALSE(outcome.ended) << "the aeroplane waits on its platform";
    }
}

INSTANTIATE_TEST_SUITE_P(PlayPressed, HandsOffTest, ::testing::Bool());

// A pilot on the keyboard who does what the band says flies the five rings in their order, then
// delivers both parcels with the shop between them, and the level completes.
TEST_F(FlightLessonCourseTest, APilotOnTheKeysFliesTheCourseThenCompletesTheLevel) {
    OpenLevel(kFirstLevel, 2u);
    auto pilot = PilotOnKeys(2u);
    int deliveredDuringCourse = 0;
    bool sawClimbPrompt = false;
    const LevelOutcome outcome = FlyToTheEnd(
        [&] {
            pilot->Tick(kFrame);
            if (!Course()->done()) deliveredDuringCourse = Tracker()->numPickupsCollected();
            sawClimbPrompt = sawClimbPrompt || Band().rfind("Press S to lift the nose", 0) == 0;
        },
        [&] { return pilot->pressedPlay(); }, 400.0f);
    std::printf("keys: %s, %d rings missed\n", outcome.Describe().c_str(), Course()->misses());
    EXPECT_TRUE(outcome.completed) << outcome.Describe();
    EXPECT_EQ(outcome.deliveries, 2);
    EXPECT_TRUE(sawClimbPrompt);
    EXPECT_EQ(Logged("Ring flown: "), (std::vector<std::string>{"climb", "left", "dive", "right", "brake"}));
    EXPECT_EQ(deliveredDuringCourse, 0) << "no parcel is delivered before the course is done";
    EXPECT_EQ(log().Count("OnEnterShop"), 1);
}

// Ignoring the first prompt: the aeroplane passes under the climb ring, which comes round again
// ahead of it with the prompt shown again and no life taken. Doing as asked then flies it.
TEST_F(FlightLessonCourseTest, AMissedRingComesRoundAgainAndCostsNothing) {
    OpenLevel(kFirstLevel, 3u);
    ASSERT_TRUE(PressPlay());
    ASSERT_TRUE(StepUntil([] { return Course()->misses() > 0; }, 40.0f)) << "the climb ring was not missed";
    StepFrames(1);
    const FlightLessonCourse::Ring* ring = Course()->CurrentRing();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->lesson, FlightLesson::Climb);
    EXPECT_EQ(Course()->ringsFlown(), 0);
    EXPECT_EQ(Band(), std::string(FlightLessonCourse::kTryAgain) +
                          FlightLessonPrompt::For(FlightLesson::Climb, FlightLessonPrompt::InForce()));
    GameObject* aeroplane = GameObject::Find("Aeroplane");
    const Vector3 toRing = ring->ring->transform().position() - aeroplane->transform().position();
    EXPECT_GT(Vector3::Dot(toRing, aeroplane->transform().forward()), 30.0f) << "ahead of the aeroplane";
    EXPECT_GT(toRing.y, 8.0f) << "and above it, so it asks for a climb again";
    EXPECT_TRUE(ring->ring->activeInHierarchy());
    EXPECT_EQ(Tracker()->life, 3);

    auto pilot = PilotOnKeys(3u);
    ASSERT_TRUE(StepUntil(
        [&] {
            pilot->Tick(kFrame);
            return Course()->ringsFlown() == 1;
        },
        60.0f));
    EXPECT_EQ(Tracker()->life, 3);
    EXPECT_EQ(Course()->CurrentRing()->lesson, FlightLesson::TurnLeft);
}

// The scheme stored in the player's preferences (and the device) decides the band's words.
struct SchemeCase {
    const char* name;
    bool phone, roll, mouse, tilt, inverted;
    Vantor::Steering expected;
    const char* move;
};

class SchemeBandTest : public FlightLessonCourseTest, public ::testing::WithParamInterface<SchemeCase> {};

TEST_P(SchemeBandTest, TheBandNamesTheControlOfTheChosenScheme) {
    const SchemeCase& c = GetParam();
    engine::PlayerPrefs::SetInt(std::string(prefkeys::kRollControls), c.roll ? 1 : 0);
    engine::PlayerPrefs::SetInt(std::string(prefkeys::kMouseControls), c.mouse ? 1 : 0);
    engine::PlayerPrefs::SetInt(std::string(prefkeys::kTiltControls), c.tilt ? 1 : 0);
    engine::PlayerPrefs::SetInt(std::string(prefkeys::kInversePitch), c.inverted ? 1 : 0);
    OpenLevel(kFirstLevel, 1u, [&] {
        if (!c.phone) return;
        engine::Application::SetMobilePlatform(true);
        engine::VirtualInput::SwitchActiveInputMethod(engine::ActiveInputMethod::Touch);
        engine::UISystem::Current().SetScreenSize(844, 390);
    });
    EXPECT_EQ(Band(), "") << "no band before PLAY";
    ASSERT_TRUE(PressPlay());
    StepFrames(2);
    EXPECT_TRUE(FlightLessonPrompt::InForce() == c.expected);
    EXPECT_EQ(Band(), FlightLessonPrompt::For(FlightLesson::Climb, c.expected));
    EXPECT_EQ(Band().rfind(c.move, 0), 0u) << Band();
}

using Vantor::SteeringScheme;
INSTANTIATE_TEST_SUITE_P(
    Schemes, SchemeBandTest,
    ::testing::Values(
        SchemeCase{"Classic", false, true, false, false, false, {SteeringScheme::Classic, false}, "Press S"},
        SchemeCase{"Inverted", false, true, false, false, true, {SteeringScheme::Classic, true}, "Press W"},
        SchemeCase{"Casual", false, false, false, false, false, {SteeringScheme::Casual, false}, "Press S"},
        SchemeCase{
            "Mouse", false, true, true, false, false, {SteeringScheme::Mouse, false}, "Move the mouse down"},
        SchemeCase{"TouchStick",
                   true,
                   true,
                   false,
                   false,
                   false,
                   {SteeringScheme::TouchStick, false},
                   "Slide the stick up"},
        SchemeCase{"Tilt",
                   true,
                   true,
                   false,
                   true,
                   false,
                   {SteeringScheme::Tilt, false},
                   "Tilt the top of the device toward you"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
