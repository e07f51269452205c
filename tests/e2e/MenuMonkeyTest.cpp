// A monkey on every screen: from the splash on it taps the buttons it sees (and now and then
// anywhere), presses Escape, Back and flying keys, on a desktop or a phone, with no progress,
// some or all of it. Whatever it does, no error line may be logged, nothing may crash, and no
// screen may leave it with nothing that answers. The normal suite plays briefly per seed;
// SKYPARCEL_MONKEY_SECONDS (`make monkey`) shares that many seconds of real time among them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>

#include "content/GameScene.h"
#include "content/UiBuilder.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputDevice.h"
#include "platform/input/VirtualInput.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MenuMonkey.h"
#include "tests/support/MonkeyHands.h"
#include "tests/support/MonkeyLength.h"

namespace {

using testsupport::MonkeyHands;

constexpr int kSeeds = 4;
// Of the monkey's own time per seed in the brief run: a level flown to its end or two, the menus
// round them.
constexpr float kBriefSeconds = 300.0f;

// Of the monkey's own time, in which every seed has always reached every screen of a level.
constexpr float kSureToReachAll = 3600.0f;

// The screens the monkey is meant to reach, by an object each shows while it is up.
constexpr const char* kScreens[][2] = {
    {"splash", "LogoPanel"},      {"main menu", "StartButton"},           {"level select", "LevelSelect"},
    {"start menu", "PlayButton"}, {"controls panel", "ControlsSettings"}, {"help panel", "ControlsDone"},
    {"pause", "PausePanel"},      {"failure screen", "LevelFailMenu"},    {"video", "House Ad"},
    {"end popup", "WinPopup"},    {"leaderboard", "Leaderboard Overlay"}, {"review prompt", "Review Prompt"},
};

class MenuMonkeyTest : public testsupport::EngineTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(MenuMonkeyTest, NoErrorNoCrashAndEveryScreenKeepsAWayOn) {
    const unsigned seed = GetParam();
    // Odd seeds sit at a desktop, even ones hold a phone; progress grows with the seed.
    const bool phone = seed % 2 == 0;
    const int completed = seed == 3 ? 6 : seed == 4 ? testsupport::ShippedLevelCount() : 0;
    std::mt19937 random(seed);
    for (int level = 0; level < completed; ++level) {
        engine::PlayerPrefs::SetInt("LEVEL" + std::to_string(level), 1);
        engine::PlayerPrefs::SetInt("LEVEL_STAR" + std::to_string(level),
                                    std::uniform_int_distribution<int>(0, 3)(random));
        engine::PlayerPrefs::SetInt("LEVEL_SCORE" + std::to_string(level), 1000 * (level + 1));
    }
    engine().SeedRandom(seed);
    StartGame();
    if (phone) {
        engine::Application::SetMobilePlatform(true);
        engine::VirtualInput::SwitchActiveInputMethod(engine::ActiveInputMethod::Touch);
        engine::UISystem::Current().SetScreenSize(844, 390);
    }
    engine::SceneManager::LoadScene(0);

