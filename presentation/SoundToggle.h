#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

namespace Vantor {

class SoundButton;

// One button for all sound: a press switches it the other way, and the label always reads how
// it is now, even when something else changed it meanwhile (an advertisement mutes and restores).
class SoundToggle : public engine::Component {
public:
    engine::Ref<SoundButton> soundSwitch;
    engine::Ref<engine::Text> label;

    void Toggle();
    void Update() override;

    static bool SoundIsOn();

private:
    void ShowState();
    int _shownOn = -1;  // the state the label reads, or -1 before the first frame
};

}  // namespace Vantor
