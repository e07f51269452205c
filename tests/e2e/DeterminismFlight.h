#pragma once

// The scripted flight behind the determinism check, shared by the native test and the program
// that runs it compiled to WebAssembly under node, so both fly exactly the same inputs.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "content/GameData.h"
#include "platform/core/Engine.h"

namespace e2e {

// The seed every engine of the check is made with (the test fixture's).
inline constexpr unsigned kFlightSeed = 1234u;
// The levels whose hashes are recorded.
inline constexpr int kFlightLevels[] = {0, 8, 17};

// Starts the game on a fresh engine (made with kFlightSeed from `data`, with its own empty
// preference store open), loads the level, presses PLAY through the UI and flies ten seconds of
// scripted keys. Returns the hash of every object's pose, or "" with `problem` saying why the
// flight could not be flown.
// To find where two builds part, the flight can print the hash every 30 frames, or every
// object's pose (exact, in hexadecimal floats) with it.
enum class Trace { Off, Hashes, Poses };
std::string FlyScriptedLevel(engine::Engine& engine, const content::GameData& data, int level, Trace trace,
                             std::string& problem);

// The hash of every pose in every loaded scene, as 16 hex digits.
std::string PoseHash(engine::Engine& engine);
// Every pose in every loaded scene, one object a line: its path, position, rotation, scale.
std::string PoseLines(engine::Engine& engine);

// The recorded hashes, by level; empty when the file cannot be read.
std::map<int, std::string> ReadHashes(const std::filesystem::path& file);
bool WriteHashes(const std::filesystem::path& file, const std::map<int, std::string>& hashes);

}  // namespace e2e
