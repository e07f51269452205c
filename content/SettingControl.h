#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace content {

// One setting of the settings screen bound to its key (see Vantor::SettingsPrefs): a switch, a
// slider (a volume, in hundredths) or a stepper that shows its value by name. Each time it
// appears it shows what is stored; each change the player makes is stored and put into effect
// at once (Vantor::SettingsApplier). A change made elsewhere meanwhile (F11) shows at once too.
class SettingControl : public engine::Component {
public:
    std::string_view key;
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::Slider> slider;
    // A stepper's value, named by valueName.
    engine::Ref<engine::Text> valueText;
    const char* (*valueName)(int value) = nullptr;

    // Wires the control's own notifications to this setting.
    void Bind();
    // The stepper's next (+1) or previous (-1) value, round the ends.
    void Step(int direction);

    void Update() override;

protected:
    void OnEnable() override;

private:
    void Store(int value);
    void Show();

    int _shown = 0;  // the stored value the control shows
};

}  // namespace content
