// The settings screen as a player works it: opened by the mouse, by keys alone and by touch;
// the music slider heard in the mix; a key rebound, kept over a restart and flown with; a
// clash named; damaged stored values; and the pause that comes when the player looks away.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/ContentRoot.h"
#include "flight/ControlsPrefs.h"
#include "hub/PreferenceKeys.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/WindowState.h"
#include "platform/input/InputDevice.h"
#include "platform/input/KeyCode.h"
#include "platform/input/VirtualInput.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/RenderQuality.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/TouchScreen.h"
#include "platform/ui/UISystem.h"
#include "presentation/MusicController.h"
#include "tests/e2e/TestLevelRoute.h"
#include "tests/support/ScreenControls.h"

namespace {

using engine::GameObject;
using engine::KeyCode;
using engine::Time;
using engine::Vector2;
using Vantor::ControlsPrefs;

// Shown asks only whether Find returns an object of that name, so it serves both as a check and as
// the condition of a StepUntil wait.
bool Shown(const char* name) {
    return GameObject::Find(name) != nullptr;
}

// With nothing focused this gives an empty string, so a comparison with a control's name simply
// fails and no null pointer is followed.
std::string Focused() {
    const engine::Selectable* focused = engine::UISystem::Current().focus().selected();
    return focused ? focused->gameObject().name : "";
}

// The words of a label, or of the label of a button, found by its name.
std::string TextOf(const std::string& name) {
    GameObject* object = GameObject::Find(name);
    auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    // A button has no Text of its own, so the words come from its child named Label.
    // "QualityValue" can be read directly, while a key button such as "ClimbKey" may need this
    // second step.
    if (object && !text) {
        engine::Transform* label = object->transform().Find("Label");
        text = label ? label->gameObject().GetComponent<engine::Text>() : nullptr;
    }
    return text ? text->text : "<none>";
}

class SettingsTest : public e2e::TestLevelTest {
protected:
    // The base fixture is built before this body runs and the test body comes after it, so both
    // the forgotten controls choices and the TUTORIAL value are in place before a test starts the
    // game.
    SettingsTest() {
        ControlsPrefs::ForgetForNewRun();
        engine::PlayerPrefs::SetInt("TUTORIAL", 1);
    }
    // The controls choices are forgotten at both ends, so a stick side or tilt chosen in one test
    // does not reach the next, whichever order they run in.
    ~SettingsTest() override {
        ControlsPrefs::ForgetForNewRun();
        // The player's bindings file is the test program's: the next test starts without it.
        std::error_code ignored;
        // The error_code overload does not throw, which matters in a destructor. A test that
        // rebinds no key may leave no file here, and removing a missing file is not an error.
        std::filesystem::remove(content::ContentRoot::PlayerBindingsFile(), ignored);
    }

