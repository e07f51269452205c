#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

namespace content {

// The game's sounds and music, made at start-up by a small synthesiser rather than loaded
// from files. Each clip is made once and shared.
class SoundSynth {
public:
    static constexpr int kSampleRate = 22050;

    // The sound of that name (the table in SoundSynth.cpp lists every one, e.g. "crash" or
    // "pickup_star"). An unknown name is logged as an error and gives nullptr.
    static std::shared_ptr<engine::AudioClip> Get(const std::string& name);
    // The clip's samples made anew and not kept (empty for an unknown name): what Get makes
    // the first time.
    static std::vector<float> Make(const std::string& name);
    // Makes the next of the game's sounds not yet made, the music first, so Get finds it ready
    // later: for idle frames, one sound a frame. False once every sound is made.
    static bool MakeOneAhead();
    static bool IsMade(const std::string& name);
    // Every sound's name, in the order MakeOneAhead makes them.
    static std::vector<std::string> Names();
};

}  // namespace content
