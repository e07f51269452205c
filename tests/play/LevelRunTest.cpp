/*
 * Runs a level in a scene built by code and checks what the run tracker leaves on the hub, the
 * HUD, the end popup and in PlayerPrefs. Build wires the scene; a test then flies the aeroplane
 * into trigger volumes, sets hub flags that the tracker picks up on a later frame, or calls the
 * tracker directly. The hub is the shared state: the level start clears the score and the
 * attempt's flags, so tests that need their own values set them after that first frame. A second,
 * smaller fixture loads a registered scene instead, to check what the popup's buttons do across a
 * reload.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fuel/FuelController.h"
#include "fuel/PickupSphere.h"
#include "hub/MainManager.h"
#include "hub/PickupKinds.h"
#include "hub/StoredProgress.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/gameservices/FakeGameServices.h"
#include "platform/gameservices/FakeStoreReview.h"
#include "platform/gameservices/GameServicesSystem.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/EnterShop.h"
#include "play/EnterTarget.h"
#include "play/GameProgressTracker.h"
#include "play/WaypointArrow.h"
#include "tests/play/PlayTestKit.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Text;
using engine::Vector3;
using playtest::Child;
using Vantor::GameProgressTracker;

// The parking place of the aeroplane. At 100 up it is clear of the trigger volumes, which reach 2
// units from their centres at height 0.
const Vector3 kAway{0, 100, 0};

// One level: the run tracker on "LevelScripts", targets and a shop with their triggers, the
// arrow, the fuel model, the in-flight labels (found by name), the end popup and the aeroplane.
class LevelRunTest : public testsupport::EngineTest {
protected:
    GameProgressTracker* tracker = nullptr;
    engine::AudioSource* trackerSound = nullptr;
    Vantor::WaypointArrow* arrow = nullptr;
    Vantor::FuelController* fuel = nullptr;
    playtest::Aeroplane plane;
    // Build appends to these lists and does not clear them, so index i matches targetPositions[i]
    // as long as a test passes targets to one Build call at most.
    std::vector<GameObject*> targets, zones;
    std::vector<EnterTarget*> targetTriggers;
    GameObject* shop = nullptr;
    Text *current = nullptr, *total = nullptr, *score = nullptr, *stars = nullptr, *diamonds = nullptr;
    engine::Image* icon = nullptr;
    GameObject* lifeIcons[3] = {};
    GameObject* stars3[3] = {};
    GameObject* empty3[3] = {};
    GameObject *pizzaBox = nullptr, *emptyInfo = nullptr, *winPopup = nullptr, *badge = nullptr;
    GameObject *completed = nullptr, *failed = nullptr, *livesGroup = nullptr;
    Text *endScore = nullptr, *endTotal = nullptr;
    std::shared_ptr<engine::AudioClip> enterClip = playtest::Clip("enter", 0.5f);
    std::shared_ptr<engine::AudioClip> completedClip = playtest::Clip("completed", 2.0f);
    // Plain pointers for looking at the fakes; the services system owns both objects, since the
    // constructor moves them into it.
    engine::FakeGameServices* services = nullptr;
    engine::FakeStoreReview* review = nullptr;

    LevelRunTest() {
        // Marks the tutorial as already seen, so its popup and the bInfo flag stay out of the
        // other tests. The tutorial test overwrites this key itself.
        PlayerPrefs::SetInt("TUTORIAL", 1);
        auto& system = engine::GameServicesSystem::Current();
        services = &system.InstallGameServices(std::make_unique<engine::FakeGameServices>());
        services->authenticated = true;
        review = &system.InstallStoreReview(std::make_unique<engine::FakeStoreReview>());
    }

    Text* Label(const std::string& name, GameObject* parent = nullptr) {
        return Child(name, parent)->AddComponent<Text>();
    }

    // Makes the scene but runs no frame. Fields a test sets right after this call, such as
    // info_popup or controls, are therefore in place before the first step.
    void Build(const std::vector<Vector3>& targetPositions, Vector3 shopPosition = {-30, 0, 0}) {
        MainManager::Instance()->iLevelCount = testsupport::ShippedLevelCount();
        // Lives until Build returns, so the objects below are created and have their fields filled
        // within one batch. Moving it further down would leave the first objects outside.
        engine::ActivationBatch batch;
        GameObject* scripts = NewObject("LevelScripts");
        trackerSound = scripts->AddComponent<engine::AudioSource>();
        tracker = scripts->AddComponent<GameProgressTracker>();
        tracker->sndEnterTarget = enterClip;
        tracker->sndCompleted = completedClip;

        GameObject* hud = NewObject("Hud");
        // These two labels and the icon are not assigned to the tracker, which has to find them by
        // name. Renaming them here would cut the link without a compile error.
        current = Label("PickupsCurrent", hud);
        total = Label("PickupsTotal", hud);
        icon = Child("PickupIcon", hud)->AddComponent<engine::Image>();
        tracker->scoreText = score = Label("Score", hud);
        tracker->counterTexts[Vantor::kPickupStar] = stars = Label("Stars", hud);
        tracker->counterTexts[Vantor::kPickupDiamond] = diamonds = Label("Diamonds", hud);
        livesGroup = Child("Lives", hud);
        tracker->lives = livesGroup;
        // Created switched off, so the level-start test can tell that the tracker itself lights
        // all three.
        for (int i = 0; i < 3; ++i) lifeIcons[i] = Child("Life" + std::to_string(i + 1), livesGroup, false);
        tracker->life1 = lifeIcons[0];
        tracker->life2 = lifeIcons[1];
        tracker->life3 = lifeIcons[2];
        tracker->empty_info = emptyInfo = Child("EmptyInfo", hud, false);

        GameObject* popup = NewObject("EndPopup");
        tracker->winPopup = winPopup = popup;
        // The popup is off while its children are added. The tests read activeSelf on the
        // children, which is the object's own flag and does not depend on the parent being shown.
        popup->SetActive(false);
        tracker->completed = completed = Child("Completed", popup);
        tracker->completedButtons = Child("CompletedButtons", popup);
        tracker->failed = failed = Child("Failed", popup);
        tracker->failedButtons = Child("FailedButtons", popup);
        tracker->highscore = badge = Child("Highscore", popup);
        for (int i = 0; i < 3; ++i) {
            stars3[i] = Child("Star" + std::to_string(i + 1), popup);
            empty3[i] = Child("StarEmpty" + std::to_string(i + 1), popup);
        }
        tracker->starImage1 = stars3[0];
        tracker->starImage2 = stars3[1];
        tracker->starImage3 = stars3[2];
        tracker->starEmptyImage1 = empty3[0];
        tracker->starEmptyImage2 = empty3[1];
        tracker->starEmptyImage3 = empty3[2];
        tracker->endScoreText = endScore = Label("EndScore", popup);
        tracker->endTotalScoreText = endTotal = Label("EndTotal", popup);

        GameObject* rig = NewObject("ArrowRig");
        arrow = rig->AddComponent<Vantor::WaypointArrow>();
        arrow->waypointArrow = &Child("Arrow", rig)->transform();
        tracker->waypointArrow = arrow;

        fuel = NewObject("Fuel")->AddComponent<Vantor::FuelController>();
        tracker->fuelController = fuel;

        for (size_t i = 0; i < targetPositions.size(); ++i) {
            GameObject* target = NewObject("Target " + std::to_string(i));
            // Nothing hands the tracker a list of targets, so it has to find them in the scene;
            // this tag is what they have in common.
            target->tag = "Target";
            target->transform().SetPosition(targetPositions[i]);
            // The zone starts off, so seeing it on later proves that it was switched on for a
            // loaded aeroplane. Zone and trigger are both children of the target, so hiding a
            // delivered target takes its trigger out of play too.
            GameObject* zone = Child("GreenZone", target, false);
            GameObject* trigger = Child("Trigger", target);
            trigger->AddComponent<engine::BoxCollider>()->isTrigger = true;
            // Two units to each side of the centre. Targets in these tests stand at least 10
            // apart, so one flight touches one volume.
            trigger->GetComponent<engine::BoxCollider>()->size = {4, 4, 4};
            auto* enter = trigger->AddComponent<EnterTarget>();
            enter->gameProgressTracker = tracker;
            enter->green_zone = zone;
            targets.push_back(target);
            zones.push_back(zone);
            targetTriggers.push_back(enter);
        }
        shop = NewObject("Shop");
        shop->transform().SetPosition(shopPosition);
        GameObject* shopTrigger = Child("ShopTrigger", shop);
        shopTrigger->AddComponent<engine::BoxCollider>()->isTrigger = true;
        shopTrigger->GetComponent<engine::BoxCollider>()->size = {4, 4, 4};
        shopTrigger->AddComponent<EnterShop>()->gameProgressTracker = tracker;
        tracker->pizza_target = shop;

        // The aeroplane has to exist before the box, which hangs under its root. It starts parked,
        // so no trigger fires before a test moves it.
        plane = playtest::Aeroplane::Build(kAway);
        tracker->pizza_box = pizzaBox = Child("PizzaBox", plane.root);
    }

    MainManager* hub() { return MainManager::Instance(); }

    // Flies the aeroplane into the object's volume and back out.
    void FlyInto(GameObject* object) {
        // The frames after each move let physics notice that the overlap has begun or ended. Going
        // back to kAway matters as much as going in: without leaving the volume, a second visit
        // would raise no new entry.
        plane.MoveTo(object->transform().position());
        StepFrames(3);
        plane.MoveTo(kAway);
        StepFrames(3);
    }

    // Gives null when the arrow has no target, so a comparison fails cleanly instead of crashing.
    GameObject* ArrowTarget() { return arrow->target ? &arrow->target->gameObject() : nullptr; }

    // Takes the array by reference with its size, so passing one that does not hold exactly three
    // objects fails to compile.
    std::vector<bool> Active(GameObject* const (&objects)[3]) {
        return {objects[0]->activeSelf(), objects[1]->activeSelf(), objects[2]->activeSelf()};
    }
};

TEST_F(LevelRunTest, DeliveriesAndShopVisitsAlternateUntilTheLevelCompletes) {
    Build({{30, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    // Set before the first frame, yet it still holds at the end: the level start leaves the level
    // number alone, and the results land under LEVEL3.
    hub()->iCurrentLevel = 3;
    // Long enough for the counter, the arrow and the zones to have come up, but short enough that
    // the icon's fade is still running below. A much longer step would break that check.
    StepSeconds(1.1f);
    EXPECT_EQ(total->text, "3");
    EXPECT_EQ(current->text, "") << "the current count shows nothing before the first delivery";
    EXPECT_EQ(ArrowTarget(), targets[1]) << "the nearest target";
    EXPECT_TRUE(icon->IsCrossFadingAlpha()) << "the counter fades in";
    for (GameObject* zone : zones) EXPECT_TRUE(zone->activeSelf()) << "loaded: the zones show";

    // bEmpty is what separates the two kinds of visit: a target takes a delivery when it is false,
    // and the shop reloads when it is true. This visit comes while it is false, so the shop must
    // stay visible.
    FlyInto(shop);
    EXPECT_FALSE(hub()->bEmpty) << "a loaded aeroplane in the shop changes nothing";
    EXPECT_TRUE(shop->activeSelf());

    // Target 1 is 10 away against 30 and 20 for the others, which is why the arrow chose it. The
    // aeroplane brings two colliders into the volume, so counting entries instead of deliveries
    // would give 2000.
    FlyInto(targets[1]);
    EXPECT_EQ(score->text, "SCORE: 1000") << "one delivery, though two colliders entered";
    EXPECT_EQ(current->text, "1");
    EXPECT_TRUE(hub()->bEmpty);
    EXPECT_FALSE(targets[1]->activeSelf());
    EXPECT_FALSE(pizzaBox->activeSelf());
    EXPECT_TRUE(emptyInfo->activeSelf());
    EXPECT_EQ(ArrowTarget(), shop);
    EXPECT_EQ(trackerSound->clip, enterClip);
    EXPECT_TRUE(trackerSound->isPlaying());
    EXPECT_FALSE(zones[0]->activeSelf()) << "empty: the remaining zones switch off";
    EXPECT_FALSE(zones[2]->activeSelf());

    FlyInto(targets[2]);
    EXPECT_TRUE(targets[2]->activeSelf()) << "an empty aeroplane delivers nothing";
    EXPECT_EQ(current->text, "1");

    // Lowered first so that the refill to 1.0 shows; a tank that was still nearly full would prove
    // little.
    fuel->SetFuelAmount(0.3f);
    FlyInto(shop);
    EXPECT_FALSE(hub()->bEmpty);
    EXPECT_FALSE(shop->activeSelf()) << "the shop hides until the next delivery";
    EXPECT_FLOAT_EQ(fuel->fuelAmount(), 1.0f);
    EXPECT_TRUE(pizzaBox->activeSelf());
    EXPECT_FALSE(emptyInfo->activeSelf());
    // With target 1 inactive, distances 30 and 20 are left, so the search settles on target 2.
    EXPECT_EQ(ArrowTarget(), targets[2]) << "the nearest remaining target";
    EXPECT_TRUE(zones[0]->activeSelf());
    EXPECT_TRUE(zones[2]->activeSelf());

    FlyInto(targets[2]);
    EXPECT_EQ(current->text, "2");
    EXPECT_TRUE(shop->activeSelf()) << "shown again for the next reload";
    EXPECT_EQ(ArrowTarget(), shop);
    FlyInto(shop);
    EXPECT_EQ(ArrowTarget(), targets[0]);

    FlyInto(targets[0]);
    EXPECT_EQ(current->text, "3");
    EXPECT_EQ(score->text, "SCORE: 3000");
    // bFailed means that the attempt is over, won or lost. It is set here after a win, so code
    // that reads it must not take it as proof of a failure.
    EXPECT_TRUE(hub()->bFailed) << "the last delivery completes the level";
    EXPECT_FALSE(fuel->enabled()) << "fuel stops";
    EXPECT_FALSE(emptyInfo->activeSelf());

    // FlyInto has already run a few frames since the delivery. Those plus 1.2 s stay under 1.5 s,
    // and 0.4 s more brings the wait past 1.6 s.
    StepSeconds(1.2f);
    EXPECT_FALSE(winPopup->activeSelf()) << "the popup waits 1.5 s";
    StepSeconds(0.4f);
    EXPECT_TRUE(winPopup->activeSelf());
    EXPECT_TRUE(completed->activeSelf());
    EXPECT_EQ(trackerSound->clip, completedClip);
    EXPECT_TRUE(trackerSound->isPlaying());
    EXPECT_EQ(PlayerPrefs::GetInt("LEVEL3", 0), 1);
    // Three deliveries at 1000 each, with no pickups in between.
    EXPECT_EQ(PlayerPrefs::GetInt("LEVEL_SCORE3", 0), 3000);
}

TEST_F(LevelRunTest, RepeatedEntriesOfOneTargetDeliverOnce) {
    Build({{10, 0, 0}, {20, 0, 0}});
    StepSeconds(1.1f);
    // Called by hand, with no frame between the two entries, so whatever refuses the second one
    // must already be in force when the first call returns.
    targetTriggers[0]->OnTriggerEnter(*plane.main);
    targetTriggers[0]->OnTriggerEnter(*plane.wing);
    EXPECT_EQ(tracker->numPickupsCollected(), 1);
    EXPECT_EQ(hub()->iCurrentScore, 1000);

    // Colliders that are not under "FixRotation" are not the aeroplane.
    hub()->bEmpty = false;
    GameObject* stray = NewObject("Stray");
    auto* strayCollider = Child("Collider", stray)->AddComponent<engine::BoxCollider>();
    // The aeroplane was reloaded above, so being empty cannot be the reason for the refusal. One
    // stray collider sits on a child and the other on the root object itself, which covers a
    // collider with no parent to look up to.
    targetTriggers[1]->OnTriggerEnter(*strayCollider);
    targetTriggers[1]->OnTriggerEnter(*stray->AddComponent<engine::BoxCollider>());
    EXPECT_EQ(tracker->numPickupsCollected(), 1);
    EXPECT_TRUE(targets[1]->activeSelf());
}

TEST_F(LevelRunTest, EquallyNearTargetsLeaveTheArrowOnTheFirstFound) {
    // The distances are 10, 10 and 25. The first of the equal pair keeps the arrow, so the search
    // must replace its best only on a strictly smaller distance.
    Build({{0, 0, 10}, {10, 0, 0}, {0, 0, 25}});
    StepSeconds(1.1f);
    EXPECT_EQ(ArrowTarget(), targets[0]);
    // The aeroplane is parked 100 up, yet the logged distance is 10, so its height does not enter
    // the measure.
    EXPECT_TRUE(log().Contains("distance: 10 Target 0"));
    EXPECT_TRUE(log().Contains("distance: 25 Target 2"));

    // With no target left the arrow keeps what it had.
    for (GameObject* target : targets) target->SetActive(false);
    // The arrow is left pointing at an inactive object, not at null, so whoever follows the
    // arrow's target has to check that it is active as well.
    tracker->FindTarget();
    EXPECT_EQ(ArrowTarget(), targets[0]);
}

TEST_F(LevelRunTest, PickupsScoreAndCountByType) {
    // Stored before Build because the running counts are loaded from these keys when the level
    // starts.
    PlayerPrefs::SetInt("TOTAL_STAR", 7);
    PlayerPrefs::SetInt("TOTAL_DIAMOND", 2);
    Build({});
    StepFrames(1);
    EXPECT_EQ(stars->text, "7");
    EXPECT_EQ(diamonds->text, "2");
    // A marker that a rewrite of the label would wipe out. It shows that a pickup of unknown type
    // leaves the label untouched instead of writing "SCORE: 0".
    score->text = "scene text";

    // The rows build on each other. Type 2 changes nothing; type 0 takes the stars from 7 to 8 and
    // the score from 0 to 100; type 1 takes the diamonds from 2 to 3 and adds 500, giving 600.
    struct Case {
        int type;
        const char* stars;
        const char* diamonds;
        const char* score;
    } cases[] = {
        {2, "7", "2", "scene text"},
        {0, "8", "2", "SCORE: 100"},
        {1, "8", "3", "SCORE: 600"},
    };
    for (const Case& c : cases) {
        // The event is raised without arguments, and the type travels in this static field. It
        // must be set before Raise, or the tracker would score the previous type.
        Vantor::PickupSphere::target_pickup_type = c.type;
        Vantor::PickupSphere::OnCollectEvent.Raise();
        EXPECT_TRUE(log().Contains("RegisterPickup: " + std::to_string(c.type)));
        EXPECT_EQ(stars->text, c.stars) << c.type;
        EXPECT_EQ(diamonds->text, c.diamonds) << c.type;
        EXPECT_EQ(score->text, c.score) << c.type;
    }
    EXPECT_EQ(PlayerPrefs::GetInt("TOTAL_STAR", 0), 7) << "counters are never written back";

    // The event is static and outlives the tracker, so the tracker has to take its handler off
    // when destroyed. The frame lets the destruction finish before the event is raised again; the
    // score then stays at 600.
    engine::Destroy(&tracker->gameObject());
    StepFrames(1);
    Vantor::PickupSphere::target_pickup_type = 0;
    Vantor::PickupSphere::OnCollectEvent.Raise();
    EXPECT_EQ(hub()->iCurrentScore, 600) << "a destroyed tracker no longer scores";
}

// Every row of the pickup kinds' table is what the run tracker does with that kind: its
// score, its running count on the hub and the HUD label the tracker writes it to.
TEST_F(LevelRunTest, EachPickupKindScoresAndCountsAsItsRowSays) {
    Build({});
    StepFrames(1);
    for (const Vantor::PickupKindRow& kind : Vantor::kPickupKinds) {
        SCOPED_TRACE(std::string(kind.name));
        const int scoreBefore = hub()->iCurrentScore;
        // kind.total is a pointer to a member of the hub, so each row names the counter it raises
        // and this loop needs no branch to read it.
        const int countBefore = hub()->*kind.total;
        Vantor::PickupSphere::target_pickup_type = kind.kind;
        Vantor::PickupSphere::OnCollectEvent.Raise();
        EXPECT_EQ(hub()->iCurrentScore - scoreBefore, kind.score);
        EXPECT_EQ(hub()->*kind.total - countBefore, 1);
        // Any kind that is not a star is looked for on the diamond label. A new row with a label
        // of its own needs a change here.
        Text* label = kind.kind == Vantor::kPickupStar ? stars : diamonds;
        EXPECT_EQ(label->text, std::to_string(hub()->*kind.total));
    }
}

TEST_F(LevelRunTest, LevelStartResetsTheAttemptOnTheHub) {
    MainManager* h = hub();
    // Dirties the hub as an abandoned attempt might. The flags are set to true because the start
    // is expected to bring them to false; a flag already false would pass without being reset.
    h->bCrashed = h->bLostLife = h->bGrantRevive = h->bDoPause = h->bPaused = h->bRevived = true;
    h->bFailed = h->bGameOver = h->bGiveLife = h->bInfo = h->bEmpty = true;
    h->iCurrentScore = 4200;
    h->iTotalScore = 99;
    h->iCurrentLevel = 6;
    Build({});
    StepFrames(1);
    EXPECT_FALSE(h->bCrashed || h->bLostLife || h->bGrantRevive || h->bDoPause || h->bPaused || h->bRevived);
    EXPECT_FALSE(h->bFailed || h->bGameOver || h->bGiveLife || h->bInfo || h->bEmpty);
    EXPECT_EQ(h->iCurrentScore, 0);
    EXPECT_EQ(h->iTotalScore, 99) << "kept between attempts";
    EXPECT_EQ(h->iCurrentLevel, 6);
    EXPECT_EQ(tracker->life, 3);
    EXPECT_EQ(Active(lifeIcons), (std::vector<bool>{true, true, true}));
}

TEST_F(LevelRunTest, LivesAreTakenWhileTheAttemptRunsAndOneIsGivenBack) {
    Build({});
    // Counts how often the fuel-empty event is raised, so that the last life can be shown to raise
    // it exactly once.
    auto* failures = NewObject("Probe")->AddComponent<playtest::EventProbe>();
    failures->Listen(Vantor::FuelController::OnFuelEmptyEvent);
    StepFrames(1);
    // A lost life is a request on the hub: a test sets the flag, and the tracker takes one life on
    // its next frame and clears the flag. If it were not cleared, each following frame would cost
    // another life.
    hub()->bLostLife = true;
    StepFrames(1);
    EXPECT_EQ(tracker->life, 2);
    EXPECT_EQ(Active(lifeIcons), (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(hub()->bLostLife);

    // Behind the failure screen a lost life waits for the revive.
    hub()->bFailed = true;
    hub()->bLostLife = true;
    StepFrames(3);
    EXPECT_EQ(tracker->life, 2);
    EXPECT_TRUE(hub()->bLostLife);
    // The request set behind the failure screen is still pending, so reopening the attempt is
    // enough to take the life from 2 to 1. The test does not set it again.
    hub()->bFailed = false;
    StepFrames(1);
    EXPECT_EQ(tracker->life, 1);
    EXPECT_EQ(Active(lifeIcons), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(hub()->bGameOver);

    hub()->bLostLife = true;
    StepFrames(1);
    EXPECT_EQ(tracker->life, 0);
    EXPECT_EQ(Active(lifeIcons), (std::vector<bool>{false, false, false}));
    // Taking a life at 3 and at 2 raised nothing; only the step from 1 to 0 does.
    EXPECT_EQ(failures->count, 1) << "the last life fails the level through the fuel model";
    EXPECT_EQ(hub()->iGameOverType, 1);

    hub()->bGiveLife = true;
    StepFrames(1);
    EXPECT_EQ(tracker->life, 1);
    EXPECT_EQ(Active(lifeIcons), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(hub()->bGiveLife);

    // A give-back after several lives were lost, or none, still shows exactly one life.
    tracker->life = 3;
    // Lit by hand to match a life count of 3. The give-back sets the count to 1 instead of adding
    // one, so it has to switch these two off as well.
    lifeIcons[1]->SetActive(true);
    lifeIcons[2]->SetActive(true);
    hub()->bGiveLife = true;
    StepFrames(1);
    EXPECT_EQ(tracker->life, 1);
    EXPECT_EQ(Active(lifeIcons), (std::vector<bool>{true, false, false}));
}

TEST_F(LevelRunTest, TutorialShowsOncePerInstallation) {
    // Only a stored 0 shows the tutorial, and it then becomes 1. A value of -1 is neither shown
    // nor rewritten, so the test is for 0 and not for "anything but 1".
    struct Case {
        int stored;
        bool shows;
    } cases[] = {{0, true}, {-1, false}, {1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Clears out the scene of the previous case, then lets a frame finish the destruction, so
        // that two trackers never act on the same hub.
        for (GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
            engine::Destroy(root);
        StepFrames(1);
        // Must come before the first frame, which is where the tracker reads the key and writes 1
        // back. The key changes a second before the popup appears, so leaving early does not bring
        // the tutorial back.
        PlayerPrefs::SetInt("TUTORIAL", c.stored);
        Build({});
        GameObject* popup = Child("InfoPopup", nullptr, false);
        tracker->info_popup = popup;
        StepFrames(1);
        EXPECT_EQ(PlayerPrefs::GetInt("TUTORIAL", 0), c.shows ? 1 : c.stored) << "written at once";
        // The popup opens 1 s after the start and closes 5 s later. The steps add up to about 0.9,
        // 1.1, 5.9 and 6.2 s, just before and after each of those two moments.
        StepSeconds(0.9f);
        EXPECT_FALSE(hub()->bInfo);
        StepSeconds(0.2f);
        EXPECT_EQ(hub()->bInfo, c.shows);
        EXPECT_EQ(popup->activeSelf(), c.shows);
        StepSeconds(4.8f);
        EXPECT_EQ(hub()->bInfo, c.shows) << "shown for 5 s";
        StepSeconds(0.3f);
        EXPECT_FALSE(hub()->bInfo);
        EXPECT_FALSE(popup->activeSelf());
    }
}

TEST_F(LevelRunTest, ControlHelpFreezesTheGameUntilClosed) {
    Build({});
    // Back starts off and done starts on, the reverse of what the level start should leave, so the
    // checks after one frame cannot pass by accident.
    GameObject* help = Child("Controls", nullptr, false);
    GameObject* back = Child("ControlsBack", nullptr, false);
    GameObject* done = Child("ControlsDone", nullptr, true);
    tracker->controls = help;
    tracker->controls_back = back;
    tracker->controls_done = done;
    StepFrames(1);
    EXPECT_TRUE(back->activeSelf());
    EXPECT_FALSE(done->activeSelf());

    tracker->ShowControls();
    EXPECT_TRUE(help->activeSelf() && done->activeSelf() && !back->activeSelf());
    // Two seconds of frames are run, but with the time scale at zero the game clock must not move.
    const float before = engine::Time::time();
    StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(engine::Time::time(), before);
    tracker->HideControls();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(!help->activeSelf() && !done->activeSelf() && back->activeSelf());
}

TEST_F(LevelRunTest, WaypointArrowClosesOnItsTargetAndHidesWhenTheAttemptEnds) {
    Build({{10, 0, 0}});
    StepSeconds(1.1f);
    ASSERT_EQ(ArrowTarget(), targets[0]);
    engine::Transform& shown = *arrow->waypointArrow;
    // The target lies straight along +x from the rig at the origin, and the identity rotation
    // faces +z, so the arrow starts exactly 90 degrees off.
    const engine::Quaternion wanted = engine::Quaternion::LookRotation({1, 0, 0});
    shown.SetRotation(engine::Quaternion::identity());
    StepFrames(1);
    // Each frame closes a share of the remaining angle equal to twice the frame time. With a frame
    // of 0.02 s, for example, 90 degrees would become 86.4.
    EXPECT_NEAR(engine::Quaternion::Angle(shown.rotation(), wanted), 90.0f * (1.0f - 2.0f * kFrame), 0.05f);
    // After 3 s about e to the power of -6 of the angle is left, some 0.2 degrees. The arrow
    // approaches its target without a final snap, hence a limit of 0.5 and not zero.
    StepSeconds(3.0f);
    EXPECT_LT(engine::Quaternion::Angle(shown.rotation(), wanted), 0.5f);

    shown.SetRotation(engine::Quaternion::identity());
    // The turn is scaled by game time, so a scale of zero makes each frame's share zero.
    engine::Time::SetTimeScale(0.0f);
    StepFrames(10);
    EXPECT_LT(engine::Quaternion::Angle(shown.rotation(), engine::Quaternion::identity()), 1e-3f)
        << "still while time stands";
    engine::Time::SetTimeScale(1.0f);

    // What is hidden is the arrow's child object, not the rig that carries the component. The
    // component therefore keeps running and can show the child again once the flag is cleared.
    hub()->bFailed = true;
    StepFrames(1);
    EXPECT_FALSE(shown.gameObject().activeSelf());
    hub()->bFailed = false;
    StepFrames(1);
    EXPECT_TRUE(shown.gameObject().activeSelf());
}

// --- End popup and results ---------------------------------------------------------------

TEST_F(LevelRunTest, CompletedPopupShowsTheLivesLeftAsStarsAndKeepsTheBest) {
    // The rows run in this order on the same saved keys. Lives 1, 2 and 3 raise the best each
    // time; the last two rows, with scores 1500 and 1499, must leave 3 stars and 1503 in place
    // while the popup still shows the stars of the run itself. A negative life count shows none.
    struct Case {
        int life;
        int stored;     // the best stars so far: a weaker replay never lowers them
        int bestScore;  // likewise the score
        std::vector<bool> filled;
    } cases[] = {
        {1, 1, 1501, {true, false, false}},   {2, 2, 1502, {true, true, false}},
        {3, 3, 1503, {true, true, true}},     {0, 3, 1503, {false, false, false}},
        {-1, 3, 1503, {false, false, false}},
    };
    Build({});
    StepFrames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.life);
        hub()->iCurrentLevel = 17;
        hub()->iCurrentScore = 1500 + c.life;
        tracker->life = c.life;
        tracker->ShowEndPopup(true);
        // -9 is a default that no row expects, so a key that was never written fails the check.
        EXPECT_EQ(PlayerPrefs::GetInt("LEVEL_STAR17", -9), c.stored);
        EXPECT_EQ(PlayerPrefs::GetInt("LEVEL_SCORE17", -9), c.bestScore) << "the best score is kept";
        EXPECT_EQ(Active(stars3), c.filled);
        // Each position shows either the filled star or the empty one, never both and never
        // neither.
        for (int i = 0; i < 3; ++i) EXPECT_NE(empty3[i]->activeSelf(), c.filled[i]) << i;
    }
}

TEST_F(LevelRunTest, CompletedPopupSavesSubmitsAndPauses) {
    PlayerPrefs::SetInt("LEVEL_SCORE0", 1000);
    // Scores are placed at both ends of the level range and one past it. The total is 1000 + 7 +
    // 2600 = 3607, and the 50000 beyond the last level must not be added.
    const int last = testsupport::ShippedLevelCount() - 1;
    PlayerPrefs::SetInt("LEVEL_SCORE" + std::to_string(last), 7);
    PlayerPrefs::SetInt("LEVEL_SCORE" + std::to_string(last + 1), 50000);
    Build({});
    StepFrames(1);
    hub()->iCurrentLevel = 5;
    hub()->iCurrentScore = 2600;
    // Starts from a frozen game to show that the popup sets the scale back to 1 at once. The pause
    // itself is only requested, through bDoPause.
    engine::Time::SetTimeScale(0.0f);
    tracker->ShowEndPopup(true);

    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("LEVEL5", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("LEVEL_SCORE5", 0), 2600);
    // No life was lost in this run, so the three lives from the level start become three stars.
    EXPECT_EQ(PlayerPrefs::GetInt("LEVEL_STAR5", 0), 3);
    EXPECT_EQ(hub()->iTotalScore, 3607) << "the game's levels only";
    EXPECT_TRUE(log().Contains("Total Score: 3607"));
    EXPECT_TRUE(log().Contains("Score: 2600 3"));
    EXPECT_EQ(endScore->text, "Score: 2600");
    EXPECT_EQ(endTotal->text, "3607");
    EXPECT_TRUE(badge->activeSelf());
    ASSERT_EQ(services->scores.size(), 1u);
    // The leaderboard gets the total over the levels, not the 2600 of this run.
    EXPECT_EQ(services->scores[0].score, 3607);
    EXPECT_EQ(services->scores[0].leaderboardId, "Leaderboard");
    EXPECT_EQ(PlayerPrefs::GetInt("REVIEW", 0), 1) << "the review is asked for";
    EXPECT_TRUE(winPopup->activeSelf());
    EXPECT_FALSE(livesGroup->activeSelf());
    EXPECT_FALSE(failed->activeSelf());
    EXPECT_TRUE(hub()->bDoPause);
}

TEST_F(LevelRunTest, StoredNumbersOutOfRangeNeitherOverflowNorGoNegative) {
    // A save whose checksum is right but whose numbers no game of ours wrote.
    constexpr int kMax = 2147483647;
    PlayerPrefs::SetInt("TOTAL_STAR", kMax);
    PlayerPrefs::SetInt("TOTAL_DIAMOND", -5);
    // Adding 18 such values would overflow an int, so each has to be limited before it goes into
    // the sum.
    for (int i = 0; i < 18; ++i) PlayerPrefs::SetInt("LEVEL_SCORE" + std::to_string(i), kMax);
    PlayerPrefs::SetInt("LEVEL_STAR4", 1000);
    Build({});
    StepFrames(1);
    EXPECT_EQ(stars->text, "999999999");
    EXPECT_EQ(diamonds->text, "0");
    Vantor::PickupSphere::target_pickup_type = 0;
    Vantor::PickupSphere::OnCollectEvent.Raise();
    // The counter is already at 999999999 when the star is collected, so the limit must hold when
    // adding as well as when loading.
    EXPECT_EQ(stars->text, "999999999") << "the counter stops at its top";

    hub()->iCurrentLevel = 4;
    hub()->iCurrentScore = 2600;
    tracker->ShowEndPopup(true);
    // Level 4 still counts at the maximum: its stored score, once limited, beats the 2600 of this
    // run and is kept as the best.
    EXPECT_EQ(hub()->iTotalScore, 18 * Vantor::StoredProgress::kMaxLevelScore);
    ASSERT_EQ(services->scores.size(), 1u);
    EXPECT_GT(services->scores[0].score, 0) << "never a negative total on the leaderboard";
    // The stored 1000 is brought down to 3 before it is compared with the run's stars; otherwise
    // it would win as the best and stay in the save.
    EXPECT_EQ(PlayerPrefs::GetInt("LEVEL_STAR4", 0), 3) << "stars are at most three";
    EXPECT_TRUE(log().Contains("Saved TOTAL_STAR = 2147483647 is outside 0 to 999999999; read as 999999999"));
}

TEST_F(LevelRunTest, PopupWithoutScoreShowsNoBadgeAndSubmitsNothing) {
    // The failed form must come first. The completed form writes the LEVEL9 keys and they stay, so
    // in the other order the check that a failure writes none could not hold. A completion with
    // score 0 still writes its keys but submits nothing.
    struct Case {
        bool completedForm;
        int runScore;
        bool writesKeys;
    } cases[] = {{false, 2600, false}, {true, 0, true}};
    PlayerPrefs::SetInt("LEVEL_SCORE2", 400);
    Build({});
    StepFrames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.completedForm);
        hub()->iCurrentLevel = 9;
        hub()->iCurrentScore = c.runScore;
        // Zeroed so that the 400 shown can only come from adding up the saved scores again.
        hub()->iTotalScore = 0;
        // Switched on so that the popup has to hide it itself.
        badge->SetActive(true);
        tracker->ShowEndPopup(c.completedForm);
        EXPECT_EQ(endScore->text, "Score: 0");
        EXPECT_EQ(endTotal->text, "400") << "the total is recomputed in both forms";
        EXPECT_FALSE(badge->activeSelf());
        EXPECT_TRUE(services->scores.empty());
        EXPECT_FALSE(log().Contains("Submit score: 400"));
        EXPECT_EQ(PlayerPrefs::HasKey("LEVEL9"), c.writesKeys);
        EXPECT_EQ(PlayerPrefs::HasKey("LEVEL_SCORE9"), c.writesKeys);
        EXPECT_EQ(PlayerPrefs::HasKey("LEVEL_STAR9"), c.writesKeys);
        EXPECT_EQ(failed->activeSelf(), !c.completedForm);
        EXPECT_EQ(completed->activeSelf(), c.completedForm);
        if (!c.completedForm) {
            EXPECT_EQ(Active(stars3), (std::vector<bool>{false, false, false}));
            EXPECT_EQ(Active(empty3), (std::vector<bool>{true, true, true}));
            EXPECT_FALSE(PlayerPrefs::HasKey("REVIEW")) << "only a completion asks for a review";
        }
    }
}

TEST_F(LevelRunTest, ACompletionAfterTheAttemptEndedIsIgnored) {
    Build({{10, 0, 0}});
    StepSeconds(1.1f);
    // Set by hand, as if the attempt had ended between the last delivery and this call. The
    // completion must then stop neither the fuel nor start the popup's delay; 2 s is longer than
    // the usual 1.5 s wait.
    hub()->bFailed = true;
    tracker->RegisterLevelComplete();
    EXPECT_TRUE(fuel->enabled());
    StepSeconds(2.0f);
    EXPECT_FALSE(winPopup->activeSelf());
}

// The popup's buttons reload the game scene with the level to open next.
class EndPopupNavigationTest : public testsupport::EngineTest {
protected:
    EndPopupNavigationTest() {
        MainManager::Instance()->iLevelCount = testsupport::ShippedLevelCount();
        // The function runs on each load of the scene and makes a new tracker. That tracker has no
        // labels, popup, arrow or fuel assigned, so its start and its button methods must cope
        // with null fields.
        engine().RegisterScene("Game", 0, [](engine::Scene&) {
            GameObject::Create("LevelScripts")->AddComponent<GameProgressTracker>();
        });
        engine::SceneManager::LoadScene("Game");
        StepFrames(1);
    }
    // Looked up anew on each call, because a reload destroys the tracker and a stored pointer
    // would dangle.
    GameProgressTracker* Tracker() {
        return GameObject::Find("LevelScripts")->GetComponent<GameProgressTracker>();
    }
};

TEST_F(EndPopupNavigationTest, ButtonsSetTheLevelToOpenAndReload) {
    const int last = testsupport::ShippedLevelCount() - 1;
    // -1 as the target level stands for opening no level, which is what the main menu button asks
    // for. Next on the last level gives the same, while one level earlier it still leads to the
    // last.
    struct Case {
        void (GameProgressTracker::*press)();
        const char* logLine;
        int currentLevel;
        int targetLevel;
    } cases[] = {
        {&GameProgressTracker::GoNext, "GoNext", 4, 5},
        {&GameProgressTracker::GoNext, "GoNext", last, -1},
        {&GameProgressTracker::GoNext, "GoNext", last - 1, last},
        {&GameProgressTracker::Restart, "Restart", 8, 8},
        {&GameProgressTracker::GoMainMenu, "GoMainMenu", 8, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logLine + std::to_string(c.currentLevel));
        // Unlike a plain pointer, this reference turns false once its object is destroyed, which
        // is how the test can tell that the scene really was reloaded.
        engine::Ref<GameProgressTracker> before(Tracker());
        MainManager::Instance()->iCurrentLevel = c.currentLevel;
        // The buttons are pressed while the game is paused, so each of them has to restore the
        // scale or the reloaded level would stand still.
        engine::Time::SetTimeScale(0.0f);
        (before.get()->*c.press)();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_EQ(MainManager::Instance()->iTargetLevel, c.targetLevel);
        EXPECT_TRUE(log().Contains(c.logLine));
        // The press only asks for the reload; a frame has to pass before the old tracker is gone
        // and the new one is there.
        StepFrames(1);
        EXPECT_FALSE(before) << "the scene was reloaded";
        ASSERT_NE(GameObject::Find("LevelScripts"), nullptr);
    }
}

TEST_F(EndPopupNavigationTest, LeaderboardButtonOpensTheLeaderboard) {
    auto& sdk = engine::GameServicesSystem::Current().InstallGameServices(
        std::make_unique<engine::FakeGameServices>());
    // The fake is put in place and signed in before the button is pressed, so that the request
    // reaches it and is recorded.
    sdk.authenticated = true;
    Tracker()->ShowLeaderboard();
    EXPECT_TRUE(log().Contains("ShowLeaderboard"));
    ASSERT_EQ(sdk.leaderboardViews.size(), 1u);
    EXPECT_EQ(sdk.leaderboardViews[0].first, "Leaderboard");
}

}  // namespace
