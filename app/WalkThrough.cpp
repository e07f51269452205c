/*
 * Plays one level by stepping the engine itself, with no other loop running. RunWalkThrough is a
 * chain of waits and presses in a fixed order: Script::WaitFor advances the game until a condition
 * holds, and Script::Click presses a widget by its object's name. The first step that fails ends
 * the run with false. Objects are looked up by name, so renaming one in the game breaks the
 * matching step here.
 */
#include "app/WalkThrough.h"

#include <functional>
#include <string>

#include "content/Autopilot.h"
#include "hub/MainManager.h"
#include "menus/LevelItem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UISystem.h"

namespace app {
namespace {

using engine::GameObject;
using engine::Log;

bool Active(const char* name) {
    return GameObject::Find(name) != nullptr;
}

class Script {
public:
    Script(engine::Engine& game, float frameSeconds) : _game(game), _frame(frameSeconds) {}

    // maxSeconds counts game time, not real time: at 1/60 s a frame, a limit of 2 allows about 120
    // steps. The condition is tested before each step, so one that already holds costs no frame.
    // _frame must be above zero or the loop would not end.
    bool WaitFor(const std::string& what, const std::function<bool()>& condition, float maxSeconds) {
        Log::Info("walk-through: waiting for " + what);
        for (float t = 0.0f; t < maxSeconds; t += _frame) {
            if (condition()) return true;
            if (_game.QuitRequested()) return false;
            _game.Step(_frame);
        }
        // The last step may have met the condition after the loop's final test.
        if (condition()) return true;
        Log::Error("walk-through: gave up waiting for " + what);
        return false;
    }

    // Steps no frames itself; whatever the press sets off over time plays out in the next WaitFor.
    bool Click(const char* name) {
        Log::Info(std::string("walk-through: pressing ") + name);
        if (engine::UISystem::Current().ClickObjectNamed(name)) return true;
        Log::Error(std::string("walk-through: could not press ") + name);
        return false;
    }

private:
    engine::Engine& _game;
    float _frame;
};

// Live and visible enough to read, as a player would see it before pressing.
bool Interactable(const char* name) {
    GameObject* object = GameObject::Find(name);
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    // A button still fading in at an alpha of 0.4 does not count yet.
    return button && button->IsInteractable() && engine::CanvasGroup::AlphaAt(*object) >= 0.5f;
}

}  // namespace

bool RunWalkThrough(engine::Engine& game, float frameSeconds) {
    Script script(game, frameSeconds);
    auto inGame = [&game] { return game.ActiveScene().name() == "Game"; };
    if (!script.WaitFor(
            "the game scene and its start button", [&] { return inGame() && Active("StartButton"); }, 10.0f))
        return false;
    if (!script.Click("StartButton")) return false;
    // Looks the button up afresh on each call, so a missing object simply means "not ready yet".
    auto firstLevelReady = [] {
        GameObject* button = GameObject::Find("Level 1");
        auto* item = button ? button->GetComponent<LevelItem>() : nullptr;
        return item && item->levelState != LevelItem::LevelState::Locked;
    };
    if (!script.WaitFor("the level select", firstLevelReady, 2.0f)) return false;
    if (!script.Click("Level 1")) return false;
    if (!script.WaitFor(
            "the level's play button", [] { return Interactable("PlayButton"); }, 15.0f))
        return false;
    if (!script.Click("PlayButton")) return false;

    GameObject* aeroplane = GameObject::Find("Aeroplane");
    if (!aeroplane) {
        Log::Error("walk-through: the level has no aeroplane");
        return false;
    }
    Log::Info("walk-through: the autopilot takes the controls");
    // The autopilot flies during the steps of the WaitFor below.
    aeroplane->AddComponent<content::Autopilot>();
    if (!script.WaitFor(
            "the end popup", [] { return Active("WinPopup"); }, 400.0f))
        return false;
    // The popup shows for a failed level too; the "Completed" object tells the two apart. It is
    // read before "Menu" is pressed, while the popup is still up.
    const bool completed = Active("Completed");
    Log::Info(std::string("walk-through: level ") + (completed ? "completed" : "failed") + " with score " +
              std::to_string(MainManager::Instance()->iCurrentScore) + " after " +
              std::to_string(engine::Time::time()) + " s");
    if (!script.Click("Menu")) return false;
    if (!script.WaitFor(
            "the main menu again", [&] { return inGame() && Active("StartButton"); }, 5.0f))
        return false;
    Log::Info("walk-through: back at the main menu");
    // A failed level also goes back to the menu first, and then returns false.
    return completed;
}

}  // namespace app
