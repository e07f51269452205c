#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Vantor {

// The end popup's earned stars appear one after another, each popping up to size with a
// chime of its own. Which stars are earned is not its business: the stars already shown when
// the popup opens are the ones revealed, in the order given. Real time, so it plays the same
// whatever the popup does with the game's clock.
class StarReveal : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> stars;      // left to right
    engine::Ref<engine::AudioSource> audioSource;            // optional
    std::vector<std::shared_ptr<engine::AudioClip>> sounds;  // one per star; the last repeats
    // Seconds from the popup opening to the first star: the completion tune's opening run is
    // over by then, so the first chime is heard in its pause.
    float firstDelay = 0.6f;
    float interval = 0.45f;    // between stars
    float popSeconds = 0.25f;  // growth of one star, overshooting a little

    // Stars that have appeared since the popup opened.
    int revealed() const { return _revealed; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::vector<engine::Ref<engine::GameObject>> _shown;
    int _revealed = 0;
    float _clock = 0.0f;
};

}  // namespace Vantor
