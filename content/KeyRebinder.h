#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/InputRebinding.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace content {

// The keys and gamepad page: every flight action with two places for a key or a gamepad button.
// Pressing a place waits for the next key or button ("PressAKey" shows meanwhile; Escape or the
// gamepad's B give up); the key goes there, a key taken from another action is named and that
// action gets this place's old key in exchange. Every change is written at once to the
// player's own bindings file, which the next start reads; RESET brings back the shipped keys.
class KeyRebinder : public engine::Component {
public:
    struct Place {
        std::string action;  // as the player reads it ("Climb")
        engine::BindingPlace place;
        engine::Ref<engine::Text> label;
    };
    std::vector<Place> places;
    engine::Ref<engine::Text> message;
    engine::Ref<engine::GameObject> prompt;
    engine::Ref<engine::Text> promptText;

    // The flight actions a player can rebind, in the page's order: each a side of a named axis.
    struct Action {
        const char* name;
        const char* axis;
        bool positive;
    };
    static const std::vector<Action>& Actions();
    // How a key reads on the page ("W", "Up", "Pad A").
    static std::string KeyLabel(engine::KeyCode key);

    // Waits for the key of places[index].
    void Listen(size_t index);
    // Gives up waiting; nothing changes.
    void StopListening();
    void ResetToDefaults();
    bool listening() const { return _listening >= 0; }

    void Update() override;

protected:
    void OnEnable() override;

private:
    void Bind(engine::KeyCode key);
    void ShowKeys();
    void Save();
    std::vector<engine::BindingPlace> AllPlaces() const;

    int _listening = -1;
    long long _listenFrame = -1;
    // The prompt goes the frame after a key was taken, so the key's own press (Return, the
    // gamepad's A) lands on the prompt's button rather than the place under it.
    bool _closePromptNextFrame = false;
};

}  // namespace content
