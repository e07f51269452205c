#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class CanvasGroup;
}  // namespace engine

namespace Vantor {

// A warning on the HUD that shows for as long as its condition holds: a pulsing banner, an
// optional glow that fades in and out around it, and an optional reminder sound repeated while
// it shows. It keeps out of sight while the flight is covered (pause, failure, end popup,
// tutorial). Kinds of warning say when they are wanted. With reduced motion the banner holds
// steady instead of pulsing.
class HudWarning : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> banner;       // switched on while the warning shows
    engine::Ref<engine::CanvasGroup> glow;         // optional: faded in while showing, out after
    engine::Ref<engine::AudioSource> audioSource;  // optional
    std::shared_ptr<engine::AudioClip> reminder;   // repeated while showing; optional
    float reminderInterval = 1.6f;  // seconds between reminders; the first comes after one interval
    float pulsesPerSecond = 1.5f;
    float glowFadeSeconds = 0.4f;

    bool showing() const { return _showing; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    virtual bool Wanted() = 0;

private:
    void Show(bool on);
    void ReadOptions();

    bool _showing = false;
    float _clock = 0.0f;
    float _sinceReminder = 0.0f;
    bool _steady = false;
};

}  // namespace Vantor