    engine::InputDevice& input() { return engine().System<engine::InputDevice>(); }
    // The key is down for one frame and then let go, so a second Press of the same key counts as a
    // new press. The two frames after the release give the screen time to react before the caller
    // checks it.
    void Press(KeyCode key) {
        input().SetKey(key, true);
        StepFrames(1);
        input().SetKey(key, false);
        StepFrames(2);
    }
    bool FocusComesTo(const char* name, float seconds = 6.0f) {
        return StepUntil([&] { return Focused() == name; }, seconds);
    }
    static Vector2 Centre(const char* name) {
        GameObject* object = GameObject::Find(name);
        // EXPECT is used because an ASSERT cannot stand in a function that returns a value. A
        // missing control is therefore recorded as a failure, with the list of what is shown, and
        // the zero point is returned in place of following a null pointer.
        EXPECT_NE(object, nullptr) << name
                                   << " is not shown; shown: " << testsupport::ScreenControls::Describe();
        return object ? object->GetComponent<engine::RectTransform>()->screenRect().center() : Vector2{};
    }
    // The mouse pressed and let go at a point.
    void ClickAt(Vector2 at) {
        auto& ui = engine::UISystem::Current();
        // The mouse is pointer -1 here, apart from the fingers, which count from 0. It moves to
        // the point before pressing, and the frame between down and up lets the game see the
        // button held.
        ui.PointerMove(-1, at);
        ui.PointerDown(-1, at);
        StepFrames(1);
        ui.PointerUp(-1, at);
        StepFrames(2);
    }
    void Click(const char* name) { ClickAt(Centre(name)); }
    void Tap(const char* name) {
        // The point is taken once, before the press, so the finger lifts where it came down even
        // if the control moves or goes away in between.
        const Vector2 at = Centre(name);
        engine::TouchScreen screen(input(), engine::UISystem::Current());
        screen.Down(0, at);
        StepFrames(1);
        screen.Up(0, at);
        StepFrames(2);
    }
    void OpenMainMenu() {
        StartGame();
        engine::SceneManager::LoadScene("Game");
        // Both buttons have to be there before a test clicks. The half second that follows lets
        // the menu settle, since Centre reads a control's position at the moment of the click.
        ASSERT_TRUE(StepUntil([] { return Shown("SettingsButton") && Shown("StartButton"); }, 6.0f));
        StepSeconds(0.5f);
    }
    // The fallback of -100 lies outside every value the tests compare with, so a key that was not
    // stored fails the check and cannot pass as a default.
    static int Pref(std::string_view key) { return engine::PlayerPrefs::GetInt(std::string(key), -100); }
};

TEST_F(SettingsTest, OpenedWithTheMouseItsChoicesAreKept) {
    OpenMainMenu();
    Click("SettingsButton");
    ASSERT_TRUE(Shown("SettingsScreen"));
    EXPECT_TRUE(Shown("MusicVolume")) << "it opens on the sound page";
    EXPECT_EQ(Time::timeScale(), 0.0f) << "nothing moves on behind it";

    Click("GraphicsTab");
    EXPECT_FALSE(Shown("MusicVolume"));
    // Automatic is the stored value -1. Each QualityUp adds one: the first click gives 0, shown as
    // "Best", and the second gives 1, which is checked below and shown as "Very high" after the
    // restart.
    EXPECT_EQ(TextOf("QualityValue"), "Automatic");
    Click("QualityUp");
    EXPECT_EQ(TextOf("QualityValue"), "Best");
    Click("QualityUp");
    EXPECT_EQ(Pref(prefkeys::kGraphicsQuality), 1);
    EXPECT_EQ(engine::Application::qualityRung(), 1) << "in effect at once";
    // One click stores 0 because vertical sync starts switched on. The ghost setting further down
    // is the same.
    Click("VSync");
    EXPECT_EQ(Pref(prefkeys::kVSync), 0);
    EXPECT_FALSE(engine::Application::vSync());
    Click("GhostEnabled");
    EXPECT_EQ(Pref(prefkeys::kGhostEnabled), 0);

    Click("AccessTab");
    // These names serve twice, as the control to click and as the preference key to read, so a
    // control and its key must keep the same name for this loop to work.
    for (const char* name : {"ColorBlindScheme", "ReducedMotion", "Captions", "LargeText"}) {
        Click(name);
        EXPECT_EQ(Pref(name), 1) << name;
    }
    // A second click turns the setting off again, which shows that the toggle works both ways. The
    // other three stay at 1, and the colour scheme is looked at again after the restart.
    Click("LargeText");
    EXPECT_EQ(Pref(prefkeys::kLargeText), 0);

    Click("Close");
    EXPECT_FALSE(Shown("SettingsScreen"));
    EXPECT_EQ(Time::timeScale(), 1.0f);

    // The next start puts the same choices into effect and shows them.
    Restart();
    // Checked before the Game scene is loaded, so the stored choices must take effect at the start
    // itself and not when the settings screen is opened.
    EXPECT_EQ(engine::Application::qualityRung(), 1);
    EXPECT_FALSE(engine::Application::vSync());
    engine::SceneManager::LoadScene("Game");
    ASSERT_TRUE(StepUntil([] { return Shown("SettingsButton"); }, 6.0f));
    StepSeconds(0.5f);
    Click("SettingsButton");
    Click("GraphicsTab");
    EXPECT_EQ(TextOf("QualityValue"), "Very high");
    Click("AccessTab");
    GameObject* colours = GameObject::Find("ColorBlindScheme");
    ASSERT_NE(colours, nullptr);
    EXPECT_TRUE(colours->GetComponent<engine::Toggle>()->isOn());
}

// F11 where the window can go full screen; the choice is kept, and shown on the page.
TEST_F(SettingsTest, F11SwitchesFullScreenAndKeepsTheChoice) {
    // Set before the menu opens, so that the window modes are already known when the settings page
    // with its Fullscreen row is built.
    engine().System<engine::WindowState>().hasWindowModes = true;
    OpenMainMenu();
    Press(KeyCode::F11);
    EXPECT_TRUE(engine::Application::fullScreen());
    EXPECT_EQ(Pref(prefkeys::kFullscreen), 1);
    Click("SettingsButton");
    Click("GraphicsTab");
    GameObject* row = GameObject::Find("Fullscreen");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->GetComponent<engine::Toggle>()->isOn());
    // The page stays open during this press, so the row found above is still the one on screen and
    // has to change without being opened again.
    Press(KeyCode::F11);
    EXPECT_FALSE(engine::Application::fullScreen());
    EXPECT_EQ(Pref(prefkeys::kFullscreen), 0);
    EXPECT_FALSE(row->GetComponent<engine::Toggle>()->isOn()) << "the page follows the key";
}

