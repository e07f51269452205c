#include "content/LevelBuilder.h"

#include <string>
#include <vector>

#include "content/BuildParts.h"
#include "content/ColorBlindLevelLook.h"
#include "content/FlightLessonPrefab.h"
#include "content/FlockPrefab.h"
#include "content/GoalBuilder.h"
#include "content/LandBuilder.h"
#include "content/LevelAtmosphere.h"
#include "content/LevelGround.h"
#include "content/PickupBuilder.h"
#include "content/PlayerBuilder.h"
#include "content/SoundSynth.h"
#include "fuel/FuelController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "play/AimHelp.h"
#include "play/GameProgressTracker.h"
#include "play/WaypointArrow.h"

// A level is put together here from the builders of each thing it is made of: the land
// (LandBuilder: sky, ground, horizon, clouds, scenery, platform), the aeroplane
// (PlayerBuilder), the goals (GoalBuilder), the pickups (PickupBuilder), flocks and the
// first flight's course; what is left here is where each goes and how the run tracker is
// wired to them and to the shared HUD.
namespace content {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using parts::Child;
using parts::Paint;
using parts::Part;

// A course ring's centre over the ground beneath it: its 16 m hoop clears the treetops.
constexpr float kRingClearance = 18.0f;

void BuildBounds(GameObject& level, int index, const LevelLayout::Bounds& bounds) {
    GameObject* sensor = Child("Bounds " + std::to_string(index + 1), level, bounds.center);
    sensor->tag = kLevelBoundsTag;
    auto* box = sensor->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = bounds.size;
}

struct Goals {
    GameObject* shop = nullptr;
    // What the first flight's course keeps hidden until its last ring: the targets' zones.
    std::vector<GameObject*> heldBackByCourse;
};

// The shop and the delivery destinations, each above the ground, with their parcel drops.
Goals PlaceGoals(GameObject& level, const LevelLayout& layout, GameObject& aeroplane,
                 Vantor::GameProgressTracker* tracker) {
    Goals goals;
    const Vector3 shopAt = AboveGround(layout, layout.shop, kShopRadius + 4.0f);
    goals.shop = BuildShop(level, shopAt, GroundHeight(layout, shopAt), tracker);
    for (size_t i = 0; i < layout.targets.size(); ++i) {
        const Vector3 drop = AboveGround(layout, layout.targets[i].position, kTargetRadius + 4.0f);
        GameObject* destination =
            BuildTarget(level, static_cast<int>(i), drop, GroundHeight(layout, drop), tracker);
        BuildDeliveryDrop(level, *destination, aeroplane);
        for (const char* part : {"Trigger", "GreenZone", "Beacon"})
            if (engine::Transform* child = destination->transform().Find(part))
                goals.heldBackByCourse.push_back(&child->gameObject());
    }
    return goals;
}

// What the aeroplane meets on its way: the pickups, the bounds sensors and the flocks.
void PlaceOnTheWay(GameObject& level, const LevelLayout& layout) {
    for (size_t i = 0; i < layout.pickups.size(); ++i) {
        LevelLayout::Pickup pickup = layout.pickups[i];
        pickup.position = AboveGround(layout, pickup.position, kPickupRadius + 4.0f);
        BuildPickup(level, static_cast<int>(i), pickup);
    }
    for (size_t i = 0; i < layout.bounds.size(); ++i)
        BuildBounds(level, static_cast<int>(i), layout.bounds[i]);
    for (size_t i = 0; i < layout.flocks.size(); ++i) {
        FlockSettings flock;
        flock.birdCount = layout.flocks[i].birds;
        flock.spawnRadius = 15.0f;
        flock.speed = 6.0f;
        BuildFlock("Flock " + std::to_string(i + 1), AboveGround(layout, layout.flocks[i].position, 25.0f),
                   Quaternion::identity(), flock, &level.transform());
    }
}

Vantor::FuelController* BuildFuel(GameObject& level, const LevelLayout& layout) {
    GameObject* fuelObject = Child("Fuel", level);
    auto* fuel = fuelObject->AddComponent<Vantor::FuelController>();
    fuel->consumptionRate = layout.consumptionRate;
    fuel->pickupFuelAmount = layout.pickupFuelAmount;
    fuel->reviveFuelAmount = layout.reviveFuelAmount;

    return fuel;
}

// The run tracker's references: the level's own things and the shared HUD's parts. A long
// list of plain assignments, one per setting, kept together so none is missed.
void WireTracker(Vantor::GameProgressTracker* tracker, const GameplayUi& ui, Vantor::WaypointArrow* arrow,
                 Vantor::FuelController* fuel, GameObject* shop, GameObject& aeroplane) {
    tracker->waypointArrow = arrow;
    tracker->fuelController = fuel;
    tracker->pizza_target = shop;
    tracker->pizza_box = Part("Parcel", aeroplane, {0.0f, 0.45f, -0.5f}, {0.5f, 0.3f, 0.5f});
    Paint(*tracker->pizza_box, engine::PrimitiveType::Box, engine::Color(0.8f, 0.58f, 0.34f));
    tracker->sndEnterTarget = SoundSynth::Get("target");
    tracker->sndCompleted = SoundSynth::Get("completed");
    tracker->pickupsCurrentText = ui.pickupsCurrent;
    tracker->pickupsTotalText = ui.pickupsTotal;
    tracker->pickupIconImage = ui.pickupIcon;
    tracker->counterTexts = ui.pickupCounters;
    tracker->scoreText = ui.scoreText;
    tracker->life1 = ui.life1;
    tracker->life2 = ui.life2;
    tracker->life3 = ui.life3;
    tracker->controls = ui.controls;
    tracker->controls_back = ui.controlsBack;
    tracker->controls_done = ui.controlsDone;
    tracker->info_popup = ui.infoPopup;
    tracker->empty_info = ui.emptyInfo;
    tracker->endScoreText = ui.endScoreText;
    tracker->endTotalScoreText = ui.endTotalScoreText;
    tracker->completed = ui.completed;
    tracker->completedButtons = ui.completedButtons;
    tracker->failed = ui.failed;
    tracker->failedButtons = ui.failedButtons;
    tracker->highscore = ui.highscore;
    tracker->starImage1 = ui.starImage1;
    tracker->starImage2 = ui.starImage2;
    tracker->starImage3 = ui.starImage3;
    tracker->starEmptyImage1 = ui.starEmptyImage1;
    tracker->starEmptyImage2 = ui.starEmptyImage2;
    tracker->starEmptyImage3 = ui.starEmptyImage3;
    tracker->winPopup = ui.winPopup;
    tracker->lives = ui.lives;
    tracker->fuel = ui.fuel;
    tracker->item = ui.item;
    tracker->pause = ui.pause;
    tracker->mobile_controls = ui.mobileControls;
}

}  // namespace

