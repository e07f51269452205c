#pragma once

#include "bench/peers/PeerScene.h"

namespace peers {

// Starts the game from the shipped data, opens the level (its number, from 1), presses PLAY and
// lets it fly for a few seconds; then describes every collider of the level as a PeerScene body
// and records `steps` fixed steps of the real game as the inputs: where the moving statics (the
// birds) go and the velocities the flight model gives the aeroplane. Wheels are no shapes and are
// left out. Throws std::runtime_error when the game cannot start or the level will not play.
PeerScene CaptureLevel(int level, int steps);

}  // namespace peers
