#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/replay/RunStore.h"

namespace Vantor {

// Sits on a level's root: when the level was completed before and the player races ghosts
// ("GhostEnabled", on unless switched off), a see-through aeroplane flies the level's best run
// from PLAY on, along the path that run flew. The ghost is drawn only: it has no collider, no
// body and no tag, so it collides with nothing, triggers nothing and never changes the run.
class GhostFlight : public engine::Component {
public:
    // Builds the ghost's look under the given parent (content's prefab); set before Start.
    std::function<engine::GameObject*(engine::Transform* parent)> buildGhost;

    static bool Enabled();
    // Where a path puts the aeroplane `seconds` after PLAY, between its samples; false past its
    // end or when it is empty.
    static bool PoseAt(const std::vector<engine::PathSample>& path, float seconds, engine::Vector3& position,
                       engine::Quaternion& rotation);

    engine::GameObject* ghost() const { return _ghost.get(); }
    const std::vector<engine::PathSample>& path() const { return _path; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void HandlePlay();

    std::vector<engine::PathSample> _path;
    engine::Ref<engine::GameObject> _ghost;
    bool _flying = false;
};

}  // namespace Vantor
