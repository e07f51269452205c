// The determinism check's flight as a program of its own, so the same flight can run where no
// test framework does (compiled to WebAssembly under node): prints "LEVEL HASH" per level, the
// form of transform_hashes.txt. Every level is flown on a fresh engine and preference store, as
// the native test does; an error line logged on the way fails the run.
//
//   skyparcel_flight_hashes --content DIR [--trace | --trace-poses] [LEVEL...]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/Boot.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/e2e/DeterminismFlight.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: skyparcel_flight_hashes --content DIR [--trace | --trace-poses] [LEVEL...]\n");
    return 2;
}

// A scratch folder of this run's own, removed with it.
struct ScratchFolder {
    std::filesystem::path path;
    explicit ScratchFolder(const std::string& name) {
        std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
        if (char* made = mkdtemp(pattern.data())) path = made;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

bool ErrorLogged(const engine::LogCapture& watch) {
    bool any = false;
    for (const engine::LogLine& line : watch.Lines()) {
        if (line.level != engine::LogLevel::Error) continue;
        std::fprintf(stderr, "error line: %s\n", line.text.c_str());
        any = true;
    }
    return any;
}

}  // namespace

int main(int argc, char** argv) {
    std::string contentDir;
    e2e::Trace trace = e2e::Trace::Off;
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--content" && i + 1 < argc) {
            contentDir = argv[++i];
        } else if (arg == "--trace") {
            trace = e2e::Trace::Hashes;
        } else if (arg == "--trace-poses") {
            trace = e2e::Trace::Poses;
        } else {
            char* end = nullptr;
            const long level = std::strtol(arg.c_str(), &end, 10);
            if (arg.empty() || *end != '\0' || level < 0 || level > 1000) return Usage();
            levels.push_back(static_cast<int>(level));
        }
    }
    if (contentDir.empty()) return Usage();
    if (levels.empty()) levels.assign(std::begin(e2e::kFlightLevels), std::end(e2e::kFlightLevels));

    // A developer's own bindings must not change the flight: the player's bindings folder is
    // one that does not exist.
    ScratchFolder scratch("skyparcel-flight-hashes");
    if (scratch.path.empty()) {
        std::fprintf(stderr, "cannot make a scratch folder in %s\n",
                     std::filesystem::temp_directory_path().c_str());
        return 1;
    }
    setenv("XDG_CONFIG_HOME", (scratch.path / "config").c_str(), 1);

    std::string error;
    const auto root = content::ContentRoot::Resolve({contentDir, {}}, error);
    if (!root) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    engine::LogCapture loadWatch;
    const content::GameData data = content::GameData::Load(*root);
    if (!content::CheckData(data, true, error) || ErrorLogged(loadWatch)) {
        std::fprintf(stderr, "the shipped data fails its checks: %s\n", error.c_str());
        return 1;
    }

    int status = 0;
    for (int level : levels) {
        const std::filesystem::path prefs = scratch.path / ("prefs-" + std::to_string(level) + ".txt");
        engine::LogCapture watch;
        engine::PlayerPrefs::Open(prefs.string());
        std::unique_ptr<engine::Engine> game = content::CreateEngine(e2e::kFlightSeed, data);
        std::string problem;
        const std::string hash = e2e::FlyScriptedLevel(*game, data, level, trace, problem);
        game.reset();
        engine::PlayerPrefs::Close();
        if (hash.empty()) {
            std::fprintf(stderr, "%s\n", problem.c_str());
            status = 1;
            continue;
        }
        if (ErrorLogged(watch)) status = 1;
        std::printf("%d %s\n", level, hash.c_str());
        std::fflush(stdout);
    }
    return status;
}
