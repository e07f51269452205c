#include "content/GameplayUi.h"

#include <array>
#include <string>

#include "content/AccessibilityUi.h"
#include "content/ControlChoices.h"
#include "content/MenuFocus.h"
#include "content/ReplayTheatre.h"
#include "content/SettingsScreen.h"
#include "content/SoundSynth.h"
#include "content/UiBuilder.h"
#include "flight/AirBrakeButton.h"
#include "flight/AirplaneTouchControl.h"
#include "flight/ControlsHelpCard.h"
#include "flight/ControlsPrefs.h"
#include "flight/ControlsSetting.h"
#include "flight/ControlsSettingHold.h"
#include "flight/InFlightOnly.h"
#include "flight/KeyButton.h"
#include "flight/MobileInputDependentContent.h"
#include "flight/MobileInputUIActivator.h"
#include "flight/StickSidePlacement.h"
#include "flight/TiltInputCalibration.h"
#include "flight/TiltInputSensitivity.h"
#include "fuel/FuelProgressBarCircle.h"
#include "fuel/LowFuelWarning.h"
#include "hub/PickupKinds.h"
#include "menus/RestartLevelButton.h"
#include "menus/SaveNotice.h"
#include "menus/StartMenuOnly.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/input/TiltInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "play/GameProgressTracker.h"
#include "play/LevelFailController.h"
#include "play/RevivePermissionProvider.h"
#include "play/StartLevelController.h"
#include "play/TurnBackWarning.h"
#include "presentation/FadeInOnStart.h"
#include "presentation/FadesWithGraphic.h"
#include "presentation/HidesWhileShown.h"
#include "presentation/HintFade.h"
#include "presentation/MenuFadeInController.h"
#include "presentation/MenuFadeOutController.h"
#include "presentation/MusicController.h"
#include "presentation/PauseButton.h"
#include "presentation/PauseController.h"
#include "presentation/SaturationController.h"
#include "presentation/SfxController.h"
#include "presentation/StarReveal.h"
#include "presentation/UIEventsPublisher.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Sprite;
using engine::Vector2;

// Anchor points as fractions of the parent, with (0, 0) at the bottom left and (1, 1) at the top
// right. Offsets are counted from the anchor with y pointing up, so something hung from the top
// has a negative y: {24, -24} from kTopLeft is 24 units in and 24 down.
constexpr Vector2 kTopLeft{0.0f, 1.0f};
constexpr Vector2 kTopRight{1.0f, 1.0f};
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kBottomLeft{0.0f, 0.0f};

// Hints and warnings in flight stand in rows under the HUD's counters at the top of the screen
// (canvas units from its top edge). The chase camera keeps the aeroplane in the lower part of
// the picture, below about 60 % of the screen's height on any screen shape, so nothing there
// ever covers it: the hint band takes notices, the row below it the turn-back call and the tilt
// calibration's prompt.
constexpr float kHintBandTop = 190.0f;
constexpr float kHintBandHeight = 58.0f;
constexpr float kWarningRowTop = 262.0f;

// Calls an operation of the run tracker of whichever level is being played.
std::function<void()> OnActiveTracker(void (Vantor::GameProgressTracker::*method)()) {
    // Only the method is captured. The object named "LevelScripts" is searched for at each press,
    // so the same button serves whichever level is open, and a restarted or changed level needs no
    // new binding. Without such an object, or without a tracker on it, the press does nothing.
    return [method] {
        if (GameObject* scripts = GameObject::Find("LevelScripts")) {
            if (auto* tracker = scripts->GetComponent<Vantor::GameProgressTracker>()) (tracker->*method)();
        }
    };
}

// The panel's image is left as MakeImage makes it. Callers that use a panel as a mere notice over
// the flight have to switch raycastTarget off themselves, as EmptyInfo and InfoPopup do.
GameObject& Panel(const std::string& name, GameObject& parent, const UiRect& rect,
                  Color color = palette::kPanel) {
    return MakeImage(name, parent, rect, Sprite::RoundedPanel, color).gameObject();
}

// WATCH on the end popup: the run just ended, watched again in the real scene; in the browser
// SAVE below it hands the run over as a replay file. Both keep to the card's corner, clear of
// its title, and far enough apart for a thumb once a phone has grown them to its touch size.
void BuildWatchButton(GameObject& popup) {
    MakeButton("Watch", popup, UiRect::At(kTopLeft, {16, -16}, {150, 50}), "WATCH", [] {
        if (engine::Engine::HasCurrent()) engine::Engine::Current().System<ReplayTheatre>().WatchLastRun();
    });
    // Built everywhere and shown in the browser only: every build has the same objects, so a
    // flight's poses hash alike on the desktop and in the browser.
    engine::Button& save =
        MakeButton("SaveReplay", popup, UiRect::At(kTopLeft, {16, -106}, {150, 50}), "SAVE", [] {
            if (engine::Engine::HasCurrent())
                engine::Engine::Current().System<ReplayTheatre>().OfferLastRun();
        });
    save.gameObject().SetActive(engine::Application::isBrowser());
}

// A rounded, see-through dark plate under HUD items that must read over any sky; touches go
// through it.
void HudPlate(const std::string& name, GameObject& parent, const UiRect& rect) {
    constexpr Color kPlate{0.0f, 0.0f, 0.0f, 0.28f};
    MakeImage(name, parent, rect, Sprite::RoundedPanel, kPlate).raycastTarget = false;
}

// Full and empty stars have the same size, so a full star placed on an empty one hides it. The
// empty look is white at 35 percent opacity.
engine::Ref<GameObject> Star(const std::string& name, GameObject& parent, Vector2 position, bool filled) {
    return &MakeImage(name, parent, UiRect::At(kCentre, position, {64, 64}), Sprite::Star,
                      filled ? palette::kAccent : Color(1, 1, 1, 0.35f))
                .gameObject();
}

