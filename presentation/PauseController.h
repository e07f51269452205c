#pragma once

#include "hub/GameplayEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Vantor {

class MusicController;

// Pauses and resumes the level: stops scaled time, shows the pause panel, holds the music
// and tells the game. A player who looks away from the game (another window, a minimised one,
// a hidden tab, a call) finds it paused on coming back; it never resumes by itself. It also
// carries out the pause the end popup asks for through the hub.
class PauseController : public engine::Component, public PauseEvents {
public:
    engine::Ref<engine::GameObject> pausePanelObject;

    virtual void Pause();
    virtual void Unpause();
    virtual void PublishPause() {
        if (OnPauseEvent.HasHandlers()) OnPauseEvent.Raise();
    }
    virtual void PublishUnPause() {
        if (OnUnPauseEvent.HasHandlers()) OnUnPauseEvent.Raise();
    }

    bool paused() const { return _paused; }

    void Start() override;
    void Update() override;

protected:
    void OnEnable() override;

private:
    bool PanelActive() const;
    bool ScreenAbovePanel() const;

    bool _paused = false;
    engine::Ref<MusicController> _musicController;
    // The window's look-aways already answered (see engine::WindowState).
    int _lookAwaysSeen = 0;
};

}  // namespace Vantor
