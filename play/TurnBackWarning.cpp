#include "play/TurnBackWarning.h"

#include "platform/core/Engine.h"
#include "play/LevelBroundsTracker.h"

namespace Vantor {

bool TurnBackWarning::Wanted() {
    if (!boundsTracker) boundsTracker = engine::FindObjectOfType<LevelBroundsTracker>();
    if (!boundsTracker || !boundsTracker->isActiveAndEnabled()) return false;
    // Before its first physics step the tracker counts no sensor yet: that is not "outside".
    if (boundsTracker->currentSensorsCount() > 0) {
        _seenInside = boundsTracker;
        return false;
    }
    return _seenInside == boundsTracker;
}

}  // namespace Vantor
