#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/gameservices/GameServicesSystem.h"
#include "platform/gameservices/LeaderboardOverlay.h"
#include "platform/gameservices/LocalGameServices.h"
#include "platform/gameservices/LocalLeaderboard.h"
#include "platform/gameservices/LocalStoreReview.h"
#include "platform/gameservices/NativeAlertOverlay.h"
#include "platform/gameservices/ReviewPromptOverlay.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::LocalLeaderboard;

class LocalGameServicesTest : public testsupport::EngineTest {
protected:
    // The path the installed game services use too, so a board opened here reads what the running
    // game recorded.
    std::string boardPath() const { return (tempDir() / "leaderboard.json").string(); }
    // False when the click finds nothing to press, which the review test uses to show that the
    // prompt has not come in yet.
    bool Click(const std::string& name) { return engine::UISystem::Current().ClickObjectNamed(name); }
};

TEST_F(LocalGameServicesTest, LeaderboardKeepsBestScoresAcrossAReopen) {
    {
        // The inner scope destroys this board before the reopen below; while it lived, a second
        // one on the same path could not save.
        LocalLeaderboard board(boardPath());
        EXPECT_TRUE(board.Submit("Leaderboard", "ann", 1200));
        EXPECT_TRUE(board.Submit("Leaderboard", "bob", 3000));
        EXPECT_TRUE(board.Submit("Leaderboard", "ann", 900));  // lower: kept 1200
        EXPECT_TRUE(board.ReportProgress("Deliveries", 75.0));
        // A lower progress is accepted like a lower score, yet the stored 75 stays.
        EXPECT_TRUE(board.ReportProgress("Deliveries", 50.0));
    }
    LocalLeaderboard reopened(boardPath());
    const auto rows = reopened.Entries("Leaderboard");
    // Ann's two submissions share one row, and the rows come highest score first: 3000 before
    // 1200.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].player, "bob");
    EXPECT_EQ(rows[0].score, 3000);
    EXPECT_EQ(rows[1].player, "ann");
    EXPECT_EQ(rows[1].score, 1200);
    EXPECT_DOUBLE_EQ(reopened.Progress("Deliveries"), 75.0);
    EXPECT_TRUE(reopened.Entries("Other").empty());
    // Saving leaves no temporary file beside the board.
    EXPECT_FALSE(std::filesystem::exists(boardPath() + ".tmp"));
}

TEST_F(LocalGameServicesTest, ADamagedFileIsMovedAsideAndTheBoardStartsEmpty) {
    ExpectErrorLines();
    // An unfinished document, open inside the list of rows. Each case that uses it adds its
    // entries and then closes the list, the leaderboards and the whole with "]}}".
    const std::string row = R"({"format": 1, "achievements": {}, "leaderboards": {"Leaderboard": [)";
    // Each text breaks one rule: syntax, format number, type, range or uniqueness.
    // 9223372036854775808 is one more than a signed 64-bit score can hold, 1e400 is beyond a
    // double, progress must lie within 0 to 100, and the last case nests 100 arrays under a key
    // the board does not know.
    const std::vector<std::string> bad = {
        "{not json",
        R"({"format": 0})",
        R"({"format": 1, "leaderboards": 3})",
        row + R"({"player": "ann", "score": 1e300}]}})",
        row + R"({"player": "ann", "score": 9223372036854775808}]}})",
        row + R"({"player": "ann", "score": 12.5}]}})",
        row + R"({"player": "ann", "score": "12"}]}})",
        row + R"({"player": "ann", "score": 1}, {"player": "ann", "score": 2}]}})",
        row + R"({"player": "ann", "score": 1, "score": 2}]}})",
        R"({"format": 1, "leaderboards": {}, "achievements": {"Deliveries": 1e400}})",
        R"({"format": 1, "leaderboards": {}, "achievements": {"Deliveries": -1}})",
        R"({"format": 1, "leaderboards": {}, "achievements": {"Deliveries": 101}})",
        R"({"format": 1, "leaderboards": {}, "achievements": {"Deliveries": 5}, "extra": )" +
            std::string(100, '[') + std::string(100, ']') + "}",
    };
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before the board opens it.
        std::ofstream(boardPath()) << text;
        // Cleared for each case, so the single error line counted below belongs to this load.
        log().Clear();
        LocalLeaderboard board(boardPath());
        EXPECT_TRUE(board.Entries("Leaderboard").empty());
        EXPECT_DOUBLE_EQ(board.Progress("Deliveries"), 0.0);
        // The damaged file was moved, not copied: its path is free again although nothing has been
        // submitted.
        EXPECT_FALSE(std::filesystem::exists(boardPath()));
        ASSERT_EQ(log().Lines().size(), 1u);
        EXPECT_EQ(log().Lines()[0].level, engine::LogLevel::Error);
    }
    // Only the newest few damaged copies stay.
    int kept = 0;
    // Each match adds 1. Thirteen damaged files went through the loop, so the older copies must
    // have been dropped to end at the limit.
    for (const auto& entry : std::filesystem::directory_iterator(tempDir()))
        kept += entry.path().filename().string().starts_with("leaderboard.json.damaged-");
    EXPECT_EQ(kept, engine::SaveFile::kKeptBackups);
}

