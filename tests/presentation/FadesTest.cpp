/*
 * Checks how menu panels and images fade, by stepping frames and comparing alphas with the times
 * and speeds asked for. Canvas group fades are started through Fader on a separate runner
 * component and move on real time, while the image fade tested here stands still when the time
 * scale is 0. The menu tests build one small menu, let the entrance controller reveal it on a
 * timetable or raise the play event for the exit controller, and look just before and after each
 * expected moment. Steps add up within a test, so changing one shifts all the checks after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "presentation/CrossFadeCanvasGroups.h"
#include "presentation/FadeInOnStart.h"
#include "presentation/Fader.h"
#include "presentation/MenuFadeInController.h"
#include "presentation/MenuFadeOutController.h"
#include "presentation/UIEventsPublisher.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Vantor;

// Runs fades for the tests, as a menu component would.
class Runner : public engine::Component {};

class FadesTest : public testsupport::EngineTest {
protected:
    // The group is made active and with a given alpha; tests that need it hidden switch off its
    // object, or its parent's, afterwards.
    engine::CanvasGroup* Group(const char* name, float alpha, engine::GameObject* parent = nullptr) {
        auto* g = NewObject(name, parent)->AddComponent<engine::CanvasGroup>();
        g->SetAlpha(alpha);
        return g;
    }
    engine::Component* NewRunner() { return NewObject("Runner")->AddComponent<Runner>(); }
};

TEST_F(FadesTest, CanvasFadeRunsOnRealTimeAlsoWhilePaused) {
    engine::Component* runner = NewRunner();
    engine::CanvasGroup* group = Group("Panel", 0.0f);
    int completed = 0;
    engine::Time::SetTimeScale(0.0f);
    Fader::FadeAlpha(*runner, *group, true, 0.7f, [&] { ++completed; });
    EXPECT_EQ(group->alpha(), 0.0f) << "the first step comes before any time has passed";
    const float frame = 1.0f / 30.0f;
    // At speed 0.7 the alpha gains 0.7 a second: 1.40 s gives 0.98, and the full 1.0 comes after
    // about 1.43 s. The time scale is 0 all along, so a fade on game time would still be at 0.
    StepSeconds(1.40f, frame);
    EXPECT_NEAR(group->alpha(), 0.98f, 0.03f);
    EXPECT_EQ(completed, 0);
    StepSeconds(0.1f, frame);
    EXPECT_EQ(group->alpha(), 1.0f);
    // One more frame is allowed before the callback is expected; the test does not pin down
    // whether it comes with the last step or just after it.
    StepFrames(1, frame);
    EXPECT_EQ(completed, 1);
}

TEST_F(FadesTest, OnlyTheGroupsOwnActiveFlagGatesTheFade) {
    engine::Component* runner = NewRunner();
    engine::CanvasGroup* off = Group("Off", 1.0f);
    off->gameObject().SetActive(false);
    // This group's own flag stays on and just its parent is off. The fade still runs, since the
    // runner that carries it sits on another, active object.
    engine::GameObject* hiddenParent = NewObject("HiddenParent");
    engine::CanvasGroup* underHidden = Group("UnderHidden", 1.0f, hiddenParent);
    hiddenParent->SetActive(false);
    int completed = 0;
    Fader::FadeAlpha(*runner, *off, false, 1.0f, [&] { ++completed; });
    Fader::FadeAlpha(*runner, *underHidden, false, 1.0f);
    StepSeconds(1.1f);
    EXPECT_EQ(off->alpha(), 1.0f);
    // A fade refused for an inactive group does not report completion either, so a caller must not
    // wait for the callback in that case.
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(underHidden->alpha(), 0.0f);
}

TEST_F(FadesTest, OppositeFadesHoldTheAlpha) {
    engine::Component* runner = NewRunner();
    // Starting halfway leaves room in both directions. Either fade alone would reach an end within
    // the second; together each step up is undone by a step down, which shows that a new fade does
    // not cancel one already running.
    engine::CanvasGroup* group = Group("Panel", 0.5f);
    Fader::FadeAlpha(*runner, *group, true, 1.0f);
    Fader::FadeAlpha(*runner, *group, false, 1.0f);
    StepSeconds(1.0f);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-4f);
}

TEST_F(FadesTest, CrossFadeSwapsPanelsBothWays) {
    CrossFadeCanvasGroups* cross = nullptr;
    engine::CanvasGroup* menu = Group("Menu", 1.0f);
    // The target starts switched off but with alpha 1, so Activate has to set it to 0 as it
    // switches the object on, or the panel would flash up at full strength.
    engine::CanvasGroup* levels = Group("Levels", 1.0f);
    levels->gameObject().SetActive(false);
    cross = NewObject("Button")->AddComponent<CrossFadeCanvasGroups>();
    cross->fromGroup = menu;
    cross->toGroup = levels;
    cross->Activate();
    // Checked before any frame is stepped: these changes must happen within Activate itself, so
    // that the old panel takes no more clicks during the fade.
    EXPECT_TRUE(levels->gameObject().activeSelf());
    EXPECT_EQ(levels->alpha(), 0.0f);
    EXPECT_FALSE(menu->interactable);
    StepSeconds(0.5f);
    EXPECT_NEAR(levels->alpha(), 0.5f, 0.05f);
    EXPECT_NEAR(menu->alpha(), 0.5f, 0.05f);
    StepSeconds(0.55f);
    EXPECT_FALSE(menu->gameObject().activeSelf());
    EXPECT_EQ(levels->alpha(), 1.0f);
    EXPECT_TRUE(levels->interactable);

    // The way back uses the same component, which shows that Activate reads its two groups anew
    // and can run again.
    std::swap(cross->fromGroup, cross->toGroup);
    cross->Activate();
    StepSeconds(1.05f);
    EXPECT_FALSE(levels->gameObject().activeSelf());
    EXPECT_TRUE(menu->gameObject().activeSelf());
    EXPECT_EQ(menu->alpha(), 1.0f);
    EXPECT_TRUE(menu->interactable);
}

TEST_F(FadesTest, ImageFadeInOnPlayHoldsWhileTimeIsStopped) {
    engine::Image* image = nullptr;
    engine::Image* deaf = nullptr;
    {
        engine::ActivationBatch batch;
        image = NewObject("Hint")->AddComponent<engine::Image>();
        image->SetEnabled(false);
        auto* fade = image->gameObject().AddComponent<FadeInOnStart>();
        fade->duration = 2.0f;
        deaf = NewObject("Deaf")->AddComponent<engine::Image>();
        deaf->SetEnabled(false);
        deaf->gameObject().AddComponent<FadeInOnStart>()->listenToPlayEvent = false;
    }
    StepFrames(1);
    engine::Time::SetTimeScale(0.0f);
    // The event switches the image on at once, but at alpha 0, and the stopped clock holds it
    // there for the whole next second.
    UIEventsPublisher::OnPlayEvent.Raise();
    EXPECT_TRUE(image->enabled());
    EXPECT_EQ(image->canvasRenderedAlpha(), 0.0f);
    StepSeconds(1.0f);
    EXPECT_EQ(image->canvasRenderedAlpha(), 0.0f);
    engine::Time::SetTimeScale(1.0f);
    // Only time since the clock was restarted counts: 1 s of the 2 s duration gives 0.5, and 1.05
    // s more completes it.
    StepSeconds(1.0f);
    EXPECT_NEAR(image->canvasRenderedAlpha(), 0.5f, 0.02f);
    StepSeconds(1.05f);
    EXPECT_EQ(image->canvasRenderedAlpha(), 1.0f);
    EXPECT_FALSE(deaf->enabled());
}

// The level's start menu with every element of its entrance.
class StartMenuTest : public FadesTest {
protected:
    // All four elements are always created; withLogo and withPlay decide only whether the entrance
    // is told about them. Without withMenuObject the root gets another name, so the controller's
    // search for "MainMenu" finds nothing.
    void Build(bool withLogo, bool withPlay, bool withMenuObject = true) {
        engine::ActivationBatch batch;
        engine::GameObject* menu = NewObject(withMenuObject ? "MainMenu" : "Menu");
        logo = NewObject("Logo", menu)->AddComponent<engine::Image>();
        play = Group("Play", 1.0f, menu);
        controls = Group("Controls", 1.0f, menu);
        instructions = NewObject("Instructions", menu)->AddComponent<engine::Image>();
        entrance = NewObject("Entrance")->AddComponent<MenuFadeInController>();
        if (withLogo) entrance->gameLogoImage = logo;
        if (withPlay) entrance->playButton = play;
        entrance->controlsButton = controls;
        entrance->instructionsImage = instructions;
    }
    engine::Image* logo = nullptr;
    engine::CanvasGroup* play = nullptr;
    engine::CanvasGroup* controls = nullptr;
    engine::Image* instructions = nullptr;
    MenuFadeInController* entrance = nullptr;
};

TEST_F(StartMenuTest, EntranceShowsEachElementInTurn) {
    Build(true, true);
    StepFrames(1);
    EXPECT_EQ(entrance->mainMenu.get(), &logo->gameObject().transform().parent()->gameObject())
        << "found by name";
    EXPECT_FALSE(logo->enabled());
    EXPECT_FALSE(instructions->enabled());
    for (engine::CanvasGroup* g : {play, controls}) {
        EXPECT_EQ(g->alpha(), 0.0f);
        EXPECT_FALSE(g->interactable);
    }
    // The expected starts are 3 s for the logo, 5 s for play, 5.5 s for controls and 6 s for the
    // instructions, each checked on both sides.
    StepSeconds(2.95f);
    EXPECT_FALSE(logo->enabled());
    StepSeconds(0.1f);  // 3.05 s
    EXPECT_TRUE(logo->enabled());
    EXPECT_LT(logo->canvasRenderedAlpha(), 0.05f);
    StepSeconds(1.9f);  // 4.95 s
    EXPECT_FALSE(play->interactable);
    StepSeconds(0.1f);  // 5.05 s
    EXPECT_TRUE(play->interactable);
    EXPECT_FALSE(controls->interactable);
    StepSeconds(0.5f);  // 5.55 s
    EXPECT_TRUE(controls->interactable);
    // Play started at 5 s, so 0.55 s at 0.7 a second gives about 0.385.
    EXPECT_NEAR(play->alpha(), 0.55f * 0.7f, 0.05f);
    EXPECT_FALSE(instructions->enabled());
    StepSeconds(0.5f);  // 6.05 s
    EXPECT_TRUE(instructions->enabled());
    StepSeconds(2.5f);  // 8.55 s
    EXPECT_EQ(logo->canvasRenderedAlpha(), 1.0f);
    EXPECT_EQ(play->alpha(), 1.0f);
    EXPECT_EQ(controls->alpha(), 1.0f);
    EXPECT_EQ(instructions->canvasRenderedAlpha(), 1.0f);
}

struct MissingCase {
    bool withLogo;
    bool withPlay;
    float firstButtonAt;  // seconds until the first button present starts
};

class MissingElements : public StartMenuTest, public testing::WithParamInterface<MissingCase> {};

TEST_P(MissingElements, SkipTheirWaits) {
    const MissingCase c = GetParam();
    Build(c.withLogo, c.withPlay);
    // The button whose start is timed: play where it was given, otherwise controls, which then
    // moves up.
    engine::CanvasGroup* first = c.withPlay ? play : controls;
    StepFrames(1);
    StepSeconds(c.firstButtonAt - 0.1f);
    EXPECT_FALSE(first->interactable);
    StepSeconds(0.2f);
    EXPECT_TRUE(first->interactable);
    EXPECT_GT(first->alpha(), 0.0f);
}

// Without play, controls start at 5 s instead of 5.5 s, as the half second after play falls away.
// Without the logo, play starts at 3 s instead of 5 s: the logo's 2 s are skipped but the opening
// wait stays.
INSTANTIATE_TEST_SUITE_P(StartMenu, MissingElements,
                         testing::Values(MissingCase{true, false, 5.0f}, MissingCase{false, true, 3.0f}));

TEST_F(StartMenuTest, WithoutMainMenuNothingIsHidden) {
    Build(true, true, false);
    StepFrames(1);
    EXPECT_EQ(log().Count("Can't find MainMenu object in the scene."), 1);
    // At 4 s a normal entrance would still keep play at alpha 0 until 5 s, so a visible, usable
    // button shows that nothing was hidden.
    StepSeconds(4.0f);
    EXPECT_TRUE(logo->enabled());
    EXPECT_EQ(play->alpha(), 1.0f);
    EXPECT_TRUE(play->interactable);
}

TEST_F(StartMenuTest, ExitFadesEachElementAwayAfterPlay) {
    MenuFadeOutController* exit = nullptr;
    {
        engine::ActivationBatch batch;
        Build(true, true);
        // The entrance would otherwise hide the very elements whose fading out is to be measured.
        entrance->SetEnabled(false);
        exit = NewObject("Exit")->AddComponent<MenuFadeOutController>();
        exit->gameLogoImage = logo;
        exit->playButton = play;
        exit->controlsButton = controls;
        exit->instructionsImage = instructions;
    }
    StepFrames(1);
    UIEventsPublisher::OnPlayEvent.Raise();
    EXPECT_FALSE(play->interactable);
    EXPECT_FALSE(controls->interactable);
    StepSeconds(0.2f);
    EXPECT_NEAR(logo->canvasRenderedAlpha(), 0.5f, 0.05f) << "the logo goes first, before the take-off roll";
    StepSeconds(0.25f);
    EXPECT_EQ(logo->canvasRenderedAlpha(), 0.0f);
    // 0.7 s after play: controls, at speed 1.5, needed about 0.67 s and are gone, while the play
    // button, at speed 1, still has 0.3.
    StepSeconds(0.25f);
    EXPECT_EQ(controls->alpha(), 0.0f) << "speed 1.5";
    EXPECT_NEAR(play->alpha(), 0.3f, 0.03f);
    StepSeconds(0.35f);
    EXPECT_EQ(play->alpha(), 0.0f);
    EXPECT_NEAR(instructions->canvasRenderedAlpha(), 1.0f - 1.05f / 2.0f, 0.02f);
    StepSeconds(2.0f);
    EXPECT_EQ(instructions->canvasRenderedAlpha(), 0.0f);

    // Once deactivated, a later play no longer reaches it.
    exit->OnDeactivate();
    // Puts the button back to its visible state, so that a handler still subscribed would show at
    // once by turning interactable off and lowering the alpha.
    play->SetAlpha(1.0f);
    play->interactable = true;
    UIEventsPublisher::OnPlayEvent.Raise();
    StepSeconds(0.5f);
    EXPECT_EQ(play->alpha(), 1.0f);
    EXPECT_TRUE(play->interactable);
}

}  // namespace
