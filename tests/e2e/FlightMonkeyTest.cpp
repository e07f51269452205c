// A monkey at the controls of every level: random keys or touches on the stick at a human
// rate, PLAY pressed where it shows, a revive taken or refused at random. Whatever it does, each
// run must reach an end (the end popup, completed or failed) within what its fuel allows, and
// the aeroplane must never sit still with the game running away from the platform and the shop.
// A run that fails prints its level, seed and the last 10 s of poses and contacts.
//
// The normal suite flies a handful of runs; SKYPARCEL_MONKEY_SECONDS (`make monkey`) flies every
// level round and round for that long and prints a table per level.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "fuel/FuelController.h"
#include "hub/MainManager.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/InputDevice.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/UISystem.h"
#include "play/StartLevelController.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FlightMonkey.h"
#include "tests/support/FlightRecorder.h"
#include "tests/support/MonkeyHands.h"
#include "tests/support/MonkeyLength.h"
#include "tests/support/ScreenControls.h"

namespace {

using engine::GameObject;
using engine::Time;
using engine::Vector3;
using testsupport::FlightRecorder;
using testsupport::MonkeyHands;
using Kind = MonkeyHands::Kind;

// Still means moving less than this over kStillSeconds of running game time.
constexpr float kStillMetres = 1.0f;
constexpr float kStillSeconds = 3.0f;
// Beyond the time the fuel it was given lasts: take-off, the fades of a failure and of the
// completion, the monkey's own dawdling on the start menu.
constexpr float kEndMarginSeconds = 30.0f;
// The monkey acts within a second or two on any screen; a stopped game that it cannot move on
// from for this long is a dead end.
constexpr float kLongestStandstill = 60.0f;

struct MonkeyRun {
    int level = 0;
    unsigned seed = 0;
    Kind kind = Kind::Keys;
    bool ended = false;
    bool completed = false;
    bool stuck = false;
    float seconds = 0.0f;                          // game time from PLAY to the end popup
    int changes = 0;                               // of the flying input, keys or stick
    int revives = 0, gaveUp = 0, closedEarly = 0;  // the monkey's choices on the failure screen
    std::string problem;
};

const char* Name(Kind kind) {
    return kind == Kind::Keys ? "keys" : "touch";
}

class FlightMonkeyTest : public testsupport::EngineTest {
protected:
    FlightMonkeyTest() {
        engine::PlayerPrefs::SetInt("TUTORIAL", 1);  // the tutorial's pause is a test of its own
        engine::PlayerPrefs::SetInt("REVIEW", 1);    // no store-review prompt over the end popup
        StartGame();
    }

    // The desktop (mouse and keys) or a phone held in landscape (fingers).
    static void BeA(Kind kind) {
        const bool phone = kind == Kind::Touch;
        engine::Application::SetMobilePlatform(phone);
        engine::VirtualInput::SwitchActiveInputMethod(phone ? engine::ActiveInputMethod::Touch
                                                            : engine::ActiveInputMethod::Hardware);
        engine::UISystem::Current().SetScreenSize(phone ? 844 : 1280, phone ? 390 : 720);
    }