    MonkeyHands hands(phone ? MonkeyHands::Kind::Touch : MonkeyHands::Kind::Keys,
                      engine().System<engine::InputDevice>(), engine::UISystem::Current(), seed);
    testsupport::MenuMonkey monkey(hands, seed * 977u);
    const float length = testsupport::MonkeySeconds();
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::milliseconds(static_cast<long long>(length * 1000.0f / kSeeds));
    std::printf("menu monkey, seed %u, on a %s with %d levels completed\n", seed, phone ? "phone" : "desktop",
                completed);
    std::fflush(stdout);  // a crash still says which seed it was
    std::map<std::string, int> visits;
    std::set<std::string> up;
    std::set<std::string> errors;
    float real = 0.0f;
    for (int frame = 0;; ++frame) {
        if (length > 0.0f ? std::chrono::steady_clock::now() >= until : real >= kBriefSeconds) break;
        monkey.Tick(real);
        StepFrames(1);
        real += kFrame;
        if (frame % 15 != 0) continue;
        for (const auto& [screen, object] : kScreens) {
            const bool shown = engine::GameObject::Find(object) != nullptr;
            if (shown && !up.count(screen)) ++visits[screen];
            if (shown)
                up.insert(screen);
            else
                up.erase(screen);
        }
        for (const engine::LogLine& line : log().Lines()) {
            if (line.level != engine::LogLevel::Error || !errors.insert(line.text).second) continue;
            ADD_FAILURE() << "seed " << seed << ": error line \"" << line.text << "\" after\n"
                          << monkey.History();
        }
        log().Clear();
        if (!monkey.deadEnd().empty()) {
            ADD_FAILURE() << "seed " << seed << ": " << monkey.deadEnd() << "\nafter\n" << monkey.History();
            break;
        }
        if (engine().QuitRequested()) {
            ADD_FAILURE() << "seed " << seed
                          << ": the game quit, though the monkey leaves EXIT alone, after\n"
                          << monkey.History();
            break;
        }
    }
    std::printf("menu monkey, seed %u: %.0f s, %d taps, %d screens; visited", seed, static_cast<double>(real),
                monkey.taps(), monkey.screens());
    for (const auto& [screen, object] : kScreens) std::printf(" %s %d,", screen, visits[screen]);
    std::printf("\n");
    // Given an hour or more, a monkey that never reached one of the game's own screens has lost
    // its way (a button it cannot find any more), whatever it found elsewhere.
    if (real >= kSureToReachAll) {
        for (const char* screen : {"main menu", "level select", "start menu", "controls panel", "help panel",
                                   "pause", "failure screen", "video", "end popup"})
            EXPECT_GT(visits[screen], 0) << "seed " << seed << " never reached the " << screen;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, MenuMonkeyTest, ::testing::Range(1u, 1u + kSeeds));

// The monkey's judgement on screens made for it: a backdrop with nothing on it and a button
// that does nothing are dead ends; a button that changes what is shown is a way on.
class MenuMonkeyJudgeTest : public testsupport::EngineTest {};

TEST_F(MenuMonkeyJudgeTest, TellsADeadScreenFromALiveOne) {
    const struct {
        const char* screen;
        bool button;
        bool answers;
        bool dead;
    } cases[] = {{"a backdrop alone", false, false, true},
                 {"a button that does nothing", true, false, true},
                 {"a button that changes the label", true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        engine::GameObject& canvas = content::MakeCanvas("Screen", nullptr, 0);
        content::MakeImage("Backdrop", canvas, content::UiRect::Fill(), engine::Sprite::None,
                           engine::Color(0, 0, 0, 0.6f));
        engine::Text& label = content::MakeText(
            "Label", canvas, content::UiRect::At({0.5f, 0.8f}, {0, 0}, {400, 60}), "pressed 0 times", 30);
        int presses = 0;
        if (c.button) {
            content::MakeButton("Button", canvas, content::UiRect::At({0.5f, 0.5f}, {0, 0}, {260, 80}),
                                "PRESS", [&, answers = c.answers] {
                                    if (answers)
                                        label.text = "pressed " + std::to_string(++presses) + " times";
                                });
        }
        MonkeyHands hands(MonkeyHands::Kind::Keys, engine().System<engine::InputDevice>(),
                          engine::UISystem::Current(), 5u);
        testsupport::MenuMonkey monkey(hands, 5u);
        float real = 0.0f;
        while (real < 40.0f && monkey.deadEnd().empty()) {
            monkey.Tick(real);
            StepFrames(1);
            real += kFrame;
        }
        EXPECT_EQ(!monkey.deadEnd().empty(), c.dead) << monkey.deadEnd() << "\n" << monkey.History();
        if (c.answers) {
            EXPECT_GT(presses, 3);
        }
        engine::Destroy(&canvas);
        StepFrames(2);
    }
}

}  // namespace
