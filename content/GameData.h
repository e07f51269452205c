#pragma once

#include <string>
#include <vector>

#include "content/ContentRoot.h"
#include "content/LevelLayout.h"
#include "platform/ads/AdsSettings.h"
#include "platform/input/InputConfig.h"

namespace content {

// Every data file of the game, read and checked once at start-up, before any scene is built.
// Scene builds use what is here and never open a file.
struct GameData {
    ContentRoot root{{}};
    // One per level file, in the order of their numbers (ContentRoot::LevelCount()); never empty.
    std::vector<LevelLayout> levels;
    engine::InputConfig bindings = engine::InputConfig::Defaults();
    engine::AdsSettings ads;
    // One line per file that failed its checks (the file's stand-in is in use).
    std::vector<std::string> problems;

    // Reads everything under the root. A shipped file that is missing or fails its checks is
    // noted in `problems` and replaced by its stand-in (a simple layout, the built-in bindings,
    // the house ads settings). A player's own bindings file, when present, overrides the
    // shipped one; a broken one is logged and the shipped bindings stay.
    static GameData Load(const ContentRoot& root);
};

}  // namespace content
