/*
 * Builds a small copy of the level-select scene and checks how saved progress sets up its buttons
 * and what a click does. PlayerPrefs and MainManager's target level must be filled before Build
 * and the first StepFrames, because LevelManager reads them when it starts. Toggle changes reach
 * LevelManager::OnLevelClick through the listener added in Build. The Expect helpers then compare
 * a whole button with one of the three level states.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "hub/MainManager.h"
#include "menus/LevelItem.h"
#include "menus/LevelManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/support/EngineFixture.h"

namespace {

// As many buttons as the game has levels.
int Levels() {
    // The tests use fixed positions up to 17, so they need at least 18 levels.
    return testsupport::ShippedLevelCount();
}
using State = LevelItem::LevelState;

// 8000 samples at 8000 per second make a one-second clip, long enough to be still playing when the
// sound test clicks again after a quarter of a second.
std::shared_ptr<engine::AudioClip> Clip(const char* name) {
    return engine::AudioClip::Create(name, std::vector<float>(8000, 0.1f), 1, 8000);
}

// What a level button shows.
struct Look {
    State state;
    // 0 is a different look from -1: three empty stars are shown.
    int fullStars;  // -1: no star objects shown at all
    bool toggleOn;
};

class LevelSelectTest : public testsupport::EngineTest {
protected:
    // Writes the same two keys that the level select reads. Exactly 1 under "LEVEL" counts as
    // completed. Call this before the first frame, or call SetupLevels afterwards.
    void Complete(int level, int stars) {
        engine::PlayerPrefs::SetInt("LEVEL" + std::to_string(level), 1);
        engine::PlayerPrefs::SetInt("LEVEL_STAR" + std::to_string(level), stars);
    }

    // The game scene's menu part with the level-select screen, and the inactive gameplay part.
    void Build() {
        // Lasts for the whole function, so LevelManager does not wake until its fields and both
        // level lists are filled.
        engine::ActivationBatch batch;
        menuRoot = NewObject("Menu");
        gameRoot = NewObject("Game");
        gameRoot->SetActive(false);
        engine::GameObject* screen = NewObject("LevelSelect", menuRoot);
        source = screen->AddComponent<engine::AudioSource>();
        // Without this the source could play by itself, and isPlaying would no longer prove that a
        // click made the sound.
        source->playOnAwake = false;
        manager = screen->AddComponent<LevelManager>();
        manager->menuRoot = menuRoot;
        manager->gameRoot = gameRoot;
        manager->sndLevelClick = Clip("click");
        manager->sndLocked = Clip("locked");
        for (int i = 0; i < Levels(); ++i) {
            engine::GameObject* button = NewObject("Level" + std::to_string(i), screen);
            auto* item = button->AddComponent<LevelItem>();
            item->level_id = 100 + i;  // the label number, never the index
            item->levelText = NewObject("Label", button)->AddComponent<engine::Text>();
            item->borderImage = NewObject("Border", button)->AddComponent<engine::Image>();
            item->lockImage = NewObject("Lock", button);
            item->lockImage->AddComponent<engine::Image>();
            item->starImage1 = NewObject("Star1", button);
            item->starImage2 = NewObject("Star2", button);
            item->starImage3 = NewObject("Star3", button);
            item->starEmptyImage1 = NewObject("Empty1", button);
            item->starEmptyImage2 = NewObject("Empty2", button);
            item->starEmptyImage3 = NewObject("Empty3", button);
            auto* toggle = button->AddComponent<engine::Toggle>();
            // Runs on every change of the toggle, on or off, so OnLevelClick has to look at the
            // toggle's state itself. The index i is copied, so each button keeps its own position.
            toggle->onValueChanged.AddListener(manager, [this, i](bool) { manager->OnLevelClick(i); });
            // LEVELS and GAME_LEVELS are matched by position: entry i of one is the button for
            // entry i of the other.
            manager->LEVELS.push_back(item);
            engine::GameObject* content = NewObject("LevelContent" + std::to_string(i), gameRoot);
            content->SetActive(false);
            manager->GAME_LEVELS.push_back(content);
        }
    }

    // Valid after Build and for i from 0 to Levels() - 1; the index is not checked.
    LevelItem& Item(int i) { return *manager->LEVELS[static_cast<size_t>(i)]; }

    // Reads the button as a player would see it and checks on the way that its stars make sense. A
    // broken star layout therefore fails in every Expect helper that calls this.
    Look LookOf(int i) {
        LevelItem& item = Item(i);
        const std::array<engine::GameObject*, 3> full{item.starImage1.get(), item.starImage2.get(),
                                                      item.starImage3.get()};
        const std::array<engine::GameObject*, 3> empty{item.starEmptyImage1.get(), item.starEmptyImage2.get(),
                                                       item.starEmptyImage3.get()};
        int fullShown = 0;
        int anyShown = 0;
        for (size_t s = 0; s < 3; ++s) {
            // Full stars fill from the first; each place shows its full or its empty star, not both.
            EXPECT_NE(full[s]->activeSelf() && empty[s]->activeSelf(), true)
                << "level " << i << " star " << s;
            if (full[s]->activeSelf()) {
                // A full star at place s needs s full ones before it. If the first place is empty
                // and the second full, fullShown is 0 while s is 1, and this fails.
                EXPECT_EQ(fullShown, static_cast<int>(s)) << "level " << i;
                ++fullShown;
            }
            anyShown += (full[s]->activeSelf() || empty[s]->activeSelf()) ? 1 : 0;
        }
        // With none of the six star objects active the result is -1, which tells a locked level
        // from one with no stars earned.
        return {item.levelState, anyShown == 0 ? -1 : fullShown, item.GetComponent<engine::Toggle>()->isOn()};
    }

    // A locked button cannot be switched by the player, hides its label and stars, and shows the
    // lock and the border at half opacity.
    void ExpectLocked(int i) {
        SCOPED_TRACE("level " + std::to_string(i));
        LevelItem& item = Item(i);
        const Look look = LookOf(i);
        EXPECT_EQ(look.state, State::Locked);
        EXPECT_EQ(look.fullStars, -1) << "no stars at all";
        EXPECT_FALSE(look.toggleOn);
        EXPECT_FALSE(item.GetComponent<engine::Toggle>()->interactable());
        EXPECT_FALSE(item.levelText->gameObject().activeSelf());
        EXPECT_TRUE(item.lockImage->activeSelf());
        EXPECT_FLOAT_EQ(item.lockImage->GetComponent<engine::Image>()->color.a, 0.5f);
        EXPECT_FLOAT_EQ(item.borderImage->color.a, 0.5f);
    }

    // The new level is the one button whose toggle is on after setup. Its border is yellow and its
    // three stars are empty.
    void ExpectNew(int i) {
        SCOPED_TRACE("level " + std::to_string(i));
        LevelItem& item = Item(i);
        const Look look = LookOf(i);
        EXPECT_EQ(look.state, State::NewLevel);
        EXPECT_EQ(look.fullStars, 0) << "three empty stars";
        EXPECT_TRUE(look.toggleOn);
        EXPECT_TRUE(item.GetComponent<engine::Toggle>()->interactable());
        EXPECT_TRUE(item.levelText->gameObject().activeSelf());
        // The label shows level_id + 1, so button 0 with id 100 reads "101". A label made from the
        // position would read "1" and fail.
        EXPECT_EQ(item.levelText->text, std::to_string(item.level_id + 1));
        EXPECT_FALSE(item.lockImage->activeSelf());
        EXPECT_EQ(item.borderImage->color, engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
    }

    // A played level looks the same for any star count apart from the stars, and its toggle is
    // left off so that a click can switch it on.
    void ExpectPlayed(int i, int fullStars) {
        SCOPED_TRACE("level " + std::to_string(i));
        LevelItem& item = Item(i);
        const Look look = LookOf(i);
        EXPECT_EQ(look.state, State::Played);
        EXPECT_EQ(look.fullStars, fullStars);
        EXPECT_FALSE(look.toggleOn);
        EXPECT_TRUE(item.GetComponent<engine::Toggle>()->interactable());
        EXPECT_TRUE(item.levelText->gameObject().activeSelf());
        EXPECT_FALSE(item.lockImage->activeSelf());
        EXPECT_EQ(item.borderImage->color, engine::Color::white());
    }

    // activeSelf is the object's own flag and ignores its parents, so this can be true while
    // gameRoot is inactive. Tests that start a level check gameRoot as well.
    bool LevelShown(int i) { return manager->GAME_LEVELS[static_cast<size_t>(i)]->activeSelf(); }

    // These four stay null until Build has run.
    engine::GameObject* menuRoot = nullptr;
    engine::GameObject* gameRoot = nullptr;
    engine::AudioSource* source = nullptr;
    LevelManager* manager = nullptr;
};

// Setup switches the new level's toggle on, which fires the listener like a real click. That call
// must be ignored, or opening the menu would start level 0 at once.
TEST_F(LevelSelectTest, EmptyStoreOffersTheFirstLevelOnly) {
    Build();
    StepFrames(1);
    ExpectNew(0);
    for (int i = 1; i < Levels(); ++i) ExpectLocked(i);
    EXPECT_TRUE(log().Contains("LevelManager Start"));
    EXPECT_TRUE(log().Contains("NEW LEVEL: 0 " + std::to_string(Levels())));
    EXPECT_TRUE(log().Contains("Ignore OnLevelClick")) << "switching the new level on reached the click";
    EXPECT_FALSE(gameRoot->activeSelf()) << "and did not start it";
    EXPECT_FALSE(LevelShown(0));
    EXPECT_TRUE(menuRoot->activeSelf());
    // The flag must be down again after setup, or the player's own clicks would be ignored too.
    EXPECT_FALSE(MainManager::Instance()->bIgnoreClick);
}

TEST_F(LevelSelectTest, SavedProgressSetsEachButton) {
    // Level 4 was skipped; a "LEVEL" key holding 2 does not count as completed.
    const std::array<std::pair<int, int>, 7> done{{{0, 3}, {1, 1}, {2, 0}, {3, 2}, {5, 7}, {6, -2}, {9, 3}}};
    // The list leaves out level 4, so that is the first gap and becomes the new level. Completed
    // levels after the gap, such as 5 and 9, stay playable.
    for (auto [level, stars] : done) Complete(level, stars);
    engine::PlayerPrefs::SetInt("LEVEL7", 2);
    engine::PlayerPrefs::SetInt("LEVEL_STAR7", 3);
    engine::PlayerPrefs::SetInt("LEVEL_STAR8", 3);  // stars without completion are never read
    Build();
    StepFrames(1);
    ExpectPlayed(0, 3);
    ExpectPlayed(1, 1);
    ExpectPlayed(2, 0);
    ExpectPlayed(3, 2);
    ExpectNew(4);
    // Stored stars outside 0 to 3 (no game of ours writes them) are read at the nearest bound.
    ExpectPlayed(5, 3);
    // The stored 7 is limited in star_count itself as well as in the stars shown.
    EXPECT_EQ(Item(5).star_count, 3);
    ExpectPlayed(6, 0);
    EXPECT_EQ(Item(6).star_count, 0);
    // Level 7 stays locked although it has 3 stars stored, because its completion value is 2 and
    // not 1.
    ExpectLocked(7);
    ExpectLocked(8);
    ExpectPlayed(9, 3);
    for (int i = 10; i < Levels(); ++i) ExpectLocked(i);
    EXPECT_TRUE(log().Contains("NEW LEVEL: 4 " + std::to_string(Levels())));
}

// With no gap left there is no level to offer, which the log shows as index -1, and no toggle is
// switched on.
TEST_F(LevelSelectTest, EveryLevelCompletedLeavesNoNewLevel) {
    for (int i = 0; i < Levels(); ++i) Complete(i, 3);
    Build();
    StepFrames(1);
    for (int i = 0; i < Levels(); ++i) ExpectPlayed(i, 3);
    EXPECT_TRUE(log().Contains("NEW LEVEL: -1 " + std::to_string(Levels())));
}

// Level 4 is locked in an empty store, yet a pending target opens it: the target skips both the
// click and the lock check.
TEST_F(LevelSelectTest, PendingTargetLevelOpensWithoutAClick) {
    MainManager::Instance()->iTargetLevel = 4;
    Build();
    StepFrames(1);
    EXPECT_TRUE(LevelShown(4));
    EXPECT_TRUE(gameRoot->activeSelf());
    EXPECT_FALSE(menuRoot->activeSelf());
    EXPECT_EQ(MainManager::Instance()->iCurrentLevel, 4);
    // The target is used up on opening and goes back to -1, the value for no target, so it cannot
    // open the level a second time.
    EXPECT_EQ(MainManager::Instance()->iTargetLevel, -1);
    EXPECT_FALSE(source->isPlaying()) << "no click sound without a click";
}

TEST_F(LevelSelectTest, WithoutTargetTheMenuStays) {
    Build();
    StepFrames(2);
    EXPECT_TRUE(menuRoot->activeSelf());
    EXPECT_FALSE(gameRoot->activeSelf());
    for (int i = 0; i < Levels(); ++i) EXPECT_FALSE(LevelShown(i));
    EXPECT_EQ(MainManager::Instance()->iTargetLevel, -1);
}

TEST_F(LevelSelectTest, ChoosingAPlayedLevelStartsItByPosition) {
    Complete(0, 3);
    Complete(1, 2);
    Build();
    StepFrames(1);
    // SetIsOn notifies the listener, so this takes the same path as a player's click, through to
    // OnLevelClick(1).
    Item(1).GetComponent<engine::Toggle>()->SetIsOn(true);
    EXPECT_TRUE(log().Contains("OnLevelClick: 1"));
    EXPECT_EQ(MainManager::Instance()->iCurrentLevel, 1) << "the position, not level_id";
    EXPECT_TRUE(LevelShown(1));
    EXPECT_FALSE(LevelShown(0));
    EXPECT_TRUE(gameRoot->activeSelf());
    EXPECT_FALSE(menuRoot->activeSelf());
    EXPECT_EQ(source->clip, manager->sndLevelClick);
}

TEST_F(LevelSelectTest, LockedLevelOnlyGivesItsSoundAndToggleOffIsIgnored) {
    Build();
    StepFrames(1);
    // The toggle was on after setup, so this is a real change and the listener fires. The call is
    // logged, but a toggle that is off neither plays a sound nor starts a level.
    Item(0).GetComponent<engine::Toggle>()->SetIsOn(false);  // the new level's toggle switched off
    EXPECT_TRUE(log().Contains("OnLevelClick: 0"));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(gameRoot->activeSelf());

    // Switched on without notifying, so the direct call below is the first and only click.
    // OnLevelClick needs the toggle on to get as far as the lock check.
    Item(5).GetComponent<engine::Toggle>()->SetIsOnWithoutNotify(true);
    manager->OnLevelClick(5);
    EXPECT_EQ(source->clip, manager->sndLocked);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(gameRoot->activeSelf());
    EXPECT_FALSE(LevelShown(5));
    EXPECT_EQ(Item(5).levelState, State::Locked) << "a click never changes a state";

    // A second tap while the sound still plays does not start it over.
    StepSeconds(0.25f);
    const float position = source->time();
    // Makes sure playback has moved on. At position 0 the last check would pass even if the clip
    // started over.
    ASSERT_GT(position, 0.2f);
    manager->OnLevelClick(5);
    // A restart would put the time back to 0, below the position noted before the second click.
    EXPECT_GE(source->time(), position);
}

TEST_F(LevelSelectTest, SaveLevelDataWritesCompletionAndStars) {
    Build();
    StepFrames(1);
    manager->SaveLevelData(17, 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LEVEL17", 0), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LEVEL_STAR17", 0), 2);
    // Reads the store again and updates the buttons at once, without another frame.
    manager->SetupLevels();
    ExpectPlayed(17, 2);
    // Completing level 17 does not move the new level, since level 0 is still the first one not
    // completed.
    ExpectNew(0);
}

}  // namespace