TEST_F(SettingsTest, KeysAloneOpenItMoveTheMusicAndCloseIt) {
    OpenMainMenu();
    // The menu gives the focus to StartButton by itself, some time after it appears, so the test
    // waits for it before it sends arrow keys.
    ASSERT_TRUE(FocusComesTo("StartButton"));
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), "SettingsButton");
    Press(KeyCode::Return);
    ASSERT_TRUE(Shown("SettingsScreen"));
    EXPECT_EQ(Focused(), "SoundTab");
    Press(KeyCode::RightArrow);
    EXPECT_EQ(Focused(), "MusicVolume");
    // On a slider the left arrow changes the value and does not move the focus. One step is 10 of
    // 100, so 100 becomes 90 and the music bus goes to 0.9.
    Press(KeyCode::LeftArrow);
    EXPECT_EQ(Pref(prefkeys::kMusicVolume), 90) << "a step down from full";
    EXPECT_NEAR(engine::AudioListener::busVolume(engine::AudioBus::Music), 0.9f, 1e-4f);
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), "EffectsVolume");
    // Down the tabs to the controls page, and into it.
    Press(KeyCode::LeftArrow);  // the effects slider steps: its row keeps the focus
    EXPECT_EQ(Pref(prefkeys::kEffectsVolume), 90);
    // Tab first moves on from the slider, then Escape has to close the whole screen from wherever
    // the focus now is.
    Press(KeyCode::Tab);
    Press(KeyCode::Escape);
    EXPECT_FALSE(Shown("SettingsScreen"));
    EXPECT_EQ(Focused(), "SettingsButton") << "back where it was";
}

TEST_F(SettingsTest, ByTouchOnAPhoneEveryControlIsFingerSized) {
    StartGame();
    // The phone, its touch input and its screen size are set after the game starts but before the
    // scene loads, so the menu is built for them from its first frame.
    engine::Application::SetMobilePlatform(true);
    engine::VirtualInput::SwitchActiveInputMethod(engine::ActiveInputMethod::Touch);
    engine::UISystem::Current().SetScreenSize(844, 390);
    engine::SceneManager::LoadScene("Game");
    ASSERT_TRUE(StepUntil([] { return Shown("SettingsButton"); }, 6.0f));
    StepSeconds(0.5f);
    Tap("SettingsButton");
    ASSERT_TRUE(Shown("SettingsScreen"));
    for (const char* tab : {"SoundTab", "ControlsTab", "KeysTab", "GraphicsTab", "AccessTab"}) {
        Tap(tab);
        // The controls are listed anew after each tab is tapped, because every page brings its
        // own. Each must be at least 44 high and 44 wide, and the tab's name in the message tells
        // which page failed.
        for (const testsupport::LiveControl& control : testsupport::ScreenControls::Live()) {
            EXPECT_GE(control.area.height, 44.0f) << tab << ": " << control.name;
            EXPECT_GE(control.area.width, 44.0f) << tab << ": " << control.name;
        }
    }
    Tap("ControlsTab");
    EXPECT_FALSE(Shown("ClassicControls")) << "a phone shows the touch choices";
    Tap("StickRight");
    EXPECT_EQ(ControlsPrefs::StickSide(), ControlsPrefs::Side::Right);
    Tap("TiltControls");
    EXPECT_TRUE(ControlsPrefs::IsTiltEnabled());
    Tap("Close");
    EXPECT_FALSE(Shown("SettingsScreen"));
}

