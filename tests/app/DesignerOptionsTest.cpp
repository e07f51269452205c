/*
 * Runs the designer's command line options through a started game and looks at what opens. Each
 * test calls Start first, which parses and applies the options, and then loads the game scene,
 * where their effect shows as an open level or as the lock states in the level menu. Level numbers
 * count from 1 on the command line and in the menu labels, but from 0 in the game's own indices.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "hub/MainManager.h"
#include "menus/LevelItem.h"
#include "menus/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/UISystem.h"
#include "tests/support/EngineFixture.h"

namespace {

// A designer's start: the command line's --level and --unlock-all handed to a started game,
// then the game scene as the splash loads it.
class DesignerOptionsTest : public testsupport::EngineTest {
protected:
    // Returns the first error from either stage, parsing or applying, and nullopt when both
    // succeed. The game is started first because the options are applied to its MainManager.
    std::optional<std::string> Start(const std::vector<std::string>& args) {
        StartGame();
        app::Options options;
        if (auto error = app::ParseOptions(args, options)) return error;
        return app::ApplyDesignerOptions(options, *MainManager::Instance());
    }
    void OpenGameScene() {
        engine::SceneManager::LoadScene("Game");
        StepFrames(2);
    }
    // The frames are stepped even if the click hit nothing; the result tells the caller whether it
    // did.
    bool Click(const char* name) {
        const bool clicked = engine::UISystem::Current().ClickObjectNamed(name);
        StepFrames(2);
        return clicked;
    }
};

TEST_F(DesignerOptionsTest, LevelOpensThatLevelInsteadOfTheMenus) {
    ASSERT_EQ(Start({"--level", "5"}), std::nullopt);
    OpenGameScene();
    // --level 5 is the fifth level, so its index is 4.
    EXPECT_EQ(MainManager::Instance()->iCurrentLevel, 4);
    EXPECT_NE(engine::GameObject::Find("LevelScripts"), nullptr) << "a level is open";
    // Only an open level's root is active, and so found by its name.
    EXPECT_NE(engine::GameObject::Find(gameData().levels[4].name), nullptr);
    EXPECT_EQ(engine::GameObject::Find(gameData().levels[0].name), nullptr);
}

// The two refusals come from different stages. One past the last level is a number the parser
// accepts and the game then rejects, while 0 is already outside the parser's own range.
TEST_F(DesignerOptionsTest, ALevelTheGameDoesNotHaveIsRefused) {
    const int count = testsupport::ShippedLevelCount();
    EXPECT_EQ(
        Start({"--level", std::to_string(count + 1)}),
        "no level " + std::to_string(count + 1) + ": the game has " + std::to_string(count) + " levels");
    // The refused level must leave no target behind; -1 stands for none.
    EXPECT_EQ(MainManager::Instance()->iTargetLevel, -1);
    app::Options options;
    EXPECT_EQ(app::ParseOptions({"--level", "0"}, options),
              "bad value for --level: 0 (expected a whole number from 1 to 99)");
}

TEST_F(DesignerOptionsTest, UnlockAllOpensEveryLevelOnAnEmptySave) {
    ASSERT_EQ(Start({"--unlock-all"}), std::nullopt);
    OpenGameScene();
    ASSERT_TRUE(Click("StartButton"));
    auto* levels = engine::FindObjectOfType<LevelManager>();
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(levels->LEVELS.size(), static_cast<size_t>(testsupport::ShippedLevelCount()));
    for (size_t i = 0; i < levels->LEVELS.size(); ++i)
        EXPECT_NE(levels->LEVELS[i]->levelState, LevelItem::LevelState::Locked) << i;
    // The last button carries the level count itself, while the index expected below is one less.
    const std::string last = "Level " + std::to_string(testsupport::ShippedLevelCount());
    ASSERT_TRUE(Click(last.c_str()));
    StepFrames(3);
    EXPECT_EQ(MainManager::Instance()->iCurrentLevel, testsupport::ShippedLevelCount() - 1);
}

TEST_F(DesignerOptionsTest, WithoutUnlockAllAnEmptySaveOffersTheFirstLevelOnly) {
    ASSERT_EQ(Start({}), std::nullopt);
    OpenGameScene();
    ASSERT_TRUE(Click("StartButton"));
    auto* levels = engine::FindObjectOfType<LevelManager>();
    ASSERT_NE(levels, nullptr);
    // Index 1 is the second level, the first one that must still be locked.
    EXPECT_EQ(levels->LEVELS[1]->levelState, LevelItem::LevelState::Locked);
}

}  // namespace
