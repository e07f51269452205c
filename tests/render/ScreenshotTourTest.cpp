// A picture of every place and every screen, through the GL renderer: each level on its platform
// at the start and in flight, and the main menu, level select, controls, pause, failure and end
// popup. Each picture must show sky at the top and ground or sea at the bottom, and no large
// stretch of one colour where the world should be (a white-out, a void, a missing sky). `make
// screenshots` runs this with $SKYPARCEL_SHOT_DIR set, to look at them all.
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
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputDevice.h"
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

INSTANTIATE_TEST_SUITE_P(Levels, LevelPictureTest, ::testing::Range(0, content::kLevelCount),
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

TEST_F(ScreenshotTourTest, Controls) {
    OpenLevel(0, 1u);
    WaitForPlay();
    ASSERT_TRUE(Click("ControlsButton"));
    StepSeconds(0.5f);
    Take("screen_controls");
    Check().ExpectTheWorld("screen_controls", kScreenShare, kScreenDifference);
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
    engine::FindObjectOfType<Vantor::FuelController>()->SetFuelAmount(0.001f);
    ASSERT_TRUE(StepUntil([] { return GameObject::Find("LevelFailMenu") != nullptr; }, 4.0f));
    StepSeconds(2.0f);  // the screen has faded in
    Take("screen_failure");
    Check().ExpectTheWorld("screen_failure", kScreenShare, kScreenDifference);
}

TEST_F(ScreenshotTourTest, EndPopup) {
    OpenLevel(0, 1u);
    PlayWithAutopilot();
    const testsupport::LevelOutcome outcome = FlyToTheEnd([] {}, [] { return true; }, 300.0f);
    ASSERT_TRUE(outcome.completed) << outcome.Describe();
    StepSeconds(2.2f);  // the popup and its stars have come in, the review prompt not yet
    Take("screen_end_popup");
    Check().ExpectTheWorld("screen_end_popup", kScreenShare, kScreenDifference);
}

}  // namespace

#endif