TEST_F(SettingsTest, TheStickOnTheRightFliesFromTheRight) {
    // The side is stored before StartGame, so this covers a choice read at the start, while the
    // touch test above covers one made on the page.
    engine::PlayerPrefs::SetInt(std::string(prefkeys::kStickSide), 1);
    StartGame();
    engine::Application::SetMobilePlatform(true);
    engine::VirtualInput::SwitchActiveInputMethod(engine::ActiveInputMethod::Touch);
    engine::UISystem::Current().SetScreenSize(844, 390);
    hub = StartHub();
    engine().RegisterScene("TestLevel", 0, content::BuildTestLevelScene);
    engine::SceneManager::LoadScene("TestLevel");
    StepSeconds(2.0f);
    GameObject* stick = GameObject::Find("TouchStick");
    ASSERT_NE(stick, nullptr);
    const engine::Rect area = stick->GetComponent<engine::RectTransform>()->screenRect();
    // On the 844 wide screen the area must start at 422 or beyond, the stick's base must lie past
    // about 591, and the brake must lie before about 253.
    EXPECT_GE(area.x, 844.0f * 0.5f) << "the stick's area is the right side's";
    const Vector2 base = Centre("Base");
    EXPECT_GT(base.x, 844.0f * 0.7f);
    EXPECT_LT(Centre("BrakeButton").x, 844.0f * 0.3f) << "the brake went to the other thumb";
    // A thumb on the right steers.
    engine::TouchScreen screen(input(), engine::UISystem::Current());
    // The finger lands on the centre of the base and then slides 60 to the right. Roll is read
    // while it is still down, since letting go ends the steering.
    screen.Down(1, base);
    screen.Move(1, base + Vector2(60, 0));
    StepFrames(5);
    EXPECT_GT(engine::VirtualInput::GetAxis("Roll"), 0.3f);
    screen.Up(1, base + Vector2(60, 0));
    StepFrames(2);
}

// The WAV the mixer captured, as mono levels (the mean of the two channels).
std::vector<float> ReadCapture(const std::filesystem::path& file) {
    // A file that cannot be opened gives no bytes and so an empty result, which the length check
    // in the caller turns into a failure.
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> mono;
    // The samples start after a 44 byte header. Each step takes 4 bytes, a 16-bit left and a
    // 16-bit right level, and an incomplete group at the end is left out.
    for (size_t at = 44; at + 4 <= bytes.size(); at += 4) {
        int16_t left = 0, right = 0;
        std::memcpy(&left, &bytes[at], 2);
        std::memcpy(&right, &bytes[at + 2], 2);
        // Dividing by twice 32767 both averages the channels and scales them: 32767 on both sides
        // gives 1.0, and 32767 on one side alone gives 0.5.
        mono.push_back((static_cast<float>(left) + static_cast<float>(right)) / (2.0f * 32767.0f));
    }
    return mono;
}

float Rms(const std::vector<float>& samples, size_t from, size_t to) {
    double sum = 0.0;
    // The range runs from `from` up to but not including `to`, cut to the samples there are. An
    // empty range gives 0 and avoids a division by zero.
    to = std::min(to, samples.size());
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return to > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(to - from))) : 0.0f;
}

