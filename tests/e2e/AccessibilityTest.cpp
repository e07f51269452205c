// The accessibility options as a returning player meets them: the choices are in the
// preference file when the game starts, and the flight is flown with the keyboard after PLAY.
// Captions put words to the low-fuel alarm and a crash; reduced motion keeps the horizon level
// in a turn and the camera from jolting and the screen from flashing at a crash; a broken stored
// value counts as off; the colour-blind scheme comes and goes with the choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/ColorBlindHudLook.h"
#include "content/ColorBlindLevelLook.h"
#include "content/FollowCamera.h"
#include "fuel/FuelController.h"
#include "hub/MainManager.h"
#include "hub/PreferenceKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputDevice.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NoiseAndScratches.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "presentation/AccessibilityOptions.h"
#include "presentation/CameraShake.h"
#include "tests/support/LevelRunFixture.h"

namespace {

using engine::GameObject;
using engine::KeyCode;
using engine::Vector3;
using Option = Vantor::AccessibilityOptions::Option;

class AccessibilityTest : public testsupport::LevelRunTest {
protected:
    // The choices as an earlier session left them in the preference file, read back as the
    // game's next start reads them.
    void Returning(std::initializer_list<std::pair<std::string_view, int>> stored) {
        for (const auto& [key, value] : stored) engine::PlayerPrefs::SetInt(std::string(key), value);
        engine::PlayerPrefs::Save();
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::Open(prefsPath());
    }
    void Open(int level) {
        OpenLevel(level, 5);
        aeroplane = GameObject::Find("Aeroplane");
        ASSERT_NE(aeroplane, nullptr);
        fuel = engine::FindObjectOfType<Vantor::FuelController>();
        ASSERT_NE(fuel, nullptr);
    }
    void PressPlay() {
        ASSERT_TRUE(
            StepUntil([] { return engine::UISystem::Current().ClickObjectNamed("PlayButton"); }, 12.0f));
    }
    void Hold(KeyCode key, bool down) { engine().System<engine::InputDevice>().SetKey(key, down); }
    // Off the platform and up, then nose down into the ground until the crash.
    void TakeOffAndDive() {
        ASSERT_TRUE(StepUntil([&] { return aeroplane->transform().position().y > 12.0f; }, 20.0f))
            << "took off";
        Hold(KeyCode::W, true);
        ASSERT_TRUE(StepUntil([] { return MainManager::Instance()->bCrashed; }, 20.0f))
            << "dived into the ground";
        Hold(KeyCode::W, false);
    }
    static std::string Caption() {
        GameObject* text = GameObject::Find("CaptionText");
        return text ? text->GetComponent<engine::Text>()->text : "";
    }

