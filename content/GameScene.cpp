#include "content/GameScene.h"

#include <string>

#include "content/FollowCamera.h"
#include "content/GameplayUi.h"
#include "content/GuidanceUi.h"
#include "content/LevelBuilder.h"
#include "content/LevelLayout.h"
#include "content/LevelOnDemand.h"
#include "content/MenuFlyby.h"
#include "content/MenuFocus.h"
#include "content/ReplayTheatre.h"
#include "content/SettingsScreen.h"
#include "content/SoundSynth.h"
#include "content/SoundsMadeAhead.h"
#include "content/UiBuilder.h"
#include "menus/BraskLoadingManager.h"
#include "menus/ExitButton.h"
#include "menus/LevelItem.h"
#include "menus/LevelManager.h"
#include "menus/MenuManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Bloom.h"
#include "platform/render/Camera.h"
#include "platform/render/ColorCorrectionCurves.h"
#include "platform/render/NoiseAndScratches.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "presentation/ButtonSound.h"
#include "presentation/CameraShake.h"
#include "presentation/SettingsApplier.h"
#include "presentation/SoundButton.h"
#include "presentation/SoundToggle.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Sprite;
using engine::Vector2;

constexpr Vector2 kCentre{0.5f, 0.5f};

// Used by both scenes, so a change here shows in the splash as well. NoiseAndScratches is added
// but left disabled, and saturation starts at 1, which leaves colours as they are; the picture
// changes only when something turns these up later.
void BuildCamera() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform().SetPosition({0.0f, 12.0f, -30.0f});
    auto* cam = camera->AddComponent<engine::Camera>();
    cam->backgroundColor = palette::kSky;
    auto* bloom = camera->AddComponent<engine::Bloom>();
    bloom->intensity = 0.4f;
    bloom->threshold = 0.8f;
    camera->AddComponent<engine::NoiseAndScratches>()->SetEnabled(false);
    camera->AddComponent<engine::ColorCorrectionCurves>()->saturation = 1.0f;
    camera->AddComponent<FollowCamera>();
    camera->AddComponent<Vantor::CameraShake>();
}

// The source gets no clip here and does not play on awake, so it stays silent until something
// plays a sound through it. It is made before the menus and the levels.
void BuildSharedSound() {
    auto* source = GameObject::Create("SoundFX")->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
}

// Adds the click sound of the shared effects source to a button.
void Clicks(engine::Button& button) {
    auto* sound = button.gameObject().AddComponent<ButtonSound>();
    sound->sound = SoundSynth::Get("click");
    engine::Ref<ButtonSound> ref(sound);
    // The listener holds a Ref and not the raw pointer, and tests it on each press, so a
    // ButtonSound that is gone is simply skipped.
    button.onClick.AddListener([ref] {
        if (ref) ref->PlaySound();
    });
}

// Makes a tap on the level already selected (the new level starts selected) open it, instead
// of only switching its toggle off; a tap on a locked level answers with the locked sound,
// which its non-interactable toggle would swallow.
class LevelButtonTap : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Ref<LevelManager> manager;
    int index = 0;

    // A locked level goes to the manager and its toggle is left alone. For an open level, a toggle
    // found off was the selected one, which the tap has just switched off; setting it on again
    // selects it once more and fires onValueChanged. A toggle found on needs nothing, as its own
    // change already reported the tap.
    void OnPointerClick(engine::PointerEventData&) override {
        auto* item = GetComponent<LevelItem>();
        auto* toggle = GetComponent<engine::Toggle>();
        if (!item || !toggle) return;
        if (item->levelState == LevelItem::LevelState::Locked) {
            if (manager) manager->OnLockedLevelTap(index);
        } else if (!toggle->isOn()) {
            toggle->SetIsOn(true);
        }
    }
};

// Where a level's button sits: rows of six from the top. Three rows fill the grid; a fourth
// uses the room down to the screen's edge (24 levels). More rows close up to fit that room,
// and from a fifth on the 110-pixel buttons begin to overlap: past 24 levels the level select
// wants pages.
Vector2 LevelButtonPosition(int index, int levelCount) {
    constexpr float kStep = 130.0f, kRoom = 4 * kStep;
    const int rows = (levelCount + 5) / 6;
    const float step = rows <= 4 ? kStep : kRoom / static_cast<float>(rows);
    const float top = rows <= 3 ? 120.0f : 0.5f * step * static_cast<float>(rows - 1) - 10.0f;
    const int row = index / 6;
    return {-325.0f + kStep * static_cast<float>(index % 6), top - step * static_cast<float>(row)};
}

