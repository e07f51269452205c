#pragma once

#include "bench/peers/PeerScene.h"

namespace peers {

// `count` static boxes of mixed sizes scattered over a square kilometre, and the aeroplane's body
// flying a wide circle low among them.
PeerScene StaticsScene(int count);

// `count` unit boxes stacked five high in columns a hand's breadth apart on a floor, in piles of
// 1000 side by side. Allowed to sleep, a settled pile costs what resting costs; kept awake, every
// step solves every contact.
PeerScene PileScene(int count, bool allowSleep);

// The floor's top; a box below it has fallen through.
constexpr float kPileFloorTop = 0.0f;

// The scene with its inputs dropped and gravity off for its dynamic bodies: nothing moves.
PeerScene AtRest(PeerScene scene);

}  // namespace peers
