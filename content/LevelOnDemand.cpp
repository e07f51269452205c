#include "content/LevelOnDemand.h"

#include "content/GhostPrefab.h"
#include "content/LevelBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "play/GhostFlight.h"
#include "play/RunRecorder.h"

namespace content {

void LevelOnDemand::Awake() {
    if (!layout) return;
    // Built in one batch, the new objects wake in scene order, as they would have had the
    // level been built with the rest of the scene.
    engine::ActivationBatch batch;
    FillLevel(gameObject(), *layout, ui);
    gameObject().AddComponent<Vantor::RunRecorder>();
    gameObject().AddComponent<Vantor::GhostFlight>()->buildGhost = BuildGhostAeroplane;
}

}  // namespace content
