#pragma once

#include <string>

#include "platform/prefs/PreferenceStore.h"

namespace engine {

// The process-wide preference store the game talks to. The first use opens the file at
// DefaultPath() unless Open chose another; whatever is pending is written at a normal exit.
class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static bool HasKey(const std::string& key);
    static void Save();
    // Why progress is not being kept, in the player's words; empty while saving works.
    static std::string SaveProblem();
    // Tries a failed save again (see PreferenceStore::Retry).
    static void Retry();

    // Saves what the current store has pending, then switches to the file at path.
    static void Open(const std::string& path);
    // Saves what is pending and drops the store; the next use opens DefaultPath() again.
    static void Close();
    static PreferenceStore& Store();

    // $XDG_DATA_HOME/skyparcel/prefs.txt, else $HOME/.local/share/skyparcel/prefs.txt, else
    // (HOME unset) the same under the home folder the system names for the user, else
    // skyparcel-prefs.txt in the working folder; the last two are logged with the full path.
    static std::string DefaultPath();
    // Whether a store is open now (using the facade opens the default one).
    static bool IsOpen();
};

}  // namespace engine
