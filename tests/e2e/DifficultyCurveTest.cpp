// The difficulty curve in numbers: each level flown by the autopilot and by the novice pilot on
// the keyboard, with a table of time, fuel left and lives lost. The levels must get harder as
// they rise, and none may ask for more fuel or lives than it gives. `make test` flies a sample
// of the levels; `make difficulty` flies all of them (SKYPARCEL_CURVE_LEVELS=all).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "content/Autopilot.h"
#include "content/GameScenes.h"
#include "flight/ControlsPrefs.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputDevice.h"
#include "platform/ui/UISystem.h"
#include "tests/support/LevelRunFixture.h"
#include "tests/support/NovicePilot.h"

namespace {

using testsupport::LevelOutcome;

constexpr int kLives = 3;
constexpr unsigned kSeed = 7u;

// One flight on a fresh engine of its own, as a test of its own would have.
class OneFlight : public testsupport::LevelRunTest {
public:
    void TestBody() override {}

    LevelOutcome Autopilot(int level) {
        OpenLevel(level, kSeed);
        engine::GameObject* aeroplane = engine::GameObject::Find("Aeroplane");
        if (!aeroplane) return {};
        if (!StepUntil([] { return engine::UISystem::Current().ClickObjectNamed("PlayButton"); }, 12.0f))
            return {};
        aeroplane->AddComponent<content::Autopilot>();
        return FlyToTheEnd([] {}, [] { return true; }, 900.0f);
    }

    LevelOutcome Novice(int level) {
        Vantor::ControlsPrefs::ForgetForNewRun();
        OpenLevel(level, kSeed);
        testsupport::NovicePilot pilot(
            std::make_unique<testsupport::KeyboardHands>(engine().System<engine::InputDevice>(),
                                                         engine::UISystem::Current()),
            kSeed);
        const LevelOutcome outcome =
            FlyToTheEnd([&] { pilot.Tick(kFrame); }, [&] { return pilot.pressedPlay(); }, 900.0f);
        Vantor::ControlsPrefs::ForgetForNewRun();
        return outcome;
    }

    void Finish() { TearDown(); }
};

struct Row {
    int level = 0;
    LevelOutcome autopilot, novice;
};

std::vector<int> LevelsToFly() {
    const char* which = std::getenv("SKYPARCEL_CURVE_LEVELS");
    std::vector<int> levels;
    if (which && std::strcmp(which, "all") == 0) {
        for (int i = 0; i < testsupport::ShippedLevelCount(); ++i) levels.push_back(i);
    } else {
        // The first level, the last, and two between them.
        levels = {0, 6, 12, testsupport::ShippedLevelCount() - 1};
    }
    return levels;
}

template <class Fly>
LevelOutcome FlyOnce(Fly fly) {
    OneFlight flight;
    const LevelOutcome outcome = fly(flight);
    flight.Finish();
    return outcome;
}

// Printed row by row, so a long run shows how far it has got.
void PrintHeader() {
    std::printf(
        "\n level | autopilot:  time  fuel left  lowest  lives lost  done |"
        " novice:  time  fuel left  lowest  lives lost  done\n");
}

std::string Cells(const LevelOutcome& o) {
    char text[96];
    std::snprintf(text, sizeof text, "%7.1f s  %9.2f  %6.2f  %10d  %4s", static_cast<double>(o.seconds),
                  static_cast<double>(o.fuel), static_cast<double>(o.lowestFuel), kLives - o.lives,
                  o.completed ? "yes" : "no");
    return text;
}

void PrintRow(const Row& row) {
    std::printf(" %5d |      %s |   %s\n", row.level + 1, Cells(row.autopilot).c_str(),
                Cells(row.novice).c_str());
    std::fflush(stdout);
}

// The mean of the flights' times over a run of rows.
float MeanSeconds(const std::vector<Row>& rows, size_t from, size_t to, LevelOutcome Row::*pilot) {
    float sum = 0.0f;
    for (size_t i = from; i < to; ++i) sum += (rows[i].*pilot).seconds;
    return sum / static_cast<float>(to - from);
}

TEST(DifficultyCurveTest, RisesAndNoLevelNeedsMoreFuelOrLivesThanItGives) {
    std::vector<Row> rows;
    PrintHeader();
    for (int level : LevelsToFly()) {
        Row row;
        row.level = level;
        row.autopilot = FlyOnce([level](OneFlight& f) { return f.Autopilot(level); });
        row.novice = FlyOnce([level](OneFlight& f) { return f.Novice(level); });
        PrintRow(row);
        rows.push_back(row);
    }

    for (const Row& row : rows) {
        for (const LevelOutcome* outcome : {&row.autopilot, &row.novice}) {
            const char* who = outcome == &row.autopilot ? "autopilot" : "novice";
            EXPECT_TRUE(outcome->completed)
                << who << ", level " << row.level + 1 << ": " << outcome->Describe();
            // Never running the tank dry on the way, and a life to spare: the level asked no more
            // than it gave.
            EXPECT_GT(outcome->lowestFuel, 0.0f) << who << ", level " << row.level + 1;
            EXPECT_GE(outcome->lives, 1) << who << ", level " << row.level + 1;
        }
        // The autopilot flies every level without a crash: a landmark that it cannot get past
        // shows here before a player meets it.
        EXPECT_EQ(row.autopilot.lives, kLives) << "level " << row.level + 1;
    }

    // The curve rises: the first level is the quickest, and each third of the levels flown takes
    // longer on average than the one before, for both pilots.
    for (LevelOutcome Row::*pilot : {&Row::autopilot, &Row::novice}) {
        for (size_t i = 1; i < rows.size(); ++i)
            EXPECT_GT((rows[i].*pilot).seconds, (rows[0].*pilot).seconds) << "level " << rows[i].level + 1;
        const size_t third = std::max<size_t>(1, rows.size() / 3);
        float previous = -1.0f;
        for (size_t from = 0; from + third <= rows.size(); from += third) {
            const float mean = MeanSeconds(rows, from, from + third, pilot);
            EXPECT_GT(mean, previous)
                << "levels " << rows[from].level + 1 << " to " << rows[from + third - 1].level + 1;
            previous = mean;
        }
    }
}

}  // namespace
