/*
 * Runs the game services manager against fake platform backends and checks what reaches them and
 * what is logged. The fixture installs the fakes first and then fetches the shared manager. A test
 * sets up a fake's state, calls the manager, steps frames, and reads back the fake's records and
 * the log. Leaderboards, scores and achievement progress depend on the player being signed in,
 * while the review request depends on a flag stored in PlayerPrefs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/gameservices/FakeGameServices.h"
#include "platform/gameservices/FakeStoreReview.h"
#include "platform/gameservices/GameServicesSystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/BraskGameServicesManager.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::PlayerPrefs;

// Sets the locale the system language is read from for the life of the test.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* locale) {
        // The old value is copied into a string before setenv runs, because the pointer from
        // getenv may not survive a change to the environment.
        if (const char* old = std::getenv("LC_ALL")) _old = old;
        ::setenv("LC_ALL", locale, 1);
    }
    // A variable that was not set before is removed again, not left empty, so later tests in the
    // process see the environment they would have had.
    ~ScopedLocale() {
        if (_old) {
            ::setenv("LC_ALL", _old->c_str(), 1);
        } else {
            ::unsetenv("LC_ALL");
        }
    }

private:
    // Empty optional means the variable was unset, which differs from being set to an empty
    // string.
    std::optional<std::string> _old;
};

class GameServicesManagerTest : public testsupport::EngineTest {
protected:
    // Ownership of the fakes passes to the system, and the raw pointers just reach into them. A
    // test that installs another fake must reassign its pointer, as the loops below do.
    GameServicesManagerTest() {
        auto& system = engine::GameServicesSystem::Current();
        sdk = &system.InstallGameServices(std::make_unique<engine::FakeGameServices>());
        review = &system.InstallStoreReview(std::make_unique<engine::FakeStoreReview>());
        manager = BraskGameServicesManager::Instance();
    }

    engine::FakeGameServices* sdk = nullptr;
    engine::FakeStoreReview* review = nullptr;
    BraskGameServicesManager* manager = nullptr;
};

TEST_F(GameServicesManagerTest, InitSignsInOnlyWhenAvailableAndSignedOut) {
    struct Case {
        bool available, authenticated, succeeds;
        int calls;
        std::vector<std::string> lines;
    } cases[] = {
        {true,
         false,
         true,
         1,
         {"BraskGameServicesManager isAvailable: True", "BraskGameServicesManager isAuthenticated: False",
          "Sign-In Successfully", "Local User Details : Player: Tester"}},
        {true,
         false,
         false,
         1,
         {"BraskGameServicesManager isAvailable: True", "BraskGameServicesManager isAuthenticated: False",
          "Sign-In Failed with error The player cancelled sign-in."}},
        {true,
         true,
         true,
         0,
         {"BraskGameServicesManager isAvailable: True", "BraskGameServicesManager isAuthenticated: True"}},
        {false,
         false,
         true,
         0,
         {"BraskGameServicesManager isAvailable: False", "BraskGameServicesManager isAuthenticated: False"}},
    };
    for (const auto& c : cases) {
        // A new fake per row starts the call count afresh. The manager stays the same throughout,
        // so Init has to look up the installed services each time and not remember an earlier
        // result.
        sdk = &engine::GameServicesSystem::Current().InstallGameServices(
            std::make_unique<engine::FakeGameServices>());
        sdk->available = c.available;
        sdk->authenticated = c.authenticated;
        sdk->signInSucceeds = c.succeeds;
        // The whole log is compared in order, so lines from the previous row must go first.
        log().Clear();
        manager->Init();
        StepFrames(2);
        EXPECT_EQ(sdk->authenticateCalls, c.calls);
        EXPECT_EQ(log().Texts(), c.lines);
    }
}

TEST_F(GameServicesManagerTest, LeaderboardOpensOnTheAllTimeScopeWhenSignedIn) {
    sdk->authenticated = true;
    for (const std::optional<std::string>& error :
         {std::optional<std::string>{}, std::optional<std::string>{"Gone"}}) {
        // Without an error the second log line reads "Error= NULL."; with one it reads "Error=
        // Gone.".
        sdk->leaderboardError = error;
        log().Clear();
        manager->ShowLeaderboards();
        StepFrames(1);
        EXPECT_EQ(log().Texts(), (std::vector<std::string>{"Leaderboard view dismissed.",
                                                           "Error= " + error.value_or("NULL") + "."}));
    }
    // Both passes share one fake, so its views add up to two.
    ASSERT_EQ(sdk->leaderboardViews.size(), 2u);
    EXPECT_EQ(sdk->leaderboardViews[0].first, "Leaderboard");
    EXPECT_EQ(sdk->leaderboardViews[0].second, engine::LeaderboardTimeScope::AllTime);
    EXPECT_TRUE(sdk->alerts.empty());
}

TEST_F(GameServicesManagerTest, LeaderboardWithoutAPlayerShowsAnAlertInTheSystemLanguage) {
    // German has no text of its own here and gets the English one. The last row shows that an
    // unavailable service gives the same alert as a signed-out player.
    struct Case {
        const char* locale;
        bool available;
        const char* title;
        const char* message;
    } cases[] = {
        {"ja_JP.UTF-8", true, "Game Centerは利用できません", "プレーヤーがサインインしていません"},
        {"tr_TR.UTF-8", true, "Game Center hatası", "Oyuncu giriş yapmadı"},
        {"de_DE.UTF-8", true, "Game Center Unavailable", "Player is not signed in"},
        {"ja_JP.UTF-8", false, "Game Centerは利用できません", "プレーヤーがサインインしていません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // The locale must be in place before the alert is built, and it is restored at the end of
        // each pass.
        ScopedLocale locale(c.locale);
        sdk->available = c.available;
        // All rows use the same fake, so old alerts are cleared to keep the count at one.
        sdk->alerts.clear();
        log().Clear();
        manager->ShowLeaderboards();
        StepFrames(1);
        ASSERT_EQ(sdk->alerts.size(), 1u);
        EXPECT_EQ(sdk->alerts[0].title, c.title);
        EXPECT_EQ(sdk->alerts[0].message, c.message);
        EXPECT_EQ(sdk->alerts[0].button, "OK");
        EXPECT_EQ(log().Texts(), (std::vector<std::string>{"Alert dialog closed", "ButtonPressed=OK"}));
    }
    EXPECT_TRUE(sdk->leaderboardViews.empty());
}

TEST_F(GameServicesManagerTest, ScoreReportsReachTheLeaderboardOnlyWhenSignedIn) {
    manager->ReportScore(1234);
    StepFrames(1);
    EXPECT_TRUE(sdk->scores.empty());
    EXPECT_TRUE(log().Texts().empty()) << "dropped silently";

    // Exactly one score is expected after signing in, so the earlier report was dropped and not
    // queued for later.
    sdk->authenticated = true;
    manager->ReportScore(1234);
    StepFrames(1);
    ASSERT_EQ(sdk->scores.size(), 1u);
    EXPECT_EQ(sdk->scores[0].leaderboardId, "Leaderboard");
    EXPECT_EQ(sdk->scores[0].score, 1234);
    EXPECT_EQ(log().Texts(),
              (std::vector<std::string>{
                  "Request to report score to leaderboard with GID= Leaderboard finished successfully.",
                  "New score= 1234."}));

    sdk->reportSucceeds = false;
    log().Clear();
    // This call names its own leaderboard, where ReportScore goes to "Leaderboard". The error text
    // comes from the fake's default, as the test sets none.
    manager->ReportScoreWithGlobalID("Weekly", 5);
    StepFrames(1);
    EXPECT_EQ(log().Texts(),
              (std::vector<std::string>{"Request to report score to leaderboard with GID= Weekly failed.",
                                        "Error= Network unavailable."}));
}

TEST_F(GameServicesManagerTest, AchievementProgressIsAPercentageOfItsSteps) {
    sdk->achievementSteps["Deliveries"] = 4;
    // The steps are defined before this call, so the missing sign-in is what stops it. The log is
    // not cleared afterwards, so the comparison further down also shows that the call logged
    // nothing.
    manager->ReportProgressWithGlobalID("Deliveries", 3);
    StepFrames(1);
    EXPECT_TRUE(sdk->progress.empty()) << "not signed in";

    sdk->authenticated = true;
    manager->ReportProgressWithGlobalID("Deliveries", 3);
    StepFrames(1);
    ASSERT_EQ(sdk->progress.size(), 1u);
    // 3 of 4 steps is 75.0; dividing as integers would give 0.
    EXPECT_DOUBLE_EQ(sdk->progress[0].percentage, 75.0);
    EXPECT_EQ(log().Texts(),
              (std::vector<std::string>{
                  "Request to report progress of achievement with GID= Deliveries finished successfully.",
                  "Percentage completed= 75."}));

    sdk->reportSucceeds = false;
    // With the fake's error text removed, a failed report has to log "NULL" in its place.
    sdk->reportError.reset();
    log().Clear();
    manager->ReportProgressWithGlobalID("Deliveries", 4);
    StepFrames(1);
    EXPECT_EQ(log().Texts(),
              (std::vector<std::string>{
                  "Request to report progress of achievement with GID= Deliveries failed.", "Error= NULL."}));
}

TEST_F(GameServicesManagerTest, AnAchievementWithNoStepsReportsNoProgress) {
    // Being signed in leaves the zero step count as the reason for refusing. Unlike a signed-out
    // report, this refusal is logged.
    sdk->authenticated = true;
    sdk->achievementSteps["Broken"] = 0;
    log().Clear();
    manager->ReportProgressWithGlobalID("Broken", 3);
    StepFrames(1);
    EXPECT_TRUE(sdk->progress.empty()) << "no inf or nan percentage reaches the platform";
    EXPECT_EQ(
        log().Texts(),
        (std::vector<std::string>{"Achievement with GID= Broken has no steps; progress not reported."}));
}

// The review is asked for once per installation, whatever its flow does.
TEST_F(GameServicesManagerTest, ReviewIsAskedOnceWhateverTheFlowDoes) {
    // A missing flag and a stored 0 both mean not asked yet, while 1 and -1 both count as asked. A
    // failed request never gets to the launch, so that row expects 1 request and 0 launches; a
    // failed launch still counts as one.
    struct Case {
        std::optional<int> stored;  // "REVIEW" before the first ask
        engine::ReviewErrorCode requestError;
        engine::ReviewErrorCode launchError;
        int requests, launches;
    } cases[] = {
        {std::nullopt, engine::ReviewErrorCode::NoError, engine::ReviewErrorCode::NoError, 1, 1},
        {std::nullopt, engine::ReviewErrorCode::PlayStoreNotFound, engine::ReviewErrorCode::NoError, 1, 0},
        {std::nullopt, engine::ReviewErrorCode::NoError, engine::ReviewErrorCode::InternalError, 1, 1},
        {0, engine::ReviewErrorCode::NoError, engine::ReviewErrorCode::NoError, 1, 1},
        {1, engine::ReviewErrorCode::NoError, engine::ReviewErrorCode::NoError, 0, 0},
        {-1, engine::ReviewErrorCode::NoError, engine::ReviewErrorCode::NoError, 0, 0},
    };
    int caseIndex = 0;
    for (const auto& c : cases) {
        review = &engine::GameServicesSystem::Current().InstallStoreReview(
            std::make_unique<engine::FakeStoreReview>());
        review->record.requestError = c.requestError;
        review->record.launchError = c.launchError;
        // Each row opens its own file, otherwise the flag written by one row would suppress the
        // request in the next.
        PlayerPrefs::Open((tempDir() / ("case" + std::to_string(caseIndex++) + ".txt")).string());
        if (c.stored) PlayerPrefs::SetInt("REVIEW", *c.stored);
        // Storing the flag above may itself leave the store dirty, so rows without a request
        // compare against this state and not against false.
        const bool dirtyBefore = PlayerPrefs::Store().IsDirty();

        manager->AskForReview();
        if (c.requests > 0) {
            // Checked before any frame runs: the flag is saved ahead of the review flow, so a flow
            // that fails or is cut short is not started again.
            EXPECT_EQ(PlayerPrefs::GetInt("REVIEW", 0), 1) << "written at once";
            EXPECT_FALSE(PlayerPrefs::Store().IsDirty()) << "and flushed";
        } else {
            EXPECT_EQ(PlayerPrefs::Store().IsDirty(), dirtyBefore);
        }
        StepFrames(4);
        // The first flow has had four frames by now, and the second ask must add nothing to the
        // counts below.
        manager->AskForReview();
        StepFrames(4);
        // When the flag is already set, not even a review manager is created.
        EXPECT_EQ(review->record.managersCreated, c.requests);
        EXPECT_EQ(review->record.requests, c.requests);
        EXPECT_EQ(review->record.launches, c.launches);
    }
}

}  // namespace