    MonkeyRun Fly(int level, unsigned seed, Kind kind);
    void PrintTable(const std::vector<MonkeyRun>& runs) const;
};

// Near the shop's trigger a slow aeroplane is reloading, not stuck.
bool AtTheShop(Vector3 position) {
    GameObject* shop = GameObject::Find("Shop");
    if (!shop) return false;
    float radius = 0.0f;
    if (engine::Transform* trigger = shop->transform().Find("Trigger"))
        if (auto* sphere = trigger->gameObject().GetComponent<engine::SphereCollider>())
            radius = sphere->radius;
    return Vector3::Distance(position, shop->transform().position()) < radius + 3.0f;
}

MonkeyRun FlightMonkeyTest::Fly(int level, unsigned seed, Kind kind) {
    MonkeyRun run;
    run.level = level;
    run.seed = seed;
    run.kind = kind;
    // Each level and seed its own world and hands: one seed on every level would fly the same
    // moves.
    const unsigned mix = seed * 131u + static_cast<unsigned>(level);
    BeA(kind);
    engine().SeedRandom(mix);
    MainManager::Instance()->iTargetLevel = level;
    engine::SceneManager::LoadScene("Game");
    StepFrames(3);
    GameObject* aeroplane = GameObject::Find("Aeroplane");
    auto* fuel = engine::FindObjectOfType<Vantor::FuelController>();
    auto* start = engine::FindObjectOfType<Vantor::StartLevelController>();
    if (!aeroplane || !fuel || !start) {
        run.problem = "the level did not open";
        return run;
    }
    auto* recorder = aeroplane->AddComponent<FlightRecorder>();
    MainManager* hub = MainManager::Instance();

    MonkeyHands hands(kind, engine().System<engine::InputDevice>(), engine::UISystem::Current(), mix);
    testsupport::FlightMonkey monkey(hands, mix * 7u + 1u);
    float real = 0.0f;
    bool started = false;
    float startedAt = 0.0f;
    float fuelGiven = 1.0f;  // in tanks: the first, then every refill seen
    float lastFuel = 1.0f;
    float stillSince = 0.0f;
    float stoppedSince = -1.0f;
    const auto fail = [&](const std::string& what) {
        char head[160];
        std::snprintf(head, sizeof head, "level %d, seed %u, on %s, %.1f s after PLAY: ", level + 1, seed,
                      Name(kind), static_cast<double>(Time::time() - startedAt));
        std::string controls;
        for (const testsupport::LiveControl& control : testsupport::ScreenControls::Live())
            controls.append(" ").append(control.name);
        run.problem = head + what + "\nlive controls:" + (controls.empty() ? " none" : controls) +
                      "\non the screen: " + testsupport::ScreenControls::Describe() + "\nthe last 10 s:\n" +
                      recorder->Dump();
        ADD_FAILURE() << run.problem;
    };

    while (true) {
        monkey.Tick(real);
        StepFrames(1);
        real += kFrame;
        if (GameObject::Find("WinPopup")) {
            run.ended = true;
            run.completed = GameObject::Find("Completed") != nullptr;
            run.seconds = Time::time() - startedAt;
            run.changes = hands.changes();
            run.revives = monkey.revivesAsked();
            run.gaveUp = monkey.gaveUp();
            run.closedEarly = monkey.videosClosedEarly();
            break;
        }
        if (!started) {
            if (start->levelStarted()) {
                started = true;
                startedAt = stillSince = Time::time();
            } else if (real > 20.0f) {
                fail("PLAY could not be pressed");
                break;
            }
            continue;
        }
        const float now = Time::time();
        const float tank = fuel->fuelAmount();
        if (tank > lastFuel) fuelGiven += tank - lastFuel;
        lastFuel = tank;
        const float budget = fuelGiven * 100.0f / fuel->consumptionRate + kEndMarginSeconds;
        if (now - startedAt > budget) {
            char what[160];
            std::snprintf(what, sizeof what, "no end within %.0f s, what %.2f tanks of fuel allow",
                          static_cast<double>(budget), static_cast<double>(fuelGiven));
            fail(what);
            break;
        }
        // A screen that stops time must let the monkey move on.
        if (Time::timeScale() == 0.0f) {
            if (stoppedSince < 0.0f) stoppedSince = real;
            if (real - stoppedSince > kLongestStandstill) {
                fail("the game stood still behind a screen the monkey could not leave");
                break;
            }
        } else {
            stoppedSince = -1.0f;
        }
        // Still is allowed on the platform, at the shop, and while time is stopped or slowed
        // by a screen, the failure path or the end popup.
        const Vector3 at = aeroplane->transform().position();
        if (Time::timeScale() < 1.0f || hub->bFailed || hub->bPaused ||
            recorder->Touched("TakeOffPlatform", 0.5f) || AtTheShop(at)) {
            stillSince = now;
            continue;
        }
        if (run.stuck || now - stillSince < kStillSeconds) continue;
        bool moved = false;
        for (const FlightRecorder::Pose& pose : recorder->poses()) {
            if (pose.time >= now - kStillSeconds && Vector3::Distance(pose.position, at) > kStillMetres)
                moved = true;
        }
        if (!moved) {
            run.stuck = true;
            // Reported once; the run goes on, to see whether it still finds its end.
            fail("the aeroplane has sat still for 3 s with the game running");
        }
    }
    hands.LetGo();
    hands.Frame(real + 10.0f);
    StepFrames(1);
    return run;
}

void FlightMonkeyTest::PrintTable(const std::vector<MonkeyRun>& runs) const {
    struct Row {
        int runs = 0, ended = 0, completed = 0, stuck = 0;
        float seconds = 0.0f;
        int changes = 0;
        std::string stuckSeeds;
    };
    std::map<int, Row> rows;
    int revives = 0, gaveUp = 0, closedEarly = 0;
    for (const MonkeyRun& run : runs) {
        revives += run.revives;
        gaveUp += run.gaveUp;
        closedEarly += run.closedEarly;
        Row& row = rows[run.level];
        ++row.runs;
        if (run.ended) {
            ++row.ended;
            row.seconds += run.seconds;
            row.changes += run.changes;
        }
        if (run.completed) ++row.completed;
        if (run.stuck) {
            ++row.stuck;
            row.stuckSeeds.append(" ")
                .append(std::to_string(run.seed))
                .append(run.kind == Kind::Keys ? "k" : "t");
        }
    }
    std::printf(
        "flight monkey: %zu runs (stuck seeds: k on keys, t on touch)\n"
        " level  runs  ends  completed  stuck  mean s  moves/s  stuck seeds\n",
        runs.size());
    for (const auto& [level, row] : rows) {
        std::printf(
            " %5d  %4d  %4d  %9d  %5d  %6.1f  %7.1f %s\n", level + 1, row.runs, row.ended, row.completed,
            row.stuck, static_cast<double>(row.ended ? row.seconds / static_cast<float>(row.ended) : 0.0f),
            static_cast<double>(row.seconds > 0.0f ? static_cast<float>(row.changes) / row.seconds : 0.0f),
            row.stuckSeeds.c_str());
    }
    std::printf(" on the failure screen: %d revives asked, %d given up; %d videos closed before the reward\n",
                revives, gaveUp, closedEarly);
}

TEST_F(FlightMonkeyTest, EveryRunFindsItsEndAndNeverSitsStill) {
    std::vector<MonkeyRun> runs;
    const float seconds = testsupport::MonkeySeconds();
    if (seconds <= 0.0f) {
        // A few levels, early to late, on both kinds of hands.
        const struct {
            int level;
            unsigned seed;
            Kind kind;
        } brief[] = {{0, 1u, Kind::Keys}, {6, 2u, Kind::Touch}, {11, 3u, Kind::Keys}, {17, 4u, Kind::Touch}};
        for (const auto& b : brief) runs.push_back(Fly(b.level, b.seed, b.kind));
    } else {
        const auto until = std::chrono::steady_clock::now() +
                           std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0f));
        for (unsigned round = 0; round == 0 || std::chrono::steady_clock::now() < until; ++round) {
            for (int level = 0; level < testsupport::ShippedLevelCount(); ++level) {
                const Kind kind = (level + static_cast<int>(round)) % 2 ? Kind::Touch : Kind::Keys;
                runs.push_back(Fly(level, 1u + round, kind));
                if (round > 0 && std::chrono::steady_clock::now() >= until) break;
            }
        }
    }
    PrintTable(runs);
    for (const MonkeyRun& run : runs)
        EXPECT_TRUE(run.ended) << "level " << run.level + 1 << ", seed " << run.seed;
}

}  // namespace
