// A game killed at any moment while it saves keeps everything it had flushed: a child process
// completes levels as fast as it can, flushing the preference store and the local leaderboard
// after each completion and then telling the parent which completion is flushed; the parent
// kills it with SIGKILL at a random moment and checks what the next start loads.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "platform/gameservices/LocalLeaderboard.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/prefs/PrefsTestHelpers.h"

namespace {

using engine::LocalLeaderboard;
using engine::PreferenceStore;
namespace fs = std::filesystem;

constexpr int kLevels = 18;

std::string LevelKey(const char* what, int completion) {
    return std::string(what) + std::to_string(completion % kLevels);
}

// The child: one completion after another, each flushed before it is reported.
[[noreturn]] void CompleteLevelsUntilKilled(const std::string& prefs, const std::string& board,
                                            int reportFd) {
    PreferenceStore store(prefs);
    LocalLeaderboard leaderboard(board);
    for (int n = store.GetInt("COMPLETED") + 1;; ++n) {
        store.SetInt(LevelKey("LEVEL", n), n);
        store.SetInt(LevelKey("LEVEL_SCORE", n), n * 10);
        store.SetInt("COMPLETED", n);
        store.Save();
        if (store.IsDirty() || !leaderboard.Submit("Leaderboard", "ann", n)) _exit(3);
        if (write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(4);
    }
}

class SaveKillTest : public prefstest::TempDirTest {};

TEST_F(SaveKillTest, EverythingFlushedSurvivesAKillAtAnyMoment) {
    const char* roundsText = std::getenv("SKYPARCEL_KILL_ROUNDS");
    const int rounds = roundsText ? std::max(1, std::atoi(roundsText)) : 30;
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 50000);
    const std::string prefs = PathIn("prefs.txt"), board = PathIn("leaderboard.json");

    int flushed = 0;  // the last completion the child reported as flushed
    long long completions = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(report[0]);
            CompleteLevelsUntilKilled(prefs, board, report[1]);
        }
        close(report[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped on its own";
        int n = 0;
        while (read(report[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) {
            ++completions;
            flushed = n;
        }
        close(report[0]);

        log.Clear();
        PreferenceStore store(prefs);
        const int completed = store.GetInt("COMPLETED");
        EXPECT_GE(completed, flushed);
        // One completion's keys are written together or not at all.
        if (completed > 0) {
            EXPECT_EQ(store.GetInt(LevelKey("LEVEL", completed)), completed);
            EXPECT_EQ(store.GetInt(LevelKey("LEVEL_SCORE", completed)), completed * 10);
        }
        LocalLeaderboard leaderboard(board);
        const auto rows = leaderboard.Entries("Leaderboard");
        if (flushed > 0) {
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_GE(rows[0].score, flushed);
            EXPECT_LE(rows[0].score, completed);
        }
        EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
        // Nothing damaged and no leftover temporaries once the next game has started.
        for (const auto& file : fs::directory_iterator(dir)) {
            const std::string name = file.path().filename().string();
            EXPECT_TRUE(name == "prefs.txt" || name == "leaderboard.json" || name.ends_with(".lock") ||
                        name.ends_with(".previous"))
                << name;
        }
    }
    EXPECT_GT(flushed, 0) << "no completion was ever flushed";
    std::printf("kill test: %d kills, %lld completions flushed, last %d (seed %u)\n", rounds, completions,
                flushed, seed);
}

}  // namespace