    GameObject* aeroplane = nullptr;
    Vantor::FuelController* fuel = nullptr;
};

TEST_F(AccessibilityTest, CaptionsPutWordsToTheLowFuelAlarmAndACrash) {
    Returning({{prefkeys::kCaptions, 1}});
    Open(0);
    fuel->consumptionRate = 25.0f;  // a thirsty engine, so the tank runs low within seconds
    PressPlay();
    EXPECT_EQ(GameObject::Find("CaptionPlate"), nullptr) << "nothing heard yet";
    ASSERT_TRUE(StepUntil([] { return GameObject::Find("LowFuel") != nullptr; }, 20.0f));
    EXPECT_NE(GameObject::Find("CaptionPlate"), nullptr) << "the alarm's words show with the warning";
    EXPECT_EQ(Caption(), "[fuel alarm: fuel low]");
    fuel->consumptionRate = 0.0f;
    // Beeping on while low: the line stays up.
    StepSeconds(4.0f);
    EXPECT_NE(GameObject::Find("CaptionPlate"), nullptr);
    EXPECT_EQ(Caption(), "[fuel alarm beeping]");

    TakeOffAndDive();
    EXPECT_EQ(Caption(), "[thud: hit something]\n[crash]") << "the last two sounds, newest below";
    // Clear of the marker, which keeps off the caption's plate as off the rest of the HUD.
    StepFrames(3);
    GameObject* marker = GameObject::Find("TargetMarker");
    GameObject* plate = GameObject::Find("CaptionPlate");
    if (marker && plate) {
        const engine::Rect a = marker->GetComponent<engine::RectTransform>()->screenRect();
        const engine::Rect b = plate->GetComponent<engine::RectTransform>()->screenRect();
        const bool overlap =
            a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
        EXPECT_FALSE(overlap) << "the marker covers the caption";
    }
}

TEST_F(AccessibilityTest, WithoutCaptionsNothingIsWritten) {
    Open(0);
    fuel->consumptionRate = 25.0f;
    PressPlay();
    ASSERT_TRUE(StepUntil([] { return GameObject::Find("LowFuel") != nullptr; }, 20.0f));
    fuel->consumptionRate = 0.0f;
    TakeOffAndDive();
    StepSeconds(0.5f);
    EXPECT_EQ(GameObject::Find("CaptionPlate"), nullptr);
    EXPECT_FALSE(log().Contains("Caption:"));
}

TEST_F(AccessibilityTest, ABrokenStoredChoiceCountsAsOffWithALogLine) {
    Returning({{prefkeys::kColorBlindScheme, 7}, {prefkeys::kLargeText, -1}, {prefkeys::kCaptions, 1}});
    Open(0);
    EXPECT_TRUE(log().Contains("Preference ColorBlindScheme holds 7, not 0 or 1: using 0 (off)"));
    EXPECT_TRUE(log().Contains("Preference LargeText holds -1, not 0 or 1: using 0 (off)"));
    EXPECT_FALSE(log().Contains("Preference Captions holds")) << "a sound value is not reported";
    auto* level = engine::FindObjectOfType<content::ColorBlindLevelLook>();
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->applied());
    EXPECT_TRUE(Vantor::AccessibilityOptions::Read().captions);
    PressPlay();
    StepSeconds(1.0f);
    EXPECT_FALSE(MainManager::Instance()->bFailed) << "the level plays on";
}

// The choice changed mid-run, as the settings page stores it: the level and the HUD take the
// scheme at once, and switched off again every part is exactly as it was built.
TEST_F(AccessibilityTest, TheSchemeComesAndGoesWithTheChoice) {
    Open(2);  // past the first flight's course, which holds the drop zones back
    PressPlay();
    StepSeconds(1.0f);
    struct Look {
        const engine::MeshRenderer* renderer;
        const engine::Mesh* mesh;
        engine::Color color, emission;
    };
    auto looks = [] {
        std::vector<Look> all;
        for (auto* renderer : engine::FindObjectsOfType<engine::MeshRenderer>())
            all.push_back(
                {renderer, &renderer->mesh(), renderer->material.color, renderer->material.emission});
        return all;
    };
    auto same = [](const std::vector<Look>& a, const std::vector<Look>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].renderer != b[i].renderer || a[i].mesh != b[i].mesh || !(a[i].color == b[i].color) ||
                !(a[i].emission == b[i].emission))
                return false;
        return true;
    };
    const std::vector<Look> usual = looks();
    GameObject* hudCanvas = GameObject::Find("GameCanvas");
    ASSERT_NE(hudCanvas, nullptr);
    engine::Transform* card = hudCanvas->transform().Find("LowFuelWarning/LowFuel");
    ASSERT_NE(card, nullptr);
    const engine::Vector2 cardSize = card->gameObject().GetComponent<engine::RectTransform>()->sizeDelta();

    Vantor::AccessibilityOptions::Set(Option::ColorBlindScheme, true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(std::string(prefkeys::kColorBlindScheme)), 1) << "stored";
    auto* level = engine::FindObjectOfType<content::ColorBlindLevelLook>();
    auto* hud = engine::FindObjectOfType<content::ColorBlindHudLook>();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(level->applied());
    EXPECT_TRUE(hud->applied());
    EXPECT_FALSE(same(usual, looks())) << "nothing in the level changed";
    GameObject* zone = GameObject::Find("GreenZone");
    ASSERT_NE(zone, nullptr);
    EXPECT_NE(zone->GetComponent<engine::MeshRenderer>()->mesh().colors.size(), 0u)
        << "the zone is patterned";
    EXPECT_GT(card->gameObject().GetComponent<engine::RectTransform>()->sizeDelta().x, cardSize.x)
        << "the low-fuel card makes room for its icon";

    Vantor::AccessibilityOptions::Set(Option::ColorBlindScheme, false);
    EXPECT_FALSE(level->applied());
    EXPECT_TRUE(same(usual, looks())) << "switched off, the level is not as it was";
    EXPECT_EQ(card->gameObject().GetComponent<engine::RectTransform>()->sizeDelta().x, cardSize.x);
}