LevelItem* BuildLevelButton(GameObject& grid, int index, int levelCount, engine::ToggleGroup& group,
                            LevelManager* manager) {
    const Vector2 position = LevelButtonPosition(index, levelCount);
    engine::Image& border =
        MakeImage("Level " + std::to_string(index + 1), grid, UiRect::At(kCentre, position, {110, 110}),
                  Sprite::RoundedPanel, Color::white());
    GameObject& button = border.gameObject();
    MakeImage("Face", button, UiRect::At(kCentre, {0, 0}, {96, 96}), Sprite::RoundedPanel, palette::kPanel)
        .raycastTarget = false;
    engine::Text& label = MakeText("LevelText", button, UiRect::At(kCentre, {0, 8}, {90, 60}), "", 44);
    GameObject& lock =
        MakeImage("Lock", button, UiRect::At(kCentre, {0, 0}, {56, 56}), Sprite::Lock, Color::white())
            .gameObject();
    lock.GetComponent<engine::Image>()->raycastTarget = false;
    auto star = [&](const std::string& name, float x, bool full) {
        engine::Image& image = MakeImage(name, button, UiRect::At(kCentre, {x, -32}, {28, 28}), Sprite::Star,
                                         full ? palette::kAccent : Color(1, 1, 1, 0.35f));
        image.raycastTarget = false;
        return engine::Ref<GameObject>(&image.gameObject());
    };
    ReplayTheatre::AddWatchBestBadge(button, index);
    auto* item = button.AddComponent<LevelItem>();
    item->level_id = index;
    item->levelText = &label;
    item->borderImage = &border;
    item->lockImage = &lock;
    item->starEmptyImage1 = star("StarEmpty1", -30, false);
    item->starEmptyImage2 = star("StarEmpty2", 0, false);
    item->starEmptyImage3 = star("StarEmpty3", 30, false);
    item->starImage1 = star("Star1", -30, true);
    item->starImage2 = star("Star2", 0, true);
    item->starImage3 = star("Star3", 30, true);

    auto* toggle = button.AddComponent<engine::Toggle>();
    toggle->targetGraphic = &border;
    toggle->SetGroup(&group);
    auto* tap = button.AddComponent<LevelButtonTap>();
    tap->manager = manager;
    tap->index = index;
    engine::Ref<LevelManager> managerRef(manager);
    toggle->onValueChanged.AddListener([managerRef, index](bool) {
        if (managerRef) managerRef->OnLevelClick(index);
    });
    return item;
}

// Carries the manager out of BuildMenus, because the level objects it must list are created only
// afterwards.
struct MenuPart {
    engine::Ref<LevelManager> levelManager;
};

struct LevelSelect {
    GameObject* panel;
    LevelManager* manager;
    engine::Button* back;
};

// "CHOOSE A LEVEL": a button per level (none when a level is pending) and BACK to `mainPanel`.
LevelSelect BuildLevelSelect(GameObject& canvas, GameObject& mainPanel, int levelCount, bool levelPending) {
    GameObject& levelPanel = MakeNode("LevelSelect", canvas, UiRect::Fill());
    MakeText("Title", levelPanel, UiRect::At({0.5f, 1.0f}, {0, -60}, {600, 70}), "CHOOSE A LEVEL", 52,
             palette::kPanel);
    auto* levelSound = levelPanel.AddComponent<engine::AudioSource>();
    levelSound->playOnAwake = false;
    auto* manager = levelPanel.AddComponent<LevelManager>();
    manager->sndLevelClick = SoundSynth::Get("level_click");
    manager->sndLocked = SoundSynth::Get("locked");
    GameObject& grid = MakeNode("Levels", levelPanel, UiRect::At(kCentre, {0, -20}, {800, 400}));
    auto* group = grid.AddComponent<engine::ToggleGroup>();
    group->allowSwitchOff = true;
    if (!levelPending) {
        for (int i = 0; i < levelCount; ++i)
            manager->LEVELS.push_back(BuildLevelButton(grid, i, levelCount, *group, manager));
    }
    engine::Image& notice =
        MakeImage("LockedNotice", levelPanel, UiRect::At({0.5f, 0.0f}, {0, 20}, {820, 60}),
                  Sprite::RoundedPanel, palette::kDim);
    notice.raycastTarget = false;
    MakeText("Text", notice.gameObject(), UiRect::Fill(), "", 30);
    notice.gameObject().SetActive(false);
    manager->lockedNotice = &notice.gameObject();
    engine::Ref<GameObject> mainRef(&mainPanel), levelRef(&levelPanel);
    engine::Button& back = MakeButton("BackButton", levelPanel, UiRect::At({0, 1}, {40, -40}, {140, 60}),
                                      "BACK", [mainRef, levelRef] {
                                          if (levelRef) levelRef->SetActive(false);
                                          if (mainRef) mainRef->SetActive(true);
                                      });
    Clicks(back);
    return {&levelPanel, manager, &back};
}

