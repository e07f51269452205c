/*
 * Drives the UI system with clicks by name and raw pointer events, and checks which object
 * receives them. Button listeners and recorders append to the shared Events() list, so most tests
 * compare that list, whose order matters as much as its content. A press goes to the topmost
 * object that accepts raycasts, and that object keeps the pointer until the release, whatever lies
 * under it by then. Canvas order, sibling order, canvas groups and the raycast flag decide what is
 * topmost. Listener removal and button tinting are covered as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "tests/ui/UITestHelpers.h"

namespace {

using uitest::Events;
using Strings = std::vector<std::string>;

class ButtonClickTest : public uitest::UITest {
protected:
    ButtonClickTest() {
        menu = Panel("Menu", nullptr, {0, 0}, {1280, 720});
        // The button spans (540, 300) to (740, 380), so its centre, which the tests press, is
        // (640, 340).
        play = ButtonAt("Play", menu, {540, 300}, {200, 80});
        // The label covers the button's centre, so clicks land on it and climb to the button.
        engine::GameObject* labelObject = Panel("PlayLabel", &play->gameObject(), {20, 20}, {160, 40});
        labelObject->AddComponent<engine::Text>()->text = "Play";
    }
    engine::GameObject* menu;
    engine::Button* play;
};

TEST_F(ButtonClickTest, ClickByNameRunsTheListenersOnce) {
    EXPECT_TRUE(ui().ClickObjectNamed("Play"));
    EXPECT_EQ(Events(), Strings{"Play:onClick"});
}

TEST_F(ButtonClickTest, NonInteractableButtonTakesTheClickButDoesNothing) {
    // The button's own flag stops both routes, the pointer click and the direct Press(), and both
    // report it by returning false.
    play->SetInteractable(false);
    EXPECT_FALSE(ui().ClickObjectNamed("Play"));
    EXPECT_FALSE(play->Press());
    EXPECT_TRUE(Events().empty());
}

TEST_F(ButtonClickTest, NonInteractableCanvasGroupAboveBlocksTheButton) {
    engine::CanvasGroup* group = menu->AddComponent<engine::CanvasGroup>();
    // The button's own flag stays true; the group above is enough to refuse the click and Press().
    // Setting it back takes effect without a frame in between.
    group->interactable = false;
    EXPECT_FALSE(ui().ClickObjectNamed("Play"));
    EXPECT_FALSE(play->Press());
    EXPECT_TRUE(Events().empty());

    group->interactable = true;
    EXPECT_TRUE(ui().ClickObjectNamed("Play"));
    EXPECT_EQ(Events(), Strings{"Play:onClick"});
}

TEST_F(ButtonClickTest, APanelOnTopTakesTheClickUnlessItLetsThePointerThrough) {
    // The popup spans (400, 200) to (880, 520) and so covers the button's centre.
    engine::Image* popup = ImageAt("Popup", nullptr, {400, 200}, {480, 320});
    EXPECT_FALSE(ui().ClickObjectNamed("Play"));
    EXPECT_TRUE(Events().empty());

    popup->gameObject().AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    EXPECT_TRUE(ui().ClickObjectNamed("Play"));

    // Blocking is switched back on first, so that only the image's own raycast flag can let this
    // second click through.
    popup->gameObject().GetComponent<engine::CanvasGroup>()->blocksRaycasts = true;
    popup->raycastTarget = false;
    EXPECT_TRUE(ui().ClickObjectNamed("Play"));
    EXPECT_EQ(Events(), (Strings{"Play:onClick", "Play:onClick"}));
}

TEST_F(ButtonClickTest, MissingOrInactiveObjectsAreNotClicked) {
    EXPECT_FALSE(ui().ClickObjectNamed("Settings"));
    EXPECT_TRUE(log().Contains("UI click: no active object named \"Settings\""));
    // Deactivating the menu makes the button inactive through its parent, so neither the lookup by
    // name nor a click on the object itself gets through.
    menu->SetActive(false);
    EXPECT_FALSE(ui().ClickObjectNamed("Play"));
    EXPECT_FALSE(ui().Click(play->gameObject()));
    EXPECT_TRUE(Events().empty());
}

TEST_F(ButtonClickTest, ReleaseAwayFromThePressedButtonDoesNotClick) {
    // The press lands on the button, but (100, 100) is outside it, and the place of the release
    // decides.
    ui().PointerDown(0, {640, 340});
    ui().PointerMove(0, {100, 100});
    ui().PointerUp(0, {100, 100});
    EXPECT_TRUE(Events().empty());

    // Sliding off and back on before the release still clicks, as on a phone.
    ui().PointerDown(0, {640, 340});
    ui().PointerMove(0, {100, 100});
    // No move leads back to the button: the position passed with the release is itself enough to
    // count as being over it.
    ui().PointerUp(0, {600, 320});
    EXPECT_EQ(Events(), Strings{"Play:onClick"});
}

TEST_F(ButtonClickTest, ListenersCanBeRemovedAndDieWithTheirOwners) {
    // Clears the listener that logs "Play:onClick", leaving just the ones added below.
    play->onClick.RemoveAllListeners();
    struct Counter : engine::Component {
        int hits = 0;
        void Hit() { ++hits; }
    };
    Counter* kept = NewObject("Kept")->AddComponent<Counter>();
    Counter* gone = NewObject("Gone")->AddComponent<Counter>();
    play->onClick.AddListener(kept, &Counter::Hit);
    play->onClick.AddListener(gone, &Counter::Hit);
    int lambdaHits = 0;
    const int id = play->onClick.AddListener([&] { ++lambdaHits; });

    // The destroyed owner's counter can no longer be read. What is checked is that the press still
    // succeeds and reaches the other two listeners.
    engine::Destroy(&gone->gameObject());
    StepFrames(1);
    EXPECT_TRUE(play->Press());
    EXPECT_EQ(kept->hits, 1);
    EXPECT_EQ(lambdaHits, 1);

    EXPECT_TRUE(play->onClick.RemoveListener(kept, &Counter::Hit));
    EXPECT_TRUE(play->onClick.RemoveListener(id));
    // The id was used up by the removal above, so a second attempt finds nothing and returns
    // false.
    EXPECT_FALSE(play->onClick.RemoveListener(id));
    play->Press();
    EXPECT_EQ(kept->hits, 1);
    EXPECT_EQ(lambdaHits, 1);
}

TEST_F(ButtonClickTest, DisabledStateTintsTheRendererNotTheColour) {
    engine::Image* image = play->gameObject().GetComponent<engine::Image>();
    image->color = engine::Color(0.9f, 0.5f, 0.1f, 1.0f);
    play->SetInteractable(false);
    // The exact comparisons below need the tint to have arrived, which 0.2 seconds allow for.
    StepSeconds(0.2f);
    EXPECT_EQ(play->currentSelectionState(), engine::Selectable::SelectionState::Disabled);
    EXPECT_EQ(image->GetCanvasRendererColor(), play->colors.disabledColor);
    EXPECT_EQ(image->color, engine::Color(0.9f, 0.5f, 0.1f, 1.0f));

    play->SetInteractable(true);
    ui().PointerDown(0, {640, 340});
    StepSeconds(0.2f);
    EXPECT_EQ(image->GetCanvasRendererColor(), play->colors.pressedColor);
    // The pointer is still at the button's centre when it lets go, and the tint returns to the
    // normal colour.
    ui().PointerUp(0, {640, 340});
    StepSeconds(0.2f);
    EXPECT_EQ(image->GetCanvasRendererColor(), play->colors.normalColor);
}

using RoutingTest = uitest::UITest;

TEST_F(RoutingTest, TopmostRaycastTargetTakesThePress) {
    ButtonAt("Back", nullptr, {0, 0}, {200, 100});
    ButtonAt("Front", nullptr, {100, 0}, {200, 100});  // later sibling, drawn over Back
    // The glow covers both buttons and is drawn last, yet it neither takes the press nor appears
    // among the raycast results.
    engine::Image* glow = ImageAt("Glow", nullptr, {0, 0}, {400, 200});
    glow->raycastTarget = false;

    // Front spans x 100 to 300 and Back 0 to 200: x = 150 lies in both and goes to Front, x = 50
    // lies in Back alone.
    ui().PointerDown(0, {150, 50});
    ui().PointerUp(0, {150, 50});
    ui().PointerDown(0, {50, 50});
    ui().PointerUp(0, {50, 50});
    EXPECT_EQ(Events(), (Strings{"Front:onClick", "Back:onClick"}));
    EXPECT_EQ(ui().Raycast({150, 50})->name, "Front");
    ASSERT_EQ(ui().RaycastAll({150, 50}).size(), 2u);
    EXPECT_EQ(ui().RaycastAll({150, 50})[1]->name(), "Back");

    // Moving Front behind Back changes who is on top.
    engine::GameObject::Find("Front")->transform().SetSiblingIndex(0);
    EXPECT_EQ(ui().Raycast({150, 50})->name, "Back");
}

TEST_F(RoutingTest, HigherSortingOrderCanvasIsOnTop) {
    ButtonAt("Below", nullptr, {0, 0}, {200, 100});
    // Sorting order outranks the order within a canvas: at 5 the overlay is above the fixture's
    // canvas, at -1 it is below.
    engine::Canvas* overlay = MakeCanvas("Overlay", 5);
    engine::GameObject* dialog = NewObject("Dialog", &overlay->gameObject());
    Place(*dialog, {0, 0}, {150, 100});
    dialog->AddComponent<engine::Image>();
    dialog->AddComponent<engine::Button>()->onClick.AddListener([] { Events().push_back("Dialog:onClick"); });

    EXPECT_EQ(ui().Raycast({50, 50})->name, "Dialog");
    // Below's centre (100, 50) lies under the dialog, which takes the click.
    EXPECT_FALSE(ui().ClickObjectNamed("Below"));
    overlay->sortingOrder = -1;
    EXPECT_TRUE(ui().ClickObjectNamed("Below"));
    overlay->SetEnabled(false);
    EXPECT_EQ(ui().Raycast({50, 50})->name, "Below");
    // The refused click on Below was not lost: it ran the dialog's listener, which is why that
    // entry comes first.
    EXPECT_EQ(Events(), (Strings{"Dialog:onClick", "Below:onClick"}));
}

class DragTest : public uitest::UITest {
protected:
    DragTest() {
        // The recorder logs each event as object, event and pointer id, as in "Stick:down#0".
        ImageAt("Stick", nullptr, {0, 0}, {100, 100})->gameObject().AddComponent<uitest::Recorder>();
    }
};

TEST_F(DragTest, DragGoesToThePressedObjectWhereverThePointerMoves) {
    ui().PointerDown(0, {50, 50});
    ui().PointerMove(0, {55, 50});  // inside the drag threshold
    // This one move leaves the stick and passes the threshold, so it logs exit, beginDrag and the
    // first drag, in that order.
    ui().PointerMove(0, {300, 300});
    ui().PointerMove(0, {600, 300});
    EXPECT_TRUE(ui().PointerData(0)->dragging);
    // The delta covers the last move only, from x = 300 to 600, and not the way from the press.
    EXPECT_EQ(ui().PointerData(0)->delta, engine::Vector2(300, 0));
    EXPECT_EQ(ui().PointerData(0)->pressPosition, engine::Vector2(50, 50));
    ui().PointerUp(0, {600, 300});
    // Once a drag has begun the release ends it with up and endDrag, and no click follows.
    EXPECT_EQ(Events(), (Strings{"Stick:enter#0", "Stick:down#0", "Stick:exit#0", "Stick:beginDrag#0",
                                 "Stick:drag#0", "Stick:drag#0", "Stick:up#0", "Stick:endDrag#0"}));
    EXPECT_FALSE(ui().IsPointerDown(0));
}

TEST_F(DragTest, ATapThatWobblesStillClicks) {
    ui().PointerDown(0, {50, 50});
    // The wobble is 3 across and 4 up, 5 pixels in all, which stays under the drag threshold and
    // leaves the click intact.
    ui().PointerMove(0, {53, 54});
    ui().PointerUp(0, {53, 54});
    EXPECT_EQ(Events(),
              (Strings{"Stick:enter#0", "Stick:down#0", "Stick:up#0", "Stick:click#0", "Stick:exit#0"}));
}

TEST_F(DragTest, TwoFingersHoldDifferentTargetsAtOnce) {
    engine::GameObject* fire = Panel("Fire", nullptr, {1000, 0}, {200, 200});
    fire->AddComponent<engine::Image>();
    fire->AddComponent<uitest::Recorder>();

    ui().PointerDown(0, {50, 50});
    ui().PointerDown(1, {1100, 100});
    EXPECT_TRUE(ui().IsPointerDown(0));
    EXPECT_TRUE(ui().IsPointerDown(1));
    // About 57 pixels from the press, enough to begin a drag, but still inside the 100-pixel
    // stick, so no exit is logged yet.
    ui().PointerMove(0, {90, 90});
    ui().PointerUp(1, {1100, 100});
    // The stick's finger ends over the other button: the release is still the stick's, no click.
    ui().PointerMove(0, {1050, 50});
    ui().PointerUp(0, {1050, 50});
    // Enter and exit follow what is under the finger, while drag and up stay with the pressed
    // object: finger 0 enters Fire but never sends it down, up or click.
    EXPECT_EQ(Events(),
              (Strings{"Stick:enter#0", "Stick:down#0", "Fire:enter#1", "Fire:down#1", "Stick:beginDrag#0",
                       "Stick:drag#0", "Fire:up#1", "Fire:click#1", "Fire:exit#1", "Stick:exit#0",
                       "Fire:enter#0", "Stick:drag#0", "Stick:up#0", "Stick:endDrag#0", "Fire:exit#0"}));
}

// Prefab builders set everything up inside an activation batch, before any Awake or OnEnable.
TEST_F(RoutingTest, UIBuiltInsideAnActivationBatchIsClickable) {
    {
        // The inner braces end the batch before the first raycast, so the objects are active by
        // then.
        engine::ActivationBatch batch;
        engine::Canvas* hud = MakeCanvas("Hud", 1);
        engine::GameObject* pause = NewObject("Pause", &hud->gameObject());
        Place(*pause, {1180, 620}, {80, 80});
        pause->AddComponent<engine::Image>();
        pause->AddComponent<engine::Button>()->onClick.AddListener(
            [] { Events().push_back("Pause:onClick"); });
    }
    // Doubling the 1280x720 screen doubles the layout: Pause then spans (2360, 1240) to (2520,
    // 1400), which holds the point (2500, 1380).
    ui().SetScreenSize(2560, 1440);
    EXPECT_EQ(ui().Raycast({2500, 1380})->name, "Pause");
    EXPECT_TRUE(ui().ClickObjectNamed("Pause"));
    EXPECT_EQ(Events(), Strings{"Pause:onClick"});
}

}  // namespace
