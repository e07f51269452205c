#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

namespace Vantor {

// A short line on a screen (the main menu, the end popup) that tells the player their progress
// is not being kept, and why: "Progress is not being saved: the disk is full". It shows only
// while that is so. While the screen shows, the failed save is tried again every few seconds of
// real time, so once the cause is gone the progress is written and the line goes.
class SaveNotice : public engine::Component {
public:
    // The words, and what shows them (the plate they stand on), switched on and off with them.
    engine::Ref<engine::Text> label;
    engine::Ref<engine::GameObject> plate;
    float retrySeconds = 3.0f;

    // What the line says now, empty while everything is being saved.
    static std::string Words();

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Show();

    float _sinceRetry = 0.0f;
};

}  // namespace Vantor