// `levelPending`: a level opens as the scene starts, which switches the menus off before they
// are ever drawn, so their land and their level buttons are left out.
// The safe area's lower right corner, this many canvas units square, is the page's: a browser
// shows its full-screen button there (web/index.html), 44 CSS px at 10 px from the edges.
constexpr float kPageCorner = 120.0f;

MenuPart BuildMenus(GameObject& menuRoot, const LevelLayout& scenery, int levelCount, bool levelPending) {
    MenuPart part;
    GameObject& canvas = MakeCanvas("MenuCanvas", &menuRoot, 0);
    // The first level's land lies behind the menus, seen from a slowly circling camera; a light
    // veil of sky keeps the buttons and titles easy to read over it.
    if (!levelPending) BuildBackdrop(menuRoot, scenery)->AddComponent<MenuFlyby>()->centre = scenery.platform;
    Color veil = palette::kSky;
    veil.a = 0.25f;
    MakeBackdrop("Sky", canvas, veil).raycastTarget = false;
    auto* menuSound = menuRoot.AddComponent<engine::AudioSource>();
    menuSound->playOnAwake = false;
    // The title tune plays while the main menu or the level select is up; the menus' root is
    // switched off when a level starts, which stops it, and on again on the way back.
    auto* titleMusic =
        GameObject::Create("TitleMusic", &menuRoot.transform())->AddComponent<engine::AudioSource>();
    titleMusic->clip = SoundSynth::Get("title");
    titleMusic->loop = true;
    titleMusic->volume = 0.7f;
    titleMusic->bus = engine::AudioBus::Music;
    auto* menu = menuRoot.AddComponent<MenuManager>();
    menu->sndStart = SoundSynth::Get("start");

    GameObject& mainPanel = MakeNode("MainMenuPanel", canvas, UiRect::Fill());
    engine::Image& title = MakeImage("Title", mainPanel, UiRect::At(kCentre, {0, 180}, {640, 160}),
                                     Sprite::RoundedPanel, palette::kPanel);
    MakeText("Text", title.gameObject(), UiRect::Fill(), "SKYPARCEL", 88, palette::kAccent);
    MakeText("Subtitle", mainPanel, UiRect::At(kCentre, {0, 70}, {640, 40}),
             "Air delivery, on time, every time", 28);
    engine::Button& start = MakeButton("StartButton", mainPanel, UiRect::At(kCentre, {0, -40}, {300, 90}),
                                       "START", Call(menu, &MenuManager::OnStartClick));
    auto* attention = start.gameObject().AddComponent<engine::Animator>();
    attention->AddState("Idle");
    attention->AddState("Pulse", 0.8f, true);
    attention->AddBool("Attention");
    attention->AddTransition("Idle", "Pulse", "Attention", true);
    attention->AddTransition("Pulse", "Idle", "Attention", false);
    start.gameObject().SetActive(false);
    auto* soundToggle = mainPanel.AddComponent<Vantor::SoundToggle>();
    soundToggle->soundSwitch = mainPanel.AddComponent<Vantor::SoundButton>();
    engine::Button& soundButton =
        MakeButton("SoundToggle", mainPanel, UiRect::At({1, 0}, {-kPageCorner, 30}, {230, 56}), "SOUND: ON",
                   Call(soundToggle, &Vantor::SoundToggle::Toggle));
    soundToggle->label =
        soundButton.gameObject().transform().Find("Label")->gameObject().GetComponent<engine::Text>();
    Clicks(soundButton);
    // Above the bottom row of buttons, across the screen: told on the first screen a player sees.
    BuildSaveNotice(mainPanel, UiRect::At({0.5f, 0.0f}, {0, 120}, {760, 52}));
    engine::Ref<GameObject> settings = BuildSettingsScreen(canvas);
    Clicks(MakeButton("SettingsButton", mainPanel, UiRect::At(kCentre, {0, -150}, {300, 76}), "SETTINGS",
                      [settings] {
                          if (settings) settings->SetActive(true);
                      }));
    auto* exit = mainPanel.AddComponent<Vantor::ExitButton>();
    engine::Button& exitButton = MakeButton("ExitButton", mainPanel, UiRect::At({0, 0}, {30, 30}, {130, 56}),
                                            "EXIT", Call(exit, &Vantor::ExitButton::Activate));
    Clicks(exitButton);
    // Built everywhere, so every platform's menus are the same tree; shown where it is offered.
    exitButton.gameObject().SetActive(Vantor::ExitButton::Offered());

    LevelSelect select = BuildLevelSelect(canvas, mainPanel, levelCount, levelPending);
    GameObject& levelPanel = *select.panel;
    levelPanel.SetActive(false);
    // The level select puts the focus on the level to play next when it sets the buttons up.
    FocusScreen(mainPanel, {&start});
    FocusScreen(levelPanel, {}, select.back);

    menu->startButton = &start;
    menu->menuCanvas = &mainPanel;
    menu->levelCanvas = &levelPanel;
    part.levelManager = select.manager;
    return part;
}

}  // namespace

