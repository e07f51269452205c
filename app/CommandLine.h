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
    bool help = false;
    bool walkThrough = false;
};

// Parses "--name value" pairs; returns an error message for anything it does not understand.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& options);
const char* Usage();

}  // namespace app
