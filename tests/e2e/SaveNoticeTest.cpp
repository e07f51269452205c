// The player sees when their progress is not being kept, and why: on the main menu and on the
// end popup. The notice goes, and the progress reaches the disk, once the cause is gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "tests/e2e/TestLevelRoute.h"

namespace {

using engine::GameObject;
namespace fs = std::filesystem;

// The words of the notice on screen, or nothing while it is not shown.
std::string NoticeOnScreen() {
    GameObject* notice = GameObject::Find("SaveNotice");
    if (!notice || !notice->activeInHierarchy()) return {};
    const auto* text = notice->GetComponentInChildren<engine::Text>();
    return text ? text->text : std::string();
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SaveNoticeTest : public e2e::TestLevelTest {};

TEST_F(SaveNoticeTest, MainMenuSaysWhyProgressIsNotSavedUntilItIs) {
    ExpectErrorLines();
    const fs::path blocker = tempDir() / "saves";
    std::ofstream(blocker) << "a file where the save folder should be";
    const std::string file = (blocker / "prefs.txt").string();
    engine::PlayerPrefs::Open(file);
    StartGame();
    engine::PlayerPrefs::SetInt("LEVEL0", 1);  // a completion the disk has not taken
    engine::PlayerPrefs::Save();
    engine::SceneManager::LoadScene("Game");
    StepFrames(2);
    ASSERT_NE(GameObject::Find("MainMenuPanel"), nullptr);
    EXPECT_EQ(NoticeOnScreen(), "Progress is not being saved: a file stands where the save folder should be");

    fs::remove(blocker);
    StepSeconds(4.0f);  // the menu tries the save again every few seconds
    EXPECT_EQ(NoticeOnScreen(), "") << "the notice goes once the progress is saved";
    EXPECT_EQ(engine::PreferenceStore(file).GetInt("LEVEL0"), 1);
}

TEST_F(SaveNoticeTest, EndPopupSaysTheSaveOfANewerVersionIsKeptAndNotWritten) {
    ExpectErrorLines();
    engine::PlayerPrefs::Close();
    const std::string newer = "skyparcel-prefs 2 00000000\nWHATEVER_COMES_NEXT=1\n";
    std::ofstream(prefsPath(), std::ios::binary) << newer;
    engine::PlayerPrefs::Open(prefsPath());
    LoadTestLevel();
    StepSeconds(7.0f);  // past the tutorial popup of a fresh start
    for (int i = 0; i < 3; ++i) {
        e2e::PlaceAeroplane(*aeroplane, e2e::kTestLevelTargets[i], {0.0f, 0.0f, 5.0f});
        ASSERT_TRUE(StepUntil([&] { return tracker->numPickupsCollected() == i + 1; }, 1.0f));
        if (i == 2) break;
        e2e::PlaceAeroplane(*aeroplane, e2e::kTestLevelShop, {0.0f, 0.0f, 5.0f});
        ASSERT_TRUE(StepUntil([&] { return !hub->bEmpty; }, 1.0f));
    }
    ASSERT_TRUE(StepUntil([] { return GameObject::Find("WinPopup") != nullptr; }, 5.0f));
    EXPECT_EQ(NoticeOnScreen(),
              "Progress is not being saved: the save was made by a newer version of the game");
    engine::PlayerPrefs::Close();
    EXPECT_EQ(ReadAll(prefsPath()), newer) << "the newer version's save is left as it was";
}

}  // namespace
