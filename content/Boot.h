#pragma once

#include <memory>
#include <string>

#include "content/GameData.h"
#include "platform/core/Engine.h"

class MainManager;

namespace content {

// The one way into the game. Every program and the test fixture start here, so the content
// root, the data checks, the order of the engine systems and the start of the outside
// services are decided in one place.
struct BootSettings {
    ContentRoot::Choices content;
    unsigned seed = 1;
    // The preference file; empty for the player's own (PlayerPrefs::DefaultPath()).
    std::string prefsFile;
    // Data that fails its checks stops the start instead of running with a stand-in. On in
    // debug builds and tests, where a broken file must be seen at once.
    bool strictData = kStrictDataByDefault;
    // Phones and tablets: the touch controls and the mobile input configuration.
    bool mobile = false;

#ifdef NDEBUG
    static constexpr bool kStrictDataByDefault = false;
#else
    static constexpr bool kStrictDataByDefault = true;
#endif
};

// A started game: its data and its engine, which is destroyed first (its scenes refer to the
// data). The preference store stays open until the game goes.
class Game {
public:
    Game(GameData data, unsigned seed, bool mobile);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    engine::Engine& engine() { return *_engine; }
    const GameData& data() const { return _data; }

private:
    GameData _data;
    std::unique_ptr<engine::Engine> _engine;
};

// Resolves the content root, opens the preference store, reads and checks every data file,
// creates the engine with its systems, starts the game and loads the first scene. Nothing
// when the start must fail; `error` then says why.
std::unique_ptr<Game> Boot(const BootSettings& settings, std::string& error);

// The steps of Boot, for the test fixture, which runs them on its own engine and store.
// Logs every problem of the data; false (with `error`) when `strict` and there was one.
bool CheckData(const GameData& data, bool strict, std::string& error);
// A new engine with every system created in a fixed order and configured from the data.
std::unique_ptr<engine::Engine> CreateEngine(unsigned seed, const GameData& data, bool mobile = false);
// Registers the scenes, creates the game state hub and starts the outside services (the
// primary ads manager, the video ads manager, the game-services manager, in that order).
void StartGame(engine::Engine& engine, const GameData& data);
// The second half of StartGame: lays the hub's routes to the outside services and creates
// the hub, which starts them on its first frame.
MainManager* StartHub(engine::Engine& engine);

}  // namespace content
