#pragma once

namespace engine {
class Engine;
}

namespace content {

// Registers every scene the game ships with on the engine, by name and build index.
void RegisterScenes(engine::Engine& engine);

}  // namespace content