// The camera through the moments after a crash, before the aeroplane is put back: how often
// its sideways and up-and-down motion turns back (a jolt wobbles it to and fro many times a
// second; the chase alone turns it once or twice), and whether the screen noise came on.
struct CrashView {
    float lean = 0.0f;  // degrees the view leaned at most in a banked turn before the dive
    int wobbles = 0;
    bool shook = false;
    bool noise = false;
};
class ReducedMotionTest : public AccessibilityTest {
protected:
    CrashView FlyIntoACrash() {
        CrashView view;
        Open(0);
        PressPlay();
        EXPECT_TRUE(StepUntil([&] { return aeroplane->transform().position().y > 12.0f; }, 20.0f))
            << "took off";
        const engine::Camera* camera = engine::Camera::main();
        // A turn to the right, wings banked: how far the horizon tilts in the view.
        Hold(KeyCode::D, true);
        for (int frame = 0; frame < 60 && camera; ++frame) {
            StepFrames(1);
            const float roll = std::asin(std::clamp(camera->transform().right().y, -1.0f, 1.0f)) * 57.29578f;
            view.lean = std::max(view.lean, std::abs(roll));
        }
        Hold(KeyCode::D, false);
        TakeOffAndDive();
        auto* shake = engine::FindObjectOfType<Vantor::CameraShake>();
        auto* noise = engine::FindObjectOfType<engine::NoiseAndScratches>();
        EXPECT_NE(camera, nullptr);
        EXPECT_NE(shake, nullptr);
        EXPECT_NE(noise, nullptr);
        if (!camera || !shake || !noise) return view;
        Vector3 last = camera->transform().position();
        float lastSide = 0.0f, lastUp = 0.0f;
        for (int frame = 0; frame < 20; ++frame) {  // the reset comes after 0.4 s
            StepFrames(1);
            const engine::Transform& pose = camera->transform();
            const Vector3 moved = pose.position() - last;
            last = pose.position();
            const float side = Vector3::Dot(moved, pose.right()), up = Vector3::Dot(moved, pose.up());
            if (side * lastSide < 0.0f) ++view.wobbles;
            if (up * lastUp < 0.0f) ++view.wobbles;
            lastSide = side;
            lastUp = up;
            view.shook = view.shook || shake->shaking();
            view.noise = view.noise || noise->enabled();
        }
        return view;
    }
};

TEST_F(ReducedMotionTest, UsuallyTheViewLeansIntoTurnsAndACrashJoltsAndFlashesIt) {
    const CrashView usual = FlyIntoACrash();
    std::printf("usual view: leans %.1f degrees in a turn, %d turns at a crash\n",
                static_cast<double>(usual.lean), usual.wobbles);
    EXPECT_GT(usual.lean, 2.0f) << "the view leans into a bank";
    EXPECT_TRUE(usual.shook);
    EXPECT_TRUE(usual.noise);
    EXPECT_GE(usual.wobbles, 6) << "the jolt shows in the camera's motion";
}

TEST_F(ReducedMotionTest, WithReducedMotionTheViewStaysLevelSteadyAndUnflashed) {
    Returning({{prefkeys::kReducedMotion, 1}});
    const CrashView steady = FlyIntoACrash();
    std::printf("reduced motion: leans %.1f degrees in a turn, %d turns at a crash\n",
                static_cast<double>(steady.lean), steady.wobbles);
    EXPECT_LT(steady.lean, 0.5f) << "the horizon stays level";
    EXPECT_FALSE(steady.shook);
    EXPECT_FALSE(steady.noise);
    EXPECT_LE(steady.wobbles, 3) << "the camera wobbles at the crash";
    auto* camera = engine::FindObjectOfType<content::FollowCamera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->steady());
}

}  // namespace
