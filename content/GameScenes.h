#pragma once

namespace engine {
class Engine;
}

namespace content {

// Registers every scene the game ships with on the engine, by name and build index.
void RegisterScenes(engine::Engine& engine);

// Reads the outside services' settings (ad unit and game identifiers, the house network's
// timing) from content/services/ads.json. A missing or bad file is logged and the built-in
// house settings stay.
void ConfigureServices(engine::Engine& engine);

}  // namespace content
