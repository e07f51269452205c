/*
 * Runs the wait for a new key and puts the result into the live input settings. Listen picks a
 * place, Update polls the device from the next frame on, and Bind changes a copy of the settings,
 * hands it to the device, redraws the labels and saves. The device holds the only lasting copy, so
 * ShowKeys and Save read from it and must come after SetConfig. An index means the same entry in
 * places, in AllPlaces and in a clash.
 */
#include "content/KeyRebinder.h"

#include "content/ContentRoot.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/InputDevice.h"
#include "platform/ui/Text.h"

namespace content {
namespace {

engine::InputDevice& Device() {
    return engine::Engine::Current().System<engine::InputDevice>();
}

// Keys that never bind: the ways out of waiting, and the left mouse button that presses the
// page's own buttons.
bool Bindable(engine::KeyCode key) {
    return key != engine::KeyCode::None && key != engine::KeyCode::Escape &&
           key != engine::KeyCode::GamepadB && key != engine::KeyCode::Mouse0;
}

}  // namespace

const std::vector<KeyRebinder::Action>& KeyRebinder::Actions() {
    // "Pitch" dives on its positive side, "Roll" banks right and "Yaw" turns right on theirs.
    // The pause key is also the menus' way back, so it says both.
    static const std::vector<Action> kActions = {
        {"Climb", "Pitch", false},      {"Dive", "Pitch", true},          {"Roll left", "Roll", false},
        {"Roll right", "Roll", true},   {"Turn left", "Yaw", false},      {"Turn right", "Yaw", true},
        {"Air brakes", "Brakes", true}, {"Pause / back", "Cancel", true},
    };
    return kActions;
}

// Shortens the engine's key names by their fixed parts: "GamepadB" becomes "Pad B", "UpArrow"
// becomes "Up" and "Alpha1" becomes "1". The gamepad test comes first, so its keys keep the "Pad"
// that tells them from the keyboard's.
std::string KeyRebinder::KeyLabel(engine::KeyCode key) {
    if (key == engine::KeyCode::None) return "-";
    std::string name(engine::KeyCodeName(key));
    if (name.starts_with("Gamepad")) return "Pad " + name.substr(7);
    if (name.ends_with("Arrow")) return name.substr(0, name.size() - 5);
    if (name.starts_with("Alpha")) return name.substr(5);
    return name;
}

void KeyRebinder::OnEnable() {
    // The page may have been closed in the middle of a wait; without this the first key pressed on
    // its return would be bound to the old place.
    StopListening();
    if (message) message->text = "Choose an action's key, then press the new key or button.";
    ShowKeys();
}

std::vector<engine::BindingPlace> KeyRebinder::AllPlaces() const {
    std::vector<engine::BindingPlace> all;
    // Keeps the order of places and leaves none out, as Bind uses one index for both lists.
    for (const Place& p : places) all.push_back(p.place);
    return all;
}

void KeyRebinder::ShowKeys() {
    const engine::InputConfig& config = Device().namedInputs().config();
    for (const Place& p : places) {
        if (p.label) p.label->text = KeyLabel(engine::InputRebinding::KeyAt(config, p.place));
    }
}

void KeyRebinder::Listen(size_t index) {
    if (index >= places.size()) return;
    _listening = static_cast<int>(index);
    _listenFrame = engine::Time::frameCount();
    // Choosing a place right after a key was taken must cancel the pending close, or the next
    // Update would end this new wait.
    _closePromptNextFrame = false;
    if (promptText)
        promptText->text = "Press a key or button for " + places[index].action + "\n(Escape to keep it)";
    if (prompt) prompt->SetActive(true);
}

void KeyRebinder::StopListening() {
    _listening = -1;
    _closePromptNextFrame = false;
    if (prompt) prompt->SetActive(false);
}

void KeyRebinder::Update() {
    // After a Bind, _listening still holds the old place for one frame. Returning here keeps a key
    // pressed in this frame from being bound to it as well.
    if (_closePromptNextFrame) {
        StopListening();
        return;
    }
    // The press that chose the place is not its new key.
    if (_listening < 0 || engine::Time::frameCount() == _listenFrame) return;
    engine::InputDevice& device = Device();
    if (device.GetKeyDown(engine::KeyCode::Escape) || device.GetKeyDown(engine::KeyCode::GamepadB)) {
        StopListening();
        return;
    }
    // If several keys go down in the same frame, the one with the lowest code wins, and the return
    // leaves the others unbound.
    for (int code = 1; code < engine::kKeyCodeCount; ++code) {
        const auto key = static_cast<engine::KeyCode>(code);
        if (!Bindable(key) || !device.GetKeyDown(key)) continue;
        Bind(key);
        return;
    }
}

void KeyRebinder::Bind(engine::KeyCode key) {
    const size_t index = static_cast<size_t>(_listening);
    // A copy, so a refused key leaves the live settings as they were. Update calls this only while
    // _listening is 0 or more; -1 would turn into a huge index.
    engine::InputConfig config = Device().namedInputs().config();
    std::optional<engine::InputRebinding::Clash> clash;
    if (!engine::InputRebinding::Bind(config, AllPlaces(), index, key, clash)) {
        StopListening();
        return;
    }
    Device().SetConfig(config);
    std::string said = places[index].action + ": " + KeyLabel(key) + ".";
    if (clash) {
        said = KeyLabel(key) + " was " + places[clash->place].action + "'s key; " +
               places[clash->place].action + " now has " + KeyLabel(clash->now) + ".";
    }
    if (message) message->text = said;
    engine::Log::Info("key bound: " + said);
    ShowKeys();
    // Comes after the message is set, so that a failed save replaces it with the warning the
    // player needs to see.
    Save();
    _closePromptNextFrame = true;
}

void KeyRebinder::ResetToDefaults() {
    StopListening();
    Device().SetConfig(engine::InputConfig::Defaults());
    ShowKeys();
    Save();
    if (message) message->text = "Every key is back as the game came.";
}

void KeyRebinder::Save() {
    const std::filesystem::path file = ContentRoot::PlayerBindingsFile();
    // With no file to write to, the new keys stay in the device's settings and work for this run.
    if (file.empty()) {
        engine::Log::Warning(
            "no folder for the player's bindings (HOME is not set): the keys last until the game ends");
        return;
    }
    std::string problem;
    if (engine::InputRebinding::Save(Device().namedInputs().config(), file.string(), problem)) {
        engine::Log::Info("input bindings saved: " + file.string());
    } else {
        engine::Log::Warning("the bindings could not be saved to " + file.string() + ": " + problem);
        if (message) message->text = "The keys could not be saved; they last until the game ends.";
    }
}

}  // namespace content
