// The cards and hints of a flight never lie over the aeroplane in the picture, on a desktop
// screen or a phone held in landscape: flown through deliveries, turns, a low tank and a trip
// out of the level's area, the aeroplane's screen rectangle never meets one that is showing.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "content/Autopilot.h"
#include "flight/ControlsPrefs.h"
#include "fuel/FuelController.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/VirtualInput.h"
#include "platform/math/Quaternion.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "tests/e2e/TestLevelRoute.h"
#include "tests/support/PictureGeometry.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// One run's setup. width and height go both to the UI's screen size and to the camera picture, so
// hint and aeroplane rectangles are measured on the same screen. tilt is read only when phone is
// true.
struct Screen {
    const char* name;
    int width, height;
    bool phone, tilt;
    std::vector<const char*> hints;  // each must have shown on the way
};

// googletest finds this overload through the argument's namespace and prints the name instead of
// the struct's raw bytes.
void PrintTo(const Screen& screen, std::ostream* os) {
    *os << screen.name;
}

class HintsClearOfTheAeroplaneTest : public e2e::TestLevelTest, public ::testing::WithParamInterface<Screen> {
protected:
    // ControlsPrefs is set through static functions, so the tilt choice is dropped on both sides
    // of a run and cannot leak into the next one.
    HintsClearOfTheAeroplaneTest() { Vantor::ControlsPrefs::ForgetForNewRun(); }
    ~HintsClearOfTheAeroplaneTest() override { Vantor::ControlsPrefs::ForgetForNewRun(); }

    // Shown, and not faded out to nothing.
    static bool Showing(GameObject* object) {
        if (!object) return false;
        // A group faded to zero on any ancestor hides the object too, so the walk goes up to the
        // root. A half-faded hint, say at alpha 0.1, still counts as showing.
        for (engine::Transform* t = &object->transform(); t; t = t->parent())
            if (auto* group = t->gameObject().GetComponent<engine::CanvasGroup>();
                group && group->alpha() <= 0.0f)
                return false;
        return true;
    }
};

TEST_P(HintsClearOfTheAeroplaneTest, NoHintEverCoversTheAeroplane) {
    const Screen& screen = GetParam();
    engine::PlayerPrefs::SetInt("TUTORIAL", 1);
    // Screen size, platform, input method and tilt are all set before the level loads, so that it
    // starts up with them in place.
    engine::UISystem::Current().SetScreenSize(screen.width, screen.height);
    if (screen.phone) {
        engine::Application::SetMobilePlatform(true);
        engine::VirtualInput::SwitchActiveInputMethod(engine::ActiveInputMethod::Touch);
        Vantor::ControlsPrefs::SetIsTiltEnabled(screen.tilt);
    }
    LoadTestLevel();
    aeroplane->AddComponent<content::Autopilot>();
    auto* fuel = engine::FindObjectOfType<Vantor::FuelController>();
    ASSERT_NE(fuel, nullptr);

    // Every name in a Screen's hints must also stand here, or its count stays at zero and the last
    // check fails.
    const char* kHints[] = {"EmptyInfo", "LowFuel", "TurnBack", "CalibrationPopup", "TiltHint"};
    std::map<std::string, int> framesShown;
    int framesChecked = 0;
    for (float t = 0.0f; t < 70.0f; t += kFrame) {
        // t is a sum of float steps and may never equal 4 exactly. The window is one frame wide,
        // so a single step falls into it.
        if (std::abs(t - 4.0f) < kFrame * 0.5f) fuel->SetFuelAmount(0.2f);  // low, not empty
        if (std::abs(t - 40.0f) < kFrame * 0.5f) {
            // Out of the level's area, still heading away.
            aeroplane->transform().SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
            e2e::PlaceAeroplane(*aeroplane, {170.0f, 40.0f, 60.0f}, {10.0f, 0.0f, 0.0f});
        }
        StepFrames(1);
        engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        // Built anew each frame, after the step, because both the camera and the aeroplane have
        // moved.
        const testsupport::PictureGeometry picture{
            camera->transform(),
            camera->fieldOfView,
            {static_cast<float>(screen.width), static_cast<float>(screen.height)}};
        const engine::Rect plane = picture.AeroplaneRect(aeroplane->transform());
        // An empty rectangle can't be covered, so the frame is skipped and left out of the count.
        if (plane.width <= 0.0f) continue;
        ++framesChecked;
        for (const char* hint : kHints) {
            GameObject* object = GameObject::Find(hint);
            if (!Showing(object)) continue;
            ++framesShown[hint];
            const engine::Rect rect = object->GetComponent<engine::RectTransform>()->screenRect();
            // ASSERT ends the run at the first covered frame rather than reporting every one that
            // follows.
            ASSERT_FALSE(testsupport::Overlap(rect, plane))
                << hint << " covers the aeroplane at " << t << " s: hint " << rect.x << ", " << rect.y << " "
                << rect.width << " x " << rect.height << "; aeroplane " << plane.x << ", " << plane.y << " "
                << plane.width << " x " << plane.height;
        }
    }
    // Keeps the test from passing on skipped frames: over 70 seconds this asks for about 43
    // checked frames a second.
    EXPECT_GT(framesChecked, 3000);
    // A hint that never showed has no entry yet; operator[] adds it as 0, which fails here.
    for (const char* hint : screen.hints) EXPECT_GT(framesShown[hint], 30) << hint << " never showed";
}