TEST_F(LocalGameServicesTest, ARecordDamagedOutsideTheGameIsBroughtBackFromTheGenerationBefore) {
    ExpectErrorLines();
    {
        LocalLeaderboard board(boardPath());
        EXPECT_TRUE(board.Submit("Leaderboard", "ann", 100));
        // The second write turns the record of 100 into the previous generation, which is the one
        // recovered below.
        EXPECT_TRUE(board.Submit("Leaderboard", "ann", 250));
    }
    // Cut off in the middle of a key, as a partly written file would be.
    std::ofstream(boardPath()) << R"({"format": 1, "leaderboards": {"Leaderboard": [{"player": "ann", "sc)";
    log().Clear();
    LocalLeaderboard board(boardPath());
    ASSERT_EQ(board.Entries("Leaderboard").size(), 1u);
    EXPECT_EQ(board.Entries("Leaderboard")[0].score, 100) << "the generation before the last write";
    // The board above still holds the path, so this second instance takes its 100 from the disk,
    // not from the other's memory.
    EXPECT_EQ(LocalLeaderboard(boardPath()).Entries("Leaderboard").at(0).score, 100) << "written back";
}

TEST_F(LocalGameServicesTest, ARecordOfANewerVersionIsKeptUntouched) {
    ExpectErrorLines();
    const std::string newer = R"({"format": 2, "seasons": []})";
    // Goes two starts past the backup limit, so the result must hold even where a full set of
    // backups would have been used up.
    for (int start = 0; start < engine::SaveFile::kKeptBackups + 2; ++start) {
        std::ofstream(boardPath()) << newer;
        LocalLeaderboard board(boardPath());
        EXPECT_FALSE(board.SavingEnabled());
        EXPECT_EQ(board.SaveProblem(), "the leaderboard was made by a newer version of the game");
        // A refused score returns false, so the caller can tell that it was not recorded.
        EXPECT_FALSE(board.Submit("Leaderboard", "ann", 100));
    }
    std::ifstream in(boardPath());
    // Compares the file byte for byte; the empty braces make the end-of-stream iterator.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), newer);
    for (const auto& entry : std::filesystem::directory_iterator(tempDir()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("leaderboard.json.damaged-"));
}

TEST_F(LocalGameServicesTest, ASecondGameRecordsOnceTheFirstHasQuitKeepingBothGamesScores) {
    ExpectErrorLines();
    // Held by pointer so that the test can end the first game midway with reset().
    auto first = std::make_unique<LocalLeaderboard>(boardPath());
    EXPECT_TRUE(first->Submit("Leaderboard", "ann", 100));
    LocalLeaderboard second(boardPath());
    EXPECT_EQ(second.SaveProblem(), "another copy of the game is using the leaderboard");
    // False means not saved, but the score is not lost: the second board keeps bob's 300 in memory
    // until a retry succeeds.
    EXPECT_FALSE(second.Submit("Leaderboard", "bob", 300));
    EXPECT_FALSE(second.Retry());
    // Written after the second board loaded ann at 100. The retry has to merge with the file as it
    // is then, or this 200 would be overwritten by the older value.
    EXPECT_TRUE(first->Submit("Leaderboard", "ann", 200));
    first.reset();

    EXPECT_TRUE(second.Retry());
    EXPECT_EQ(second.SaveProblem(), "");
    // Read through a fresh instance, so both scores must have reached the disk.
    const auto rows = LocalLeaderboard(boardPath()).Entries("Leaderboard");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].player, "bob");
    EXPECT_EQ(rows[1].player, "ann");
    EXPECT_EQ(rows[1].score, 200) << "what the first game recorded meanwhile is kept";
}

