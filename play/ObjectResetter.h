#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {
class Rigidbody;
}

namespace Vantor {

// Puts the aeroplane back to its start pose, at rest, after a delay; every reset costs a life.
class ObjectResetter : public engine::Component {
public:
    engine::Vector3 originalPosition;
    engine::Quaternion originalRotation;

    void DelayedReset(float delay);
    // Puts the object back to its start pose at rest at once, leaving the hub's flags alone:
    // the move of a reset without its cost.
    void PutBack();

    void Start() override;

private:
    engine::Routine ResetCoroutine(float delay);
    engine::Ref<engine::Rigidbody> _body;
};

}  // namespace Vantor
