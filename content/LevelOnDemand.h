#pragma once

#include "content/GameplayUi.h"
#include "platform/core/Component.h"

namespace content {

struct LevelLayout;

// Sits on a level's root in the game scene and builds the level under it the first time the
// root comes alive, so a load of the game scene pays only for the level the player opens,
// never for the seventeen that stay switched off.
class LevelOnDemand : public engine::Component {
public:
    const LevelLayout* layout = nullptr;  // owned by the game data, which outlives the engine
    GameplayUi ui;

    void Awake() override;
};

}  // namespace content