GameObject* BuildBackdrop(GameObject& parent, const LevelLayout& layout) {
    GameObject* backdrop = GameObject::Create("Backdrop", &parent.transform());
    BuildLand(*backdrop, layout);
    const Vector3 shop{layout.shop.x, GroundHeight(layout, layout.shop) + 2.0f, layout.shop.z};
    Paint(*Part("Shop", *backdrop, shop, {6.0f, 4.0f, 6.0f}), ShopMesh());
    return backdrop;
}

GameObject* BuildLevel(GameObject& parent, const LevelLayout& layout, const GameplayUi& ui) {
    GameObject* level = GameObject::Create(layout.name, &parent.transform());
    FillLevel(*level, layout, ui);
    return level;
}

void FillLevel(GameObject& root, const LevelLayout& layout, const GameplayUi& ui) {
    GameObject* level = &root;
    GameObject* scripts = Child("LevelScripts", *level);
    scripts->AddComponent<engine::AudioSource>()->playOnAwake = false;
    auto* tracker = scripts->AddComponent<Vantor::GameProgressTracker>();

    BuildLand(*level, layout);
    level->GetComponent<LevelAtmosphere>()->saturation = kSaturationBeforeTakeOff;
    GameObject* aeroplane = BuildPlayer(*level, layout);
    Goals goals = PlaceGoals(*level, layout, *aeroplane, tracker);
    PlaceOnTheWay(*level, layout);
    Vantor::FuelController* fuel = BuildFuel(*level, layout);

    Vantor::WaypointArrow* arrow = &BuildWaypointArrow(*aeroplane);
    aeroplane->AddComponent<AimHelp>();
    BuildGroundRings(*level, *aeroplane, *arrow);
    // Last of the goals and pickups, so it finds every zone and pickup built above.
    level->AddComponent<ColorBlindLevelLook>();

    if (!layout.course.empty()) {
        std::vector<LevelLayout::CourseRing> course = layout.course;
        for (auto& ring : course) ring.position = AboveGround(layout, ring.position, kRingClearance);
        BuildFlightLessonCourse(*level, course, layout.bounds, ui, *aeroplane, arrow, tracker,
                                goals.heldBackByCourse);
    }
    WireTracker(tracker, ui, arrow, fuel, goals.shop, *aeroplane);
}

}  // namespace content
