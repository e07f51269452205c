// The "?" card, met the way a player meets it: clicked open over the start menu or in flight,
// closed with DONE, the back key or the gamepad. It lies over everything and takes every press
// while it shows, stops the game in flight, and tells which way each control turns the
// aeroplane for the scheme chosen on the controls panel.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "flight/ControlsPrefs.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/InputDevice.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchScreen.h"
#include "platform/ui/UISystem.h"
#include "play/AimHelp.h"
#include "tests/support/LevelRunFixture.h"

namespace {

using engine::GameObject;
using engine::KeyCode;
using engine::Vector2;
using engine::Vector3;
using Vantor::ControlsPrefs;

class HelpCardTest : public testsupport::LevelRunTest {
protected:
    HelpCardTest() { ControlsPrefs::ForgetForNewRun(); }
    ~HelpCardTest() override { ControlsPrefs::ForgetForNewRun(); }

    void Open(bool phone = false) {
        OpenLevel(0, 3u, [phone] {
            if (!phone) return;
            engine::Application::SetMobilePlatform(true);
            engine::VirtualInput::SwitchActiveInputMethod(engine::ActiveInputMethod::Touch);
            engine::UISystem::Current().SetScreenSize(844, 390);
        });
        _phone = phone;
        ASSERT_TRUE(StepUntil([] { return MenuIsIn(); }, 12.0f)) << "the start menu came in";
    }
    static bool MenuIsIn() {
        GameObject* play = GameObject::Find("PlayButton");
        auto* group = play ? play->GetComponent<engine::CanvasGroup>() : nullptr;
        return group && group->alpha() >= 1.0f && group->interactable;
    }
    static bool Shown(const char* name) { return GameObject::Find(name) != nullptr; }
    static Vector2 Centre(const char* name) {
        GameObject* object = GameObject::Find(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? object->GetComponent<engine::RectTransform>()->screenRect().center() : Vector2{};
    }
    // A press and release where the named object lies on the screen: the mouse on a desktop, a
    // finger on a phone. Whatever is topmost there takes it.
    void PressOn(const char* name) {
        const Vector2 at = Centre(name);
        if (_phone) {
            engine::TouchScreen screen(engine().System<engine::InputDevice>(), engine::UISystem::Current());
            screen.Down(0, at);
            StepFrames(1);
            screen.Up(0, at);
        } else {
            auto& ui = engine::UISystem::Current();
            ui.PointerMove(-1, at);
            ui.PointerDown(-1, at);
            StepFrames(1);
            ui.PointerUp(-1, at);
        }
        StepFrames(1);
    }
    void Tap(KeyCode key) {
        auto& input = engine().System<engine::InputDevice>();
        input.SetKey(key, true);
        StepFrames(1);
        input.SetKey(key, false);
        StepFrames(1);
    }
    static std::string HelpText() {
        GameObject* text = GameObject::Find("HelpText");
        return text ? text->GetComponent<engine::Text>()->text : std::string();
    }
    // The object whose graphic a press at the centre of the named object reaches.
    static std::string TopmostAt(const char* name) {
        GameObject* hit = engine::UISystem::Current().Raycast(Centre(name));
        return hit ? hit->name : std::string("nothing");
    }

    bool _phone = false;
};

// Over the start menu the card is drawn last and takes every press: its DONE is what a press on
// it reaches, and the menu's buttons beneath it are out of reach until it goes.
TEST_F(HelpCardTest, OverTheStartMenuItIsOnTopAndCloses) {
    Open();
    const Vector2 playAt = Centre("PlayButton"), controlsAt = Centre("ControlsButton");
    struct Close {
        const char* how;
        KeyCode key;  // KeyCode::None: a click on DONE
    } closes[] = {{"Escape", KeyCode::Escape},
                  {"the gamepad's Back", KeyCode::GamepadBack},
                  {"the gamepad's B", KeyCode::GamepadB},
                  {"DONE", KeyCode::None}};
    for (const Close& close : closes) {
        SCOPED_TRACE(close.how);
        PressOn("ControlsBack");
        ASSERT_TRUE(Shown("Controls")) << "the card opened";
        EXPECT_FALSE(Shown("ControlsBack")) << "the ? gives way to DONE";
        EXPECT_EQ(TopmostAt("ControlsDone"), "ControlsDone");
        // Everything of the start menu lies beneath the card, in the picture and for presses.
        const auto drawn = engine::UISystem::Current().GraphicsInDrawOrder();
        const GameObject& card = *GameObject::Find("Controls");
        const GameObject& menu = *GameObject::Find("MainMenu");
        size_t lastOfMenu = 0, firstOfCard = drawn.size();
        for (size_t i = 0; i < drawn.size(); ++i) {
            const engine::Transform& t = drawn[i]->transform();
            if (t.IsChildOf(menu.transform())) lastOfMenu = i;
            if (t.IsChildOf(card.transform())) firstOfCard = std::min(firstOfCard, i);
        }
        EXPECT_LT(lastOfMenu, firstOfCard) << "the card is drawn over the start menu";
        for (Vector2 at : {playAt, controlsAt}) {
            GameObject* hit = engine::UISystem::Current().Raycast(at);
            ASSERT_NE(hit, nullptr);
            EXPECT_TRUE(hit->transform().IsChildOf(card.transform())) << hit->name << " took a press";
        }

        if (close.key == KeyCode::None) {
            PressOn("ControlsDone");
        } else {
            Tap(close.key);
        }
        EXPECT_FALSE(Shown("Controls")) << "closed";
        EXPECT_TRUE(Shown("ControlsBack"));
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_TRUE(Shown("MainMenu")) << "the start menu is still there";
        EXPECT_FALSE(Shown("ControlsSettings"));
        EXPECT_FALSE(Shown("PausePanel"));
    }
    // With the card gone, the menu's buttons answer again.
    PressOn("ControlsButton");
    EXPECT_TRUE(Shown("ControlsSettings"));
}

// In flight the card stops the game while it shows: nothing moves, no fuel burns, and the back
// key that closes it does not open the pause panel on its way out.
TEST_F(HelpCardTest, InFlightItStopsTheGameUntilItCloses) {
    Open();
    PressOn("PlayButton");
    GameObject* aeroplane = GameObject::Find("Aeroplane");
    ASSERT_NE(aeroplane, nullptr);
    StepSeconds(6.0f);  // rolling off the platform, fuel burning
    for (KeyCode close : {KeyCode::Escape, KeyCode::None}) {
        SCOPED_TRACE(close == KeyCode::None ? "DONE" : "Escape");
        PressOn("ControlsBack");
        ASSERT_TRUE(Shown("Controls"));
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        const Vector3 at = aeroplane->transform().position();
        const float clock = engine::Time::time();
        StepSeconds(2.0f);
        EXPECT_EQ(aeroplane->transform().position(), at) << "nothing flies behind the card";
        EXPECT_EQ(engine::Time::time(), clock);
        if (close == KeyCode::None) {
            PressOn("ControlsDone");
        } else {
            Tap(close);
        }
        EXPECT_FALSE(Shown("Controls"));
        EXPECT_FALSE(Shown("PausePanel")) << "the key that closed the card paused nothing";
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        StepSeconds(0.5f);
        EXPECT_GT(Vector3::Distance(aeroplane->transform().position(), at), 1.0f) << "flying again";
    }
    // The back key pauses as ever once the card has gone.
    Tap(KeyCode::Escape);
    EXPECT_TRUE(Shown("PausePanel"));
}

// What the card says for each scheme the controls panel offers, chosen there by presses.
struct SchemeCase {
    const char* name;
    bool phone;
    std::vector<const char*> choices;  // rows pressed on the controls panel, in order
    std::vector<const char*> says;
    std::vector<const char*> never;
};

void PrintTo(const SchemeCase& scheme, std::ostream* os) {
    *os << scheme.name;
}

class HelpCardSchemeTest : public HelpCardTest, public ::testing::WithParamInterface<SchemeCase> {};

TEST_P(HelpCardSchemeTest, SaysWhichWayEachControlTurnsTheAeroplane) {
    const SchemeCase& c = GetParam();
    Open(c.phone);
    if (!c.choices.empty()) {
        PressOn("ControlsButton");
        ASSERT_TRUE(Shown("ControlsSettings"));
        for (const char* row : c.choices) PressOn(row);
        PressOn("Close");
        ASSERT_FALSE(Shown("ControlsSettings"));
    }
    PressOn("ControlsBack");
    const std::string text = HelpText();
    for (const char* words : c.says) EXPECT_NE(text.find(words), std::string::npos) << words << "\n" << text;
    for (const char* words : c.never) EXPECT_EQ(text.find(words), std::string::npos) << words << "\n" << text;
    EXPECT_EQ(TopmostAt("ControlsDone"), "ControlsDone");
}

const SchemeCase kSchemes[] = {
    {"Classic",
     false,
     {},
     {"W: nose down", "S: nose up", "A / D: bank left / right", "Q / E: yaw left / right",
      "Space: air brakes", "Left stick forward: nose down", "back: nose up", "Left stick left/right: bank",
      "Shoulders: yaw", "X: air brakes"},
     {"Mouse", "Stick up", "Tilt", "W: nose up"}},
    {"ClassicInverted",
     false,
     {"InversePitch"},
     {"W: nose up", "S: nose down", "Left stick forward: nose up", "A / D: bank"},
     {"W: nose down"}},
    {"Casual",
     false,
     {"CasualControls"},
     {"Q / E: turn left / right", "W: nose down", "S: nose up", "Shoulders: turn", "Space: air brakes"},
     {"A / D", "bank"}},
    {"Mouse",
     false,
     {"MouseControls"},
     {"Mouse up: nose down", "Mouse down: nose up", "Mouse left/right: bank", "W: nose down", "A / D"},
     {"Stick up"}},
    {"MouseInverted",  // the mouse is never inverted; the keys are
     false,
     {"MouseControls", "InversePitch"},
     {"Mouse up: nose down", "W: nose up", "S: nose down"},
     {"W: nose down"}},
    {"TouchStick",
     true,
     {},
     {"Stick up: nose up (climb)", "Stick down: nose down", "Stick left/right: bank and turn",
      "BRAKE button: air brakes"},
     {"W:", "Gamepad", "GAMEPAD", "Mouse", "Tilt"}},
    {"TouchStickInverted",
     true,
     {"InversePitchMobile"},
     {"Stick up: nose down", "Stick down: nose up (climb)"},
     {"Stick up: nose up"}},
    {"Tilt",
     true,
     {"TiltControls"},
     {"Tilt left/right: bank and turn", "Lean the top away from you: nose down; toward you: nose up",
      "BRAKE button: air brakes"},
     {"Stick", "W:"}},
    {"TiltInverted",
     true,
     {"TiltControls", "InversePitchMobile"},
     {"Lean the top away from you: nose up; toward you: nose down"},
     {"Stick"}},
};

INSTANTIATE_TEST_SUITE_P(Schemes, HelpCardSchemeTest, ::testing::ValuesIn(kSchemes),
                         [](const auto& info) { return std::string(info.param.name); });

// The card's word on W is the aeroplane's answer to W, with pitch as it comes and inverted.
class HelpCardTruthTest : public HelpCardTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HelpCardTruthTest, WhatItSaysWDoesIsWhatWDoes) {
    const bool inverted = GetParam();
    Open();
    if (inverted) {
        PressOn("ControlsButton");
        PressOn("InversePitch");
        PressOn("Close");
    }
    PressOn("ControlsBack");
    const std::string text = HelpText();
    const bool saysDown = text.find("W: nose down") != std::string::npos;
    ASSERT_NE(saysDown, text.find("W: nose up") != std::string::npos) << text;
    PressOn("ControlsDone");

    PressOn("PlayButton");
    GameObject* aeroplane = GameObject::Find("Aeroplane");
    ASSERT_NE(aeroplane, nullptr);
    ASSERT_TRUE(StepUntil([&] { return aeroplane->transform().position().y > 8.0f; }, 30.0f)) << "airborne";
    // The aim help would pull the nose toward the drop zone ahead: this is about W alone.
    if (auto* aim = aeroplane->GetComponent<AimHelp>()) aim->on = false;
    const float before = aeroplane->transform().forward().y;
    auto& input = engine().System<engine::InputDevice>();
    input.SetKey(KeyCode::W, true);
    StepSeconds(0.6f);
    input.SetKey(KeyCode::W, false);
    const float after = aeroplane->transform().forward().y;
    if (saysDown) {
        EXPECT_LT(after, before - 0.05f) << "the card says W puts the nose down";
    } else {
        EXPECT_GT(after, before + 0.05f) << "the card says W puts the nose up";
    }
}

INSTANTIATE_TEST_SUITE_P(Pitch, HelpCardTruthTest, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Inverted" : "AsItComes"); });

}  // namespace
