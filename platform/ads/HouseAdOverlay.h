#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace engine {

// The house network's rewarded "video": a full-screen overlay with a countdown and a close
// button ("House Ad Close"). It counts real time, because the game under it is paused while it shows. Closing
// it before the countdown ends forfeits the reward, as with a real rewarded video. Keys and the
// gamepad start on the close button; the back key closes it only once the reward is earned,
// so a reflex on Escape never throws the reward away.
class Button;
class Text;

class HouseAdOverlay : public Component {
public:
    // A new overlay on an object that survives scene loads, so a load cannot cut a video
    // short. onWatched runs once when the countdown ends; onClosed runs once on close, told
    // whether the video had been watched to the end.
    static HouseAdOverlay* Open(const std::string& title, float seconds, std::function<void()> onWatched,
                                std::function<void(bool watched)> onClosed);

    const std::string& title() const { return _title; }
    float secondsLeft() const { return _secondsLeft; }
    bool watched() const { return _watched; }
    bool closed() const { return _closed; }
    // What the overlay shows under its title: "Reward in 3" while counting, then "Reward earned".
    std::string CountdownText() const;

    // The close button.
    void Close();

    void Update() override;

private:
    Text* _countdown = nullptr;
    Button* _close = nullptr;
    std::string _title;
    float _secondsLeft = 0.0f;
    bool _watched = false;
    bool _closed = false;
    std::function<void()> _onWatched;
    std::function<void(bool)> _onClosed;
};

}  // namespace engine