TEST_F(SettingsTest, TheMusicSliderIsHeardInTheMix) {
    OpenMainMenu();
    auto& mixer = engine().System<engine::AudioMixer>();
    const std::filesystem::path wav = tempDir() / "mix.wav";
    Click("SettingsButton");
    StepSeconds(0.6f);  // the click's sound has played out
    ASSERT_TRUE(mixer.StartCapture(wav.string()));
    const int rate = mixer.sampleRate();
    StepSeconds(1.0f);
    // A quarter of the way along the music's slider.
    GameObject* slider = GameObject::Find("MusicVolume");
    ASSERT_NE(slider, nullptr);
    const engine::Rect track = slider->GetComponent<engine::RectTransform>()->screenRect();
    const auto& ui = engine::UISystem::Current();
    (void)ui;
    // The click lands a quarter of the way along the whole control, which need not be exactly 25
    // on its scale, so the stored value may be anything from 17 to 33.
    ClickAt({track.x + track.width * 0.25f, track.center().y});
    StepSeconds(1.0f);
    mixer.StopCapture();

    const int stored = Pref(prefkeys::kMusicVolume);
    EXPECT_NEAR(stored, 25, 8);
    const std::vector<float> mix = ReadCapture(wav);
    const size_t second = static_cast<size_t>(rate);
    // One second was recorded before the click and at least one after it, so a shorter capture
    // means that the two windows below would overlap or miss their part.
    ASSERT_GE(mix.size(), 2 * second);
    // The first tenth of a second is left out. At a rate of 48000, for example, this window is
    // samples 4800 to 48000.
    const float before = Rms(mix, second / 10, second);
    // Only the last 0.8 of a second is measured, which leaves out the click's own sound and the
    // change of level just after it.
    const float after = Rms(mix, mix.size() - second * 8 / 10, mix.size());
    // This also guards the division below: without music the ratio would mean nothing.
    ASSERT_GT(before, 0.01f) << "the title music plays";
    // The ratio is held against the value really stored, not against 0.25. With 25 stored, the
    // music must have dropped to between 0.19 and 0.31 of its earlier level.
    EXPECT_NEAR(after / before, static_cast<float>(stored) / 100.0f, 0.06f) << before << " -> " << after;
    EXPECT_EQ(engine::AudioListener::busVolume(engine::AudioBus::Effects), 1.0f) << "the effects keep theirs";
}

TEST_F(SettingsTest, ClimbReboundToAnotherKeyLastsOverARestartAndFlies) {
    OpenMainMenu();
    Click("SettingsButton");
    Click("KeysTab");
    EXPECT_EQ(TextOf("ClimbKey"), "S");
    Click("ClimbKey");
    ASSERT_TRUE(Shown("PressAKey"));
    Press(KeyCode::I);
    EXPECT_FALSE(Shown("PressAKey"));
    EXPECT_EQ(TextOf("ClimbKey"), "I");
    EXPECT_EQ(TextOf("Message"), "Climb: I.");
    const std::filesystem::path own = content::ContentRoot::PlayerBindingsFile();
    ASSERT_TRUE(std::filesystem::exists(own)) << own;

    // A clash: Dive's W taken for Climb, and Dive handed Climb's I.
    Click("ClimbKey");
    Press(KeyCode::W);
    EXPECT_EQ(TextOf("Message"), "W was Dive's key; Dive now has I.");
    EXPECT_EQ(TextOf("DiveKey"), "I");
    Click("ClimbKey");
    Press(KeyCode::I);  // and back: Dive gets its W again
    EXPECT_EQ(TextOf("DiveKey"), "W");
    // Escape gives up without a change.
    Click("ClimbAlt");
    // Escape here ends the wait for a key and is not itself bound, so the second key for Climb
    // still reads "Down".
    Press(KeyCode::Escape);
    EXPECT_FALSE(Shown("PressAKey"));
    EXPECT_TRUE(Shown("SettingsScreen")) << "the back key only ended the wait";
    EXPECT_EQ(TextOf("ClimbAlt"), "Down");

    Restart();
    LoadTestLevel();
    StepSeconds(4.0f);  // off the platform and climbing
    GameObject* plane = GameObject::Find("Aeroplane");
    input().SetKey(KeyCode::S, true);
    StepSeconds(1.0f);
    input().SetKey(KeyCode::S, false);
    EXPECT_LT(plane->transform().forward().y, 0.15f) << "S climbs no more";
    input().SetKey(KeyCode::I, true);
    EXPECT_TRUE(StepUntil([&] { return plane->transform().forward().y > 0.15f; }, 4.0f)) << "I climbs";
    input().SetKey(KeyCode::I, false);
}

