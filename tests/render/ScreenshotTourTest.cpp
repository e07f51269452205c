// A picture of every place and every screen, through the GL renderer: each level on its platform
// at the start and in flight, and the main menu, level select, controls, help card, pause,
// failure and end popup. Each picture must show sky at the top and ground or sea at the bottom,
// and no large stretch of one colour where the world should be (a white-out, a void, a missing
// sky). `make screenshots` runs this with $SKYPARCEL_SHOT_DIR set, to look at them all.
#include <gtest/gtest.h>

#if defined(SKYPARCEL_HAVE_GL)

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "content/Autopilot.h"
#include "content/GameScenes.h"
#include "fuel/FuelController.h"
#include "hub/MainManager.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputDevice.h"
#include "platform/input/VirtualInput.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UISystem.h"
#include "tests/support/GlShot.h"
#include "tests/support/LevelRunFixture.h"

namespace {

using engine::GameObject;

constexpr int kWidth = 960;
constexpr int kHeight = 540;

using Band = testsupport::GlShot::Mean;
float Brightness(const Band& band) {
    return (band.r + band.g + band.b) / 3.0f;
}

// What a picture of the world must show; the numbers are measured on pixels of 0..255.
struct PictureCheck {
    const testsupport::GlShot& shot;

    Band Mean(int y0, int y1) const { return shot.MeanOfRows(y0, y1, 2); }
    // The share of the picture taken by its commonest colour, at 32 steps a channel: a flat
    // white-out or a void is one colour; a sky's gradient, the land and the scenery are many.
    float LargestSingleColourShare() const {
        std::vector<int> counts(32 * 32 * 32, 0);
        int n = 0;
        for (int y = 0; y < shot.height(); y += 2)
            for (int x = 0; x < shot.width(); x += 2) {
                const testsupport::Rgb p = shot.At(x, y);
                ++counts[static_cast<size_t>((p.r >> 3) * 1024 + (p.g >> 3) * 32 + (p.b >> 3))];
                ++n;
            }
        return static_cast<float>(*std::max_element(counts.begin(), counts.end())) / static_cast<float>(n);
    }
    // Sky: the top is brighter than the bottom or bluer than it (a dusk sky is darker than the
    // snow but still bluer); ground or sea: the bottom is not the sky's colour again.
    void ExpectTheWorld(const std::string& name, float maxShare, float minDifference) const {
        const Band sky = Mean(shot.height() / 8, shot.height() / 4);  // below the HUD's top row
        const Band ground = Mean(shot.height() * 7 / 8, shot.height());
        const float skyBlueness = sky.b - (sky.r + sky.g) / 2.0f;
        const float groundBlueness = ground.b - (ground.r + ground.g) / 2.0f;
        const float difference =
            std::abs(sky.r - ground.r) + std::abs(sky.g - ground.g) + std::abs(sky.b - ground.b);
        const float share = LargestSingleColourShare();
        std::printf("%s: sky %.0f,%.0f,%.0f ground %.0f,%.0f,%.0f largest colour %.0f %%\n", name.c_str(),
                    static_cast<double>(sky.r), static_cast<double>(sky.g), static_cast<double>(sky.b),
                    static_cast<double>(ground.r), static_cast<double>(ground.g),
                    static_cast<double>(ground.b), static_cast<double>(share * 100.0f));
        EXPECT_TRUE(Brightness(sky) > Brightness(ground) + 10.0f || skyBlueness > groundBlueness + 10.0f)
            << name << ": no sky at the top";
        EXPECT_GT(difference, minDifference) << name << ": the bottom looks like the top";
        EXPECT_LT(share, maxShare) << name << ": one colour fills the picture";
    }
};

class ScreenshotTourTest : public testsupport::LevelRunTest {
protected:
    void SetUp() override {
        if (!shot.available()) GTEST_SKIP() << "no headless GL on this machine: " << shot.unavailableReason();
    }
    void Take(const std::string& name) { shot.Take(engine(), tempDir(), name); }
    PictureCheck Check() const { return PictureCheck{shot}; }

