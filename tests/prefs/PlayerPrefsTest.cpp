/*
 * Covers the process-wide PlayerPrefs: which file it opens, and when its pending writes reach the
 * disk. Opening another file, closing and a normal process exit each save what is pending, and the
 * tests prove it by reading the file back through a separate PreferenceStore. Because one store
 * serves the whole process, the fixture closes it after each test. The tests of the default path
 * change environment variables, so they hold a ScopedEnv for each one they touch.
 */
#include "platform/prefs/PlayerPrefs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/prefs/PrefsTestHelpers.h"

namespace {

using engine::PlayerPrefs;
using engine::PreferenceStore;
namespace fs = std::filesystem;

// Restores an environment variable when the test ends.
class ScopedEnv {
public:
    explicit ScopedEnv(const char* name) : _name(name) {
        // Copied into a string because a later setenv may invalidate the pointer from getenv. An
        // unset variable leaves _saved without a value, which the destructor tells apart from one
        // that was set but empty.
        if (const char* value = std::getenv(name)) _saved = value;
    }
    ~ScopedEnv() {
        if (_saved) {
            setenv(_name, _saved->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }
    // Null unsets the variable, while an empty string leaves it set and empty; the path cases need
    // both.
    void Set(const char* value) {
        if (value) {
            setenv(_name, value, 1);
        } else {
            unsetenv(_name);
        }
    }

private:
    // Not copied, so the name must outlive this object; the tests pass string literals.
    const char* _name;
    std::optional<std::string> _saved;
};

class PlayerPrefsTest : public prefstest::TempDirTest {
protected:
    void TearDown() override {
        // Close can still write pending values, so it runs before the base class tears down.
        PlayerPrefs::Close();
        TempDirTest::TearDown();
    }
};
using PlayerPrefsDeathTest = PlayerPrefsTest;

TEST_F(PlayerPrefsTest, OpenSavesThePendingWritesOfThePreviousStore) {
    std::string first = PathIn("first.txt");
    std::string second = PathIn("second.txt");
    PlayerPrefs::Open(first);
    PlayerPrefs::SetInt("LEVEL0", 1);
    EXPECT_FALSE(fs::exists(first));  // not flushed yet

    PlayerPrefs::Open(second);
    EXPECT_EQ(PlayerPrefs::Store().Path(), second);
    EXPECT_FALSE(PlayerPrefs::HasKey("LEVEL0"));
    EXPECT_EQ(PreferenceStore(first).GetInt("LEVEL0"), 1);

    PlayerPrefs::SetInt("TUTORIAL", 1);
    PlayerPrefs::Close();
    EXPECT_EQ(PreferenceStore(second).GetInt("TUTORIAL"), 1);
}

TEST_F(PlayerPrefsTest, ReopeningReadsWhatWasSaved) {
    std::string path = PathIn("prefs.txt");
    PlayerPrefs::Open(path);
    PlayerPrefs::SetInt("FlightControls_TiltEnabled", 1);
    PlayerPrefs::Save();
    EXPECT_FALSE(PlayerPrefs::Store().IsDirty());
    PlayerPrefs::Close();

    PlayerPrefs::Open(path);
    EXPECT_TRUE(PlayerPrefs::HasKey("FlightControls_TiltEnabled"));
    EXPECT_EQ(PlayerPrefs::GetInt("FlightControls_TiltEnabled"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("absent", -5), -5);
    EXPECT_FALSE(PlayerPrefs::HasKey("absent"));
}

TEST_F(PlayerPrefsTest, FirstUseWithoutOpenUsesTheDefaultPath) {
    ScopedEnv xdg("XDG_DATA_HOME");
    xdg.Set(dir.c_str());
    // Drops any store already open, so that the next SetInt has to open one at the default path.
    PlayerPrefs::Close();
    PlayerPrefs::SetInt("REVIEW", 1);
    EXPECT_EQ(PlayerPrefs::Store().Path(), (dir / "skyparcel/prefs.txt").string());
    PlayerPrefs::Close();
    EXPECT_EQ(PreferenceStore((dir / "skyparcel/prefs.txt").string()).GetInt("REVIEW"), 1);
}

TEST(PlayerPrefsDefaultPathTest, FollowsXdgThenHomeAndIgnoresRelativeFolders) {
    ScopedEnv xdg("XDG_DATA_HOME");
    ScopedEnv home("HOME");
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // Without HOME the save goes under the home folder the user database names, and says so.
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    // Needs a named string, because the cases below keep only its c_str() pointer.
    const std::string userHome = std::string(user->pw_dir) + "/.local/share/skyparcel/prefs.txt";
    const Case cases[] = {
        {"/data", "/home/pat", "/data/skyparcel/prefs.txt"},
        {"relative/data", "/home/pat", "/home/pat/.local/share/skyparcel/prefs.txt"},
        {"", "/home/pat", "/home/pat/.local/share/skyparcel/prefs.txt"},
        {nullptr, "/home/pat", "/home/pat/.local/share/skyparcel/prefs.txt"},
        {nullptr, "", userHome.c_str()},
        {nullptr, "home/pat", userHome.c_str()},
        {nullptr, nullptr, userHome.c_str()},
    };
    for (const auto& c : cases) {
        xdg.Set(c.xdg);
        home.Set(c.home);
        engine::LogCapture log;
        EXPECT_EQ(PlayerPrefs::DefaultPath(), c.expected)
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
        const bool homeUsable = c.home && c.home[0] == '/';
        const bool told = !log.Lines().empty() && log.Lines()[0].text.find(c.expected) != std::string::npos;
        // Example: a relative HOME with XDG_DATA_HOME unset must log the path, while an absolute
        // XDG_DATA_HOME must log nothing of it.
        EXPECT_EQ(told, !homeUsable && !(c.xdg && c.xdg[0] == '/'))
            << "the place is logged only without HOME";
    }
}

TEST_F(PlayerPrefsDeathTest, PendingWritesAreSavedOnNormalExit) {
    GTEST_FLAG_SET(death_test_style, "fast");  // the child must share this test's folder
    std::string path = PathIn("prefs.txt");
    // The block runs in a child process that never calls Close, so only work done during std::exit
    // can put the value in the file. The parent then reads it from the shared folder.
    EXPECT_EXIT(
        {
            PlayerPrefs::Open(path);
            PlayerPrefs::SetInt("LEVEL_SCORE4", 321);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(PreferenceStore(path).GetInt("LEVEL_SCORE4"), 321);
}

}  // namespace