// A warning's banner: white words on a card of the warning's colour, switched on by its warning.
engine::CanvasGroup& WarningBanner(const std::string& name, GameObject& parent, const UiRect& rect,
                                   const std::string& words, Color colour) {
    engine::Image& card = MakeImage(name, parent, rect, Sprite::RoundedPanel, colour);
    card.raycastTarget = false;
    MakeText("Text", card.gameObject(), UiRect::Fill(), words, 36, palette::kText);
    // The group covers the card and its words together, so a warning can fade both through one
    // alpha. It is returned to the caller, which hands it to its warning component as the banner.
    engine::CanvasGroup& group = AddCanvasGroup(card.gameObject());
    group.blocksRaycasts = false;
    card.gameObject().SetActive(false);
    return group;
}

// A warm glow round the screen's edge: bands of light that thin towards the middle, drawn as a
// few plain strips so it costs no more than the HUD around it.
engine::CanvasGroup& EdgeGlow(GameObject& parent) {
    GameObject& glow = MakeNode("EdgeGlow", parent, UiRect::Fill());
    constexpr float kBands[] = {130.0f, 105.0f, 82.0f, 62.0f, 44.0f, 28.0f, 14.0f};
    // The strips overlap, so the faint 0.11 alpha adds up towards the edge. A point 10 units in
    // lies under all seven bands and is covered by 1 - 0.89^7, about 56 percent; at 50 units four
    // bands remain, about 37 percent; at 120 units just one, 11 percent; beyond 130 nothing. In
    // the corners the strips of two edges overlap and the glow is stronger.
    const Color warm(1.0f, 0.42f, 0.1f, 0.11f);
    for (float band : kBands) {
        // Top, bottom, left and right, in that order. Each strip is anchored along the full length
        // of its edge, so its size on that axis is 0, meaning no longer and no shorter than the
        // screen. The pivot lies on the edge itself, so the band's thickness grows inwards.
        const UiRect strips[] = {{{0, 1}, {1, 1}, {0, 0}, {0, band}, {0.5f, 1}},
                                 {{0, 0}, {1, 0}, {0, 0}, {0, band}, {0.5f, 0}},
                                 {{0, 0}, {0, 1}, {0, 0}, {band, 0}, {0, 0.5f}},
                                 {{1, 0}, {1, 1}, {0, 0}, {band, 0}, {1, 0.5f}}};
        for (const UiRect& strip : strips)
            MakeImage("Band", glow, strip, Sprite::None, warm).raycastTarget = false;
    }
    // The glow starts both invisible and switched off. The one group fades all 28 strips at once,
    // and TurnBackWarning receives it as its glow.
    engine::CanvasGroup& group = AddCanvasGroup(glow, 0.0f);
    group.blocksRaycasts = false;
    glow.SetActive(false);
    return group;
}

// Low fuel beside the gauge, and the turn-back call in the middle of the view.
void BuildWarnings(GameObject& hud) {
    auto* source = hud.AddComponent<engine::AudioSource>();
    source->playOnAwake = false;

    GameObject& lowFuel = MakeNode("LowFuelWarning", hud, UiRect::Fill());
    auto* fuelWarning = lowFuel.AddComponent<Vantor::LowFuelWarning>();
    fuelWarning->banner = &WarningBanner("LowFuel", lowFuel, UiRect::At(kTopLeft, {156, -122}, {250, 56}),
                                         "LOW FUEL", Color(0.85f, 0.18f, 0.14f, 0.95f));
    fuelWarning->audioSource = source;
    fuelWarning->reminder = SoundSynth::Get("fuel_alarm");

    GameObject& turnBack = MakeNode("TurnBackWarning", hud, UiRect::Fill());
    // Drawn first, so the HUD's counters and buttons stay clear on top of the glow.
    turnBack.transform().SetSiblingIndex(0);
    auto* boundsWarning = turnBack.AddComponent<Vantor::TurnBackWarning>();
    boundsWarning->glow = &EdgeGlow(turnBack);
    boundsWarning->banner =
        &WarningBanner("TurnBack", turnBack, UiRect::At(kTop, {0, -kWarningRowTop}, {420, 80}), "TURN BACK!",
                       Color(0.95f, 0.4f, 0.1f, 0.92f));
    boundsWarning->pulsesPerSecond = 2.0f;
}