    static bool Click(const char* name) { return engine::UISystem::Current().ClickObjectNamed(name); }
    static bool ShownFully(const char* name) {
        GameObject* object = GameObject::Find(name);
        auto* group = object ? object->GetComponent<engine::CanvasGroup>() : nullptr;
        return group && group->alpha() >= 1.0f;
    }
    void WaitForPlay() {
        ASSERT_TRUE(StepUntil([] { return ShownFully("PlayButton"); }, 12.0f));
    }
    void PlayWithAutopilot() {
        WaitForPlay();
        ASSERT_TRUE(Click("PlayButton"));
        GameObject* aeroplane = GameObject::Find("Aeroplane");
        ASSERT_NE(aeroplane, nullptr);
        aeroplane->AddComponent<content::Autopilot>();
    }
    void PressEscape() {
        auto& input = engine().System<engine::InputDevice>();
        input.SetKey(engine::KeyCode::Escape, true);
        StepFrames(1);
        input.SetKey(engine::KeyCode::Escape, false);
        StepFrames(1);
    }

    testsupport::GlShot shot{kWidth, kHeight};
};

// The share one colour may take (a level is sky and land; a screen adds its panel), and how far
// the sky's colour must lie from the ground's (a screen dims the world behind it).
constexpr float kWorldShare = 0.45f, kWorldDifference = 40.0f;
constexpr float kScreenShare = 0.6f, kScreenDifference = 20.0f;

std::string LevelName(int level, const char* moment) {
    char name[40];
    std::snprintf(name, sizeof name, "level_%02d_%s", level + 1, moment);
    return name;
}

class LevelPictureTest : public ScreenshotTourTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelPictureTest, AtTheStart) {
    OpenLevel(GetParam(), 1u);
    WaitForPlay();
    const std::string name = LevelName(GetParam(), "start");
    Take(name);
    Check().ExpectTheWorld(name, kWorldShare, kWorldDifference);
}

TEST_P(LevelPictureTest, InFlight) {
    OpenLevel(GetParam(), 1u);
    PlayWithAutopilot();
    StepSeconds(9.0f);  // off the platform and on the way to the first parcel's zone
    const std::string name = LevelName(GetParam(), "flight");
    Take(name);
    Check().ExpectTheWorld(name, kWorldShare, kWorldDifference);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelPictureTest, ::testing::Range(0, testsupport::ShippedLevelCount()),
                         [](const auto& info) { return "Level" + std::to_string(info.param + 1); });

// The first level's course: the glowing ring ahead and the band naming the control to use.
TEST_F(ScreenshotTourTest, FirstLevelCourseWithItsPrompt) {
    OpenLevel(0, 1u);
    PlayWithAutopilot();
    StepSeconds(6.0f);  // climbing toward the first ring, its prompt at the top
    ASSERT_NE(GameObject::Find("LessonBand"), nullptr);
    Take("level_01_course");
    Check().ExpectTheWorld("level_01_course", kWorldShare, kWorldDifference);
}

TEST_F(ScreenshotTourTest, MainMenuAndLevelSelect) {
    StartGame();
    engine::SceneManager::LoadScene("Game");
    ASSERT_TRUE(StepUntil([] { return GameObject::Find("StartButton") != nullptr; }, 12.0f));
    StepSeconds(1.5f);  // its buttons have come in
    Take("screen_main_menu");
    Check().ExpectTheWorld("screen_main_menu", kScreenShare, kScreenDifference);
    ASSERT_TRUE(Click("StartButton"));
    StepSeconds(1.0f);
    Take("screen_level_select");
    Check().ExpectTheWorld("screen_level_select", kScreenShare, kScreenDifference);
}

// Every page of the settings screen, on the desktop's window and on a phone held sideways.
TEST_F(ScreenshotTourTest, SettingsOnTheDesktop) {
    StartGame();
    engine::SceneManager::LoadScene("Game");
    ASSERT_TRUE(StepUntil([] { return GameObject::Find("SettingsButton") != nullptr; }, 12.0f));
    StepSeconds(1.5f);
    ASSERT_TRUE(Click("SettingsButton"));
    StepFrames(2);
    for (const char* page : {"Sound", "Controls", "Keys", "Graphics", "Access"}) {
        ASSERT_TRUE(Click((std::string(page) + "Tab").c_str())) << page;
        StepFrames(2);
        const std::string name = std::string("screen_settings_") + page;
        Take(name);
        Check().ExpectTheWorld(name, kScreenShare, kScreenDifference);
    }
}