// PhoneTilt doesn't require LowFuel to show, but if it does, it is still checked for overlap.
INSTANTIATE_TEST_SUITE_P(
    Screens, HintsClearOfTheAeroplaneTest,
    ::testing::Values(
        Screen{"Desktop", 1280, 720, false, false, {"EmptyInfo", "LowFuel", "TurnBack"}},
        Screen{"PhoneStick", 844, 390, true, false, {"EmptyInfo", "LowFuel", "TurnBack"}},
        Screen{"PhoneTilt", 844, 390, true, true, {"EmptyInfo", "TurnBack", "CalibrationPopup", "TiltHint"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The delivered hint says its piece and goes: full at the delivery, gone a few seconds later
// (a pause holds it), and back in full at the next delivery.
class DeliveredHintTest : public e2e::TestLevelTest {};

TEST_F(DeliveredHintTest, FadesAfterAFewSecondsAndReturnsWithTheNextDelivery) {
    engine::PlayerPrefs::SetInt("TUTORIAL", 1);
    LoadTestLevel();
    StepSeconds(1.5f);
    // -1 means the hint was not found, which keeps switched off apart from faded out, where alpha
    // is 0.
    auto alpha = [] {
        GameObject* hint = GameObject::Find("EmptyInfo");
        return hint ? hint->GetComponent<engine::CanvasGroup>()->alpha() : -1.0f;
    };
    // The second round starts after the hint has faded to 0, so it proves that the alpha is
    // restored.
    for (int delivery = 0; delivery < 2; ++delivery) {
        SCOPED_TRACE(delivery);
        e2e::PlaceAeroplane(*aeroplane, e2e::kTestLevelTargets[delivery], {0.0f, 0.0f, 5.0f});
        ASSERT_TRUE(StepUntil([&] { return tracker->numPickupsCollected() == delivery + 1; }, 1.0f));
        StepFrames(1);
        EXPECT_EQ(alpha(), 1.0f);
        StepSeconds(6.0f);
        EXPECT_EQ(alpha(), 1.0f) << "still there to be read";
        engine::Time::SetTimeScale(0.0f);
        // If stopped time counted, the hint would be 11 seconds old here, past the 9.5 by which it
        // must be gone.
        StepSeconds(5.0f);
        EXPECT_EQ(alpha(), 1.0f) << "a stopped game holds it";
        engine::Time::SetTimeScale(1.0f);
        // Game time since the delivery is now 6 + 3.5 = 9.5 seconds; the 5 stopped ones don't
        // count.
        StepSeconds(3.5f);
        EXPECT_EQ(alpha(), 0.0f) << "gone after a few seconds";
        // The shop loads the aeroplane again, ready for the next round's delivery.
        e2e::PlaceAeroplane(*aeroplane, e2e::kTestLevelShop, {0.0f, 0.0f, 5.0f});
        ASSERT_TRUE(StepUntil([&] { return !hub->bEmpty; }, 1.0f));
        StepFrames(1);
        EXPECT_EQ(alpha(), -1.0f) << "switched off at the shop";
    }
}

}  // namespace
