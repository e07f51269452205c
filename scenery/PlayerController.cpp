/*
 * Each update first adds the push and then limits the velocity of the rigid body that Awake finds;
 * without a body it does nothing.
 */
#include "scenery/PlayerController.h"

#include "platform/core/Application.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"

using engine::Vector3;

void PlayerController::Awake() {
    Body = GetComponent<engine::Rigidbody>();
}

void PlayerController::Update() {
    if (!Body) return;
    if (!engine::Application::isMobilePlatform() && engine::Input::GetKey(engine::KeyCode::W)) {
        Body->AddForce(Vector3(0.0f, 0.0f, DragForce), engine::ForceMode::Force);
    }
    // The cap covers all three axes together: at a cap of 4, velocity (0, 3, 4) has length 5 and
    // becomes (0, 2.4, 3.2).
    Body->SetVelocity(Vector3::ClampMagnitude(Body->velocity(), MaxSpeed));
}
