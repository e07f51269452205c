#pragma once

// The real game for benchmarks: started from the shipped data as the start-up makes it, and a
// level opened and flown for a few seconds.
#include <memory>
#include <stdexcept>
#include <string>

#include "content/Boot.h"
#include "hub/MainManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/UISystem.h"

namespace benchgame {

// How many levels the shipped data has; 0 when it cannot be found. Reads only the folder, so it
// may run while benchmarks are being registered.
inline int ShippedLevelCount() {
    std::string error;
    const auto root = content::ContentRoot::Resolve({}, error);
    return root ? root->LevelCount() : 0;
}

inline std::unique_ptr<engine::Engine> StartedGame() {
    static const content::GameData data = [] {
        std::string error;
        auto root = content::ContentRoot::Resolve({}, error);
        if (!root) throw std::runtime_error(error);
        return content::GameData::Load(*root);
    }();
    auto game = content::CreateEngine(1, data);
    content::StartGame(*game, data);
    return game;
}

// Opens the level (its number, from 1), presses PLAY as soon as the start menu takes it and
// flies on for a few seconds: the aeroplane on its way, the birds spawned, the start menu gone.
inline void FlyLevel(engine::Engine& game, int level) {
    MainManager::Instance()->iTargetLevel = level - 1;
    game.LoadScene("Game");
    for (int tries = 0; tries < 40 && !engine::UISystem::Current().ClickObjectNamed("PlayButton"); ++tries)
        game.StepSeconds(0.25f);
    game.StepSeconds(5.0f);
}

}  // namespace benchgame
