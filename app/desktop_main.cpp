// The game in a desktop window: OpenGL picture, OpenAL sound, keyboard, mouse and gamepad.
#include <epoxy/gl.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "app/DriverWarmUp.h"
#include "content/Boot.h"
#include "content/ReplayCheck.h"
#include "content/ReplayTheatre.h"
#include "hub/MainManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/OpenALOutput.h"
#include "platform/backend/glfw/FramePacer.h"
#include "platform/backend/glfw/GlfwWindow.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/replay/ReplayCodec.h"

namespace {

// Where the start goes: the stages on the way to the first picture, each with its own
// milliseconds, logged in one line beside the first frame's total.
class StartStages {
public:
    explicit StartStages(std::chrono::steady_clock::time_point start) : _last(start) {}
    void Mark(const char* stage) {
        const auto now = std::chrono::steady_clock::now();
        const double ms = std::chrono::duration<double, std::milli>(now - _last).count();
        _last = now;
        char part[64];
        std::snprintf(part, sizeof part, "%s%s %.1f ms", _line.empty() ? "" : ", ", stage, ms);
        _line += part;
    }
    const std::string& line() const { return _line; }

private:
    std::chrono::steady_clock::time_point _last;
    std::string _line;
};

// Runs frames until the game quits, the window closes or a limit of the command line is reached.
// Returns the process's exit status.
int RunLoop(engine::Engine& game, engine::GlfwWindow& window, engine::GlRenderer& renderer,
            const app::Options& options, std::chrono::steady_clock::time_point programStart,
            StartStages& stages) {
    engine::FramePacer pacer(engine::Application::targetFrameRate());
    double previousStart = glfwGetTime() - pacer.period();
    const double loopStart = previousStart + pacer.period();
    pacer.Start(loopStart);
    long long frames = 0;
    // The desktop has no governor: its own choice is the renderer's best, which it starts with.
    int appliedRung = -1;

    while (!game.QuitRequested()) {
        window.PollEvents();
        if (window.closeRequested()) break;
        if (const int rung = engine::Application::qualityRung(); rung != appliedRung) {
            appliedRung = rung;
            renderer.SetQuality(rung < 0 ? engine::RenderQuality{} : engine::RenderQuality::Rung(rung));
        }

        const double start = glfwGetTime();
        content::ReplayTheatre::StepGame(game, engine::FramePacer::FrameDelta(previousStart, start));
        previousStart = start;
        if (frames == 0) stages.Mark("first step");
        ++frames;

        const bool lastFrame = options.frames > 0 && frames >= options.frames;
        if (!options.screenshotPath.empty() && (lastFrame || start - loopStart >= options.screenshotAfter)) {
            if (!renderer.SavePng(options.screenshotPath)) {
                engine::Log::Error("could not save the screenshot to " + options.screenshotPath);
                return 1;
            }
            engine::Log::Info("screenshot of frame " + std::to_string(frames) + " saved to " +
                              options.screenshotPath);
            break;
        }
        window.SwapBuffers();
        if (frames == 1) {
            // Start-up's cost as a player feels it: from the program's start to a picture.
            const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
                std::chrono::steady_clock::now() - programStart);
            char line[96];
            std::snprintf(line, sizeof line, "skyparcel: first frame presented %.1f ms after start",
                          static_cast<double>(took.count()) / 1000.0);
            engine::Log::Info(line);
            stages.Mark("present");
            engine::Log::Info("skyparcel: start: " + stages.line());
        }
        if (lastFrame) break;

        pacer.SetTargetFrameRate(engine::Application::targetFrameRate());
        const double wait = pacer.WaitAfterFrame(glfwGetTime());
        if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    engine::Log::Info("skyparcel: ran " + std::to_string(frames) + " frames");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const auto programStart = std::chrono::steady_clock::now();
    StartStages stages(programStart);
    app::Options options;
    if (auto error = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), options)) {
        std::fprintf(stderr, "%s\n%s", error->c_str(), app::DesktopUsage());
        return 2;
    }
    if (options.help) {
        std::printf("%s", app::DesktopUsage());
        return 0;
    }
    if (!options.logFile.empty() && !engine::Log::SetFile(options.logFile)) {
        std::fprintf(stderr, "cannot open log file %s\n", options.logFile.c_str());
        return 2;
    }
    if (!options.exportReplay.empty() && options.replayFile.empty()) {
        std::string message;
        const bool ok = content::ExportLastRun(
            options.prefsFile.empty() ? engine::PlayerPrefs::DefaultPath() : options.prefsFile,
            options.exportReplay, message);
        std::fprintf(ok ? stdout : stderr, "%s\n", message.c_str());
        return ok ? 0 : 1;
    }
    // A replay to watch is read first: a file that is no replay is refused before any window opens.
    std::optional<engine::Replay> toWatch;
    if (!options.replayFile.empty()) {
        std::string problem;
        toWatch = engine::ReplayCodec::ReadFile(options.replayFile, problem);
        if (!toWatch) {
            std::fprintf(stderr, "%s\n", problem.c_str());
            return 2;
        }
    }
    // From here on the driver loads beside the start's other work.
    app::DriverWarmUp warmUp;
    content::BootSettings settings;
    settings.content = {options.contentDir, content::ContentRoot::RunningProgram()};
    settings.seed = options.seed;
    settings.prefsFile = options.prefsFile;
    std::string error;
    // The engine owns the renderer, whose GL objects must go while the window's context still
    // exists, so the game is destroyed first whatever way this ends.
    std::unique_ptr<content::Game> started = content::Boot(settings, error);
    if (!started) {
        engine::Log::Error("skyparcel: " + error);
        return 1;
    }
    engine::Engine* game = &started->engine();
    if (auto problem = app::ApplyDesignerOptions(options, *MainManager::Instance())) {
        engine::Log::Error("skyparcel: " + *problem);
        return 2;
    }
    stages.Mark("boot");
    if (toWatch) game->System<content::ReplayTheatre>().Watch(std::move(*toWatch));
    if (!options.audioCapturePath.empty() &&
        !game->System<engine::AudioMixer>().StartCapture(options.audioCapturePath))
        return 1;

    std::unique_ptr<engine::GlfwWindow> window =
        engine::GlfwWindow::Open(*game, engine::GlfwWindow::Settings{}, error);
    warmUp.Release();
    stages.Mark("window");
    int status = 1;
    if (!window) {
        engine::Log::Error("skyparcel: " + error);
    } else if (auto& renderer = game->AddSystem<engine::GlRenderer>(); !renderer.ok()) {
        engine::Log::Error("skyparcel: the renderer could not start: " + renderer.error());
    } else {
        stages.Mark("renderer");
        window->ApplyFramebufferSize();
        // The device opens in the background; the first frames play silently until it is ready.
        game->System<engine::AudioMixer>().SetOutput(std::make_unique<engine::OpenALOutput>());
        status = RunLoop(*game, *window, renderer, options, programStart, stages);
    }
    started.reset();
    window.reset();
    return status;
}
