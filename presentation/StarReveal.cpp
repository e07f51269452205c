/*
 * Opening collects the active stars and shrinks them to nothing; each frame then works out every
 * star's age from one shared clock and sizes it to match. Closing returns them to full size.
 */
#include "presentation/StarReveal.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace Vantor {
namespace {

void SetSize(engine::GameObject& star, float size) {
    star.transform().SetLocalScale(engine::Vector3(size, size, 1.0f));
}

// Grows from nothing past full size and settles back, over t from 0 to 1.
float Pop(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float kOvershoot = 2.2f;
    const float u = t - 1.0f;
    // At t = 0 this gives 1 - 3.2 + 2.2 = 0, at 0.5 it gives 1 - 0.4 + 0.55 = 1.15, and at 1
    // exactly 1.
    return 1.0f + (kOvershoot + 1.0f) * u * u * u + kOvershoot * u * u;
}

}  // namespace

void StarReveal::OnEnable() {
    _shown.clear();
    _revealed = 0;
    _clock = 0.0f;
    for (const auto& star : stars) {
        if (!star || !star->activeSelf()) continue;
        _shown.push_back(star);
        SetSize(*star, 0.0f);
    }
}

void StarReveal::OnDisable() {
    // The stars keep their own size for anything else that shows them.
    for (const auto& star : _shown)
        if (star) SetSize(*star, 1.0f);
    _shown.clear();
}

void StarReveal::Update() {
    if (_shown.empty()) return;
    _clock += engine::Time::unscaledDeltaTime();
    for (size_t i = 0; i < _shown.size(); ++i) {
        // With the default timings the third star (i = 2) starts at 0.6 + 0.9 = 1.5 s.
        const float since = _clock - firstDelay - interval * static_cast<float>(i);
        // Later stars start no sooner than this one, so the rest can wait too.
        if (since < 0.0f) break;
        // Sizes are set every frame, but _revealed lets each star's sound play only once.
        if (static_cast<int>(i) >= _revealed) {
            _revealed = static_cast<int>(i) + 1;
            if (audioSource && !sounds.empty()) {
                const auto& sound = sounds[std::min(i, sounds.size() - 1)];
                if (sound) audioSource->PlayOneShot(sound);
            }
        }
        if (_shown[i]) SetSize(*_shown[i], Pop(since / std::max(popSeconds, 1e-3f)));
    }
}

}  // namespace Vantor
