#pragma once

#include <string>

namespace engine {

// The browser's lasting storage for the game's data folder. Files written there live in memory
// until synced; the folder is mounted on IndexedDB and what it held last time is read back
// before the game may look at it. PreferenceStore syncs after every flush.
class WebStorage {
public:
    // How long the game waits for IndexedDB to answer before it starts without it.
    static constexpr int kWaitMilliseconds = 3000;

    // Mounts folder (made if missing) on IndexedDB and starts reading it back; ready is called
    // once, when that has finished or failed: also when the browser has no IndexedDB, when
    // opening it fails (a full quota) and when it has not answered in kWaitMilliseconds. In
    // those cases the game plays with saving off, a warning says why, and the preference store
    // tells the player (see PreferenceStore::SaveProblem).
    static void Mount(const std::string& folder, void (*ready)());
    // Calls save whenever the page is hidden or left (a phone may discard a hidden page without
    // another word, and a page has no normal exit), then stores the mounted folder's files in
    // IndexedDB at once rather than in the background.
    static void SaveOnLeave(const std::string& folder, void (*save)());
};

}  // namespace engine