// Long, and left so for now: one flat list of the HUD's parts, in drawing order, that several
// people change at once; it splits along its blank lines when that settles.
void BuildHud(GameObject& canvas, GameplayUi& ui) {
    GameObject& hud = MakeNode("GameCanvas", canvas, UiRect::Fill());
    ui.gameCanvas = &hud;

    GameObject& lives = MakeNode("Lives", hud, UiRect::At(kTopLeft, {24, -24}, {180, 48}));
    ui.lives = &lives;
    ui.life1 =
        &MakeImage("Life1", lives, UiRect::At(kBottomLeft, {0, 0}, {48, 48}), Sprite::Heart, palette::kRed)
             .gameObject();
    ui.life2 =
        &MakeImage("Life2", lives, UiRect::At(kBottomLeft, {56, 0}, {48, 48}), Sprite::Heart, palette::kRed)
             .gameObject();
    ui.life3 =
        &MakeImage("Life3", lives, UiRect::At(kBottomLeft, {112, 0}, {48, 48}), Sprite::Heart, palette::kRed)
             .gameObject();

    GameObject& fuel = MakeNode("Fuel", hud, UiRect::At(kTopLeft, {24, -90}, {120, 120}));
    ui.fuel = &fuel;
    AddCanvasGroup(fuel, 0.0f);
    MakeImage("Background", fuel, UiRect::Fill(), Sprite::Circle, palette::kDim);
    engine::Image& low = MakeImage("BarFuelLow", fuel, UiRect::Fill(), Sprite::Ring, palette::kRed);
    low.type = engine::Image::Type::Filled;
    engine::Image& full = MakeImage("BarFuelFull", fuel, UiRect::Fill(), Sprite::Ring, Color::white());
    full.type = engine::Image::Type::Filled;
    MakeImage("Icon", fuel, UiRect::At(kCentre, {0, 0}, {48, 48}), Sprite::Fuel, palette::kText);
    auto* gauge = fuel.AddComponent<Vantor::FuelProgressBarCircle>();
    gauge->barFuelFull = &full;
    gauge->barFuelLow = &low;

    // White counters over white clouds cannot be read: they sit on soft dark plates.
    HudPlate("ItemPlate", hud, UiRect::At(kTop, {0, -14}, {260, 122}));
    GameObject& item = MakeNode("Item", hud, UiRect::At(kTop, {0, -24}, {220, 56}));
    ui.item = &item;
    engine::Image& icon = MakeImage("PickupIcon", item, UiRect::At({0, 0.5f}, {0, 0}, {56, 56}),
                                    Sprite::Parcel, palette::kAccent);
    ui.pickupIcon = &icon;
    ui.pickupsCurrent = &MakeText("PickupsCurrent", item, UiRect::At({0, 0.5f}, {70, 0}, {60, 56}), "0", 36);
    engine::Text& slash = MakeText("Slash", item, UiRect::At({0, 0.5f}, {125, 0}, {30, 56}), "/", 36);
    ui.pickupsTotal = &MakeText("PickupsTotal", item, UiRect::At({0, 0.5f}, {155, 0}, {60, 56}), "0", 36);
    // Unseen until the run tracker has counted the level's targets and fades the counter in:
    // before that it could only read "0 / 0". The slash comes with the total.
    icon.SetEnabled(false);
    ui.pickupsCurrent->SetEnabled(false);
    ui.pickupsTotal->SetEnabled(false);
    slash.gameObject().AddComponent<Vantor::FadesWithGraphic>()->leader = ui.pickupsTotal.get();

    GameObject& counters = MakeNode("Counters", hud, UiRect::At(kTopRight, {-110, -24}, {200, 100}));
    // One icon and count per pickup kind, a line each, as the kinds' table lists them.
    constexpr size_t kKinds = Vantor::kPickupKinds.size();
    HudPlate("CountersPlate", counters, UiRect::At(kTopLeft, {-12, 8}, {150, 6.0f + 50.0f * kKinds}));
    std::array<engine::Text*, kKinds> counts{};
    for (size_t i = 0; i < kKinds; ++i) {
        const Vantor::PickupKindRow& kind = Vantor::kPickupKinds[i];
        const float y = -50.0f * static_cast<float>(i);
        const Color tint = kind.hudSprite == Sprite::Diamond ? palette::kDiamond : palette::kAccent;
        MakeImage(std::string(kind.hudIcon), counters, UiRect::At(kTopLeft, {0, y}, {40, 40}), kind.hudSprite,
                  tint);
        counts[i] = &MakeText(std::string(kind.hudCounter), counters, UiRect::At(kTopLeft, {50, y}, {80, 40}),
                              "0", 30);
    }
    // The run tracker keeps its own label for each kind it counts.
    for (size_t i = 0; i < kKinds; ++i) ui.pickupCounters[i] = counts[i];
    ui.scoreText = &MakeText("ScoreText", hud, UiRect::At(kTop, {0, -90}, {320, 40}), "SCORE: 0", 28);

    engine::Button& pauseButton =
        MakeButton("PauseButton", hud, UiRect::At(kTopRight, {-24, -24}, {64, 64}), "II", {});
    auto* pauseAction = pauseButton.gameObject().AddComponent<Vantor::PauseButton>();
    pauseButton.onClick.AddListener(Call(pauseAction, &Vantor::PauseButton::OnClick));
    ui.pause = &pauseButton.gameObject();

    // In the hint band, where the aeroplane never is in the picture; the arrow and the markers
    // keep showing the way once it has faded.
    GameObject& empty =
        Panel("EmptyInfo", hud, UiRect::At(kTop, {0, -kHintBandTop}, {760, kHintBandHeight}), palette::kDim);
    // Notices only: a thumb on the stick's area beneath them still reaches the stick.
    empty.GetComponent<engine::Image>()->raycastTarget = false;
    MakeText("Text", empty, UiRect::Fill(), "Package delivered! Fly back to the pink zone of the shop.", 26);
    auto* emptyFade = empty.AddComponent<Vantor::HintFade>();
    emptyFade->group = &AddCanvasGroup(empty);
    emptyFade->group->blocksRaycasts = false;
    emptyFade->holdSeconds = 8.0f;
    empty.SetActive(false);
    ui.emptyInfo = &empty;

    // Under the pause button, which also stops the game: in the lower left a thumb landing on the
    // touch stick's area would open it mid-flight.
    engine::Button& help = MakeButton("ControlsBack", hud, UiRect::At(kTopRight, {-24, -114}, {64, 64}), "?",
                                      OnActiveTracker(&Vantor::GameProgressTracker::ShowControls));
    ui.controlsBack = &help.gameObject();
    BuildWarnings(hud);
    BuildAccessibilityUi(hud);
}

