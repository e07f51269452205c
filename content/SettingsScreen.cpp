/*
 * Builds the settings screen as a tree of UI objects and leaves it hidden. BuildSettingsScreen
 * makes the card, then a tab and an empty page for each kPages entry, registers both with
 * SettingsPages and fills the pages by index. Switches, volumes and the quality stepper each get a
 * SettingControl that ties them to a preference key, while the keys page works through
 * KeyRebinder. The click lambdas hold a Ref and test it before use, so a click does nothing once
 * its target is gone.
 */
#include "content/SettingsScreen.h"

#include <cctype>
#include <string>
#include <string_view>

#include "content/ControlChoices.h"
#include "content/KeyRebinder.h"
#include "content/MenuFocus.h"
#include "content/SettingControl.h"
#include "content/SettingsPages.h"
#include "content/UiBuilder.h"
#include "flight/ControlsSettingHold.h"
#include "hub/PreferenceKeys.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderQuality.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Sprite;
using engine::Vector2;

const Color kCard{0.09f, 0.16f, 0.29f, 1.0f};
constexpr Vector2 kCardSize{1200.0f, 630.0f};
constexpr float kTabWidth = 240.0f;
constexpr float kTitleBand = 76.0f;
constexpr float kPageWidth = 880.0f;

// A switch of the screen, by its key.
struct SwitchSetting {
    // Names the row's object in the scene; the player reads label instead.
    const char* name;
    std::string_view key;
    const char* label;
};

// The accessibility page, one row per switch.
constexpr SwitchSetting kAccessSwitches[] = {
    {"ColorBlindScheme", prefkeys::kColorBlindScheme, "Colour-blind safe colours"},
    {"ReducedMotion", prefkeys::kReducedMotion, "Reduced motion"},
    {"Captions", prefkeys::kCaptions, "Captions for sounds"},
    {"LargeText", prefkeys::kLargeText, "Larger text"},
};

GameObject& SwitchRow(GameObject& page, RowStack& rows, const SwitchSetting& setting) {
    engine::Toggle& toggle = ChoiceRow(setting.name, page, rows.Next(kRowHeight), setting.label);
    auto* control = toggle.gameObject().AddComponent<SettingControl>();
    control->key = setting.key;
    control->toggle = &toggle;
    // Bind comes after the toggle is assigned, because it adds its listener only to a widget
    // already set.
    control->Bind();
    return toggle.gameObject();
}

// A label on the left of a row and room on the right for its control.
GameObject& LabelledRow(const std::string& name, GameObject& page, RowStack& rows, const std::string& label) {
    GameObject& row =
        MakeImage(name, page, rows.Next(kRowHeight), Sprite::RoundedPanel, Color(1, 1, 1, 0.08f))
            .gameObject();
    // The row's background takes no pointer hits; only the control placed on it should answer.
    row.GetComponent<engine::Image>()->raycastTarget = false;
    engine::Text& text = MakeText("Label", row, UiRect::At({0, 0.5f}, {24, 0}, {360, kRowHeight}), label, 28);
    text.alignment = engine::TextAnchor::MiddleLeft;
    return row;
}

void VolumeRow(GameObject& page, RowStack& rows, const char* name, std::string_view key, const char* label) {
    GameObject& row = LabelledRow(std::string(name) + "Row", page, rows, label);
    // The slider runs from 0 to 1 whatever the stored scale; SettingControl converts both ways
    // with kFullVolume.
    engine::Slider& slider =
        MakeSlider(name, row, UiRect::At({1, 0.5f}, {0, 0}, {480, kRowHeight}), 0.0f, 1.0f, false);
    auto* control = slider.gameObject().AddComponent<SettingControl>();
    control->key = key;
    control->slider = &slider;
    control->Bind();
}

void BuildSoundPage(GameObject& page) {
    RowStack rows(kPageWidth, 0.0f, kRowGap);
    VolumeRow(page, rows, "MusicVolume", prefkeys::kMusicVolume, "Music");
    VolumeRow(page, rows, "EffectsVolume", prefkeys::kEffectsVolume, "Sound effects");
    MakeText("Note", page, rows.Next(kRowHeight), "The menu's SOUND button switches all sound off and on.",
             22);
}

