#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace playtest {

// Counts the raises of one process-wide event while it lives; the event skips it once it is
// destroyed, so a probe never outlives its test.
class EventProbe : public engine::Component {
public:
    int count = 0;
    std::vector<double> times;
    void Listen(engine::Event<>& event) { event.Attach(this, &EventProbe::Handle); }
    void Handle() {
        ++count;
        times.push_back(engine::Time::time());
    }
};

// The aeroplane as the level code sees it: a free rigid body whose colliders sit under an
// object named "FixRotation", the main one named "Collider" and a second one beside it.
struct Aeroplane {
    engine::GameObject* root = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::BoxCollider* main = nullptr;
    engine::BoxCollider* wing = nullptr;

    static Aeroplane Build(engine::Vector3 position, bool gravity = false) {
        Aeroplane plane;
        plane.root = engine::GameObject::Create("Aeroplane");
        plane.root->tag = "Player";
        plane.root->transform().SetPosition(position);
        engine::GameObject* fix = engine::GameObject::Create("FixRotation", &plane.root->transform());
        engine::GameObject* collider = engine::GameObject::Create("Collider", &fix->transform());
        plane.main = collider->AddComponent<engine::BoxCollider>();
        engine::GameObject* wing = engine::GameObject::Create("Wing", &fix->transform());
        wing->transform().SetLocalPosition({0.6f, 0, 0});
        plane.wing = wing->AddComponent<engine::BoxCollider>();
        plane.wing->size = {0.4f, 0.2f, 0.4f};
        plane.body = plane.root->AddComponent<engine::Rigidbody>();
        plane.body->useGravity = gravity;
        return plane;
    }

    // Teleports the body, at rest, so the next physics step sees it at the new place.
    void MoveTo(engine::Vector3 position) const {
        body->SetPosition(position);
        body->SetVelocity(engine::Vector3::zero());
        body->SetAngularVelocity(engine::Vector3::zero());
    }
};

// A silent clip of the given length.
inline std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float seconds) {
    return engine::AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 8000.0f), 0.0f),
                                     1, 8000);
}

inline engine::GameObject* Child(const std::string& name, engine::GameObject* parent, bool active = true) {
    engine::GameObject* object = engine::GameObject::Create(name, parent ? &parent->transform() : nullptr);
    if (!active) object->SetActive(false);
    return object;
}

}  // namespace playtest
