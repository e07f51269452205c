#pragma once

#include <map>
#include <string>

namespace engine {

// How the local game services behave.
struct GameServicesSettings {
    // The local player's alias; empty takes the login name of the user, else "Player".
    std::string localPlayerName;
    // Steps each achievement needs; an achievement not listed needs one.
    std::map<std::string, int> achievementSteps;
    // The local leaderboard's file; empty puts it beside the preference file.
    std::string leaderboardPath;
};

}  // namespace engine