TEST_F(LocalGameServicesTest, AtStartTheLeaderboardCatchesUpWithTheSavedScores) {
    // A game killed after saving a win and before reporting it: the saved scores make 1500,
    // the leaderboard still holds the 1000 reported before.
    engine::PlayerPrefs::SetInt("LEVEL_SCORE0", 1000);
    // The total over the levels is what gets reported: 1000 + 500 = 1500.
    engine::PlayerPrefs::SetInt("LEVEL_SCORE1", 500);
    engine::PlayerPrefs::Save();
    StartGame();
    StepFrames(3);  // the sign-in completes on a later frame
    // The cast to a reference throws if another kind of service is installed, which fails the test
    // at once.
    auto& local =
        dynamic_cast<engine::LocalGameServices&>(engine::GameServicesSystem::Current().GameServices());
    const auto rows = local.leaderboard().Entries("Leaderboard");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].score, 1500);
    EXPECT_EQ(LocalLeaderboard(boardPath()).Entries("Leaderboard").at(0).score, 1500) << "and on disk";
}

TEST_F(LocalGameServicesTest, APlayerNameThatIsNotUtf8IsStoredAsLatin1) {
    // The byte 0xfc is u with diaeresis in Latin-1 but cannot occur in UTF-8, so the name has to
    // be converted before it goes into JSON.
    const std::string latin1 = "J\xfcrgen";  // $USER of a Latin-1 system
    {
        LocalLeaderboard board(boardPath());
        EXPECT_TRUE(board.Submit("Leaderboard", latin1, 100));
        // 0xc3 needs a continuation byte but meets "(", and ed a0 80 would encode a surrogate,
        // which UTF-8 forbids. The whole name is then read as Latin-1, one character per byte, as
        // the last check spells out.
        EXPECT_TRUE(board.Submit("Leaderboard", "\xc3(\xed\xa0\x80ok", 50));  // broken and surrogate
    }
    LocalLeaderboard reopened(boardPath());
    // The same raw bytes must convert to the same stored name, so this raises the existing row to
    // 300 and adds no third one.
    EXPECT_TRUE(reopened.Submit("Leaderboard", latin1, 300));
    const auto rows = reopened.Entries("Leaderboard");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].player, "J\u00fcrgen");
    EXPECT_EQ(rows[0].score, 300);
    EXPECT_EQ(rows[1].player, "\u00c3(\u00ed\u00a0\u0080ok");
}

TEST_F(LocalGameServicesTest, ABoardThatIsNoFileOrIsInUseIsReadButNeverWritten) {
    ExpectErrorLines();
    {
        LocalLeaderboard first(boardPath());
        EXPECT_TRUE(first.Submit("Leaderboard", "ann", 100));
        LocalLeaderboard second(boardPath());  // a second game running at the same time
        EXPECT_FALSE(second.SavingEnabled());
        // Being locked out of saving does not stop the second board from loading ann's row.
        EXPECT_EQ(second.Entries("Leaderboard").size(), 1u);
        EXPECT_FALSE(second.Submit("Leaderboard", "bob", 900));
        EXPECT_TRUE(log().Contains("Local leaderboard '" + boardPath() +
                                   "' is in use by another running game; saving is off"));
    }
    // Both boards are gone by now, and bob's refused 900 never reached the file.
    EXPECT_EQ(LocalLeaderboard(boardPath()).Entries("Leaderboard").size(), 1u);

    const std::filesystem::path folder = tempDir() / "other";
    const std::string path = (folder / "leaderboard.json").string();
    // Creates a folder where the board expects its file; the file put inside shows whether its
    // contents survive.
    std::filesystem::create_directories(path);
    std::ofstream(path + "/scores.txt") << "mine";
    LocalLeaderboard board(path);
    EXPECT_FALSE(board.Submit("Leaderboard", "ann", 100));
    EXPECT_TRUE(std::filesystem::exists(path + "/scores.txt"));
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename(), "leaderboard.json")
            << entry.path() << ": nothing renamed or written beside it";
}

