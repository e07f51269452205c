/*
 * Combines stopped scaled time with three hub flags; any one of them is enough.
 */
#include "presentation/HudCover.h"

#include "hub/MainManager.h"
#include "platform/core/Time.h"

namespace Vantor {

bool FlightIsCovered() {
    const MainManager* hub = MainManager::Instance();
    return engine::Time::timeScale() == 0.0f || hub->bFailed || hub->bPaused || hub->bInfo;
}

}  // namespace Vantor