TEST_F(ScreenshotTourTest, SettingsOnAPhone) {
    testsupport::GlShot phone{844, 390};
    StartGame();
    engine::Application::SetMobilePlatform(true);
    engine::VirtualInput::SwitchActiveInputMethod(engine::ActiveInputMethod::Touch);
    engine::UISystem::Current().SetScreenSize(844, 390);
    engine::SceneManager::LoadScene("Game");
    ASSERT_TRUE(StepUntil([] { return GameObject::Find("SettingsButton") != nullptr; }, 12.0f));
    StepSeconds(1.5f);
    ASSERT_TRUE(Click("SettingsButton"));
    StepFrames(2);
    for (const char* page : {"Sound", "Controls", "Keys", "Graphics", "Access"}) {
        ASSERT_TRUE(Click((std::string(page) + "Tab").c_str())) << page;
        StepFrames(2);
        phone.Take(engine(), tempDir(), std::string("phone_settings_") + page);
    }
}

TEST_F(ScreenshotTourTest, Controls) {
    OpenLevel(0, 1u);
    WaitForPlay();
    ASSERT_TRUE(Click("ControlsButton"));
    StepSeconds(0.5f);
    Take("screen_controls");
    Check().ExpectTheWorld("screen_controls", kScreenShare, kScreenDifference);
}

// The level's opening moments: nothing of the counter or the logo yet, the logo coming in whole,
// and the runway clear of it as the aeroplane starts its roll.
TEST_F(ScreenshotTourTest, LevelStart) {
    OpenLevel(0, 1u);
    StepSeconds(0.5f);
    Take("screen_level_opening");
    Check().ExpectTheWorld("screen_level_opening", kWorldShare, kWorldDifference);
    StepSeconds(4.0f);  // the logo fades in from 3 s on
    Take("screen_logo_coming_in");
    Check().ExpectTheWorld("screen_logo_coming_in", kScreenShare, kScreenDifference);
    WaitForPlay();
    ASSERT_TRUE(Click("PlayButton"));
    StepSeconds(0.6f);
    Take("screen_take_off_roll");
    Check().ExpectTheWorld("screen_take_off_roll", kWorldShare, kWorldDifference);
}

// The "?" card over the start menu: nothing of the menu shows through or over it.
TEST_F(ScreenshotTourTest, HelpCard) {
    OpenLevel(0, 1u);
    WaitForPlay();
    ASSERT_TRUE(Click("ControlsBack"));
    StepFrames(2);
    Take("screen_help");
    Check().ExpectTheWorld("screen_help", kScreenShare, kScreenDifference);
}

TEST_F(ScreenshotTourTest, Pause) {
    OpenLevel(0, 1u);
    PlayWithAutopilot();
    StepSeconds(6.0f);
    PressEscape();
    ASSERT_TRUE(StepUntil([] { return GameObject::Find("PausePanel") != nullptr; }, 1.0f));
    StepSeconds(0.5f);
    Take("screen_pause");
    Check().ExpectTheWorld("screen_pause", kScreenShare, kScreenDifference);
}

TEST_F(ScreenshotTourTest, Failure) {
    OpenLevel(0, 1u);
    PlayWithAutopilot();
    StepSeconds(6.0f);
    // The sky above the failure screen's card and the ground below it.
    auto aroundTheCard = [&] {
        return Brightness(Check().Mean(0, shot.height() / 6)) +
               Brightness(Check().Mean(shot.height() * 5 / 6, shot.height()));
    };
    Take("screen_before_failure");
    const float before = aroundTheCard();
    engine::FindObjectOfType<Vantor::FuelController>()->SetFuelAmount(0.001f);
    ASSERT_TRUE(StepUntil([] { return GameObject::Find("LevelFailMenu") != nullptr; }, 4.0f));
    StepSeconds(2.0f);  // the screen has faded in
    Take("screen_failure");
    Check().ExpectTheWorld("screen_failure", kScreenShare, kScreenDifference);
    // The failure's glow lights the world up a little; a glare that washes it out to white
    // brightens the two bands by about a hundred.
    const float after = aroundTheCard();
    std::printf("around the failure screen: %.0f before, %.0f after\n", static_cast<double>(before),
                static_cast<double>(after));
    EXPECT_LT(after - before, 50.0f) << "the glow washes the picture out";
}

