/*
 * Builds and tears down one engine per test on top of a single load of the shipped data. The
 * constructor makes a temporary directory, starts two log captures, opens the preferences and only
 * then creates the engine; the destructor undoes this in reverse. Restart repeats the preferences
 * and engine steps with data loaded anew, and TearDown turns captured error lines into failures.
 */
#include "tests/support/EngineFixture.h"

#include <unistd.h>

#include <cstdlib>

#include "content/Boot.h"
#include "hub/MainManager.h"
#include "platform/prefs/PlayerPrefs.h"

namespace testsupport {

const content::GameData& EngineTest::gameData() {
    static const content::GameData data = [] {
        // A developer's own bindings must not change what the tests see, nor the bindings an
        // earlier test process rebound: the folder is named by the process, and a process id
        // comes round again, so it starts empty and goes when the process ends.
        static const std::filesystem::path config =
            std::filesystem::temp_directory_path() / ("skyparcel-test-config-" + std::to_string(getpid()));
        std::error_code ignored;
        std::filesystem::remove_all(config, ignored);
        std::atexit([] {
            std::error_code ignoredAtExit;
            std::filesystem::remove_all(config, ignoredAtExit);
        });
        // Set before the content is resolved and loaded below; the 1 replaces a value the
        // environment already has.
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        std::string error;
        auto root = content::ContentRoot::Resolve({}, error);
        if (!root) {
            ADD_FAILURE() << error;
            return content::GameData{};
        }
        content::GameData loaded = content::GameData::Load(*root);
        for (const std::string& problem : loaded.problems) ADD_FAILURE() << "shipped data: " << problem;
        return loaded;
    }();
    return data;
}

EngineTest::EngineTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "skyparcel-test-XXXXXX").string();
    // mkdtemp fills in the X's in place, hence the writable string. On failure _tempDir stays
    // empty, which the destructor checks before it removes anything.
    if (char* made = mkdtemp(pattern.data())) _tempDir = made;
    const content::GameData& data = gameData();
    _errorWatch = std::make_unique<engine::LogCapture>(false);
    _log = std::make_unique<engine::LogCapture>(std::getenv("SKYPARCEL_TEST_LOG") != nullptr);
    engine::PlayerPrefs::Open(prefsPath());
    _engine = content::CreateEngine(1234u, data);
}

void EngineTest::StartGame() {
    content::StartGame(*_engine, _restartedData ? *_restartedData : gameData());
}

void EngineTest::Restart() {
    // The engine goes first, so the old game is gone before its preferences close and before a
    // second Restart replaces the data it was created from.
    _engine.reset();
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Open(prefsPath());
    _restartedData = std::make_unique<content::GameData>(content::GameData::Load(gameData().root));
    _engine = content::CreateEngine(1234u, *_restartedData);
    StartGame();
}

MainManager* EngineTest::StartHub() {
    MainManager* hub = content::StartHub(*_engine);
    hub->iLevelCount = ShippedLevelCount();
    return hub;
}

int ShippedLevelCount() {
    return static_cast<int>(EngineTest::gameData().levels.size());
}

// Runs before the destructor, so error lines written while the engine is destroyed are not judged.
void EngineTest::TearDown() {
    if (_errorLinesExpected) return;
    for (const engine::LogLine& line : _errorWatch->Lines()) {
        if (line.level == engine::LogLevel::Error) ADD_FAILURE() << "unexpected error line: " << line.text;
    }
}

EngineTest::~EngineTest() {
    _engine.reset();
    engine::PlayerPrefs::Close();
    _log.reset();
    _errorWatch.reset();
    std::error_code ignored;
    if (!_tempDir.empty()) std::filesystem::remove_all(_tempDir, ignored);
}

}  // namespace testsupport