// The "?" card: how to fly with the controls in force. It lies over everything the flight and
// the start menu show, on a backdrop that takes every press meant for what lies beneath, so its
// DONE is the only button within reach while it shows.
void BuildHelpCard(GameObject& canvas, GameplayUi& ui) {
    GameObject& screen = MakeBackdrop("Controls", canvas, Color(0, 0, 0, 0.5f)).gameObject();
    GameObject& card =
        Panel("Card", screen, UiRect::At(kCentre, {0, 0}, {860, 560}), Color(0.09f, 0.16f, 0.29f, 1.0f));
    MakeText("Title", card, UiRect::At(kTop, {0, -16}, {760, 50}), "HOW TO FLY", 38, palette::kAccent);
    // Room for the longest description (mouse, keys and gamepad) above DONE.
    engine::Text& words = MakeText("HelpText", card, UiRect::At(kCentre, {0, 6}, {820, 396}), "", 22);
    words.lineSpacing = 1.1f;
    engine::Button& done = MakeButton("ControlsDone", card, UiRect::At({0.5f, 0.0f}, {0, 16}, {220, 64}),
                                      "DONE", OnActiveTracker(&Vantor::GameProgressTracker::HideControls));
    auto* helpCard = screen.AddComponent<Vantor::ControlsHelpCard>();
    helpCard->text = &words;
    helpCard->doneButton = &done;
    done.gameObject().SetActive(false);
    screen.SetActive(false);
    ui.controls = &screen;
    ui.controlsDone = &done.gameObject();
}

// Leaning the device's top away from the player dives and leaning it back climbs, measured
// from the attitude the calibration takes as neutral, like the bank.
void AddTiltPitch(GameObject& tiltHint, GameObject& touchUi, GameObject& calibrationPopup) {
    auto* pitch = tiltHint.AddComponent<engine::TiltInput>();
    pitch->axisName = "Pitch";
    pitch->tiltAroundAxis = engine::TiltInput::AxisOptions::SidewaysAxis;
    // Leaning away reads a negative angle; "Pitch" dives on positive values.
    pitch->invert = true;
    // A hand held roughly still flies level.
    pitch->deadZone = 4.0f;
    tiltHint.AddComponent<Vantor::TiltInputSensitivity>()->target = pitch;
    auto* calibration = touchUi.AddComponent<Vantor::TiltInputCalibration>();
    calibration->calibrationTarget = pitch;
    calibration->calibrationPopup = &calibrationPopup;
    calibration->delayAfterStartPlay = 0.5f;
}

// The air brakes under the right thumb, in flight only, for the stick and the tilt alike. 150
// canvas units are about 90 CSS pixels on a phone held either way; the button sits above the
// page's full-screen button in the corner (54 CSS pixels, about 90 units).
void BuildBrakeButton(GameObject& mobile) {
    GameObject& area = MakeNode("FlightOnly", mobile, UiRect::Fill());
    engine::Image& brake = MakeImage("BrakeButton", area, UiRect::At({1, 0}, {-50, 110}, {150, 150}),
                                     Sprite::Circle, Color(0.9f, 0.3f, 0.25f, 0.8f));
    MakeText("Label", brake.gameObject(), UiRect::Fill(), "BRAKE", 32);
    auto* button = brake.gameObject().AddComponent<Vantor::AirBrakeButton>();
    button->targetGraphic = &brake;
    area.AddComponent<Vantor::InFlightOnly>()->content = {&brake.gameObject()};
}

void BuildMobileControls(GameObject& canvas, GameplayUi& ui) {
    GameObject& mobile = MakeNode("MobileControls", canvas, UiRect::Fill());
    ui.mobileControls = &mobile;
    // The touch interface lives one level down, so the switch between standalone and mobile
    // content hides it as a whole while the tilt/touch activator picks within it.
    auto* dependent = mobile.AddComponent<Vantor::MobileInputDependentContent>();
    dependent->_inputMode = Vantor::MobileInputDependentContent::InputMode::MobileInput;
    dependent->_childrenOfThisObject = true;
    GameObject& touchUi = MakeNode("TouchUI", mobile, UiRect::Fill());

    // The whole lower left of the screen takes the stick's finger, wherever the thumb lands;
    // the HUD's buttons are drawn over it and keep their own presses.
    GameObject& stick = MakeNode("TouchStick", touchUi, {{0, 0}, {0.45f, 0.66f}, {0, 0}, {0, 0}, {0, 0}});
    MakeImage("TouchArea", stick, UiRect::Fill(), Sprite::None, Color(1, 1, 1, 0));
    engine::Image& base = MakeImage("Base", stick, UiRect::At(kBottomLeft, {110, 50}, {260, 260}),
                                    Sprite::Circle, Color(1, 1, 1, 0.22f));
    MakeImage("Rim", base.gameObject(), UiRect::Fill(), Sprite::Ring, Color(1, 1, 1, 0.55f)).raycastTarget =
        false;
    engine::Image& knob = MakeImage("Handle", base.gameObject(), UiRect::At(kCentre, {0, 0}, {110, 110}),
                                    Sprite::Circle, Color(1, 1, 1, 0.75f));
    base.raycastTarget = false;
    knob.raycastTarget = false;
    auto* touch = stick.AddComponent<Vantor::AirplaneTouchControl>();
    // The stick flies the aeroplane directly: its axes are the ones the pilot mapping reads.
    touch->horizontalAxisName = "Roll";
    touch->verticalAxisName = "Pitch";
    touch->baseImage = &base;
    touch->handleImage = &knob;
    // The knob's centre stops short of the rim by its own radius, so it stays within the base.
    touch->maxHandleDistance = 80.0f;

    GameObject& tiltHint = MakeNode("TiltHint", touchUi, UiRect::At(kBottomLeft, {110, 30}, {300, 60}));
    MakeImage("Background", tiltHint, UiRect::Fill(), Sprite::RoundedPanel, palette::kDim).raycastTarget =
        false;
    MakeText("Text", tiltHint, UiRect::Fill(), "Tilt to steer", 30);
    // A hard turn swings the aeroplane down to the corners of the picture: the hint goes once read.
    auto* tiltFade = tiltHint.AddComponent<Vantor::HintFade>();
    tiltFade->group = &AddCanvasGroup(tiltHint);
    tiltFade->group->blocksRaycasts = false;
    // Tilting banks the aeroplane. The tilt set starts hidden: the stick owns "Roll" until the
    // activator swaps the sets, hiding the outgoing one first.
    auto* tilt = tiltHint.AddComponent<engine::TiltInput>();
    tilt->axisName = "Roll";
    tiltHint.AddComponent<Vantor::TiltInputSensitivity>()->target = tilt;
    tiltHint.SetActive(false);
    auto* activator = touchUi.AddComponent<Vantor::MobileInputUIActivator>();
    activator->touchUIElements.push_back(&stick);
    activator->tiltUIElements.push_back(&tiltHint);

    // Shown while the calibration measures, so the player knows to hold the device as they
    // mean to fly level.
    engine::Image& prompt =
        MakeImage("CalibrationPopup", touchUi, UiRect::At(kTop, {0, -kWarningRowTop}, {640, 110}),
                  Sprite::RoundedPanel, palette::kPanel);
    prompt.raycastTarget = false;
    MakeText("Text", prompt.gameObject(), UiRect::Fill(), "Hold the device level...\ncalibrating tilt", 32);
    prompt.gameObject().SetActive(false);
    auto* calibration = touchUi.AddComponent<Vantor::TiltInputCalibration>();
    calibration->calibrationTarget = tilt;
    calibration->calibrationPopup = &prompt.gameObject();
    // Measured while the aeroplane still rolls along the platform: a long wait would leave the
    // player flying on an uncalibrated tilt, banking from the way they happen to hold the phone.
    calibration->delayAfterStartPlay = 0.5f;
    AddTiltPitch(tiltHint, touchUi, prompt.gameObject());
    BuildBrakeButton(mobile);
    // Laid out for the stick on the left; the player may want it on the right.
    auto* side = mobile.AddComponent<Vantor::StickSidePlacement>();
    for (const char* path :
         {"TouchUI/TouchStick", "TouchUI/TouchStick/Base", "TouchUI/TiltHint", "FlightOnly/BrakeButton"}) {
        if (engine::Transform* found = mobile.transform().Find(path))
            side->mirrored.emplace_back(&RectOf(found->gameObject()));
    }
}

