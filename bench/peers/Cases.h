#pragma once

#include <string>
#include <vector>

#include "bench/peers/PeerScene.h"

namespace peers {

// One benchmark case: its scene, how long it runs before it is timed and compared, and how the end
// states of two engines are compared.
struct BenchCase {
    std::string name;
    PeerScene scene;
    int warmSteps = 0;    // stepped before timing and before comparing
    int checkSteps = 0;   // stepped after the warm-up when two sides are compared
    float tolerance = 0;  // metres between the two sides' driven (or resting) dynamic bodies
    bool pile = false;    // compared as a pile: all at rest, none through the floor, same height
};

// The captured level (its number, from 1) in flight and at rest, 500 / 2,000 / 8,000 statics, the
// pile of 1,000 boxes left to settle and sleep, and piles of 1,000 / 4,000 / 16,000 kept awake. Throws
// std::runtime_error when the level cannot be captured.
std::vector<BenchCase> MakeCases(int level);

// The case as the node benchmark reads it: its settings and its scene.
std::string CaseJson(const BenchCase& c);

}  // namespace peers