TEST_F(ScreenshotTourTest, EndPopup) {
    OpenLevel(0, 1u);
    PlayWithAutopilot();
    const testsupport::LevelOutcome outcome = FlyToTheEnd([] {}, [] { return true; }, 300.0f);
    ASSERT_TRUE(outcome.completed) << outcome.Describe();
    StepSeconds(2.2f);  // the popup and its stars have come in, the review prompt not yet
    Take("screen_end_popup");
    Check().ExpectTheWorld("screen_end_popup", kScreenShare, kScreenDifference);
    StepSeconds(0.1f);
    Take("screen_review_coming");
    StepSeconds(1.0f);
    Take("screen_review_prompt");
    ASSERT_TRUE(Click("Review Not Now"));
    StepFrames(2);
    ASSERT_TRUE(Click("Leaderboard"));
    ASSERT_TRUE(StepUntil([] { return GameObject::Find("Leaderboard Overlay") != nullptr; }, 2.0f));
    StepSeconds(0.5f);
    Take("screen_leaderboard");
    // Beside the board's card nothing of the popup or the world shows through.
    const int showingThrough = shot.Count(0, 0, shot.width() / 8, shot.height(),
                                          [](testsupport::Rgb p) { return p.r + p.g + p.b > 6; });
    EXPECT_EQ(showingThrough, 0) << "the game shows through the leaderboard";
}

// The way to the goal: the marker with its height cue on a drop zone in view, the marks on the
// ground below the aeroplane and the zone near it, then after the first delivery the way back to
// the shop and its pink entry zone ahead.
TEST_F(ScreenshotTourTest, Guidance) {
    OpenLevel(2, 1u);
    PlayWithAutopilot();
    StepSeconds(6.0f);
    Take("guidance_height_cue");
    Check().ExpectTheWorld("guidance_height_cue", kWorldShare, kWorldDifference);
    const auto near = [](const char* name, float metres) {
        GameObject* goal = GameObject::Find(name);
        GameObject* aeroplane = GameObject::Find("Aeroplane");
        return goal && aeroplane &&
               engine::Vector3::Distance(goal->transform().position(), aeroplane->transform().position()) <
                   metres;
    };
    EXPECT_TRUE(StepUntil([&] { return near("Target 1", 45.0f) || near("Target 2", 45.0f); }, 60.0f));
    Take("guidance_ground_marks");
    ASSERT_TRUE(StepUntil([] { return MainManager::Instance()->bEmpty; }, 120.0f)) << "a first delivery";
    StepSeconds(1.0f);
    Take("guidance_shop_way");
    // On its way back, once the shop is ahead and in view.
    EXPECT_TRUE(StepUntil(
        [] {
            GameObject* zone = GameObject::Find("EntryZone");
            const engine::Camera* camera = engine::Camera::main();
            if (!zone || !camera) return false;
            const engine::Vector3 v = camera->transform().InverseTransformPoint(zone->transform().position());
            return v.z > 15.0f && std::abs(v.x) < v.z * 0.4f;
        },
        60.0f))
        << "the autopilot turns for the shop";
    Take("guidance_shop_zone");
    Check().ExpectTheWorld("guidance_shop_zone", kWorldShare, kWorldDifference);
}

}  // namespace

#else

// Without the GL renderer in the build these pictures cannot be made: said, not passed.
TEST(ScreenshotTourTest, NeedsTheGlBackend) {
    GTEST_SKIP() << "built without libepoxy: the GL renderer is not part of this build";
}

#endif