// The controls panel over everything: an opaque card on a backdrop that takes every press
// meant for what lies beneath. The desktop choices or the touch ones, by the configuration.
engine::Ref<GameObject> BuildControlsSettings(GameObject& canvas) {
    GameObject& screen = MakeBackdrop("ControlsSettings", canvas, Color(0, 0, 0, 0.6f)).gameObject();
    GameObject& card =
        Panel("Card", screen, UiRect::At(kCentre, {0, 0}, {640, 620}), Color(0.09f, 0.16f, 0.29f, 1.0f));
    MakeText("Title", card, UiRect::At(kTop, {0, -16}, {560, 56}), "CONTROLS", 40, palette::kAccent);
    BuildControlChoices(screen, card, 84.0f, 590.0f);
    screen.AddComponent<Vantor::ControlsSettingHold>();

    engine::Ref<GameObject> screenRef(&screen);
    MakeButton("Close", card, UiRect::At({0.5f, 0.0f}, {0, 16}, {240, 76}), "DONE", [screenRef] {
        if (screenRef) screenRef->SetActive(false);
    });
    screen.SetActive(false);
    return screenRef;
}

void BuildStartMenu(GameObject& canvas, GameplayUi& ui, Vantor::UIEventsPublisher* publisher) {
    GameObject& menu = MakeNode("MainMenu", canvas, UiRect::Fill());
    ui.startMenu = &menu;
    // Low enough to stay clear of the HUD's counters above it on a short landscape phone.
    engine::Image& logo = MakeImage("GameLogo", menu, UiRect::At(kCentre, {0, 124}, {560, 112}),
                                    Sprite::RoundedPanel, palette::kSky);
    engine::Text& title =
        MakeText("Title", logo.gameObject(), UiRect::Fill(), "SKYPARCEL", 40, Color(0.1f, 0.15f, 0.3f, 1));
    ui.levelTitle = &title;
    // The menu fades the logo's and the instructions' panels; their words come and go with them.
    title.gameObject().AddComponent<Vantor::FadesWithGraphic>()->leader = &logo;

    engine::Button& play = MakeButton("PlayButton", menu, UiRect::At(kCentre, {0, 0}, {260, 80}), "PLAY",
                                      Call(publisher, &Vantor::UIEventsPublisher::PublishPlay));
    // Hidden and asleep from the first frame: a press before the level's components have
    // started would reach nobody, and the aeroplane would wait on its platform for ever.
    engine::CanvasGroup& playGroup = AddCanvasGroup(play.gameObject(), 0.0f);
    playGroup.interactable = false;

    engine::Ref<GameObject> panelRef = BuildControlsSettings(canvas);

    engine::Button& controlsButton =
        MakeButton("ControlsButton", menu, UiRect::At(kCentre, {0, -100}, {260, 70}), "CONTROLS", [panelRef] {
            if (panelRef) panelRef->SetActive(true);
        });
    engine::CanvasGroup& controlsGroup = AddCanvasGroup(controlsButton.gameObject());
    engine::Image& instructions =
        MakeImage("Instructions", menu, UiRect::At({0.5f, 0.0f}, {0, 60}, {760, 60}), Sprite::RoundedPanel,
                  palette::kDim);
    MakeText("Text", instructions.gameObject(), UiRect::Fill(), "Deliver every parcel. Watch your fuel!", 26)
        .gameObject()
        .AddComponent<Vantor::FadesWithGraphic>()
        ->leader = &instructions;

    // The first level's tip, in the band's place while it shows (the band gives way to it): a
    // part of the start menu, so it goes with the menu when PLAY is pressed and never lies over
    // the stick, the tilt hint or the aeroplane in flight.
    GameObject& info = Panel("InfoPopup", menu, UiRect::At({0.5f, 0.0f}, {0, 24}, {820, 100}));
    info.GetComponent<engine::Image>()->raycastTarget = false;
    MakeText("Text", info, UiRect::Fill(),
             "Fly into the glowing targets to deliver. Return to the shop to reload and refuel. "
             "Stars and diamonds add fuel.",
             26);
    info.AddComponent<Vantor::HidesWhileShown>()->hidden = {&instructions.gameObject()};
    info.SetActive(false);
    ui.infoPopup = &info;
    // The stick and the tilt hint wait for PLAY, when the tip goes.
    auto* menuTime = menu.AddComponent<Vantor::StartMenuOnly>();
    menuTime->goAtPlay = {&info};
    menuTime->onGone = OnActiveTracker(&Vantor::GameProgressTracker::HideTutorial);
    for (const char* path :
         {"MobileControls/TouchUI/TouchStick/Base", "MobileControls/TouchUI/TiltHint/Background",
          "MobileControls/TouchUI/TiltHint/Text"}) {
        if (engine::Transform* found = canvas.transform().Find(path))
            menuTime->waitForPlay.emplace_back(&found->gameObject());
    }

    auto* fadeIn = menu.AddComponent<Vantor::MenuFadeInController>();
    fadeIn->mainMenu = &menu;
    fadeIn->playButton = &playGroup;
    fadeIn->controlsButton = &controlsGroup;
    fadeIn->gameLogoImage = &logo;
    fadeIn->instructionsImage = &instructions;
    auto* fadeOut = menu.AddComponent<Vantor::MenuFadeOutController>();
    fadeOut->playButton = &playGroup;
    fadeOut->controlsButton = &controlsGroup;
    fadeOut->gameLogoImage = &logo;
    fadeOut->instructionsImage = &instructions;
}