// Any negative rung means that no fixed quality is chosen, so it must not reach
// RenderQuality::Name as an index.
const char* QualityName(int rung) {
    return rung < 0 ? "Automatic" : engine::RenderQuality::Name(rung);
}

void BuildGraphicsPage(GameObject& page) {
    RowStack rows(kPageWidth, 0.0f, kRowGap);
    GameObject& quality = LabelledRow("Quality", page, rows, "Picture quality");
    auto* stepper = quality.AddComponent<SettingControl>();
    stepper->key = prefkeys::kGraphicsQuality;
    // With no toggle or slider set, this control works as a stepper: Show writes valueName's text
    // into valueText, and the two buttons call Step, which wraps from either end of the key's
    // range to the other. Bind is not called, as there is no widget to listen to.
    stepper->valueName = &QualityName;
    stepper->valueText =
        &MakeText("QualityValue", quality, UiRect::At({1, 0.5f}, {-120, 0}, {300, kRowHeight}), "", 28);
    engine::Ref<SettingControl> ref(stepper);
    MakeButton("QualityDown", quality, UiRect::At({1, 0.5f}, {-430, 0}, {84, kRowHeight}), "<", [ref] {
        if (ref) ref->Step(-1);
    });
    MakeButton("QualityUp", quality, UiRect::At({1, 0.5f}, {0, 0}, {84, kRowHeight}), ">", [ref] {
        if (ref) ref->Step(1);
    });
    SwitchRow(page, rows, {"GhostEnabled", prefkeys::kGhostEnabled, "Ghost of the best flight"});
    // Only a desktop window has the choice; a page follows its browser. The rows exist on every
    // platform (the scene is the same everywhere) and show where they mean something.
    const bool windowModes = !engine::Application::isMobilePlatform() && !engine::Application::isBrowser();
    for (const SwitchSetting& setting :
         {SwitchSetting{"Fullscreen", prefkeys::kFullscreen, "Full screen (F11)"},
          SwitchSetting{"VSync", prefkeys::kVSync, "Vertical sync"}}) {
        // The row is built first and then hidden where it does not apply, so the scene's objects
        // are the same on every platform.
        SwitchRow(page, rows, setting).SetActive(windowModes);
    }
}

void BuildAccessPage(GameObject& page) {
    RowStack rows(kPageWidth, 0.0f, kRowGap);
    for (const SwitchSetting& setting : kAccessSwitches) SwitchRow(page, rows, setting);
}

// While the keys page waits for a key: a card over everything that only offers to give up.
GameObject& BuildKeyPrompt(GameObject& screen, KeyRebinder& rebinder) {
    // The dimming image fills the whole screen, not just the keys page, so the prompt also lies
    // over the tabs and DONE.
    GameObject& prompt =
        MakeImage("PressAKey", screen, UiRect::Fill(), Sprite::None, Color(0, 0, 0, 0.5f)).gameObject();
    GameObject& card = MakeImage("Card", prompt, UiRect::At({0.5f, 0.5f}, {0, 0}, {720, 300}),
                                 Sprite::RoundedPanel, palette::kPanel)
                           .gameObject();
    // The text starts empty; KeyRebinder holds this pointer, and the one to the prompt below, to
    // use while it listens for a key.
    rebinder.promptText = &MakeText("Text", card, UiRect::At({0.5f, 1}, {0, -24}, {680, 150}), "", 30);
    engine::Button& keep = MakeButton("KeepKey", card, UiRect::At({0.5f, 0}, {0, 24}, {260, 76}), "CANCEL",
                                      Call(&rebinder, &KeyRebinder::StopListening));
    // CANCEL is the prompt's only control, so it serves both as the first focus and as the last
    // argument, the place DONE has on the main screen.
    FocusScreen(prompt, {&keep}, &keep);
    prompt.SetActive(false);
    rebinder.prompt = &prompt;
    return prompt;
}

