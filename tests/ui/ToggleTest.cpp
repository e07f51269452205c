/*
 * Tests toggles alone and in groups, by simulated clicks and by direct calls. Each toggle made
 * here writes its value notifications to the shared event list, so a test can check both the final
 * states and the order in which listeners were called. Groups do their first selection during a
 * frame step, which is why grouped tests step once before looking at states.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "tests/ui/UITestHelpers.h"

namespace {

using uitest::Events;
using Strings = std::vector<std::string>;

class ToggleTest : public uitest::UITest {
protected:
    // A toggle with a checkmark image, writing "name=on|off" on every value notification.
    engine::Toggle* MakeToggle(const std::string& name, float x, engine::ToggleGroup* group = nullptr) {
        // The background is the click target and carries the plain name that ClickObjectNamed
        // looks for. The 50 pixel checkmark sits centred in it, with 25 pixels free on each side.
        engine::Image* background = ImageAt(name, nullptr, {x, 0}, {100, 100});
        engine::Image* check = ImageAt(name + "Check", &background->gameObject(), {25, 25}, {50, 50});
        // The checkmark covers the middle of the background, so it must let the pointer through or
        // it would take the hit itself.
        check->raycastTarget = false;
        engine::Toggle* t = background->gameObject().AddComponent<engine::Toggle>();
        t->graphic = check;
        // Joining the group comes before the listener is added, so a change caused by joining is
        // not written to the events. The listener keeps its own copy of the name because it
        // outlives this call.
        t->SetGroup(group);
        t->onValueChanged.AddListener([name](bool on) { Events().push_back(name + (on ? "=on" : "=off")); });
        return t;
    }
    engine::ToggleGroup* MakeGroup(bool allowSwitchOff) {
        engine::ToggleGroup* g = NewObject("Group")->AddComponent<engine::ToggleGroup>();
        g->allowSwitchOff = allowSwitchOff;
        return g;
    }
    // Collects the states in argument order, so that one comparison covers a whole group.
    static std::vector<bool> States(std::initializer_list<engine::Toggle*> toggles) {
        std::vector<bool> s;
        for (auto* t : toggles) s.push_back(t->isOn());
        return s;
    }
};

TEST_F(ToggleTest, ClickFlipsAndShowsTheCheckmark) {
    engine::Toggle* sound = MakeToggle("Sound", 0);
    EXPECT_TRUE(ui().ClickObjectNamed("Sound"));
    EXPECT_TRUE(sound->isOn());
    // Gives the checkmark time to finish its fade before the alpha is compared with an exact end
    // value.
    StepSeconds(0.2f);
    EXPECT_EQ(sound->graphic->canvasRenderedAlpha(), 1.0f);
    EXPECT_TRUE(ui().ClickObjectNamed("Sound"));
    StepSeconds(0.2f);
    EXPECT_FALSE(sound->isOn());
    EXPECT_EQ(sound->graphic->canvasRenderedAlpha(), 0.0f);
    EXPECT_EQ(Events(), (Strings{"Sound=on", "Sound=off"}));

    // Neither the silent set nor the refused click may add to the two events already written.
    sound->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(sound->isOn());
    sound->SetInteractable(false);
    EXPECT_FALSE(ui().ClickObjectNamed("Sound"));
    EXPECT_TRUE(sound->isOn());
    EXPECT_EQ(Events().size(), 2u);
}

TEST_F(ToggleTest, GroupKeepsExactlyOneOnWhenSwitchingOffIsNotAllowed) {
    engine::ToggleGroup* group = MakeGroup(false);
    engine::Toggle* classic = MakeToggle("Classic", 0, group);
    engine::Toggle* mouse = MakeToggle("Mouse", 200, group);
    engine::Toggle* casual = MakeToggle("Casual", 400, group);
    StepFrames(1);  // the group's start switches its first member on
    EXPECT_EQ(States({classic, mouse, casual}), (std::vector<bool>{true, false, false}));
    // Drops whatever the group's start wrote, so the list below holds only the changes made by the
    // test.
    Events().clear();

    EXPECT_TRUE(ui().ClickObjectNamed("Mouse"));
    EXPECT_EQ(States({classic, mouse, casual}), (std::vector<bool>{false, true, false}));
    // Tapping the selected one keeps it on, and its listeners still hear the tap.
    EXPECT_TRUE(ui().ClickObjectNamed("Mouse"));
    EXPECT_TRUE(mouse->isOn());
    // A change from code obeys the group just as a click does. The old member's off is heard
    // before the new member's on, as in Mouse=off, Casual=on.
    casual->SetIsOn(true);
    EXPECT_EQ(States({classic, mouse, casual}), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Events(), (Strings{"Classic=off", "Mouse=on", "Mouse=on", "Mouse=off", "Casual=on"}));

    EXPECT_TRUE(group->AnyTogglesOn());
    EXPECT_EQ(group->ActiveToggles(), std::vector<engine::Toggle*>{casual});
    // Clearing the whole group works even though switching off is not allowed, and the last check
    // shows that the flag is not left changed by it.
    group->SetAllTogglesOff();
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_FALSE(group->allowSwitchOff);
}

TEST_F(ToggleTest, AllowSwitchOffLetsTheLastOneGo) {
    engine::ToggleGroup* group = MakeGroup(true);
    engine::Toggle* touch = MakeToggle("Touch", 0, group);
    engine::Toggle* tilt = MakeToggle("Tilt", 200, group);
    StepFrames(1);
    // With switching off allowed, the start selects nobody.
    EXPECT_FALSE(group->AnyTogglesOn());
    touch->SetIsOn(true);
    // Being silent does not bypass the group: Touch still goes off, only without an event. The
    // click then switches off Tilt, the last one on, leaving the group empty.
    tilt->SetIsOnWithoutNotify(true);
    EXPECT_FALSE(touch->isOn());
    EXPECT_TRUE(ui().ClickObjectNamed("Tilt"));
    EXPECT_FALSE(tilt->isOn());
    EXPECT_EQ(group->GetFirstActiveToggle(), nullptr);
    // Switching another on without notifying does not call the one it switches off either.
    EXPECT_EQ(Events(), (Strings{"Touch=on", "Tilt=off"}));
}

TEST_F(ToggleTest, DisabledMemberLeavesTheGroupUntilItReturns) {
    engine::ToggleGroup* group = MakeGroup(false);
    engine::Toggle* a = MakeToggle("A", 0, group);
    engine::Toggle* b = MakeToggle("B", 200, group);
    StepFrames(1);
    // Deactivating the object takes its toggle out of the group's list at once, with no frame step
    // between.
    b->gameObject().SetActive(false);
    EXPECT_EQ(group->Toggles(), std::vector<engine::Toggle*>{a});
    b->gameObject().SetActive(true);
    EXPECT_EQ(group->Toggles().size(), 2u);
    // A was switched on by the group's start, so its going off shows that B is a full member again
    // and not merely listed.
    b->SetIsOn(true);
    EXPECT_FALSE(a->isOn());
}

}  // namespace