void BuildPausePanel(GameObject& canvas, GameplayUi& ui, Vantor::PauseController* pause) {
    // A backdrop over the whole picture: the HUD lies dimmed behind the card and no press
    // reaches it (its pause button among them) while the game is paused.
    GameObject& screen = MakeBackdrop("PausePanel", canvas, Color(0, 0, 0, 0.45f)).gameObject();
    // Opaque: the lesson band's words behind it would run through its own. Low enough to leave
    // the HUD's score and the hint band above it clear at any text size, its buttons far enough
    // apart for a thumb once a phone has grown them to its touch size.
    GameObject& panel =
        Panel("Card", screen, UiRect::At(kCentre, {0, -48}, {480, 450}), Color(0.09f, 0.16f, 0.29f, 1.0f));
    MakeText("Title", panel, UiRect::At(kTop, {0, -24}, {400, 50}), "PAUSED", 44, palette::kAccent);
    MakeButton("Resume", panel, UiRect::At(kCentre, {0, 118}, {280, 70}), "RESUME",
               Call(pause, &Vantor::PauseController::Unpause));
    auto* restart = panel.AddComponent<Vantor::RestartLevelButton>();
    MakeButton("Restart", panel, UiRect::At(kCentre, {0, 30}, {280, 70}), "RESTART",
               OnActiveTracker(&Vantor::GameProgressTracker::Restart));
    (void)restart;
    MakeButton("Menu", panel, UiRect::At(kCentre, {0, -58}, {280, 70}), "MAIN MENU",
               OnActiveTracker(&Vantor::GameProgressTracker::GoMainMenu));
    // Over the pause card, which stays beneath with the game paused.
    engine::Ref<GameObject> settings = BuildSettingsScreen(canvas);
    MakeButton("Settings", panel, UiRect::At(kCentre, {0, -146}, {280, 70}), "SETTINGS", [settings] {
        if (settings) settings->SetActive(true);
    });
    screen.SetActive(false);
    ui.pausePanel = &screen;
}

void BuildFailureScreen(GameObject& canvas, GameplayUi& ui, Vantor::RevivePermissionProvider* revive,
                        Vantor::LevelFailController* failure) {
    GameObject& screen = Panel("LevelFailMenu", canvas, UiRect::At(kCentre, {0, 0}, {640, 460}));
    engine::CanvasGroup& group = AddCanvasGroup(screen);
    ui.levelFailMenu = &group;
    MakeText("Title", screen, UiRect::At(kTop, {0, -30}, {560, 60}), "OH NO!", 52, palette::kAccent);
    GameObject& lifeImage =
        MakeImage("LifeImage", screen, UiRect::At(kCentre, {0, 70}, {120, 120}), Sprite::Heart, palette::kRed)
            .gameObject();
    MakeText("Text", lifeImage, UiRect::At(kCentre, {0, -90}, {500, 40}), "No lives left", 28);
    GameObject& fuelImage = MakeImage("FuelImage", screen, UiRect::At(kCentre, {0, 70}, {120, 120}),
                                      Sprite::Fuel, palette::kAccent)
                                .gameObject();
    MakeText("Text", fuelImage, UiRect::At(kCentre, {0, -90}, {500, 40}), "Out of fuel", 28);
    auto requestRevive = Call(revive, &Vantor::RevivePermissionProvider::RequestRevive);
    GameObject& lifeButton = MakeButton("LifeReviveButton", screen, UiRect::At(kCentre, {0, -84}, {360, 74}),
                                        "WATCH AD: +1 LIFE", requestRevive, palette::kGreen)
                                 .gameObject();
    GameObject& fuelButton = MakeButton("FuelReviveButton", screen, UiRect::At(kCentre, {0, -84}, {360, 74}),
                                        "WATCH AD: REFUEL", requestRevive, palette::kGreen)
                                 .gameObject();
    MakeButton("GiveUp", screen, UiRect::At({0.5f, 0.0f}, {0, 20}, {220, 74}), "GIVE UP",
               Call(failure, &Vantor::LevelFailController::EndGame), Color(0.8f, 0.8f, 0.85f, 1));
    screen.SetActive(false);
    failure->levelFailMenu = &group;
    failure->lifeImage = &lifeImage;
    failure->lifeReviveButton = &lifeButton;
    failure->fuelImage = &fuelImage;
    failure->fuelReviveButton = &fuelButton;
}