TEST_F(SettingsTest, ResetBringsBackTheShippedKeys) {
    OpenMainMenu();
    Click("SettingsButton");
    Click("KeysTab");
    Click("RollleftKey");
    Press(KeyCode::J);
    EXPECT_EQ(TextOf("RollleftKey"), "J");
    Click("ResetKeys");
    EXPECT_EQ(TextOf("RollleftKey"), "A");
    // The whole configuration is compared with the defaults, so the reset has to restore every
    // binding and not only the one changed above.
    EXPECT_EQ(input().namedInputs().config(), engine::InputConfig::Defaults());
}

TEST_F(SettingsTest, DamagedStoredValuesFallBackToTheirDefaults) {
    // The damaged values go into the store before the game starts, because it is the start that
    // reads and checks them.
    engine::PlayerPrefs::SetInt("MusicVolume", 250);
    engine::PlayerPrefs::SetInt("GraphicsQuality", 99);
    engine::PlayerPrefs::SetInt("StickSide", -3);
    engine::PlayerPrefs::SetInt("VSync", 7);
    OpenMainMenu();
    // A count of exactly 1 means the player's log names the bad value once and does not repeat it
    // each time the setting is read.
    EXPECT_EQ(log().Count("MusicVolume: stored value 250 is not in 0..100, using the default 100"), 1);
    // Rungs count down in quality from 0, the best, so the last allowed value is the number of
    // rungs less one. With five rungs the message would say -1..4.
    const std::string lowest = std::to_string(engine::RenderQuality::RungCount() - 1);
    EXPECT_EQ(
        log().Count("GraphicsQuality: stored value 99 is not in -1.." + lowest + ", using the default -1"),
        1);
    EXPECT_EQ(log().Count("VSync: stored value 7 is not in 0..1, using the default 1"), 1);
    EXPECT_EQ(engine::AudioListener::busVolume(engine::AudioBus::Music), 1.0f);
    EXPECT_EQ(engine::Application::qualityRung(), -1);
    EXPECT_TRUE(engine::Application::vSync());
    EXPECT_EQ(ControlsPrefs::StickSide(), ControlsPrefs::Side::Left);
    Click("SettingsButton");
    Click("GraphicsTab");
    EXPECT_EQ(TextOf("QualityValue"), "Automatic");
    EXPECT_EQ(Pref("MusicVolume"), 100) << "the default is what the store holds now";
}

TEST_F(SettingsTest, LookingAwayPausesUntilThePlayerResumes) {
    LoadTestLevel();
    StepSeconds(3.0f);
    auto* music = engine::FindObjectOfType<Vantor::MusicController>();
    ASSERT_NE(music, nullptr);
    // The music must be playing first, or finding it stopped after the look-away would prove
    // nothing.
    ASSERT_TRUE(music->gameplay->isPlaying());
    // As the window reports it when it loses the focus or is minimised.
    engine().System<engine::WindowState>().ReportLookedAway();
    StepFrames(2);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(Shown("PausePanel"));
    EXPECT_FALSE(music->gameplay->isPlaying());
    StepSeconds(3.0f);
    EXPECT_TRUE(Shown("PausePanel")) << "it does not resume by itself";
    EXPECT_EQ(Time::timeScale(), 0.0f);

    // Settings from the pause card: their back key closes them and leaves the game paused.
    Click("Settings");
    ASSERT_TRUE(Shown("SettingsScreen"));
    // A second look-away arrives while the settings lie over the pause card. It must not stack
    // another card, so exactly two Escapes lead back to the game: one closes the settings, the
    // next ends the pause.
    engine().System<engine::WindowState>().ReportLookedAway();
    Press(KeyCode::Escape);
    EXPECT_FALSE(Shown("SettingsScreen"));
    EXPECT_TRUE(Shown("PausePanel"));
    Press(KeyCode::Escape);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(music->gameplay->isPlaying());

    // Under a screen that stops time already, a look-away adds no pause card.
    Press(KeyCode::H);
    ASSERT_TRUE(Shown("Controls"));
    engine().System<engine::WindowState>().ReportLookedAway();
    StepFrames(2);
    EXPECT_FALSE(Shown("PausePanel"));
    // A single Escape must bring time back to normal. A pause card hidden under the controls
    // screen would show up here or keep time at 0.
    Press(KeyCode::Escape);
    EXPECT_FALSE(Shown("Controls"));
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