void BuildKeysPage(GameObject& page, GameObject& screen) {
    auto* rebinder = page.AddComponent<KeyRebinder>();
    constexpr float kColumn = (kPageWidth - kRowGap) * 0.5f;
    constexpr float kKeyWidth = 116.0f;
    const auto& actions = KeyRebinder::Actions();
    // Rounds up so that an odd action goes to the left column: 9 actions give (9 + 1) / 2 = 5 on
    // the left and 4 on the right.
    const size_t perColumn = (actions.size() + 1) / 2;
    RowStack left(kColumn, 0.0f, kRowGap), right(kColumn, 0.0f, kRowGap);
    for (size_t i = 0; i < actions.size(); ++i) {
        const KeyRebinder::Action& action = actions[i];
        RowStack& rows = i < perColumn ? left : right;
        UiRect rect = rows.Next(kRowHeight);
        // Moves the row's centre half a column and half a gap to its side. If kRowGap were 20,
        // kColumn would be 430 and the centres would lie at -225 and 225, leaving exactly 20
        // between the columns.
        rect.position.x = (i < perColumn ? -1.0f : 1.0f) * (kColumn + kRowGap) * 0.5f;
        std::string name = action.name;
        // Letters only: the name is also a step of a path (no spaces, no slashes).
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        GameObject& row =
            MakeImage(name, page, rect, Sprite::RoundedPanel, Color(1, 1, 1, 0.08f)).gameObject();
        row.GetComponent<engine::Image>()->raycastTarget = false;
        MakeText("Label", row, UiRect::At({0, 0.5f}, {16, 0}, {170, kRowHeight}), action.name, 26).alignment =
            engine::TextAnchor::MiddleLeft;
        // Two buttons for each action: the main key first, then its alternative.
        for (bool alternative : {false, true}) {
            // The alternative sits at the row's right end. The main key is at -8 - 116 = -124, one
            // key width and a gap of 8 to its left.
            const float x = alternative ? 0.0f : -8.0f - kKeyWidth;
            engine::Button& key = MakeButton(name + (alternative ? "Alt" : "Key"), row,
                                             UiRect::At({1, 0.5f}, {x, 0}, {kKeyWidth, kRowHeight}), "?", {},
                                             Color(0.85f, 0.9f, 1.0f, 1.0f));
            // Relies on MakeButton giving the button a child named "Label" that carries a Text;
            // the tabs below depend on the same name.
            engine::Text* label =
                key.gameObject().transform().Find("Label")->gameObject().GetComponent<engine::Text>();
            label->fontSize = 24;
            // Taken before push_back, so it is the position the new place is about to get. The
            // click handler passes this number to Listen, so places must keep its order once the
            // page is built.
            const size_t index = rebinder->places.size();
            rebinder->places.push_back({action.name, {action.axis, action.positive, alternative}, label});
            engine::Ref<KeyRebinder> ref(rebinder);
            key.onClick.AddListener([ref, index] {
                if (ref) ref->Listen(index);
            });
        }
    }
    // Starts beneath the left column, which is never shorter than the right one because it takes
    // the odd action.
    RowStack below(kPageWidth, left.used(), kRowGap);
    engine::Text& message = MakeText("Message", page, below.Next(kRowHeight), "", 24, palette::kAccent);
    rebinder->message = &message;
    MakeButton("ResetKeys", page, below.Next(kRowHeight), "RESET TO DEFAULTS",
               Call(rebinder, &KeyRebinder::ResetToDefaults), Color(0.8f, 0.8f, 0.85f, 1));
    // The prompt is parented to the screen rather than to this page, so that it can cover
    // everything.
    BuildKeyPrompt(screen, *rebinder);
}

}  // namespace

