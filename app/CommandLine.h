#pragma once

#include <optional>
#include <string>
#include <vector>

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
    // Headless: flies this replay file again and says whether it ends as it claims.
    std::string verifyReplay;
    // Desktop: opens this replay file to watch.
    std::string replayFile;
    // Writes the last recorded run to this file (and, with nothing else to do, quits).
    std::string exportReplay;
};

// Parses "--name value" pairs; returns an error message for anything it does not understand.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& options);
const char* Usage();
const char* DesktopUsage();

}  // namespace app
