#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

class MainManager;

namespace app {

struct Options {
    float seconds = 5.0f;
    float frameSeconds = 1.0f / 60.0f;
    unsigned seed = 1;
    std::string logFile;
    std::string prefsFile;
    // The folder of the game's data files; empty to look in the usual places.
    std::string contentDir;
    // Also writes the game's sound to this WAV file (16-bit stereo), to hear what a run played.
    std::string audioCapturePath;
    bool help = false;
    bool walkThrough = false;
    // Desktop only: save the frame to a PNG and quit, after screenshotAfter real seconds or at
    // the last of a limited number of frames, whichever comes first.
    std::string screenshotPath;
    float screenshotAfter = 3.0f;
    // Desktop only: quit after this many frames; negative runs until the window closes.
    long long frames = -1;
    // For designers: open this level (from 1) at once instead of the menus (0), and open every
    // level in the level select whatever the saved progress says.
    int level = 0;
    bool unlockAll = false;
    // Headless: flies this replay file again and says whether it ends as it claims.
    std::string verifyReplay;
    // Desktop: opens this replay file to watch.
    std::string replayFile;
    // Writes the last recorded run to this file (and, with nothing else to do, quits).
    std::string exportReplay;
};

// One option of the command line: everything the parser, the usage text and the error
// messages know of it. A new option is one more row in OptionTable.
struct OptionRow {
    // Reads the value into the options; returns what was expected when it is refused, e.g.
    // "a whole number from 1 to 10".
    using Apply = std::function<std::optional<std::string>(const std::string& value, Options& options)>;

    const char* name;   // "--seed"
    const char* value;  // what follows it in the usage ("N"), or null for an option on its own
    const char* help;   // a few words for the usage text
    bool headless;      // offered by skyparcel_headless
    bool desktop;       // offered by skyparcel
    Apply apply;
};

// Every option, in the order the usage lists them.
const std::vector<OptionRow>& OptionTable();

// Parses "--name value" pairs; returns an error message for anything it does not understand:
// "unknown option --bogus (the options are ...)", "bad value for --seed: x (expected a whole
// number from 0 to 4294967295)".
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& options);
// Hands --level and --unlock-all to the started game's hub; an error when the game has no
// such level.
std::optional<std::string> ApplyDesignerOptions(const Options& options, MainManager& hub);
// The usage line and one line per option, for the headless and the desktop program.
const char* Usage();
const char* DesktopUsage();

}  // namespace app
