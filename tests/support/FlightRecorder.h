#pragma once

#include <deque>
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace testsupport {

// A flight recorder for tests, put on the aeroplane: its poses about every 0.1 s of game time
// and every collision contact it meets, kept for the last `keepSeconds`, so a test that finds
// something wrong can say what the aeroplane went through on the way. It only listens: the
// engine hands it the same collisions as the aeroplane's own components.
class FlightRecorder : public engine::Component {
public:
    struct Pose {
        float time = 0.0f;  // game time
        engine::Vector3 position;
        engine::Vector3 forward;
        engine::Vector3 up;
        float speed = 0.0f;
        float timeScale = 1.0f;
    };
    struct Contact {
        float time = 0.0f;     // game time of the first touch
        float endTime = 0.0f;  // of the last step it was still touching
        int steps = 1;         // physics steps in touch
        std::string with;      // the other collider's object, with its parent's name
        std::string tag;       // the other object's tag
        std::string part;      // the aeroplane's collider that touched
        float impulse = 0.0f;  // strongest normal impulse of a step, N s
    };

    float keepSeconds = 10.0f;
    float sampleSeconds = 0.1f;

    const std::deque<Pose>& poses() const { return _poses; }
    const std::deque<Contact>& contacts() const { return _contacts; }
    // Whether something tagged so was touched within the last `seconds` of game time.
    bool Touched(const std::string& tag, float seconds) const;
    // The record, one line per pose or contact, oldest first.
    std::string Dump() const;

    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;

private:
    void Record(const engine::Collision& collision, bool entering);
    void Forget(float now);

    std::deque<Pose> _poses;
    std::deque<Contact> _contacts;
    float _lastSample = -1e9f;
};

}  // namespace testsupport
