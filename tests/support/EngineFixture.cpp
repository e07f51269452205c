#include "tests/support/EngineFixture.h"

#include <unistd.h>
#include <cstdlib>

#include "platform/prefs/PlayerPrefs.h"

namespace testsupport {

EngineTest::EngineTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "skyparcel-test-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) _tempDir = made;
    _log = std::make_unique<engine::LogCapture>(std::getenv("SKYPARCEL_TEST_LOG") != nullptr);
    engine::PlayerPrefs::Open(prefsPath());
    _engine = std::make_unique<engine::Engine>(1234u);
}

EngineTest::~EngineTest() {
    _engine.reset();
    engine::PlayerPrefs::Close();
    _log.reset();
    std::error_code ignored;
    if (!_tempDir.empty()) std::filesystem::remove_all(_tempDir, ignored);
}

}  // namespace testsupport
