#pragma once

#include "platform/core/Ref.h"
#include "presentation/HudWarning.h"

namespace Vantor {

class LevelBroundsTracker;

// "TURN BACK!" with a warm glow round the screen's edge from the moment the aeroplane leaves
// the level's area until it is back inside (after the reset, on its platform).
class TurnBackWarning : public HudWarning {
public:
    engine::Ref<LevelBroundsTracker> boundsTracker;  // found by type when unset

protected:
    bool Wanted() override;

private:
    engine::Ref<LevelBroundsTracker> _seenInside;
};

}  // namespace Vantor
