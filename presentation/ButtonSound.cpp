/*
 * Looks up the shared audio source once at start and plays the click through it; when none is
 * found, presses stay silent.
 */
#include "presentation/ButtonSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

void ButtonSound::Start() {
    if (engine::GameObject* container = engine::GameObject::Find(audioSourceContainerName)) {
        _audioSource = container->GetComponent<engine::AudioSource>();
    }
}

void ButtonSound::PlaySound() {
    if (_audioSource) _audioSource->PlayOneShot(sound);
}

void ButtonSound::PlaySound(bool activated) {
    if (activated) PlaySound();
}