void BuildEndPopup(GameObject& canvas, GameplayUi& ui) {
    GameObject& popup = Panel("WinPopup", canvas, UiRect::At(kCentre, {0, 0}, {680, 520}));
    ui.winPopup = &popup;
    ui.completed = &MakeText("Completed", popup, UiRect::At(kTop, {0, -30}, {600, 60}), "LEVEL COMPLETE!", 48,
                             palette::kAccent)
                        .gameObject();
    ui.failed =
        &MakeText("Failed", popup, UiRect::At(kTop, {0, -30}, {600, 60}), "LEVEL FAILED", 48, palette::kRed)
             .gameObject();
    ui.starEmptyImage1 = Star("StarEmpty1", popup, {-90, 110}, false);
    ui.starEmptyImage2 = Star("StarEmpty2", popup, {0, 130}, false);
    ui.starEmptyImage3 = Star("StarEmpty3", popup, {90, 110}, false);
    ui.starImage1 = Star("Star1", popup, {-90, 110}, true);
    ui.starImage2 = Star("Star2", popup, {0, 130}, true);
    ui.starImage3 = Star("Star3", popup, {90, 110}, true);
    ui.endScoreText = &MakeText("EndScore", popup, UiRect::At(kCentre, {0, 30}, {500, 50}), "Score: 0", 36);
    MakeText("TotalLabel", popup, UiRect::At(kCentre, {-60, -20}, {240, 40}), "Total score:", 26);
    ui.endTotalScoreText =
        &MakeText("EndTotalScore", popup, UiRect::At(kCentre, {90, -20}, {160, 40}), "0", 26);
    // A badge on the card's corner, clear of the title.
    ui.highscore = &MakeImage("Highscore", popup, UiRect::At(kTopRight, {-6, -6}, {84, 84}), Sprite::Star,
                              palette::kAccent)
                        .gameObject();

    BuildWatchButton(popup);

    GameObject& completedButtons =
        MakeNode("CompletedButtons", popup, UiRect::At({0.5f, 0.0f}, {0, 24}, {640, 172}));
    MakeButton("Next", completedButtons, UiRect::At(kTop, {0, 0}, {260, 74}), "NEXT",
               OnActiveTracker(&Vantor::GameProgressTracker::GoNext), palette::kGreen);
    MakeButton("Restart", completedButtons, UiRect::At({0.5f, 0.0f}, {-215, 0}, {200, 74}), "RESTART",
               OnActiveTracker(&Vantor::GameProgressTracker::Restart));
    MakeButton("Menu", completedButtons, UiRect::At({0.5f, 0.0f}, {0, 0}, {200, 74}), "MENU",
               OnActiveTracker(&Vantor::GameProgressTracker::GoMainMenu));
    MakeButton("Leaderboard", completedButtons, UiRect::At({0.5f, 0.0f}, {215, 0}, {200, 74}), "SCORES",
               OnActiveTracker(&Vantor::GameProgressTracker::ShowLeaderboard));
    ui.completedButtons = &completedButtons;

    GameObject& failedButtons =
        MakeNode("FailedButtons", popup, UiRect::At({0.5f, 0.0f}, {0, 32}, {640, 80}));
    MakeButton("Restart", failedButtons, UiRect::At(kCentre, {-120, 0}, {220, 74}), "TRY AGAIN",
               OnActiveTracker(&Vantor::GameProgressTracker::Restart), palette::kGreen);
    MakeButton("Menu", failedButtons, UiRect::At(kCentre, {120, 0}, {220, 74}), "MENU",
               OnActiveTracker(&Vantor::GameProgressTracker::GoMainMenu));
    ui.failedButtons = &failedButtons;

    auto* chime = popup.AddComponent<engine::AudioSource>();
    chime->playOnAwake = false;
    auto* reveal = popup.AddComponent<Vantor::StarReveal>();
    reveal->stars = {ui.starImage1, ui.starImage2, ui.starImage3};
    reveal->audioSource = chime;
    reveal->sounds = {SoundSynth::Get("star_1"), SoundSynth::Get("star_2"), SoundSynth::Get("star_3")};
    // Just under the card, where it covers none of the popup's words or buttons.
    BuildSaveNotice(popup, UiRect::At(kCentre, {0, -296}, {680, 56}));
    popup.SetActive(false);
    // The popup stands alone: no counter or button of the flight shows beside it.
    popup.AddComponent<Vantor::HidesWhileShown>()->hidden = {ui.gameCanvas};
}

// The control at `path` under `screen`, or null when the screen has none there.
engine::Selectable* ControlAt(const engine::Ref<GameObject>& screen, const std::string& path) {
    if (!screen) return nullptr;
    engine::Transform* found = screen->transform().Find(path);
    return found ? found->gameObject().GetComponent<engine::Selectable>() : nullptr;
}

