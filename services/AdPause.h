#pragma once

namespace Vantor {

// What a rewarded video holds while it is on screen: the game stopped and silent. It keeps
// the time scale, fixed step and listener volume that were in force when the video began,
// so the game comes back exactly as it was (stopped behind the failure screen, paused by
// the player, or running) instead of being set running whatever it was before.
class AdPause {
public:
    // Saves the current state and stops and mutes the game. A second begin while one is in
    // force keeps the first saved state: that is the one to come back to.
    void Begin();
    // Restores what Begin saved; does nothing when no video began.
    void End();

    bool active() const { return _active; }
    // The listener volume Begin saved (0 before the first video).
    float savedVolume() const { return _volume; }

private:
    bool _active = false;
    float _timeScale = 1.0f;
    float _fixedStep = 0.02f;
    float _volume = 0.0f;
};

}  // namespace Vantor
