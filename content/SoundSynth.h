#pragma once

#include <memory>
#include <string>

namespace engine {
class AudioClip;
}

namespace content {

// The game's sounds and music, made at start-up by a small synthesiser rather than loaded
// from files. Each clip is made once and shared.
class SoundSynth {
public:
    static constexpr int kSampleRate = 22050;

    // Names: "title", "engine", "menu", "gameplay", "low_fuel", "failure", "revive", "click", "level_click",
    // "locked", "start", "completed", "crash", "hit", "target", "pickup_star",
    // "pickup_diamond", "reset", "delivery", "refuel", "fuel_alarm", "star_1", "star_2", "star_3".
    // An unknown name gives nullptr.
    static std::shared_ptr<engine::AudioClip> Get(const std::string& name);
};

}  // namespace content
