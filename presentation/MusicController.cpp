#include "presentation/MusicController.h"

#include "hub/GameplayEvents.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "presentation/UIEventsPublisher.h"

namespace Vantor {

void MusicController::Awake() {
    if (menu && enabled()) {
        // FadeOutMenu scales from this volume and restores it at the end.
        _initMenuVolume = menu->volume;
        if (playOnStart) menu->Play();
    }
}

void MusicController::OnEnable() {
    // Without this flag neither play nor take-off touches the music; the revive handlers are
    // attached either way.
    if (changeMusicOnTakeOff) {
        UIEventsPublisher::OnPlayEvent.Attach(this, &MusicController::OnPlayClicked);
        TakeOffEvents::OnTakeOffEvent.Attach(this, &MusicController::StartGameplay);
    }
    ReviveEvents::OnReviveRequested.Attach(this, &MusicController::HandleReviveRequest);
    ReviveEvents::OnReviveGranted.Attach(this, &MusicController::HandleRevive);
}

void MusicController::OnDisable() {
    // Detaches these two whatever changeMusicOnTakeOff says now, so a flag changed while enabled
    // leaves no handler behind.
    UIEventsPublisher::OnPlayEvent.Detach(this, &MusicController::OnPlayClicked);
    TakeOffEvents::OnTakeOffEvent.Detach(this, &MusicController::StartGameplay);
    ReviveEvents::OnReviveRequested.Detach(this, &MusicController::HandleReviveRequest);
    ReviveEvents::OnReviveGranted.Detach(this, &MusicController::HandleRevive);
}

void MusicController::Pause() {
    if (menu && menu->isPlaying()) menu->Pause();
    if (gameplay && gameplay->isPlaying()) gameplay->Pause();
}

void MusicController::UnPause() {
    if (menu && !menu->isPlaying()) menu->UnPause();
    if (gameplay && !gameplay->isPlaying()) gameplay->UnPause();
}

void MusicController::OnPlayClicked() {
    _menuFade = StartCoroutine(FadeOutMenu());
}

engine::Routine MusicController::FadeOutMenu() {
    const float start = engine::Time::realtimeSinceStartup();
    float progress = 1.0f;
    do {
        const float elapsed = engine::Time::realtimeSinceStartup() - start;
        progress = engine::Mathf::SmoothStep(1.0f, 0.0f, elapsed * 0.1f * menuMusicFadeOutSpeed);
        if (menu) menu->volume = progress * _initMenuVolume;
        co_await engine::WaitForEndOfFrame();
    } while (progress > 0.01f);
    EndMenuFade();
}

void MusicController::EndMenuFade() {
    if (menu) {
        menu->Stop();
        menu->volume = _initMenuVolume;
    }
}

void MusicController::StartGameplay() {
    Invoke(&MusicController::StartGameplayCore, 0.5f, "StartGameplayCore");
}

void MusicController::StartGameplayCore() {
    // The check keeps a second take-off from restarting a track that is already running.
    if (gameplay && !gameplay->isPlaying()) gameplay->Play();
}

void MusicController::HandleReviveRequest() {
    // A second fade over a running one would start from the lowered volume and restore that,
    // leaving the track quieter for good.
    if (gameplay && !_gameplayFade.IsRunning()) _gameplayFade = StartCoroutine(FadeOutGameplay());
}

engine::Routine MusicController::FadeOutGameplay() {
    _gameplayVolume = gameplay->volume;
    const float start = engine::Time::realtimeSinceStartup();
    float progress = 1.0f;
    do {
        const float elapsed = engine::Time::realtimeSinceStartup() - start;
        progress = engine::Mathf::SmoothStep(1.0f, 0.0f, elapsed * 0.5f);
        if (gameplay) gameplay->volume = progress * _gameplayVolume;
        co_await engine::WaitForEndOfFrame();
    } while (progress > 0.01f);
    if (gameplay) {
        // Paused rather than stopped, so a revive picks the track up again.
        gameplay->Pause();
        gameplay->volume = _gameplayVolume;
    }
}

void MusicController::HandleRevive() {
    if (!gameplay) return;
    // A fade cut short by the revive leaves its track as the fade's end would: merely stopped
    // where it was, the gameplay track would stay quieter for good and the menu track would
    // play on beneath it. The gameplay track, still playing, just gets its volume back.
    if (_menuFade.IsRunning()) {
        StopCoroutine(_menuFade);
        EndMenuFade();
    }
    if (_gameplayFade.IsRunning()) {
        StopCoroutine(_gameplayFade);
        gameplay->volume = _gameplayVolume;
    }
    StartGameplayCore();
}

}  // namespace Vantor
