/*
 * Turns the command line into an Options value through one static table, whose rows pair an
 * option's name and usage text with a function that stores its value. ParseOptions finds the row
 * an argument names and runs that function, which either writes a field or returns a phrase saying
 * what it expected. The two usage texts come from the same rows, filtered by program.
 * ApplyDesignerOptions is a later step: it needs parsed options and a hub that already knows its
 * level count.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>
#include <type_traits>

#include "hub/MainManager.h"

namespace app {
namespace {

// Succeeds only when the whole text is one number, so "12x" and "" fail in both branches. stod
// lets leading blanks, a plus sign and an exponent through; from_chars takes none of them, nor a
// minus for an unsigned type.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        try {
            size_t used = 0;
            out = static_cast<T>(std::stod(text, &used));
            // stod reads "inf" and "nan" as numbers; isfinite keeps them out of the options.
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

// Far above any level count; the started game checks the real one.
constexpr int kMaxLevel = 99;

// A bound as a person writes it: 1000000, not 1e+06.
template <class T>
std::string Shown(T value) {
    std::ostringstream text;
    if constexpr (std::is_floating_point_v<T>) {
        // The 1e15 bound keeps the cast within long long. 1e6f comes out as 1000000, while 1e-4f
        // is not whole and streams as 0.0001.
        if (value == std::floor(value) && std::abs(value) < 1e15) {
            text << static_cast<long long>(value);
            return text.str();
        }
    }
    text << value;
    return text.str();
}

template <class T>
std::string Range(T low, T high) {
    return "from " + Shown(low) + " to " + Shown(high);
}

// An option's value read into `field`, refused unless it is a number from low to high; the
// refusal names the range.
template <class T>
OptionRow::Apply Number(T Options::*field, T low, T high) {
    // Captured by value, since the function lives on in the table after this call. T is deduced
    // from the field and both limits, so their types must match exactly: 0u for the unsigned seed,
    // 1LL for frames.
    return [field, low, high](const std::string& value, Options& options) -> std::optional<std::string> {
        T number{};
        // Both ends of the range are allowed. The field is written only after the checks, so a
        // refused value leaves it unchanged.
        if (ParseNumber(value, number) && number >= low && number <= high) {
            options.*field = number;
            return std::nullopt;
        }
        return std::string(std::is_floating_point_v<T> ? "a number " : "a whole number ") + Range(low, high);
    };
}

// A text option; `mayBeEmpty` false refuses "".
OptionRow::Apply Text(std::string Options::*field, bool mayBeEmpty = false) {
    return [field, mayBeEmpty](const std::string& value, Options& options) -> std::optional<std::string> {
        if (value.empty() && !mayBeEmpty) return std::string("a path that is not empty");
        options.*field = value;
        return std::nullopt;
    };
}

OptionRow::Apply Flag(bool Options::*field) {
    return [field](const std::string&, Options& options) -> std::optional<std::string> {
        options.*field = true;
        return std::nullopt;
    };
}

std::string UsageOf(const char* program, bool desktop) {
    std::string text = std::string("usage: ") + program;
    std::string details;
    for (const OptionRow& row : OptionTable()) {
        if (row.name == std::string("--help")) continue;
        // Only the usage separates the two programs; ParseOptions accepts the rows of both.
        if ((desktop && !row.desktop) || (!desktop && !row.headless)) continue;
        const std::string shown = std::string(row.name) + (row.value ? std::string(" ") + row.value : "");
        text += " [" + shown + "]";
        details +=
            "  " + shown + std::string(shown.size() < 26 ? 26 - shown.size() : 1, ' ') + row.help + "\n";
    }
    return text + "\n" + details;
}

}  // namespace

const std::vector<OptionRow>& OptionTable() {
    // Built on the first call and kept, so ParseOptions can point into it. The two booleans are
    // headless, then desktop: --walk-through has true, false and is listed only by the headless
    // usage.
    static const std::vector<OptionRow> table = {
        {"--help", nullptr, "show the options", true, true, Flag(&Options::help)},
        {"--walk-through", nullptr, "play every level with the autopilot", true, false,
         Flag(&Options::walkThrough)},
        {"--seconds", "S", "seconds of game time to run", true, false,
         Number(&Options::seconds, 0.0f, kMaxSeconds)},
        {"--frame-seconds", "D", "seconds of game time per frame", true, false,
         Number(&Options::frameSeconds, kMinFrameSeconds, kMaxFrameSeconds)},
        {"--seed", "N", "the seed of the game's random numbers", true, true,
         Number(&Options::seed, 0u, std::numeric_limits<unsigned>::max())},
        {"--log", "FILE", "also write the log to FILE", true, true, Text(&Options::logFile, true)},
        {"--prefs", "FILE", "keep the preferences in FILE", true, true, Text(&Options::prefsFile, true)},
        {"--content", "DIR", "the folder of the game's data files", true, true, Text(&Options::contentDir)},
        {"--capture-audio", "FILE.wav", "also write the game's sound to FILE.wav", true, true,
         Text(&Options::audioCapturePath)},
        {"--frames", "N", "quit after N frames", false, true,
         Number(&Options::frames, 1LL, std::numeric_limits<long long>::max())},
        {"--screenshot", "FILE.png", "save the picture to FILE.png and quit", false, true,
         Text(&Options::screenshotPath)},
        {"--screenshot-after", "S", "seconds before the screenshot", false, true,
         Number(&Options::screenshotAfter, 0.0f, kMaxSeconds)},
        {"--level", "N", "open level N at once, for designers", true, true,
         Number(&Options::level, 1, kMaxLevel)},
        {"--verify-replay", "FILE", "fly a replay again and say whether it ends as it claims", true, false,
         Text(&Options::verifyReplay)},
        {"--replay", "FILE", "watch a replay file", false, true, Text(&Options::replayFile)},
        {"--export-replay", "FILE", "write the last recorded run to FILE", true, true,
         Text(&Options::exportReplay)},
        {"--unlock-all", nullptr, "open every level in the level select", true, true,
         Flag(&Options::unlockAll)},
    };
    return table;
}

const char* Usage() {
    static const std::string text = UsageOf("skyparcel_headless", false);
    return text.c_str();
}

const char* DesktopUsage() {
    static const std::string text = UsageOf("skyparcel", true);
    return text.c_str();
}

std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& options) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        const OptionRow* row = nullptr;
        for (const OptionRow& candidate : OptionTable()) {
            if (name == candidate.name || (name == "-h" && candidate.name == std::string("--help")))
                row = &candidate;
        }
        if (!row) {
            std::string known;
            for (const OptionRow& candidate : OptionTable())
                known += std::string(known.empty() ? "" : ", ") + candidate.name;
            std::string message = "unknown option " + name;
            message.append(" (the options are ").append(known).append(")");
            return message;
        }
        std::string value;
        if (row->value) {
            // The next argument is the value whatever it looks like: "--seed --help" is a bad
            // value for --seed, not a call for help.
            if (i + 1 >= args.size()) return "missing value after " + name + " (expected " + row->value + ")";
            value = args[++i];
        }
        // The first refusal ends parsing, with earlier options already written. A value given
        // twice keeps the later one.
        if (auto expected = row->apply(value, options)) {
            std::string message = "bad value for " + name;
            message.append(": ").append(value).append(" (expected ").append(*expected).append(")");
            return message;
        }
    }
    return std::nullopt;
}

std::optional<std::string> ApplyDesignerOptions(const Options& options, MainManager& hub) {
    // Checked before any write, so a refused level leaves the hub untouched. Options count levels
    // from 1 and the hub from 0: level 3 becomes iTargetLevel 2, and 0 leaves the target alone.
    if (options.level > hub.iLevelCount)
        return "no level " + std::to_string(options.level) + ": the game has " +
               std::to_string(hub.iLevelCount) + " levels";
    // The game scene, when the splash loads it, opens the pending level instead of the menus.
    if (options.level > 0) hub.iTargetLevel = options.level - 1;
    hub.bUnlockAll = options.unlockAll;
    return std::nullopt;
}

}  // namespace app
