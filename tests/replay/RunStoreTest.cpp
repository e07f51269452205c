// The best run of each level, kept with the saved progress: the better run (score, then time)
// replaces it, a damaged file is set aside and counts as none, and a game killed at any moment
// while it writes a new best leaves the old best or the new one, whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

#include "platform/replay/RunStore.h"
#include "tests/prefs/PrefsTestHelpers.h"

namespace {

using engine::KeptRun;
using engine::ReplayEnd;
using engine::RunStore;

KeptRun MakeRun(int level, ReplayEnd end, int score, float seconds, int frames = 600) {
    KeptRun run;
    run.replay.level = level;
    run.replay.gameVersion = "test";
    run.replay.result = {end, score, 3, 3, seconds, static_cast<std::uint64_t>(score) * 31 + frames};
    run.replay.frames.resize(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) run.replay.frames[static_cast<size_t>(i)].realDelta = 1.0f / 60.0f;
    for (int i = 0; i < frames / 2; ++i)
        run.path.push_back(
            {static_cast<float>(i) / 30.0f, {static_cast<float>(i), 10.0f, static_cast<float>(score)}, {}});
    return run;
}

class RunStoreTest : public prefstest::TempDirTest {};

TEST_F(RunStoreTest, TheBetterCompletedRunIsKept) {
    const RunStore store(PathIn("replays"));
    std::string problem;
    EXPECT_FALSE(store.Best(2).has_value());
    EXPECT_FALSE(store.OfferBest(MakeRun(2, ReplayEnd::Failed, 900, 20.0f), problem))
        << "a failed run is no best";
    EXPECT_TRUE(store.OfferBest(MakeRun(2, ReplayEnd::Completed, 3000, 90.0f), problem)) << problem;
    const struct {
        int score;
        float seconds;
        bool kept;
    } offers[] = {{2900, 40.0f, false}, {3000, 95.0f, false}, {3000, 80.0f, true}, {4000, 120.0f, true}};
    for (const auto& offer : offers) {
        EXPECT_EQ(store.OfferBest(MakeRun(2, ReplayEnd::Completed, offer.score, offer.seconds), problem),
                  offer.kept)
            << offer.score << " in " << offer.seconds << " s";
        EXPECT_TRUE(problem.empty()) << problem;
    }
    const auto best = store.Best(2);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->replay.result.score, 4000);
    EXPECT_EQ(best->path, MakeRun(2, ReplayEnd::Completed, 4000, 120.0f).path);
    EXPECT_FALSE(store.Best(3).has_value()) << "each level keeps its own";
}

TEST_F(RunStoreTest, ADamagedBestIsSetAsideAndCountsAsNone) {
    const RunStore store(PathIn("replays"));
    std::string problem;
    ASSERT_TRUE(store.OfferBest(MakeRun(0, ReplayEnd::Completed, 3000, 90.0f), problem)) << problem;
    {
        std::fstream file(store.BestFile(0), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(40);
        file.put('\x7f');
    }
    EXPECT_FALSE(store.Best(0).has_value());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("moved aside"), std::string::npos) << log.Lines()[0].text;
    log.Clear();
    // The next completion is kept again.
    EXPECT_TRUE(store.OfferBest(MakeRun(0, ReplayEnd::Completed, 100, 90.0f), problem)) << problem;
    EXPECT_TRUE(store.Best(0).has_value());
}

// The child offers better and better runs of one level, reporting each one kept; the parent
// kills it at a random moment and reads what the next start finds.
TEST_F(RunStoreTest, AKillWhileABestIsWrittenLosesNothing) {
    const char* roundsText = std::getenv("SKYPARCEL_KILL_ROUNDS");
    const int rounds = roundsText ? std::max(1, std::atoi(roundsText)) : 20;
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 40000);
    const std::string folder = PathIn("replays");
    int reported = 0;
    for (int round = 0; round < rounds; ++round) {
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(report[0]);
            const RunStore store(folder);
            const auto kept = store.Best(5);
            for (int score = kept ? kept->replay.result.score + 1 : 1;; ++score) {
                std::string problem;
                // Long runs, so the kill lands inside a write as often as between two.
                if (!store.OfferBest(MakeRun(5, ReplayEnd::Completed, score, 60.0f, 6000), problem)) _exit(3);
                if (write(report[1], &score, sizeof score) != static_cast<ssize_t>(sizeof score)) _exit(4);
            }
        }
        close(report[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own with " << WEXITSTATUS(status);
        int score = 0;
        while (read(report[0], &score, sizeof score) == static_cast<ssize_t>(sizeof score)) reported = score;
        close(report[0]);

        const RunStore store(folder);
        const auto best = store.Best(5);
        if (reported > 0) {
            ASSERT_TRUE(best) << "round " << round << ": the kept best was lost";
            EXPECT_GE(best->replay.result.score, reported);
            EXPECT_EQ(best->replay.frames.size(), 6000u);
            EXPECT_EQ(best->path,
                      MakeRun(5, ReplayEnd::Completed, best->replay.result.score, 60.0f, 6000).path);
        }
        EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
    }
    EXPECT_GT(reported, 0) << "no best was ever kept";
}

}  // namespace
