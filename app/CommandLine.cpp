#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace app {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        try {
            size_t used = 0;
            out = static_cast<T>(std::stod(text, &used));
            return used == text.size() && std::isfinite(out);
        } catch (...) {
            return false;
        }
    } else {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && end == text.data() + text.size();
    }
}

// A frame longer than a second is no frame, and below a tenth of a millisecond the clock
// stops advancing in float seconds; a run longer than a million seconds is a typo.
constexpr float kMinFrameSeconds = 1e-4f;
constexpr float kMaxFrameSeconds = 1.0f;
constexpr float kMaxSeconds = 1e6f;

template <class T>
bool ParseInRange(const std::string& text, T& out, T low, T high) {
    return ParseNumber(text, out) && out >= low && out <= high;
}

}  // namespace

const char* Usage() {
    return "usage: skyparcel_headless [--walk-through] [--seconds S] [--frame-seconds D] [--seed N] "
           "[--log FILE] [--prefs FILE] [--content DIR] [--capture-audio FILE.wav]\n"
           "       skyparcel_headless --verify-replay FILE [--content DIR]\n"
           "       skyparcel_headless --export-replay FILE [--prefs FILE]\n";
}

const char* DesktopUsage() {
    return "usage: skyparcel [--seed N] [--log FILE] [--prefs FILE] [--frames N] [--screenshot FILE.png] "
           "[--screenshot-after S] [--content DIR] [--capture-audio FILE.wav] [--replay FILE] "
           "[--export-replay FILE]\n";
}

std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& options) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--help" || name == "-h") {
            options.help = true;
            continue;
        }
        if (name == "--walk-through") {
            options.walkThrough = true;
            continue;
        }
        if (i + 1 >= args.size()) return "missing value after " + name;
        const std::string& value = args[++i];
        bool ok = true;
        std::string expected;
        if (name == "--seconds") {
            ok = ParseInRange(value, options.seconds, 0.0f, kMaxSeconds);
            expected = "from 0 to 1000000";
        } else if (name == "--frame-seconds") {
            ok = ParseInRange(value, options.frameSeconds, kMinFrameSeconds, kMaxFrameSeconds);
            expected = "from 0.0001 to 1";
        } else if (name == "--seed") {
            ok = ParseNumber(value, options.seed);
        } else if (name == "--log") {
            options.logFile = value;
        } else if (name == "--prefs") {
            options.prefsFile = value;
        } else if (name == "--content") {
            options.contentDir = value;
            ok = !value.empty();
        } else if (name == "--capture-audio") {
            options.audioCapturePath = value;
            ok = !value.empty();
        } else if (name == "--screenshot") {
            options.screenshotPath = value;
            ok = !value.empty();
        } else if (name == "--screenshot-after") {
            ok = ParseInRange(value, options.screenshotAfter, 0.0f, kMaxSeconds);
            expected = "from 0 to 1000000";
        } else if (name == "--frames") {
            ok = ParseNumber(value, options.frames) && options.frames > 0;
        } else if (name == "--verify-replay") {
            options.verifyReplay = value;
            ok = !value.empty();
        } else if (name == "--replay") {
            options.replayFile = value;
            ok = !value.empty();
        } else if (name == "--export-replay") {
            options.exportReplay = value;
            ok = !value.empty();
        } else {
            return "unknown option " + name;
        }
        if (!ok) {
            return "bad value for " + name + ": " + value +
                   (expected.empty() ? "" : " (expected " + expected + ")");
        }
    }
    return std::nullopt;
}

}  // namespace app
