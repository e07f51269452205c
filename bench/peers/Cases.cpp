#include "bench/peers/Cases.h"

#include <nlohmann/json.hpp>

#include "bench/peers/LevelCapture.h"
#include "bench/peers/SyntheticScenes.h"

namespace peers {

std::vector<BenchCase> MakeCases(int level) {
    std::vector<BenchCase> cases;
    auto add = [&](std::string name, PeerScene scene, int warm, int check, float tolerance,
                   bool pile = false) {
        BenchCase c;
        c.name = std::move(name);
        c.scene = std::move(scene);
        c.scene.name = c.name;
        c.warmSteps = warm;
        c.checkSteps = check;
        c.tolerance = tolerance;
        c.pile = pile;
        cases.push_back(std::move(c));
    };
    PeerScene flying = CaptureLevel(level, 250);
    const std::string levelName = "level " + std::to_string(level);
    add(levelName + " in motion", flying, 50, 250, 0.5f);
    // Long enough a warm-up for Bullet's bodies to fall asleep too (after two seconds).
    add(levelName + " at rest", AtRest(flying), 150, 100, 0.01f);
    for (int n : {500, 2000, 8000}) add(std::to_string(n) + " statics", StaticsScene(n), 50, 250, 0.5f);
    // Six seconds before timing: every engine's boxes have settled and fallen asleep by then
    // (Bullet's after two seconds at rest), so what is timed is a settled pile.
    add("pile of 1000 boxes", PileScene(1000, true), 300, 100, 0, true);
    // Kept awake, the cost of solving every contact, and how it grows with the pile.
    for (int n : {1000, 4000, 16000})
        add("awake pile of " + std::to_string(n) + " boxes", PileScene(n, false), 100, 200, 0, true);
    return cases;
}

std::string CaseJson(const BenchCase& c) {
    nlohmann::json j{{"name", c.name},
                     {"warmSteps", c.warmSteps},
                     {"checkSteps", c.checkSteps},
                     {"tolerance", c.tolerance},
                     {"pile", c.pile}};
    // Parsed again so that the scene nests as an object rather than a quoted string.
    j["scene"] = nlohmann::json::parse(ToJson(c.scene));
    return j.dump();
}

}  // namespace peers