void BuildSplashScene(engine::Scene&) {
    BuildCamera();
    GameObject& canvas = MakeCanvas("SplashCanvas", nullptr, 0);
    MakeBackdrop("Background", canvas, palette::kPanel);
    GameObject& panel = MakeImage("LogoPanel", canvas, UiRect::At(kCentre, {0, 40}, {600, 220}),
                                  Sprite::RoundedPanel, palette::kSky)
                            .gameObject();
    MakeText("Logo", panel, UiRect::Fill(), "SKYPARCEL", 96, Color(0.1f, 0.15f, 0.3f, 1));
    auto* animator = panel.AddComponent<engine::Animator>();
    animator->AddState("Panel Open", 0.6f);
    animator->AddState("Panel Close", 0.4f);
    GameObject& text =
        MakeText("Tagline", canvas, UiRect::At(kCentre, {0, -120}, {700, 50}), "Every parcel flies", 34)
            .gameObject();
    text.SetActive(false);
    GameObject& loading =
        MakeText("Loading", canvas, UiRect::At({0.5f, 0.0f}, {0, 60}, {400, 40}), "Loading...", 28)
            .gameObject();
    loading.SetActive(false);
    auto* splash = GameObject::Create("Splash")->AddComponent<BraskLoadingManager>();
    splash->logoAnimator = animator;
    splash->textObject = &text;
    splash->loadingAnim = &loading;
    GameObject::Create("SoundsMadeAhead")->AddComponent<SoundsMadeAhead>();
}

void BuildGameScene(engine::Scene&, const std::vector<LevelLayout>& layouts, bool levelPending) {
    const int levelCount = static_cast<int>(layouts.size());
    BuildCamera();
    GameObject::Create("Settings")->AddComponent<Vantor::SettingsApplier>();
    BuildSharedSound();
    GameObject* menuRoot = GameObject::Create("MenuRoot");
    GameObject* gameRoot = GameObject::Create("GameRoot");
    MenuPart menus = BuildMenus(*menuRoot, layouts[0], levelCount, levelPending);
    BuildGuidanceUi(*gameRoot);
    GameplayUi ui = BuildGameplayUi(*gameRoot, false);
    GameObject* levels = GameObject::Create("Levels", &gameRoot->transform());
    // A level is built when the level select opens it; until then it is an empty root.
    for (int i = 0; i < levelCount; ++i) {
        GameObject* level = GameObject::Create(layouts[i].name, &levels->transform());
        auto* onDemand = level->AddComponent<LevelOnDemand>();
        onDemand->layout = &layouts[i];
        onDemand->ui = ui;
        level->SetActive(false);
        menus.levelManager->GAME_LEVELS.push_back(level);
    }
    menus.levelManager->levelTitle = ui.levelTitle;
    menus.levelManager->menuRoot = menuRoot;
    menus.levelManager->gameRoot = gameRoot;
    gameRoot->SetActive(false);
}

}  // namespace content
