#pragma once

#include <string>

namespace engine {

// The browser's lasting storage for the game's data folder. Files written there live in memory
// until synced; the folder is mounted on IndexedDB and what it held last time is read back
// before the game may look at it. PreferenceStore syncs after every flush.
class WebStorage {
public:
    // Mounts folder (made if missing) on IndexedDB and starts reading it back; ready is called
    // once that has finished, also when the browser keeps nothing (a private window), in which
    // case the folder works for this visit only and a warning says so.
    static void Mount(const std::string& folder, void (*ready)());
    // Calls save whenever the page is hidden or left (a phone may discard a hidden page without
    // another word, and a page has no normal exit), then stores the mounted folder's files in
    // IndexedDB at once rather than in the background.
    static void SaveOnLeave(const std::string& folder, void (*save)());
};

}  // namespace engine