// Every screen of a level can be worked with keys or a gamepad: where the focus starts and
// which control the back key presses. The pause card's back key is the pause control's own;
// the failure screen has none, as giving up the revive must be chosen, never a reflex.
void WireFocus(GameObject& canvas, const GameplayUi& ui) {
    if (ui.startMenu) FocusScreen(*ui.startMenu, {ControlAt(ui.startMenu, "PlayButton")});
    if (engine::Transform* found = canvas.transform().Find("ControlsSettings")) {
        const engine::Ref<GameObject> panel(&found->gameObject());
        FocusScreen(*panel,
                    {ControlAt(panel, "Card/DesktopChoices/ClassicControls"),
                     ControlAt(panel, "Card/TouchChoices/TouchControls")},
                    ControlAt(panel, "Card/Close"));
    }
    if (ui.pausePanel) FocusScreen(*ui.pausePanel, {ControlAt(ui.pausePanel, "Card/Resume")});
    if (ui.levelFailMenu) {
        const engine::Ref<GameObject> failure(&ui.levelFailMenu->gameObject());
        FocusScreen(*failure,
                    {ControlAt(failure, "LifeReviveButton"), ControlAt(failure, "FuelReviveButton")});
    }
    if (ui.completedButtons)
        FocusScreen(*ui.completedButtons, {ControlAt(ui.completedButtons, "Next")},
                    ControlAt(ui.completedButtons, "Menu"));
    if (ui.failedButtons)
        FocusScreen(*ui.failedButtons, {ControlAt(ui.failedButtons, "Restart")},
                    ControlAt(ui.failedButtons, "Menu"));
    if (ui.controls && ui.controlsDone) {
        auto* done = ui.controlsDone->GetComponent<engine::Selectable>();
        FocusScreen(*ui.controls, {done}, done);
    }
    // The flight's own buttons stay the pointer's: the arrows that fly never land on them.
    // Escape pauses; H or the gamepad's Y opens the help card.
    for (const engine::Ref<GameObject>& button : {ui.pause, ui.controlsBack}) {
        if (!button) continue;
        if (auto* selectable = button->GetComponent<engine::Selectable>())
            selectable->navigation = engine::Selectable::Navigation::None;
    }
    if (ui.controlsBack) {
        ui.controlsBack->AddComponent<Vantor::KeyButton>()->keys = {engine::KeyCode::H,
                                                                    engine::KeyCode::GamepadY};
    }
}

engine::AudioSource* MusicSource(GameObject& parent, const std::string& name, const char* clip, bool loop,
                                 float volume) {
    auto* source = GameObject::Create(name, &parent.transform())->AddComponent<engine::AudioSource>();
    source->clip = SoundSynth::Get(clip);
    source->loop = loop;
    source->volume = volume;
    source->playOnAwake = false;
    source->bus = engine::AudioBus::Music;
    return source;
}

}  // namespace

void BuildSaveNotice(GameObject& parent, const UiRect& rect) {
    engine::Image& plate = MakeImage("SaveNotice", parent, rect, Sprite::RoundedPanel, palette::kDim);
    engine::Text& words = MakeText("Text", plate.gameObject(), UiRect::Fill(), "", 22, palette::kAccent);
    words.alignment = engine::TextAnchor::MiddleCenter;
    auto* notice = parent.AddComponent<Vantor::SaveNotice>();
    notice->label = &words;
    notice->plate = &plate.gameObject();
    plate.gameObject().SetActive(false);
}

GameplayUi BuildGameplayUi(GameObject& parent, bool playOnStart) {
    GameplayUi ui;
    GameObject& root = *GameObject::Create("Gameplay", &parent.transform());
    ui.root = &root;

    // Controllers first, so the interface below can bind its buttons to them.
    GameObject& controllers = *GameObject::Create("GameControllers", &root.transform());
    auto* publisher = controllers.AddComponent<Vantor::UIEventsPublisher>();
    auto* pause = controllers.AddComponent<Vantor::PauseController>();
    pause->SetEnabled(false);  // the level's start sequence enables pausing
    controllers.AddComponent<Vantor::StartLevelController>()->playOnStart = playOnStart;
    auto* failure = controllers.AddComponent<Vantor::LevelFailController>();
    auto* revive = controllers.AddComponent<Vantor::RevivePermissionProvider>();
    controllers.AddComponent<Vantor::SaturationController>();
    // Mouse steering holds the pointer in flight and lets it go on pause and in menus.
    controllers.AddComponent<Vantor::InFlightOnly>()->capturePointer = true;

    GameObject& music = *GameObject::Create("Music", &controllers.transform());
    auto* musicController = music.AddComponent<Vantor::MusicController>();
    musicController->menu = MusicSource(music, "MenuTrack", "menu", true, 0.7f);
    musicController->gameplay = MusicSource(music, "GameplayTrack", "gameplay", true, 0.6f);

    GameObject& sfx = *GameObject::Create("Sfx", &controllers.transform());
    auto* sfxSource = sfx.AddComponent<engine::AudioSource>();
    sfxSource->playOnAwake = false;
    auto* effects = sfx.AddComponent<Vantor::SfxController>();
    effects->audioSource = sfxSource;
    effects->lowFuelSound = SoundSynth::Get("low_fuel");
    effects->levelFailSound = SoundSynth::Get("failure");
    effects->userRevivedSound = SoundSynth::Get("revive");

    GameObject& canvas = MakeCanvas("GameUI", &root, 10);
    // The stick's area lies under the HUD, so the HUD's buttons keep their presses.
    BuildMobileControls(canvas, ui);
    BuildHud(canvas, ui);
    BuildStartMenu(canvas, ui, publisher);
    BuildHelpCard(canvas, ui);
    BuildPausePanel(canvas, ui, pause);
    BuildFailureScreen(canvas, ui, revive, failure);
    BuildEndPopup(canvas, ui);

    WireFocus(canvas, ui);
    pause->pausePanelObject = ui.pausePanel;
    failure->gameCanvas = ui.gameCanvas;
    failure->mobileControls = ui.mobileControls;
    return ui;
}

}  // namespace content