TEST_F(LocalGameServicesTest, ScoresNeedASignedInPlayerAndShowInTheOverlayAfterAReopen) {
    auto& system = engine::GameServicesSystem::Current();
    // Set before the service is built from these settings, since this is the name the score is
    // listed under.
    system.settings.localPlayerName = "ann";
    auto& local = system.InstallGameServices(std::make_unique<engine::LocalGameServices>(system.settings));
    // Collects the callbacks in the order they arrive, so one comparison checks both outcomes and
    // sequence.
    std::vector<std::string> results;
    auto record = [&results](bool ok, const engine::GameServicesSdk::Error& e) {
        results.push_back(ok ? "ok" : "failed: " + e.value_or(""));
    };
    // Reported before signing in, so it fails, and the 500 is not kept for later.
    local.ReportScore(500, "Leaderboard", record);
    local.Authenticate(
        [&](bool ok, const engine::GameServicesSdk::Error&) { results.push_back(ok ? "in" : "out"); });
    StepFrames(1);
    EXPECT_TRUE(local.IsAuthenticated());
    local.ReportScore(700, "Leaderboard", record);
    StepFrames(1);
    EXPECT_EQ(results, (std::vector<std::string>{"failed: The local player is not signed in.", "in", "ok"}));
    EXPECT_EQ(local.leaderboard().Path(), boardPath()) << "beside the preferences";

    // A later run reads the same file.
    auto& later = system.InstallGameServices(std::make_unique<engine::LocalGameServices>(system.settings));
    bool dismissed = false;
    // This service has not signed in: the board can be shown from the file alone.
    later.ShowLeaderboard("Leaderboard", engine::LeaderboardTimeScope::AllTime,
                          [&](const engine::GameServicesSdk::Error& e) { dismissed = !e; });
    auto* overlay = engine::FindObjectOfType<engine::LeaderboardOverlay>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->title(), "Leaderboard - All Time");
    // The refused 500 left no trace, and the score of the earlier service is listed with its rank.
    EXPECT_EQ(overlay->Lines(), std::vector<std::string>{"1. ann  700"});
    EXPECT_TRUE(Click("Leaderboard Close"));
    StepFrames(2);
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(engine::FindObjectOfType<engine::LeaderboardOverlay>(), nullptr);
}

TEST_F(LocalGameServicesTest, AlertReportsItsButtonWhenPressed) {
    auto& local = engine::GameServicesSystem::Current().GameServices();
    std::string pressed;
    local.ShowNativeAlert("Title", "Message", "OK", [&](const std::string& b) { pressed = b; });
    auto* alert = engine::FindObjectOfType<engine::NativeAlertOverlay>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Title");
    EXPECT_EQ(alert->message(), "Message");
    // A frame passes without a press, to show that the alert does not answer by itself.
    StepFrames(1);
    EXPECT_EQ(pressed, "") << "waits for the player";
    EXPECT_TRUE(Click("Native Alert Button"));
    StepFrames(2);
    EXPECT_EQ(pressed, "OK");
}

