// Our physics step against Bullet's on the same bodies with the same inputs: a real level (in
// flight and at rest), many statics, and a pile of boxes. Before timing, each case is run on both
// sides for a while and the end states compared; a case whose states differ is reported as an
// error instead of a time. `--level=N` picks the level (18 unless told).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "bench/peers/BulletWorld.h"
#include "bench/peers/Cases.h"
#include "bench/peers/OurWorld.h"
#include "bench/peers/SyntheticScenes.h"

using namespace peers;

namespace {

struct Case : BenchCase {
    std::string problem;      // empty when both sides ended alike
    bool oursFailed = false;  // the problem is ours (or the two ended apart), not Bullet's alone
};

// Every driven dynamic body (the aeroplane) ends within the tolerance of its peer.
template <class A, class B>
std::string CompareDriven(const Case& c, const A& ours, const B& peer) {
    char line[200];
    for (const PeerTrack& t : c.scene.tracks) {
        if (c.scene.bodies[t.body].type != engine::BodyType::Dynamic) continue;
        float apart = (ours.Position(t.body) - peer.Position(t.body)).magnitude();
        if (!(apart <= c.tolerance)) {
            std::snprintf(line, sizeof line, "body %d ends %.3f m from its peer (tolerance %.2f m)", t.body,
                          apart, c.tolerance);
            return std::string("end states differ: ") + line;
        }
    }
    for (size_t i = 0; i < c.scene.bodies.size(); ++i) {
        if (c.scene.bodies[i].type != engine::BodyType::Dynamic || !c.scene.tracks.empty()) continue;
        float apart = (ours.Position(static_cast<int>(i)) - peer.Position(static_cast<int>(i))).magnitude();
        if (!(apart <= c.tolerance)) {
            std::snprintf(line, sizeof line, "end states differ: resting body %zu ends %.3f m from its peer",
                          i, apart);
            return line;
        }
    }
    return {};
}

// Bullet's boxes keep a slight shiver with sleep off (its own sleep threshold is 0.8 m/s).
constexpr float kRestSpeed = 0.25f;

struct PileState {
    int moving = 0, fallen = 0;
    float meanHeight = 0, topHeight = 0, topSpeed = 0;
};

template <class W>
PileState MeasurePile(const PeerScene& scene, const W& world) {
    PileState s;
    int boxes = 0;
    for (size_t i = 0; i < scene.bodies.size(); ++i) {
        if (scene.bodies[i].type != engine::BodyType::Dynamic) continue;
        engine::Vector3 p = world.Position(static_cast<int>(i));
        float speed = world.Speed(static_cast<int>(i));
        if (speed > kRestSpeed) ++s.moving;
        s.topSpeed = std::max(s.topSpeed, speed);
        if (p.y < kPileFloorTop) ++s.fallen;
        s.meanHeight += p.y;
        s.topHeight = std::max(s.topHeight, p.y);
        ++boxes;
    }
    s.meanHeight /= std::max(1, boxes);
    return s;
}

// Every box at rest (under kRestSpeed), none below the floor, the piles' mean and top heights within
// 5 % of each other. Bullet's pile failing on its own is reported but is no fault of ours.
std::string ComparePile(const PileState& ours, const PileState& peer, bool& oursFailed) {
    char line[240];
    auto unsettled = [&](const PileState& s) {
        std::snprintf(line, sizeof line, "%d boxes still moving, %d below the floor", s.moving, s.fallen);
        return std::string(line);
    };
    oursFailed = true;
    if (ours.moving != 0 || ours.fallen != 0) return "ours: pile did not settle (" + unsettled(ours) + ")";
    if (peer.moving != 0 || peer.fallen != 0) {
        oursFailed = false;
        return "Bullet: pile did not settle (" + unsettled(peer) + ") - not compared";
    }
    auto near = [](float a, float b) {
        return std::fabs(a - b) <= 0.05f * std::max(std::fabs(a), std::fabs(b));
    };
    if (!near(ours.meanHeight, peer.meanHeight) || !near(ours.topHeight, peer.topHeight)) {
        std::snprintf(line, sizeof line, "pile heights differ: mean %.3f / %.3f m, top %.3f / %.3f m",
                      ours.meanHeight, peer.meanHeight, ours.topHeight, peer.topHeight);
        return line;
    }
    oursFailed = false;
    return {};
}

void Check(Case& c) {
    OurWorld ours(c.scene);
    BulletWorld peer(c.scene);
    const int expected = static_cast<int>(c.scene.bodies.size());
    if (ours.BodyCount() != expected) {
        c.problem =
            "bodies: scene " + std::to_string(expected) + ", ours " + std::to_string(ours.BodyCount());
        c.oursFailed = true;
    } else if (peer.BodyCount() != expected) {
        c.problem = "Bullet: holds " + std::to_string(peer.BodyCount()) + " of the scene's " +
                    std::to_string(expected) + " bodies - not compared";
    } else {
        for (int i = 0; i < c.warmSteps + c.checkSteps; ++i) {
            ours.Step();
            peer.Step();
        }
        if (c.pile) {
            PileState a = MeasurePile(c.scene, ours), b = MeasurePile(c.scene, peer);
            std::printf(
                "  %s: mean height %.3f / %.3f m, top %.3f / %.3f m, fastest box %.3f / %.3f m/s (ours / "
                "Bullet)\n",
                c.name.c_str(), a.meanHeight, b.meanHeight, a.topHeight, b.topHeight, a.topSpeed, b.topSpeed);
            c.problem = ComparePile(a, b, c.oursFailed);
        } else {
            c.problem = CompareDriven(c, ours, peer);
            c.oursFailed = !c.problem.empty();
        }
    }
    std::printf("check %-28s %d bodies on each side: %s\n", c.name.c_str(), expected,
                c.problem.empty() ? "same end state" : c.problem.c_str());
}

template <class World>
void RunCase(benchmark::State& state, const Case* c) {
    if (!c->problem.empty()) {
        state.SkipWithError(c->problem.c_str());
        return;
    }
    World world(c->scene);
    for (int i = 0; i < c->warmSteps; ++i) world.Step();
    for (auto _ : state) {
        world.Step();
        benchmark::ClobberMemory();
    }
    state.counters["bodies"] = world.BodyCount();
}

}  // namespace

int main(int argc, char** argv) {
    int level = 18;
    std::string filter = ".";
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--level=", 8) == 0) {
            level = std::atoi(argv[i] + 8);
        } else {
            if (std::strncmp(argv[i], "--benchmark_filter=", 19) == 0) filter = argv[i] + 19;
            rest.push_back(argv[i]);
        }
    }
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());

    static std::vector<Case> cases;
    for (BenchCase& c : MakeCases(level)) cases.push_back({std::move(c), {}});
    // Only the cases that are to be timed are checked: a profile of one case then shows that case.
    const std::regex chosen(filter);
    for (Case& c : cases)
        if (std::regex_search(c.name + "/ours", chosen) || std::regex_search(c.name + "/Bullet", chosen))
            Check(c);
    for (const Case& c : cases) {
        benchmark::RegisterBenchmark((c.name + "/ours").c_str(), RunCase<OurWorld>, &c)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((c.name + "/Bullet").c_str(), RunCase<BulletWorld>, &c)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bool oursPassed = std::none_of(cases.begin(), cases.end(), [](const Case& c) { return c.oursFailed; });
    return oursPassed ? 0 : 1;
}
