#pragma once

namespace engine {
class Engine;
}

namespace content {

struct GameData;

// Registers every scene the game ships with on the engine, by name and build index. The
// scenes are built from `data`, which must outlive the engine.
void RegisterScenes(engine::Engine& engine, const GameData& data);

}  // namespace content