TEST_F(LocalGameServicesTest, ReviewFlowLaunchCompletesWhenThePromptIsAnswered) {
    struct Case {
        const char* button;
        // Declining is a normal end of the flow: it completes without an error and records 0
        // stars.
        int stars;
    } cases[] = {{"Review Star 4", 4}, {"Review Not Now", 0}};
    for (const auto& c : cases) {
        engine::LocalStoreReview review;
        auto manager = review.CreateManager();
        auto request = manager->RequestReviewFlow();
        EXPECT_FALSE(request->isDone());
        StepFrames(1);
        ASSERT_TRUE(request->isDone());
        EXPECT_EQ(request->error(), engine::ReviewErrorCode::NoError);
        // The flow has two stages: the finished request supplies the result that the launch needs.
        auto launch = manager->LaunchReviewFlow(request->result());
        StepFrames(2);
        EXPECT_FALSE(launch->isDone());
        EXPECT_FALSE(Click(c.button)) << "the prompt waits a moment before it comes in";
        // The extra tenth of a second carries the clock safely past the delay, whatever the frame
        // steps add up to.
        StepSeconds(engine::ReviewPromptOverlay::kShowAfterSeconds + 0.1f);
        EXPECT_TRUE(Click(c.button));
        StepFrames(2);
        EXPECT_TRUE(launch->isDone());
        EXPECT_EQ(launch->error(), engine::ReviewErrorCode::NoError);
        EXPECT_EQ(review.lastStars(), c.stars);
    }
}

// The prompt speaks for where the game runs (a store to rate in only for a phone app), offers
// stars rather than numbers, and comes in whole: the screen beneath dims first and the card is
// never seen half through over it. The pointer's star lights up with the ones before it.
TEST_F(LocalGameServicesTest, TheReviewPromptFitsThePlatformAndComesInWhole) {
    struct Case {
        bool phone;
        const char* message;
    } cases[] = {{false, "Click a star to rate the game."}, {true, "Tap a star to rate it in the store."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Set before the prompt is launched, because the message depends on the platform.
        engine::Application::SetMobilePlatform(c.phone);
        engine::LocalStoreReview review;
        auto manager = review.CreateManager();
        auto request = manager->RequestReviewFlow();
        StepFrames(1);
        ASSERT_TRUE(request->isDone());
        auto launch = manager->LaunchReviewFlow(request->result());
        GameObject* card = nullptr;
        bool seenHalfThrough = false;
        ASSERT_TRUE(StepUntil(
            [&] {
                // Looked up again on each step. The wait ends on the first step that finds the
                // card, so its opacity is judged at the moment it appears.
                card = GameObject::Find("Review Prompt Card");
                seenHalfThrough = seenHalfThrough || (card && engine::CanvasGroup::AlphaAt(*card) < 1.0f);
                return card != nullptr;
            },
            engine::ReviewPromptOverlay::kShowAfterSeconds + 1.0f));
        EXPECT_FALSE(seenHalfThrough);
        EXPECT_FLOAT_EQ(engine::CanvasGroup::AlphaAt(*GameObject::Find("Review Prompt Backdrop")), 1.0f)
            << "dimmed before the card came";
        EXPECT_EQ(GameObject::Find("Review Prompt Message")->GetComponent<engine::Text>()->text, c.message);

        std::vector<engine::Image*> stars;
        for (int i = 1; i <= 5; ++i) {
            GameObject* star = GameObject::Find("Review Star " + std::to_string(i));
            ASSERT_NE(star, nullptr);
            EXPECT_EQ(star->transform().GetChild(0)->gameObject().GetComponent<engine::Text>()->text, "")
                << "a star, not a number";
            stars.push_back(star->GetComponent<engine::Image>());
            EXPECT_EQ(stars.back()->sprite, engine::Sprite::Star);
        }
        // The resting colour, taken before the pointer moves, is the measure for which stars light
        // up.
        const engine::Color unlit = stars[0]->color;
        auto& ui = engine::UISystem::Current();
        ui.PointerMove(
            -1,
            GameObject::Find("Review Star 3")->GetComponent<engine::RectTransform>()->screenRect().center());
        StepFrames(2);
        // With the pointer on star 3, indexes 0 to 2 must differ from the resting colour, while 3
        // and 4, the fourth and fifth stars, keep it.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(stars[i]->color == unlit, i >= 3) << "star " << i + 1;
        EXPECT_TRUE(Click("Review Star 3"));
        StepFrames(2);
        EXPECT_TRUE(launch->isDone());
        EXPECT_EQ(review.lastStars(), 3);
    }
}

}  // namespace
