#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/GameData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

class MainManager;

namespace testsupport {

// How many levels the shipped data has (one per level file): what the game's level select,
// progress and log lines count, for tests that go over every level.
int ShippedLevelCount();

// A fresh engine per test, made by the game's own start-up from the shipped data (read and
// checked once per test program: a data file that fails its checks fails every test), with
// its own empty scene, a capture of every log line and a preference file of its own, so tests
// never see each other's state. A test that writes an error line fails unless it says it
// expects one (ExpectErrorLines).
class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;
    void TearDown() override;

    engine::Engine& engine() { return *_engine; }
    engine::LogCapture& log() { return *_log; }
    const std::filesystem::path& tempDir() const { return _tempDir; }
    std::string prefsPath() const { return (_tempDir / "prefs.txt").string(); }

    // The shipped data, as the game's start-up read it.
    static const content::GameData& gameData();
    // The rest of the game's start-up: scenes, the game state hub and the outside services.
    void StartGame();
    // The game closed and started again on the same preference file: its data files (the
    // player's own bindings among them) read anew, then StartGame.
    void Restart();
    // Only the hub (knowing the shipped levels' count) and its outside services, for tests that
    // build their own scenes.
    MainManager* StartHub();
    // This test means to provoke error lines; they do not fail it.
    void ExpectErrorLines() { _errorLinesExpected = true; }

    static constexpr float kFrame = 1.0f / 60.0f;
    void StepFrames(int frames, float realDelta = kFrame) { _engine->StepFrames(frames, realDelta); }
    void StepSeconds(float seconds, float realDelta = kFrame) { _engine->StepSeconds(seconds, realDelta); }
    // Steps until the condition holds, at most the given seconds; returns whether it held.
    template <class F>
    bool StepUntil(F&& condition, float maxSeconds, float realDelta = kFrame) {
        for (float t = 0.0f; t < maxSeconds; t += realDelta) {
            if (condition()) return true;
            _engine->Step(realDelta);
        }
        return condition();
    }

    engine::GameObject* NewObject(const std::string& name = "GameObject",
                                  engine::GameObject* parent = nullptr) {
        return engine::GameObject::Create(name, parent ? &parent->transform() : nullptr);
    }

private:
    friend int ShippedLevelCount();
    std::filesystem::path _tempDir;
    // Sees every line, also those a test clears from its own capture.
    std::unique_ptr<engine::LogCapture> _errorWatch;
    std::unique_ptr<engine::LogCapture> _log;
    std::unique_ptr<engine::Engine> _engine;
    // The data a restarted game read (the shipped data until a restart).
    std::unique_ptr<content::GameData> _restartedData;
    bool _errorLinesExpected = false;
};

}  // namespace testsupport
