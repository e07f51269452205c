#include "content/GameScenes.h"

#include "platform/core/Engine.h"

namespace content {

// The splash scene (build index 0) and "Game" (index 1) join this list as their content lands.
void RegisterScenes(engine::Engine& /*engine*/) {}

}  // namespace content