engine::Ref<GameObject> BuildSettingsScreen(GameObject& canvas) {
    GameObject& screen =
        MakeImage("SettingsScreen", canvas, UiRect::Fill(), Sprite::None, Color(0, 0, 0, 0.6f)).gameObject();
    // Nothing flies on while the player chooses; a pause card beneath keeps its own stop.
    screen.AddComponent<Vantor::ControlsSettingHold>();
    GameObject& card =
        MakeImage("Card", screen, UiRect::At({0.5f, 0.5f}, {0, 0}, kCardSize), Sprite::RoundedPanel, kCard)
            .gameObject();
    MakeText("Title", card, UiRect::At({0.5f, 1}, {0, -12}, {600, 56}), "SETTINGS", 42, palette::kAccent);

    GameObject& tabs = MakeNode("Tabs", card, {{0, 0}, {0, 1}, {20, 0}, {kTabWidth, 0}, {0, 0.5f}});
    // Stretches with the card, less the tab column and the title band. On the 1200 by 630 card the
    // size offsets of -280 and -92 leave 920 by 538, enough width for rows of kPageWidth, 880.
    GameObject& pages = MakeNode(
        "Pages", card,
        {{0, 0}, {1, 1}, {kTabWidth + 20, -kTitleBand / 2}, {-kTabWidth - 40, -kTitleBand - 16}, {0, 0.5f}});
    auto* switcher = screen.AddComponent<SettingsPages>();

    struct PageKind {
        const char* name;
        const char* tab;
    };
    // The order here fixes both the tabs' order and the page indices used by the Build calls
    // further down; a new or moved entry needs those indices changed to match.
    static constexpr PageKind kPages[] = {{"Sound", "SOUND"},
                                          {"Controls", "CONTROLS"},
                                          {"Keys", "KEYS & PAD"},
                                          {"Graphics", "GRAPHICS"},
                                          {"Access", "ACCESSIBILITY"}};
    RowStack tabRows(kTabWidth, kTitleBand, kRowGap);
    engine::Selectable* firstTab = nullptr;
    for (const PageKind& kind : kPages) {
        // The entry's future position in switcher->pages, read before the push_back at the loop's
        // end; the tab's handler keeps its own copy.
        const size_t index = switcher->pages.size();
        UiRect rect = tabRows.Next(kRowHeight);
        rect.position.x = 0.0f;
        engine::Ref<SettingsPages> ref(switcher);
        engine::Button& tab = MakeButton(std::string(kind.name) + "Tab", tabs, rect, kind.tab, [ref, index] {
            if (ref) ref->Show(index);
        });
        tab.gameObject().transform().Find("Label")->gameObject().GetComponent<engine::Text>()->fontSize = 26;
        // Remembers the top tab, which gets the focus when the screen opens.
        if (!firstTab) firstTab = &tab;
        GameObject& page = MakeNode(std::string(kind.name) + "Page", pages, UiRect::Fill());
        switcher->pages.push_back({tab.gameObject().GetComponent<engine::Image>(), &page});
    }
    // Each index is the page's position in kPages: 0 sound, 1 controls, 2 keys, 3 graphics, 4
    // accessibility. The keys page also needs the screen itself, as the parent of its prompt.
    BuildSoundPage(*switcher->pages[0].page);
    BuildControlChoices(*switcher->pages[1].page, *switcher->pages[1].page, 0.0f, kPageWidth);
    BuildKeysPage(*switcher->pages[2].page, screen);
    BuildGraphicsPage(*switcher->pages[3].page);
    BuildAccessPage(*switcher->pages[4].page);

    engine::Ref<GameObject> screenRef(&screen);
    engine::Button& done =
        MakeButton("Close", card, UiRect::At({0, 0}, {20, 16}, {kTabWidth, kRowHeight}), "DONE", [screenRef] {
            // DONE only hides the screen. There is nothing to save here, since a SettingControl
            // stores each change as it is made.
            if (screenRef) screenRef->SetActive(false);
        });
    FocusScreen(screen, {firstTab}, &done);
    // Hidden only after all is built. The caller opens the screen by activating the returned
    // object, and the same object is reused each time, which is how SettingsPages can remember its
    // page.
    screen.SetActive(false);
    return screenRef;
}

}  // namespace content
