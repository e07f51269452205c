// The game without a window: runs the registered scenes for a while and reports what ran.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/WalkThrough.h"
#include "content/Boot.h"
#include "content/ReplayCheck.h"
#include "hub/MainManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/backend/headless/HeadlessRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/replay/ReplayCodec.h"

namespace {

// Flies a replay file again on a game of its own and reports. The check never touches the
// player's own progress or bindings: it runs on a scratch store, with the shipped bindings.
int VerifyReplay(const app::Options& options) {
    // The exit status is 2 when the check cannot be made (unreadable replay, no data folder,
    // failing data), 1 when the replay does not end as recorded and 0 when it does.
    std::string problem;
    const auto replay = engine::ReplayCodec::ReadFile(options.verifyReplay, problem);
    if (!replay) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 2;
    }
    // The process id keeps two checks running at once out of each other's folder.
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("skyparcel-verify-" + std::to_string(getpid()));
    // Declared before the data and the check, so it is destroyed after them on each return below.
    // The error_code form of remove_all reports a failed removal without throwing from the
    // destructor.
    struct Cleanup {
        std::filesystem::path dir;
        ~Cleanup() {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        }
    } cleanup{scratch};
    // The final 1 replaces a value already set, so later lookups of this variable in the process
    // lead to the scratch folder.
    setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
    std::string error;
    const auto root =
        content::ContentRoot::Resolve({options.contentDir, content::ContentRoot::RunningProgram()}, error);
    if (!root) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    const content::GameData data = content::GameData::Load(*root);
    // Broken data ends here with 2, rather than showing up as a replay that went differently.
    if (!content::CheckData(data, true, error)) {
        std::fprintf(stderr, "the game's data fails its checks: %s\n", error.c_str());
        return 2;
    }
    // The store is open only around the check, and closed before cleanup removes the folder
    // holding its file.
    engine::PlayerPrefs::Open((scratch / "prefs.txt").string());
    const content::ReplayCheck check = content::CheckReplay(data, *replay);
    engine::PlayerPrefs::Close();
    std::printf("replay %s\n%s", options.verifyReplay.c_str(),
                content::DescribeCheck(*replay, check).c_str());
    return check.asRecorded ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    app::Options options;
    if (auto error = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), options)) {
        std::fprintf(stderr, "%s\n%s", error->c_str(), app::Usage());
        return 2;
    }
    if (options.help) {
        std::printf("%s", app::Usage());
        return 0;
    }
    // Set after the help, so --help never opens the file, and before the modes below, so their
    // messages can reach it.
    if (!options.logFile.empty() && !engine::Log::SetFile(options.logFile)) {
        std::fprintf(stderr, "cannot open log file %s\n", options.logFile.c_str());
        return 2;
    }
    if (!options.verifyReplay.empty()) return VerifyReplay(options);
    // Exporting ends the program before Boot, so --seconds and --walk-through have no effect
    // beside it. --verify-replay wins over both.
    if (!options.exportReplay.empty()) {
        std::string message;
        const bool ok = content::ExportLastRun(
            options.prefsFile.empty() ? engine::PlayerPrefs::DefaultPath() : options.prefsFile,
            options.exportReplay, message);
        std::fprintf(ok ? stdout : stderr, "%s\n", message.c_str());
        return ok ? 0 : 1;
    }
    // The walk-through is a bot: unless told otherwise it plays on a scratch save, never the
    // player's own progress.
    std::filesystem::path scratch;
    std::string prefsPath = options.prefsFile;
    if (prefsPath.empty() && options.walkThrough) {
        scratch =
            std::filesystem::temp_directory_path() / ("skyparcel-walk-through-" + std::to_string(getpid()));
        prefsPath = (scratch / "prefs.txt").string();
    }
    // Stands before started, so the game is destroyed first and the folder removed after it. An
    // empty dir means no scratch save was chosen, and nothing is deleted.
    struct ScratchCleanup {
        std::filesystem::path dir;
        ~ScratchCleanup() {
            std::error_code ignored;
            if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
        }
    } cleanup{scratch};

    content::BootSettings settings;
    settings.content = {options.contentDir, content::ContentRoot::RunningProgram()};
    settings.seed = options.seed;
    settings.prefsFile = prefsPath;
    std::string error;
    std::unique_ptr<content::Game> started = content::Boot(settings, error);
    if (!started) {
        engine::Log::Error("skyparcel: " + error);
        return 1;
    }
    engine::Engine& game = started->engine();
    // Dereferences the hub's Instance, so it has to come after Boot has succeeded.
    if (auto problem = app::ApplyDesignerOptions(options, *MainManager::Instance())) {
        engine::Log::Error("skyparcel: " + *problem);
        return 2;
    }
    if (!options.audioCapturePath.empty() &&
        !game.System<engine::AudioMixer>().StartCapture(options.audioCapturePath))
        return 1;
    engine::Log::Info("skyparcel headless: " + std::to_string(game.SceneCountInBuild()) +
                      " scene(s) registered");

    if (options.walkThrough) {
        const bool ok = app::RunWalkThrough(game, options.frameSeconds);
        engine::Log::Info(ok ? "walk-through: done" : "walk-through: did not finish");
        return ok ? 0 : 1;
    }

    engine::HeadlessRunner runner(game, options.frameSeconds);
    long long frames = 0;
    // Runs chunks of up to one second, each followed by a log line: 2.5 seconds gives 1, 1 and
    // 0.5, and 0 runs nothing. This loop looks for a quit request between chunks. Whole steps stay
    // exact in a float up to 16777216, well past the largest --seconds of a million.
    for (float elapsed = 0.0f; elapsed < options.seconds && !game.QuitRequested(); elapsed += 1.0f) {
        const float chunk = std::min(1.0f, options.seconds - elapsed);
        frames += runner.RunFor(chunk);
        engine::Log::Info("t=" + std::to_string(engine::Time::time()) + " s, frame " +
                          std::to_string(frames) + ", scene \"" + game.ActiveScene().name() + "\", " +
                          std::to_string(game.AllComponents().size()) + " component(s)");
    }
    engine::Log::Info("skyparcel headless: ran " + std::to_string(frames) + " frames");
    return 0;
}
