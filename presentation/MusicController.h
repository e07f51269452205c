#pragma once

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace Vantor {

// The two music tracks of a level: the menu track fades out after play, the gameplay track
// starts after take-off, fades out for a revive offer and returns with a granted revive.
// Fades run on real time so they go on while time is stopped.
class MusicController : public engine::Component {
public:
    engine::Ref<engine::AudioSource> menu;
    engine::Ref<engine::AudioSource> gameplay;
    bool playOnStart = true;
    bool changeMusicOnTakeOff = true;
    float menuMusicFadeOutSpeed = 1.0f;

    virtual void Pause();
    virtual void UnPause();

    void OnPlayClicked();
    void StartGameplay();
    void StartGameplayCore();
    void HandleReviveRequest();
    void HandleRevive();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine FadeOutMenu();
    engine::Routine FadeOutGameplay();
    // The menu fade's end: the track stopped, its volume as it was.
    void EndMenuFade();

    float _initMenuVolume = 1.0f;
    // The gameplay track's volume when its fade began, which the fade's end gives back.
    float _gameplayVolume = 1.0f;
    engine::Coroutine _menuFade;
    engine::Coroutine _gameplayFade;
};

}  // namespace Vantor
